/*
 * Builds the gem plate through BalancePlate and keeps its label in step with the user's gem count.
 * init fills the label once; after that each notification received between onEnter and onExit
 * leads to updateGemsLabel, which reads the count afresh.
 */
#include "game/GemsNode.h"

#include "game/BalancePlate.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/AnimateLabel.h"

#include "engine/runtime/NotificationCenter.h"

namespace {

const BalancePlate::Layout kLayout = {
    "Common/gemsBg.png",
    "Common/icon_gem.png",
    false,
    // Badge, icon and label x for fit 9, fit 0 and fit 4.
    {200.0f, 93.0f, 146.875f},
    {15.0f, 10.0f, 10.0f},
    {100.0f, 49.0f, 73.75f},
    // Label perfect width for the art of 1536, 640 and 768 pixels wide.
    {200.0f, 100.0f, 140.0f},
};

} // namespace

GemsNode* GemsNode::create() {
    GemsNode* node = new GemsNode();
    return engine::autoreleasedIf(node, node->init());
}

bool GemsNode::init() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    m_pGemsLabel = BalancePlate::build(this, kLayout, static_cast<double>(user->getGemsCount()));
    // A failed build makes init fail, which is why updateGemsLabel can use the label without a
    // null check.
    return m_pGemsLabel != nullptr;
}

void GemsNode::onEnter() {
    engine::MenuItemSprite::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&GemsNode::notificationUpdateGems), kNotificationUpdateGems);
}

void GemsNode::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUpdateGems);
    engine::MenuItemSprite::onExit();
}

void GemsNode::updateGemsLabel() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    m_pGemsLabel->updateLabelNumber(static_cast<double>(user->getGemsCount()), true);
}

// The notification's object is ignored, so a sender must store the new count in the user before
// posting.
void GemsNode::notificationUpdateGems(engine::Object* object) {
    (void)object;
    updateGemsLabel();
}
