/*
 * Draws the frame of a wheel with glows behind it and a ring of lamps in front, and animates both.
 * A chase of light has no timer of its own: each repeatShinning call lights one lamp and queues
 * the call for the next on that same lamp. init starts two chases half a ring apart,
 * playSpinAnimation replaces them with one that gets faster, and flash ends any chase and blinks
 * the lamps together.
 */
#include "lobby/TableFrameNode.h"

#include "lobby/FeatureArt.h"

#include "kit/QXResolutionHelper.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Actions.h"

#include <cmath>

namespace {

// Degrees clockwise from the top, in groups of three around the four quarter points.
const float kLampAngles[TableFrameNode::kLampCount] = {-20, 0, 20, 70, 90, 110, 160, 180, 200, 250, 270, 290};
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kGlowScale = 3.3333333f;

} // namespace

TableFrameNode* TableFrameNode::create() {
    auto* node = new TableFrameNode();
    return engine::autoreleasedIf(node, node->init());
}

bool TableFrameNode::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    FeatureArt::addScaledPicture(this, "bg_turntable.png", 0);
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);

    for (int i = 0; i < kGlowCount; ++i) {
        engine::Sprite* glow = FeatureArt::frameSprite("DailySlots/ourter_glow.png");
        // With the anchor at the bottom middle, each glow turns about the frame's centre and
        // points outward, 30 degrees after the one before.
        glow->setAnchorPoint(engine::Point(0.5f, 0.0f));
        glow->setRotation(30.0f * static_cast<float>(i));
        glow->setScale(kGlowScale);
        glow->setPosition(centre);
        addChild(glow, -1);
        m_glows.emplace_back(glow);
    }
    const float radius = FeatureArt::points(kLampRingArtDiameter) / 2;
    for (float angle : kLampAngles) {
        engine::Sprite* lamp = FeatureArt::frameSprite("DailySlots/icon_light.png");
        // Sine goes to x and cosine to y because the angles count from the top: 0 is straight up
        // and 90 lies one radius to the right.
        lamp->setPosition(centre.x + std::sin(angle * kDegrees) * radius,
                          centre.y + std::cos(angle * kDegrees) * radius);
        lamp->setOpacity(0);
        addChild(lamp, 1);
        m_lamps.emplace_back(lamp);
    }
    // Set before the first steps below, which read it for their delays.
    m_fChaseStep = 0.3f;
    repeatShinning(engine::Integer::create(0));
    repeatShinning(engine::Integer::create(kLampCount / 2));
    return true;
}

engine::Sprite* TableFrameNode::getLamp(int index) const {
    return index >= 0 && index < static_cast<int>(m_lamps.size())
               ? m_lamps[static_cast<std::size_t>(index)].get()
               : nullptr;
}

engine::Sprite* TableFrameNode::getGlow(int index) const {
    return index >= 0 && index < static_cast<int>(m_glows.size())
               ? m_glows[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void TableFrameNode::repeatShinning(engine::Object* indexObject) {
    auto* number = engine::cast<engine::Integer>(indexObject);
    if (!number) {
        return;
    }
    // An index outside the ring yields null, and the chase ends there because no further step is
    // queued.
    engine::Sprite* lamp = getLamp(number->getValue());
    if (!lamp) {
        return;
    }
    // Each step of the spinning chase cuts the delay by a tenth until it is no longer above 0.04.
    // From 0.3 that takes 20 steps and ends near 0.036 seconds.
    if (m_bSpinning && m_fChaseStep > 0.04f) {
        m_fChaseStep *= 0.9f;
    }
    const int next = (number->getValue() + 1) % kLampCount;
    // Both run on the lamp, so stopping the lamps' actions ends the chase.
    lamp->runAction(engine::Sequence::create({engine::FadeIn::create(0.01f),
                                              engine::DelayTime::create(3 * m_fChaseStep + 0.08f),
                                              engine::FadeOut::create(0.01f)}));
    lamp->runAction(engine::Sequence::create(
        {engine::DelayTime::create(m_fChaseStep),
         engine::CallFuncO::create(this, engine::objectSelector(&TableFrameNode::repeatShinning),
                                   engine::Integer::create(next))}));
}

void TableFrameNode::playSpinAnimation() {
    for (std::size_t i = 0; i < m_glows.size(); ++i) {
        engine::Sprite* glow = m_glows[i];
        engine::FiniteTimeAction* dim = engine::FadeTo::create(0.5f, 127);
        engine::FiniteTimeAction* bright = engine::FadeTo::create(0.5f, 255);
        // Even glows begin by dimming and odd ones by brightening, so neighbours pulse against
        // each other in a one-second cycle.
        glow->runAction(engine::RepeatForever::create(i % 2 == 0 ? engine::Sequence::create({dim, bright})
                                                                 : engine::Sequence::create({bright, dim})));
    }
    for (const engine::Ref<engine::Sprite>& lamp : m_lamps) {
        // This also removes the queued next steps of the idle chases, which would otherwise run on
        // beside the new one and shorten the shared delay too.
        lamp->stopAllActions();
        lamp->setOpacity(0);
    }
    m_bSpinning = true;
    repeatShinning(engine::Integer::create(0));
}

void TableFrameNode::flash(int times) {
    for (const engine::Ref<engine::Sprite>& lamp : m_lamps) {
        lamp->stopAllActions();
        // The chase leaves lamps at opacity 0, and Show and Hide change only visibility, so full
        // opacity is needed for the blinks to be seen. One blink takes 0.1 seconds.
        lamp->setOpacity(255);
        lamp->setVisible(false);
        // Zero or less leaves the lamps hidden, and the check keeps a negative count from turning
        // into a huge unsigned one.
        if (times > 0) {
            lamp->runAction(engine::Repeat::create(
                engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(0.05f),
                                          engine::Hide::create(), engine::DelayTime::create(0.05f)}),
                static_cast<unsigned int>(times)));
        }
    }
}
