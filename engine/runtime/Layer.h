#pragma once

#include "engine/runtime/Node.h"

#include <vector>

namespace engine {

class Touch;

// How a layer wants its touches: all fingers together, or each finger on its own (with a
// priority, lower served first, and swallowing of the touches it accepts).
enum class TouchMode { AllAtOnce, OneByOne };

// A full-window node that takes input. Like a scene it covers the window and ignores its
// anchor point for its position.
//
// The input settings are kept here; the touch and key dispatchers read them and call the
// handlers below. While the director runs a scene transition, no touch is dispatched
// (`Director::isTouchDispatchEnabled`).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    virtual TouchMode getTouchMode() const { return m_touchMode; }
    // Default 0.
    virtual void setTouchPriority(int priority) { m_nTouchPriority = priority; }
    virtual int getTouchPriority() const { return m_nTouchPriority; }
    // One-by-one mode: an accepted touch is not offered to handlers served later (default on).
    virtual void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }
    virtual bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // The back and menu keys.
    virtual void setKeypadEnabled(bool enabled) { m_bKeypadEnabled = enabled; }
    virtual bool isKeypadEnabled() const { return m_bKeypadEnabled; }

    // One-by-one handlers: answering true to `onTouchBegan` claims the touch (its moves and
    // end come here).
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
    // All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    std::string describe() const override;

protected:
    Layer() = default;

private:
    bool m_bTouchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_nTouchPriority = 0;
    bool m_bSwallowsTouches = true;
    bool m_bKeypadEnabled = false;
};

} // namespace engine
