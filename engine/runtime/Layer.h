#pragma once

#include "engine/runtime/Node.h"
#include "engine/runtime/TouchDelegate.h"

namespace engine {

// How a layer wants its touches: all fingers together, or each finger on its own (with a
// priority, lower served first, and swallowing of the touches it accepts).
enum class TouchMode { AllAtOnce, OneByOne };

// A full-window node that takes input. Like a scene it covers the window and ignores its
// anchor point for its position.
//
// The input settings are kept here; the touch and key dispatchers read them and call the
// handlers below. While the director runs a scene transition, no touch is dispatched
// (`Director::isTouchDispatchEnabled`). Layers register with the dispatchers while they are
// in a running scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    // While the layer is in the running scene, switching touch on or off, or changing the
    // mode, priority or swallowing, registers it again; switching the keypad adds it to or
    // removes it from the keypad dispatcher.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    virtual TouchMode getTouchMode() const { return m_touchMode; }
    // Default 0.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_nTouchPriority; }
    // One-by-one mode: an accepted touch is not offered to handlers served later (default on).
    virtual void setSwallowsTouches(bool swallows);
    virtual bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // The back and menu keys.
    virtual void setKeypadEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return m_bKeypadEnabled; }

    // Registers with the director's touch dispatcher by the settings above: one-by-one at the
    // priority with the swallow flag, or all at once at the priority. Called on entering the
    // scene (before the children enter, so a child registered at the same priority is served
    // before its layer) and whenever a setting changes while touch is on; subclasses that
    // register otherwise override it.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    std::string describe() const override;

protected:
    Layer() = default;

private:
    void reregister();

    bool m_bTouchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_nTouchPriority = 0;
    bool m_bSwallowsTouches = true;
    bool m_bKeypadEnabled = false;
};

} // namespace engine
