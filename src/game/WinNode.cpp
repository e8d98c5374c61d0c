/*
 * Plays the banner for a normal win as two parallel strands of timed actions. One runs on the
 * plate and handles the pop, the hold and the fade; the other runs on the node itself and passes
 * from updateWinNode through effectSpriteShowActionDone and dismissSprite to didFinished, which
 * tells the delegate. Because the strands belong to different nodes, restarting or hiding the
 * banner has to stop the actions of both.
 */
#include "game/WinNode.h"

#include "game/GameArt.h"

#include "ui/AnimateLabel.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Sprite.h"

namespace {

const char* const kShowNormalWinFile = "Effect/Show_Normal_Win/Show_Normal_Win.ExportJson";

} // namespace

WinNode::WinNode() {
    // Registered in the constructor so that the armature data is there when init creates
    // "Show_Normal_Win" by name.
    engine::ArmatureDataManager::shared().addArmatureFileInfo(kShowNormalWinFile);
}

WinNode* WinNode::create() {
    auto* node = new WinNode();
    return engine::autoreleasedIf(node, node->init());
}

bool WinNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    m_pPlate = GameArt::frameSprite("GameLayer/winNodeBg.png");
    addChild(m_pPlate);

    m_pArmature = engine::Armature::create("Show_Normal_Win");
    if (m_pArmature) {
        // Order -1 places the effect behind the plate. When no armature could be made, the banner
        // goes on without it.
        addChild(m_pArmature, -1);
    }

    m_pCountLabel = AnimateLabel::create("1000", "GameLayer/winNumber_2/", "GameLayer/GameLayer.pvr.ccz");
    if (m_pCountLabel) {
        const engine::Size plate = m_pPlate->getContentSize();
        m_pCountLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pCountLabel->setPosition(plate.width / 2, plate.height / 2);
        m_pCountLabel->setCharacterOffset(engine::Point(-GameArt::art(2), 0));
        m_pCountLabel->setPerfectWidth(GameArt::art(380));
        // As a child of the plate, the label scales and fades together with it.
        m_pPlate->addChild(m_pCountLabel);
    }
    return true;
}

void WinNode::updateWinNode() {
    if (!m_pPlate) {
        return;
    }
    setVisible(true);
    // Cancels what is left of an earlier show; otherwise its pending callbacks would still reach
    // the delegate during the new one.
    stopAllActions();
    m_pPlate->stopAllActions();
    // An earlier run may have ended faded out, so full opacity is restored before the plate pops
    // up.
    m_pPlate->setOpacity(255);
    m_pPlate->setCascadeOpacityEnabled(true);

    updateWinLabel();

    m_pPlate->setScale(0);
    // Grows for 0.16 s, settles for 0.34 s and holds for 1 s, so the closing shrink and fade
    // starts at 1.5 s.
    m_pPlate->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.16f, 1.2f), engine::ScaleTo::create(0.34f, 1.0f),
         engine::DelayTime::create(1.0f),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 0.0f), engine::FadeOut::create(0.5f)})}));

    GameArt::playOnce(m_pArmature, "Show_Normal_Win");

    // First wait of the node's strand: 0.3 s here, 1.2 s in effectSpriteShowActionDone and 0.2 s
    // in dismissSprite add up to 1.7 s before the delegate is called.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.3f),
                                        engine::CallFunc::create([this] { effectSpriteShowActionDone(); })}));
}

void WinNode::updateWinLabel() {
    if (!m_pCountLabel) {
        return;
    }
    m_pCountLabel->setLabelFormat(kLabelFormatWholeNumber);
    const long long win = DataSource::sharedDataSource()->getGameUser()->getWinCount();
    // The conversion to double is exact for amounts up to 2^53, about 9 quadrillion.
    m_pCountLabel->updateLabelNumber(static_cast<double>(win), static_cast<double>(win), false);
}

void WinNode::hiddenWinNode() {
    if (m_pCountLabel) {
        m_pCountLabel->setDelegate(nullptr);
    }
    // Whichever of the three waits is running, it is an action of this node, so stopping them here
    // keeps didFinished from being reached.
    stopAllActions();
    if (m_pPlate) {
        m_pPlate->stopAllActions();
    }
    setVisible(false);
}

void WinNode::effectSpriteShowActionDone() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.2f), engine::CallFunc::create([this] { dismissSprite(); })}));
}

void WinNode::dismissSprite() {
    if (m_pPlate) {
        m_pPlate->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.2f, 0.0f), 0.5f));
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { didFinished(); })}));
}

void WinNode::didFinished() {
    if (m_pDelegate) {
        m_pDelegate->winNodeDidFinished();
    }
}
