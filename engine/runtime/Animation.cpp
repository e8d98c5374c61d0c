/*
 * Fills and copies the frame list of a frame animation and sums its delay units on demand, so
 * nothing has to be kept in step when a frame is added.
 */
#include "engine/runtime/Animation.h"

namespace engine {

Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) {
        // A negative or NaN delay fails the comparison and is stored as 0.
        m_frames.push_back(AnimationFrame{frame, delayUnits > 0.0f ? delayUnits : 0.0f});
    }
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    for (const AnimationFrame& frame : m_frames) {
        total += frame.delayUnits;
    }
    return total;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // The copied list holds references, so both animations share the same sprite frames, but
    // adding to one leaves the other's list alone.
    copy->m_frames = m_frames;
    copy->m_fDelayPerUnit = m_fDelayPerUnit;
    copy->m_uLoops = m_uLoops;
    copy->m_bRestoreOriginalFrame = m_bRestoreOriginalFrame;
    return copy;
}

} // namespace engine
