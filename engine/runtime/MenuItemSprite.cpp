/*
 * Switches a menu item between up to three child nodes by visibility. The image setters go through
 * swapImage, which replaces the child and its slot, and each change of image or state ends in
 * updateImagesVisibility, where the node to show is worked out afresh from the enabled and
 * selected flags.
 */
#include "engine/runtime/MenuItemSprite.h"

namespace engine {

namespace {
const int kNormalZ = 0;
const int kSelectedZ = 1;
const int kDisabledZ = 2;
} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                       MenuSelector selector) {
    MenuItemSprite* item = new MenuItemSprite();
    return autoreleasedIf(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Object* target, MenuSelector selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target,
                                          MenuSelector selector) {
    if (!MenuItem::initWithTarget(target, selector)) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // Turning the cascade on after the images are in passes the item's colour and opacity to them
    // at once.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::swapImage(Ref<Node>& slot, Node* image, int zOrder) {
    if (slot == image) {
        return;
    }
    if (image) {
        image->setAnchorPoint(Point(0.0f, 0.0f));
        image->setPosition(0.0f, 0.0f);
        addChild(image, zOrder);
    }
    if (slot) {
        removeChild(slot, true);
    }
    // The slot must hold the new image before the visibility update, which reads the slots; a null
    // image simply empties it.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    swapImage(m_pNormal, image, kNormalZ);
    if (m_pNormal) {
        setContentSize(m_pNormal->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    swapImage(m_pSelected, image, kSelectedZ);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    swapImage(m_pDisabled, image, kDisabledZ);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // An unchanged state skips both the base call and the visibility pass.
    if (isEnabled() != enabled) {
        MenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_pNormal;
    // Disabled wins over selected: a disabled item without a disabled picture falls back to the
    // normal one, even while pressed.
    if (!isEnabled()) {
        if (m_pDisabled) {
            shown = m_pDisabled;
        }
    } else if (isSelected() && m_pSelected) {
        shown = m_pSelected;
    }
    // Compares nodes, not slots, so one node used as both normal and selected picture gets the
    // same answer twice and stays visible.
    for (Node* image : {m_pNormal.get(), m_pSelected.get(), m_pDisabled.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
