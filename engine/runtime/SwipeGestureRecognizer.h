#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/Selectors.h"

namespace engine {

// Recognises a swipe: a finger that goes down and lifts within `kMaxSeconds`, having moved
// at least `kMinInches` (converted to points with the device's DPI) along one axis and at
// least twice as far along it as across it. A swipe in one of the wanted directions calls
// the target's selector with the recogniser. Each finger on its own at the layer's
// priority; it claims touches without swallowing them, so the handlers after it still get
// every touch. Switch it off with the layer's touch switch.
class SwipeGestureRecognizer : public Layer {
public:
    // Direction flags.
    static constexpr int kRight = 1;
    static constexpr int kLeft = 2;
    static constexpr int kUp = 4;
    static constexpr int kDown = 8;
    static constexpr float kMinInches = 0.25f;
    static constexpr float kMaxSeconds = 0.5f;

    static SwipeGestureRecognizer* create();
    bool init() override;

    void setDirection(int flags) { m_nDirection = flags; }
    int getDirection() const { return m_nDirection; }
    // Not retained.
    void setTarget(Object* target, ObjectSelector selector);
    // The direction of the last swipe recognised (0 before any).
    int getLastSwipeDirection() const { return m_nLastDirection; }
    // The direction a movement counts as, 0 when it is no swipe.
    static int directionOf(const Point& delta, float seconds);

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    SwipeGestureRecognizer() = default;

private:
    int m_nDirection = 0;
    Object* m_pTarget = nullptr;
    ObjectSelector m_selector = nullptr;
    int m_nLastDirection = 0;
    int m_nTouchId = -1;
    Point m_start;
    double m_dStartTime = 0.0;
};

} // namespace engine
