/*
 * Holds a button's callback and its enabled and selected flags, and makes the call on activation.
 * The flags do not affect each other: disabling an item leaves it selected until `unselected` is
 * called.
 */
#include "engine/runtime/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() {
    return create(nullptr, nullptr);
}

MenuItem* MenuItem::create(Object* target, MenuSelector selector) {
    MenuItem* item = new MenuItem();
    return autoreleasedIf(item, item->initWithTarget(target, selector));
}

bool MenuItem::init() {
    return initWithTarget(nullptr, nullptr);
}

bool MenuItem::initWithTarget(Object* target, MenuSelector selector) {
    if (!Node::init()) {
        return false;
    }
    // The menu's alignment methods compute item centres and rely on this anchor.
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void MenuItem::setTarget(Object* target, MenuSelector selector) {
    m_pTarget = target;
    m_selector = selector;
}

void MenuItem::activate() {
    // An item without a target or selector can still be pressed and released; activating it does
    // nothing.
    if (m_bEnabled && m_pTarget && m_selector) {
        // The selector may remove the item from its menu; this reference keeps the item alive
        // until the call returns.
        Ref<MenuItem> keep(this);
        (m_pTarget->*m_selector)(this);
    }
}

std::string MenuItem::describe() const {
    std::string details = m_bEnabled ? "" : "disabled";
    if (m_bSelected) {
        details += std::string(details.empty() ? "" : " ") + "selected";
    }
    return details;
}

} // namespace engine
