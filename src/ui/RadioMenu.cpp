/*
 * Moves the selection between a menu's items: a touch that finds an item is tracked, follows the
 * finger from item to item, and on lifting makes the last one current before running it.
 */
#include "ui/RadioMenu.h"

#include "engine/runtime/MenuItem.h"

using namespace engine;

RadioMenu* RadioMenu::create() {
    return createWithArray({});
}

RadioMenu* RadioMenu::createWithArray(const std::vector<MenuItem*>& items) {
    RadioMenu* menu = new RadioMenu();
    return autoreleasedIf(menu, menu->initWithItems(items));
}

RadioMenu* RadioMenu::createWithItem(MenuItem* item) {
    return createWithArray(menuitemlist::upToNull({item}));
}

void RadioMenu::setCurrentMenuItem(MenuItem* item) {
    if (m_pCurrentMenuItem) {
        m_pCurrentMenuItem->unselected();
    }
    m_pCurrentMenuItem = item;
    if (item) {
        item->selected();
    }
}

bool RadioMenu::onTouchBegan(Touch* touch) {
    return trackTouch(touch) != nullptr;
}

void RadioMenu::onTouchMoved(Touch* touch) {
    if (getState() == State::TrackingTouch) {
        setPressedItem(itemForTouch(touch));
    }
}

void RadioMenu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (getState() != State::TrackingTouch) {
        return;
    }
    // Running the item may remove it or release the menu, so both are held until the end.
    Ref<Menu> keep(this);
    Ref<MenuItem> item = getPressedItem();
    setPressedItem(nullptr);
    setState(State::Waiting);
    // The item may have left the menu during the touch, and m_pCurrentMenuItem has to point to a
    // child.
    if (item && item.get() != m_pCurrentMenuItem && item->getParent() == this) {
        setCurrentMenuItem(item);
        item->activate();
    }
}

void RadioMenu::onTouchCancelled(Touch* touch) {
    (void)touch;
    setPressedItem(nullptr);
    setState(State::Waiting);
}
