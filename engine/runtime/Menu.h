#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/MenuItem.h"

#include <vector>

namespace engine {

// A layer of buttons (menu items as its children). It takes each finger on its own at
// `kDefaultTouchPriority` and swallows the touches it accepts.
//
// Touches: a touch is refused while the menu tracks another one, while the menu or any
// ancestor is hidden, while the menu (or an enclosing menu or menu item) is disabled, and
// when no visible, enabled item lies under it. Otherwise the item under it is pressed
// (`selected`) and the menu tracks the touch: moving onto another item releases the old
// one and presses the new one; lifting the finger releases the item and activates it,
// unless it has been hidden or disabled meanwhile; a cancel only releases it.
//
// Placed at the window's centre, covering the window, like a layer.
class Menu : public Layer {
public:
    // Lower than the scroll layers' -100, so buttons inside scrolling content come first.
    static constexpr int kDefaultTouchPriority = -128;
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isEnabled() const { return m_bEnabled; }
    State getState() const { return m_state; }
    // The item a tracked touch is on; null when none.
    MenuItem* getPressedItem() const { return m_pPressedItem; }

    // Lines the items up in a column centred on the menu's origin, top to bottom in the order
    // they were added, `padding` points apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The topmost visible, enabled item under the touch; null when none.
    MenuItem* itemForTouch(Touch* touch) const;
    // False when the menu, or an ancestor, is hidden or disabled.
    bool acceptsTouches() const;

    std::string describe() const override;

protected:
    Menu() = default;
    void setState(State state) { m_state = state; }
    void setPressedItem(MenuItem* item) { m_pPressedItem = item; }
    // A touch that begins on an enabled item while the menu waits: that item becomes the pressed
    // one and the menu tracks the touch (the item is not selected yet). Null otherwise.
    MenuItem* trackTouch(Touch* touch);

private:
    bool m_bEnabled = true;
    State m_state = State::Waiting;
    Ref<MenuItem> m_pPressedItem;
};

} // namespace engine
