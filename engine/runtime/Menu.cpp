/*
 * Turns one tracked touch at a time into presses, releases and activations of the menu's items,
 * and lays the items out in a column or row. `onTouchBegan` moves the state from waiting to
 * tracking; ending, cancelling or leaving the scene moves it back. `m_pPressedItem` is the item
 * under the tracked finger and may be null while tracking, when the finger has slid off the items.
 */
#include "engine/runtime/Menu.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

#include <algorithm>

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    return autoreleasedIf(menu, menu->initWithItems(items));
}

Menu* Menu::createWithItem(MenuItem* item) {
    std::vector<MenuItem*> items;
    // A null item gives an empty menu.
    if (item) {
        items.push_back(item);
    }
    return createWithItems(items);
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    m_bEnabled = true;
    const Size window = Director::shared().getWinSize();
    // With the anchor ignored, the position places the menu's origin, so an item at (0, 0) appears
    // in the middle of the window. For a 480 x 320 window the origin is at (240, 160).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(window);
    setPosition(window.width / 2, window.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            // Later items get a higher z, so they are drawn above earlier ones and are also hit
            // first where they overlap. Null entries are skipped without using up a z value.
            addChild(item, z++);
        }
    }
    m_state = State::Waiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts one padding short because the loop adds a padding for every child, including the
    // last. Three items 40 high with padding 5 give -5 + 3 * 45 = 130.
    float height = -padding;
    for (const Ref<Node>& child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    // `y` is the top edge of the next item, measured from the centre. In the same example it
    // starts at 65, and the items are placed at 45, 0 and -45. This relies on items being anchored
    // at their centre.
    float y = height / 2.0f;
    for (const Ref<Node>& child : getChildren()) {
        const float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - childHeight / 2.0f);
        y -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (const Ref<Node>& child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // The same scheme from the left edge: two items 60 wide with padding 10 take 130, so `x`
    // starts at -65 and the items are placed at -35 and 35.
    float x = -width / 2.0f;
    for (const Ref<Node>& child : getChildren()) {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + childWidth / 2.0f, 0.0f);
        x += childWidth + padding;
    }
}

bool Menu::acceptsTouches() const {
    if (!isVisible() || !m_bEnabled) {
        return false;
    }
    // Visibility is checked on every ancestor, but the enabled state only on menus and menu items,
    // for a menu nested inside another one's item.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        if (const Menu* menu = dynamic_cast<const Menu*>(node); menu && !menu->isEnabled()) {
            return false;
        }
        if (const MenuItem* item = dynamic_cast<const MenuItem*>(node); item && !item->isEnabled()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point location = touch->getLocation();
    const std::vector<Node*> children = getChildrenInDrawOrder();
    // Goes backwards through the draw order, so the item drawn last, on top, wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The test is made in the item's own space, so its unscaled content size is the right
        // rectangle even when the item is scaled or rotated.
        const Point local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

MenuItem* Menu::trackTouch(Touch* touch) {
    // A second finger is refused while the first is tracked, so `m_pPressedItem` belongs to a
    // single touch.
    if (m_state != State::Waiting || !acceptsTouches()) {
        return nullptr;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return nullptr;
    }
    m_pPressedItem = item;
    m_state = State::TrackingTouch;
    return item;
}

bool Menu::onTouchBegan(Touch* touch) {
    MenuItem* item = trackTouch(touch);
    if (!item) {
        return false;
    }
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Also returns when the finger was off the items and still is, both being null. Sliding off an
    // item releases it but keeps tracking, so sliding back presses it again.
    if (item == m_pPressedItem) {
        return;
    }
    if (m_pPressedItem) {
        m_pPressedItem->unselected();
    }
    m_pPressedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    (void)touch;
    if (m_state != State::TrackingTouch) {
        return;
    }
    // The activated item's target may remove this menu or the item; the two local references keep
    // both alive until the method ends.
    Ref<Menu> keep(this);
    Ref<MenuItem> item = m_pPressedItem;
    // Tracking is over before any item method runs, so code called from `activate` finds the menu
    // waiting rather than holding a stale pressed item.
    m_pPressedItem = nullptr;
    m_state = State::Waiting;
    if (item) {
        item->unselected();
        // Hidden or disabled while pressed: no activation.
        if (item->isVisible() && item->isEnabled() && item->getParent() == this) {
            // The parent check also rules out an item that was removed from this menu, or moved to
            // another parent, while it was pressed.
            item->activate();
        }
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (m_state != State::TrackingTouch) {
        return;
    }
    Ref<MenuItem> item = m_pPressedItem;
    m_pPressedItem = nullptr;
    m_state = State::Waiting;
    if (item) {
        item->unselected();
    }
}

void Menu::onExit() {
    // A menu that leaves the scene in the middle of a touch releases its item without activating
    // it. Without this reset it would come back still tracking, and `trackTouch` would refuse new
    // touches.
    if (m_state == State::TrackingTouch) {
        if (m_pPressedItem) {
            m_pPressedItem->unselected();
        }
        m_pPressedItem = nullptr;
        m_state = State::Waiting;
    }
    Layer::onExit();
}

std::string Menu::describe() const {
    std::string details = Layer::describe();
    if (!m_bEnabled) {
        // The separating space is added only after earlier text, so a disabled menu with touch and
        // keypad off reads just "disabled".
        details += std::string(details.empty() ? "" : " ") + "disabled";
    }
    return details;
}

} // namespace engine
