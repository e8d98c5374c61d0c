#pragma once

#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

namespace engine {

// A button of a menu: a node that the menu presses (`selected`), releases (`unselected`)
// and activates, which calls its target's selector with the item. The target is not
// retained (it is normally the screen that holds the menu). Anchored at its centre.
class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(Object* target, MenuSelector selector);
    bool init() override;
    bool initWithTarget(Object* target, MenuSelector selector);

    void setTarget(Object* target, MenuSelector selector);
    Object* getTarget() const { return m_pTarget; }

    // Calls the target when the item is enabled.
    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    bool isSelected() const { return m_bSelected; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isEnabled() const { return m_bEnabled; }
    // The item's rectangle in its parent's space.
    Rect rect() const { return boundingBox(); }

    std::string describe() const override;

protected:
    MenuItem() = default;

private:
    Object* m_pTarget = nullptr;
    MenuSelector m_selector = nullptr;
    bool m_bEnabled = true;
    bool m_bSelected = false;
};

} // namespace engine
