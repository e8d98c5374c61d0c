#pragma once

#include "engine/runtime/Menu.h"
#include "ui/MenuItemList.h"

#include <vector>

// A menu for buttons inside scrolling content: it does not swallow its touches, so the
// scroller under it sees every one, and it gives up a press once the finger has moved more
// than `kMoveTolerance` points from where it came down.
class IgnoreMoveMenu : public engine::Menu {
public:
    static constexpr float kMoveTolerance = 5.0f;

    static IgnoreMoveMenu* create();
    static IgnoreMoveMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static IgnoreMoveMenu* createWithItem(engine::MenuItem* item);
    // The items up to the first null.
    template <class... Items> static IgnoreMoveMenu* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(menuitemlist::upToNull({first, rest...}));
    }

    bool initWithItems(const std::vector<engine::MenuItem*>& items) override;
    // One by one at the menu's priority, never swallowing.
    void registerWithTouchDispatcher() override;

    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    IgnoreMoveMenu() = default;
};
