#pragma once

#include "engine/runtime/Menu.h"
#include "ui/MenuItemList.h"

#include <vector>

// A menu that keeps one item selected, like a row of tabs: a tap on another item unselects
// the current one, selects the new one and runs it; a tap on the current item does
// nothing. Items are not highlighted while the finger is down.
class RadioMenu : public engine::Menu {
public:
    static RadioMenu* create();
    static RadioMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static RadioMenu* createWithItem(engine::MenuItem* item);
    // The items up to the first null.
    template <class... Items> static RadioMenu* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(menuitemlist::upToNull({first, rest...}));
    }

    // Not retained: the menu's own child.
    virtual engine::MenuItem* getCurrentMenuItem() const { return m_pCurrentMenuItem; }
    // Unselects the old current item, selects the new one (null leaves none current).
    virtual void setCurrentMenuItem(engine::MenuItem* item);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    RadioMenu() = default;

private:
    engine::MenuItem* m_pCurrentMenuItem = nullptr;
};
