/*
 * Keeps a list of menu items as faces and has at most one of them attached as a child. The list
 * owns the faces, m_pShown marks the attached one, and setSelectedIndex is the one place that
 * swaps them. Press and release go to the current face, while activate advances the index before
 * the base class handles the tap.
 */
#include "engine/runtime/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Object* target, MenuSelector selector,
                                       const std::vector<MenuItem*>& items) {
    MenuItemToggle* toggle = new MenuItemToggle();
    return autoreleasedIf(toggle, toggle->initWithItems(target, selector, items));
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    std::vector<MenuItem*> items;
    if (item) {
        items.push_back(item);
    }
    return create(nullptr, nullptr, items);
}

bool MenuItemToggle::initWithItems(Object* target, MenuSelector selector,
                                   const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithTarget(target, selector)) {
        return false;
    }
    // Null entries are dropped, so the indexes count only real faces.
    for (MenuItem* item : items) {
        if (item) {
            m_subItems.emplace_back(item);
        }
    }
    m_uSelectedIndex = 0;
    if (!m_subItems.empty()) {
        m_uSelectedIndex = 1; // forces the first face to show
        setSelectedIndex(0);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        return;
    }
    m_subItems.emplace_back(item);
    // The first face added to an empty toggle is shown at once; later ones wait for their turn.
    if (m_subItems.size() == 1) {
        m_uSelectedIndex = 1;
        setSelectedIndex(0);
    }
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_uSelectedIndex < m_subItems.size() ? m_subItems[m_uSelectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_subItems.size() || (index == m_uSelectedIndex && m_pShown)) {
        return;
    }
    m_uSelectedIndex = index;
    if (m_pShown) {
        // No cleanup, so the hidden face keeps its actions and timers for its next showing; the
        // list still holds a reference to it.
        removeChild(m_pShown, false);
    }
    MenuItem* item = m_subItems[index];
    m_pShown = item;
    addChild(item, 0);
    // The toggle takes the face's size and the face goes to its middle: a 100 by 40 face is placed
    // at (50, 20).
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (isEnabled() && !m_subItems.empty()) {
        // With three faces, index 2 gives 3 % 3 = 0, back to the first. With a single face the
        // index stays 0 and setSelectedIndex returns early. The empty test above also keeps the
        // modulo from dividing by zero.
        setSelectedIndex((m_uSelectedIndex + 1) % static_cast<unsigned int>(m_subItems.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (Ref<MenuItem>& item : m_subItems) {
        item->setEnabled(enabled);
    }
}

std::string MenuItemToggle::describe() const {
    std::string details = MenuItem::describe();
    return details + (details.empty() ? "" : " ") + "index=" + std::to_string(m_uSelectedIndex);
}

} // namespace engine
