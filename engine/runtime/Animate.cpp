/*
 * Plays an animation on a sprite by turning progress into a loop number and a position in that
 * loop, then showing the frames whose start has been reached. The start fractions are computed
 * once at init; starting resets the frame and loop counters that update advances. Targets that are
 * not sprites are left unchanged.
 */
#include "engine/runtime/Animate.h"

#include "engine/runtime/Sprite.h"

#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    Animate* action = new Animate();
    return autoreleasedIf(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        return false;
    }
    ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    m_pAnimation = animation;
    m_splitTimes.clear();
    const float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    for (const AnimationFrame& frame : animation->getFrames()) {
        // Each entry is the fraction of one loop at which its frame starts: delays of 1, 2 and 1
        // units give 0, 0.25 and 0.75.
        m_splitTimes.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame.delayUnits;
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pOriginalFrame = nullptr;
    if (Sprite* sprite = cast<Sprite>(target)) {
        if (m_pAnimation->getRestoreOriginalFrame()) {
            m_pOriginalFrame = sprite->displayFrame();
        }
    }
    m_nextFrame = 0;
    m_uExecutedLoops = 0;
}

void Animate::update(float progress) {
    Sprite* sprite = cast<Sprite>(m_pTarget);
    if (!sprite) {
        return;
    }
    const std::vector<AnimationFrame>& frames = m_pAnimation->getFrames();
    float t = 1.0f;
    if (progress < 1.0f) {
        const float loops = static_cast<float>(m_pAnimation->getLoops());
        // With 2 loops, progress 0.75 scales to 1.5, which is loop 1 at t = 0.5. At progress 1
        // this branch is skipped and t stays 1, as the remainder would fall back to 0.
        const float scaled = progress * loops;
        const unsigned int loop = static_cast<unsigned int>(scaled);
        if (loop > m_uExecutedLoops) {
            m_nextFrame = 0;
            m_uExecutedLoops = loop;
        }
        t = std::fmod(scaled, 1.0f);
    } else if (m_uExecutedLoops + 1 < m_pAnimation->getLoops()) {
        // The last step of a looped animation lands on the last frame.
        m_nextFrame = 0;
        m_uExecutedLoops = m_pAnimation->getLoops() - 1;
    }
    // Continuing from the next frame means a frame is set once per loop. A long step sets each
    // frame it passed in turn, and the last one stays visible.
    for (std::size_t i = m_nextFrame; i < frames.size(); ++i) {
        if (m_splitTimes[i] > t) {
            break;
        }
        sprite->setDisplayFrame(frames[i].frame);
        m_nextFrame = i + 1;
    }
}

void Animate::stop() {
    if (Sprite* sprite = cast<Sprite>(m_pTarget)) {
        if (m_pAnimation->getRestoreOriginalFrame() && m_pOriginalFrame) {
            sprite->setDisplayFrame(m_pOriginalFrame);
        }
    }
    m_pOriginalFrame = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    // The animation is cloned as well, so the copy does not play from the same animation object.
    return Animate::create(m_pAnimation->clone());
}

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    const std::vector<AnimationFrame>& frames = m_pAnimation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        // Each frame keeps its own delay, and create computes new start fractions: delays 1 and 3
        // become 3 and 1, starting at 0 and 0.75.
        reversed->addSpriteFrame(it->frame, it->delayUnits);
    }
    reversed->setDelayPerUnit(m_pAnimation->getDelayPerUnit());
    reversed->setLoops(m_pAnimation->getLoops());
    reversed->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

} // namespace engine
