/*
 * Handles a press so that scrolling content can still follow the same finger. A far move drops the
 * pressed item but leaves the menu tracking, so lifting the finger then activates nothing.
 */
#include "ui/IgnoreMoveMenu.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/MenuItem.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"

using namespace engine;

IgnoreMoveMenu* IgnoreMoveMenu::create() {
    return createWithArray({});
}

IgnoreMoveMenu* IgnoreMoveMenu::createWithArray(const std::vector<MenuItem*>& items) {
    IgnoreMoveMenu* menu = new IgnoreMoveMenu();
    return autoreleasedIf(menu, menu->initWithItems(items));
}

IgnoreMoveMenu* IgnoreMoveMenu::createWithItem(MenuItem* item) {
    return createWithArray(menuitemlist::upToNull({item}));
}

bool IgnoreMoveMenu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Menu::initWithItems(items)) {
        return false;
    }
    setSwallowsTouches(false);
    return true;
}

void IgnoreMoveMenu::registerWithTouchDispatcher() {
    Director::shared().getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void IgnoreMoveMenu::onTouchMoved(Touch* touch) {
    if (getState() != State::TrackingTouch || !getPressedItem()) {
        return;
    }
    const Point& start = touch->getStartLocation();
    const Point& now = touch->getLocation();
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // Squared lengths avoid a root: a move of (3, 4) gives 25 and keeps the press, while (4, 4)
    // gives 32 and drops it.
    if (dx * dx + dy * dy > kMoveTolerance * kMoveTolerance) {
        Ref<MenuItem> item = getPressedItem();
        // The state stays at tracking, so moving back does not press the item again.
        setPressedItem(nullptr);
        item->unselected();
    }
}

void IgnoreMoveMenu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (getState() != State::TrackingTouch) {
        return;
    }
    // Activating an item can run code that removes this menu, so both are held until the method
    // ends.
    Ref<Menu> keep(this);
    Ref<MenuItem> item = getPressedItem();
    setPressedItem(nullptr);
    // The menu is back to waiting before the item's action runs.
    setState(State::Waiting);
    if (item) {
        item->unselected();
        // The item may have been hidden, disabled or moved elsewhere since the press began.
        if (item->isVisible() && item->isEnabled() && item->getParent() == this) {
            item->activate();
        }
    }
}

void IgnoreMoveMenu::onTouchCancelled(Touch* touch) {
    (void)touch;
    Ref<MenuItem> item = getPressedItem();
    setPressedItem(nullptr);
    setState(State::Waiting);
    if (item) {
        item->unselected();
    }
}
