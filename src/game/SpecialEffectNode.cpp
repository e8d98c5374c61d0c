/*
 * Plays a bonus or free-spin banner over a darkened window and removes it again. initWithType
 * builds everything and starts one timer for the length of the banner. The timer calls dismiss,
 * which fades the shadow, and dismissActionDone then tells the delegate and takes the node off its
 * parent. Two flags let each of these closing steps run only once, so dismiss may also be called
 * early from outside.
 */
#include "game/SpecialEffectNode.h"

#include "game/GameArt.h"

#include "ui/AnimateLabel.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/ScatterResult.h"
#include "slots/SpinResult.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LayerColor.h"

namespace {

const engine::Byte kShadowOpacity = 180;

// Yields 0 when there is no spin result or no scatter in it.
int freeSpinsOfCurrentSpin() {
    SpinResult* spin = DataSource::sharedDataSource()->getGameUser()->getSpinResult();
    ScatterResult* scatter = spin ? spin->getScatterResult() : nullptr;
    return scatter ? scatter->getFreeSpinCount() : 0;
}

} // namespace

SpecialEffectNode* SpecialEffectNode::createWithType(SpecialEffectNodeType type) {
    auto* node = new SpecialEffectNode();
    node->initWithType(type);
    return engine::autoreleased(node);
}

bool SpecialEffectNode::initWithType(SpecialEffectNodeType type) {
    engine::Node::init();
    m_eType = type;
    const engine::Size window = engine::Director::shared().getWinSize();
    setContentSize(window);
    setCascadeOpacityEnabled(true);

    m_pShadow = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height);
    // With the anchor point in use, half the window on both axes centres the shadow.
    m_pShadow->ignoreAnchorPointForPosition(false);
    m_pShadow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pShadow->setPosition(window.width / 2, window.height / 2);
    // Starts clear and fades in to kShadowOpacity.
    m_pShadow->setOpacity(0);
    m_pShadow->runAction(engine::FadeTo::create(0.16f, kShadowOpacity));
    addChild(m_pShadow, -1);

    m_pContainer = engine::Node::create();
    m_pContainer->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pContainer->setCascadeOpacityEnabled(true);
    addChild(m_pContainer, 3);

    const char* name = "Bonus_Game";
    float containerHeight = GameArt::art(413);
    float showTime = 2.16f;
    // Any type other than the bonus game gets the free-spin banner.
    if (type != kSpecialEffectNodeTypeBonusGame) {
        name = "Free_Spin";
        containerHeight = GameArt::art(445);
        showTime = 3.66f;
        m_pCountLabel = AnimateLabel::create("0", "NumScatter/", "GameLayer/EffectWin.pvr.ccz");
        if (m_pCountLabel) {
            m_pCountLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
            m_pContainer->addChild(m_pCountLabel, 4);
            m_pCountLabel->setLabelFormat(kLabelFormatWholeNumber);
            const double count = freeSpinsOfCurrentSpin();
            // The count is set at once, but the label starts at scale 0 and stays unseen for 1.5
            // s.
            m_pCountLabel->updateLabelNumber(count, count, false);
            m_pCountLabel->setScale(0);
            m_pCountLabel->setCharacterOffset(engine::Point(-GameArt::art(104), 0));
            m_pCountLabel->setPosition(0, -GameArt::art(17));
            // The steps up to the shrinking add up to 1.5 + 0.16 + 0.17 + 1.83 = 3.66 s, which
            // equals showTime. The last 0.2 s, where the label flattens, fall within the 0.4 s of
            // the dismissal. Keep both in step when changing either.
            m_pCountLabel->runAction(engine::Sequence::create(
                {engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.16f, 1.5f),
                 engine::ScaleTo::create(0.17f, 1.0f), engine::DelayTime::create(1.83f),
                 engine::ScaleTo::create(0.1f, 1.5f, 1.0f), engine::ScaleTo::create(0.1f, 1.0f, 0.0f)}));
        }
    }
    m_pArmature = engine::Armature::create(name);
    if (m_pArmature) {
        m_pContainer->addChild(m_pArmature);
    }
    m_pContainer->setPosition(window.width / 2, containerHeight);
    if (!GameArt::playOnce(m_pArmature, name)) {
        // A banner without its armature goes at once, so that the game goes on.
        showTime = 0;
    }
    // Runs on the node itself, so the delay counts only while the node is active in the scene.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(showTime), engine::CallFunc::create([this] { dismiss(); })}));
    return true;
}

void SpecialEffectNode::dismiss() {
    if (m_bDismissing) {
        return;
    }
    m_bDismissing = true;
    if (m_pShadow) {
        // The fade-in may still be running, for instance when showTime is 0, and would work
        // against the fade-out.
        m_pShadow->stopAllActions();
        m_pShadow->runAction(engine::FadeTo::create(0.4f, 0));
    }
    // Lasts as long as the shadow's fade, so the node goes only when the shadow is clear.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void SpecialEffectNode::dismissActionDone() {
    if (m_bFinished) {
        return;
    }
    m_bFinished = true;
    // Holds the node through the delegate call and the removal, as either may drop the last other
    // reference to it.
    engine::Ref<SpecialEffectNode> keep(this);
    if (m_pDelegate) {
        m_pDelegate->specialEffectNodeDidFinish(this);
    }
    removeFromParentAndCleanup(true);
}
