/*
 * Shakes a node by placing it at a fresh random point around its start position on each update.
 * Both `create` forms go through `make`, and a fixed ring is simply one whose start and end radii
 * are equal, so `update` needs no separate case for it. `startWithTarget` must run first, as it
 * records the centre.
 */
#include "ui/ShakeAction.h"

#include "engine/runtime/Node.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

// A fraction in [0, 1) from the C generator.
float fraction() {
    return static_cast<float>(std::rand() / 2147483648.0);
}

} // namespace

ShakeAction* ShakeAction::make(float duration, float firstStart, float firstEnd, float secondStart,
                               float secondEnd, int dynamic) {
    ShakeAction* action = new ShakeAction();
    action->m_fFirstRadiusStart = firstStart;
    action->m_fFirstRadiusEnd = firstEnd;
    action->m_fSecondRadiusStart = secondStart;
    action->m_fSecondRadiusEnd = secondEnd;
    action->m_nDynamic = dynamic;
    return autoreleasedIf(action, action->initWithDuration(duration));
}

ShakeAction* ShakeAction::create(float duration, float firstRadius, float secondRadius) {
    return make(duration, firstRadius, firstRadius, secondRadius, secondRadius, kRing);
}

ShakeAction* ShakeAction::create(float duration, float firstRadiusStart, float firstRadiusEnd,
                                 float secondRadiusStart, float secondRadiusEnd) {
    return make(duration, firstRadiusStart, firstRadiusEnd, secondRadiusStart, secondRadiusEnd, kDynamicRing);
}

void ShakeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Positions are computed from this point and not from the last one, so the jitter does not add
    // up to a drift.
    m_startPosition = target->getPosition();
}

void ShakeAction::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    if (progress >= 1.0f) {
        m_pTarget->setPosition(m_startPosition);
        return;
    }
    const float angle = 2.0f * 3.14159265358979f * fraction();
    const float second = m_fSecondRadiusStart + progress * (m_fSecondRadiusEnd - m_fSecondRadiusStart);
    const float first = m_fFirstRadiusStart + progress * (m_fFirstRadiusEnd - m_fFirstRadiusStart);
    // Works whichever radius is larger. With radii of 6 and 2 and a fraction of 0.25, the distance
    // is 2 + 4 * 0.25 = 3.
    const float radius = second + (first - second) * fraction();
    m_pTarget->setPosition(m_startPosition.x + radius * std::cos(angle),
                           m_startPosition.y + radius * std::sin(angle));
}

ShakeAction* ShakeAction::clone() const {
    return make(getDuration(), m_fFirstRadiusStart, m_fFirstRadiusEnd, m_fSecondRadiusStart,
                m_fSecondRadiusEnd, m_nDynamic);
}

// A random shake has no path to run backwards; the radii still go from their start to their end
// values.
ShakeAction* ShakeAction::reverse() const {
    return clone();
}
