/*
 * Keeps a layer's touch and keypad settings in step with the director's dispatchers. The settings
 * can change at any time, but they reach the dispatchers only while the layer is running;
 * otherwise they are just stored, and `onEnter` applies them. `onExit` undoes the registrations,
 * so the enabled flags also tell whether a running layer is registered.
 */
#include "engine/runtime/Layer.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIf(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::shared().getTouchDispatcher();
    // Only the targeted form takes the swallow flag; in all-at-once mode the setting is stored but
    // has no effect on the registration.
    if (m_touchMode == TouchMode::OneByOne) {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, m_bSwallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void Layer::reregister() {
    // A layer that is not running, or has touch off, has nothing to renew. Otherwise the old
    // registration is removed first, so that the new one carries the changed settings and does not
    // stand beside it.
    if (isRunning() && m_bTouchEnabled) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchEnabled(bool enabled) {
    // Setting the same value twice must not register or remove the layer a second time.
    if (m_bTouchEnabled == enabled) {
        return;
    }
    m_bTouchEnabled = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode != mode) {
        m_touchMode = mode;
        reregister();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_nTouchPriority != priority) {
        m_nTouchPriority = priority;
        reregister();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_bSwallowsTouches != swallows) {
        m_bSwallowsTouches = swallows;
        reregister();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) {
        return;
    }
    m_bKeypadEnabled = enabled;
    if (isRunning()) {
        KeypadDispatcher* keypad = Director::shared().getKeypadDispatcher();
        if (enabled) {
            keypad->addDelegate(this);
        } else {
            keypad->removeDelegate(this);
        }
    }
}

void Layer::onEnter() {
    if (m_bTouchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_bKeypadEnabled) {
        Director::shared().getKeypadDispatcher()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    // The flag matches the registration here, because switching touch off while running has
    // already removed the delegate.
    if (m_bTouchEnabled) {
        unregisterFromTouchDispatcher();
    }
    if (m_bKeypadEnabled) {
        Director::shared().getKeypadDispatcher()->removeDelegate(this);
    }
    Node::onExit();
}

std::string Layer::describe() const {
    std::string details;
    if (m_bTouchEnabled) {
        // A touch layer in one-by-one mode at priority -128 with the keypad on gives
        // "touch=one-by-one@-128 keypad".
        details += "touch=" + std::string(m_touchMode == TouchMode::OneByOne ? "one-by-one" : "all-at-once") +
                   "@" + std::to_string(m_nTouchPriority);
    }
    if (m_bKeypadEnabled) {
        details += std::string(details.empty() ? "" : " ") + "keypad";
    }
    return details;
}

} // namespace engine
