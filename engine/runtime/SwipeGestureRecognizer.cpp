/*
 * Recognises a swipe by following one touch at a time, from its start point and time to its end,
 * and calls the target when the direction is one of those wanted. The touch id doubles as the
 * state: -1 means idle, and ending or cancelling the touch returns to it.
 */
#include "engine/runtime/SwipeGestureRecognizer.h"

#include "engine/runtime/Device.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

#include <cmath>

namespace engine {

SwipeGestureRecognizer* SwipeGestureRecognizer::create() {
    SwipeGestureRecognizer* recognizer = new SwipeGestureRecognizer();
    return autoreleasedIf(recognizer, recognizer->init());
}

bool SwipeGestureRecognizer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void SwipeGestureRecognizer::setTarget(Object* target, ObjectSelector selector) {
    m_pTarget = target;
    m_selector = selector;
}

// One axis must reach the minimum length and be at least twice the other. If the minimum were 40
// points, (80, 30) would be a swipe to the right, while (50, 40) is too slanted and gives 0.
int SwipeGestureRecognizer::directionOf(const Point& delta, float seconds) {
    if (seconds > kMaxSeconds) {
        return 0;
    }
    const float minimum = Device::pointsForInches(kMinInches);
    const float across = std::fabs(delta.x);
    const float along = std::fabs(delta.y);
    if (across >= minimum && across >= 2.0f * along) {
        return delta.x > 0 ? kRight : kLeft;
    }
    if (along >= minimum && along >= 2.0f * across) {
        return delta.y > 0 ? kUp : kDown;
    }
    return 0;
}

bool SwipeGestureRecognizer::onTouchBegan(Touch* touch) {
    if (m_nTouchId >= 0 || !isVisible()) {
        return false;
    }
    m_nTouchId = touch->getId();
    m_start = touch->getLocation();
    m_dStartTime = Director::shared().getElapsedTime();
    return true;
}

void SwipeGestureRecognizer::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_nTouchId) {
        return;
    }
    m_nTouchId = -1;
    const float seconds = static_cast<float>(Director::shared().getElapsedTime() - m_dStartTime);
    const int direction = directionOf(touch->getLocation() - m_start, seconds);
    // Directions are bits, so m_nDirection can accept several at once.
    if (direction == 0 || (direction & m_nDirection) == 0) {
        return;
    }
    m_nLastDirection = direction;
    if (m_pTarget && m_selector) {
        // Holds the recognizer through the call, since the selector may release the last other
        // reference to it.
        Ref<SwipeGestureRecognizer> keep(this);
        (m_pTarget->*m_selector)(this);
    }
}

void SwipeGestureRecognizer::onTouchCancelled(Touch* touch) {
    if (touch->getId() == m_nTouchId) {
        m_nTouchId = -1;
    }
}

} // namespace engine
