/*
 * Shows one light picture and makes it blink by swapping two sprite frames. initWithIndex builds
 * the sprite and the animation, startLightAction runs the animation on the sprite without end, and
 * stopLightAction takes it off. The index decides which picture the animation begins with.
 */
#include "lobby/SpinLightNode.h"

#include "lobby/FeatureArt.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Animate.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>

namespace {

engine::SpriteFrame* lightFrame(int number) {
    char name[64];
    std::snprintf(name, sizeof name, "LuckySpinAlert/light_%d.png", number);
    return engine::SpriteFrameCache::shared().spriteFrameByName(name);
}

} // namespace

SpinLightNode* SpinLightNode::createWithIndex(int index) {
    auto* node = new SpinLightNode();
    return engine::autoreleasedIf(node, node->initWithIndex(index));
}

bool SpinLightNode::initWithIndex(int index) {
    if (!Node::init()) {
        return false;
    }
    m_nIndex = index;
    m_pLight =
        FeatureArt::frameSprite(index == 0 ? "LuckySpinAlert/light_1.png" : "LuckySpinAlert/light_2.png");
    const engine::Size size = m_pLight->getContentSize();
    setContentSize(size);
    m_pLight->setPosition(size.width / 2, size.height / 2);
    addChild(m_pLight);
    std::vector<engine::SpriteFrame*> frames;
    // Even indices play frames 1, 2 and odd ones 2, 1: index 3 gives 3 % 2 + 1 = 2, then 4 % 2 + 1
    // = 1. A frame the cache does not return is left out.
    for (int number : {index % 2 + 1, (index + 1) % 2 + 1}) {
        if (engine::SpriteFrame* frame = lightFrame(number)) {
            frames.push_back(frame);
        }
    }
    m_pBlink = engine::Animation::createWithSpriteFrames(frames, 0.2f);
    return true;
}

void SpinLightNode::startLightAction() {
    // Without this stop, a second start would leave two endless animations on the same sprite.
    stopLightAction();
    if (m_pBlink) {
        m_pLight->runAction(engine::RepeatForever::create(engine::Animate::create(m_pBlink)));
    }
}

void SpinLightNode::stopLightAction() {
    m_pLight->stopAllActions();
}

bool SpinLightNode::isBlinking() const {
    return m_pLight->numberOfRunningActions() > 0;
}
