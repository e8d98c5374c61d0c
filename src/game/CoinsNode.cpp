/*
 * A button that shows the user's coins. BalancePlate builds the face with the current balance;
 * between onEnter and onExit each coin notification makes the label count to the balance, read
 * afresh from GameUser.
 */
#include "game/CoinsNode.h"

#include "game/BalancePlate.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/AnimateLabel.h"

#include "engine/runtime/NotificationCenter.h"

namespace {

const BalancePlate::Layout kLayout = {
    "Common/coinsBg.png",
    "Common/icon_coin.png",
    true,
    // Badge, icon and label x for fit 9, fit 0 and fit 4.
    {260.0f, 129.0f, 203.75f},
    {15.0f, 10.0f, 12.5f},
    {130.0f, 66.0f, 101.875f},
    // Label perfect width for the art of 1536, 640 and 768 pixels wide.
    {340.0f, 175.0f, 215.0f},
};

} // namespace

CoinsNode* CoinsNode::create() {
    CoinsNode* node = new CoinsNode();
    return engine::autoreleasedIf(node, node->init());
}

bool CoinsNode::init() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    m_pMoneyLabel = BalancePlate::build(this, kLayout, static_cast<double>(user->getCoinsCount()));
    // A missing label fails init, and create then returns null; updateMoneyLabel relies on this
    // and uses the label unchecked.
    return m_pMoneyLabel != nullptr;
}

void CoinsNode::onEnter() {
    engine::MenuItemSprite::onEnter();
    // Registered here rather than in init, so that it pairs with the removal in onExit each time
    // the node enters and leaves a scene.
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&CoinsNode::notificationUpdateCoins), kNotificationUpdateCoins);
}

void CoinsNode::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUpdateCoins);
    engine::MenuItemSprite::onExit();
}

void CoinsNode::updateMoneyLabel() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    m_pMoneyLabel->updateLabelNumber(static_cast<double>(user->getCoinsCount()), true);
}

void CoinsNode::notificationUpdateCoins(engine::Object* object) {
    (void)object;
    updateMoneyLabel();
}
