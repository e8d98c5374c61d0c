/*
 * Runs a menu item drawn by one label node, with a short zoom as press feedback. setLabel installs
 * the label as a child and copies its size, selected and unselected start zooms, and activate ends
 * them. The zooms share one tag, so a new press can find one still running and keep the stored
 * resting scale.
 */
#include "engine/runtime/MenuItemLabel.h"

#include "engine/runtime/ActionInterval.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Object* target, MenuSelector selector) {
    MenuItemLabel* item = new MenuItemLabel();
    return autoreleasedIf(item, item->initWithLabel(label, target, selector));
}

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, nullptr, nullptr);
}

bool MenuItemLabel::initWithLabel(Node* label, Object* target, MenuSelector selector) {
    if (!MenuItem::initWithTarget(target, selector)) {
        return false;
    }
    m_fOriginalScale = 1.0f;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_pLabel) {
        return;
    }
    if (m_pLabel) {
        removeChild(m_pLabel, true);
    }
    m_pLabel = label;
    if (label) {
        label->setAnchorPoint(Point(0.0f, 0.0f));
        label->setPosition(0.0f, 0.0f);
        addChild(label);
        setContentSize(label->getContentSize());
        m_enabledColor = label->getColor();
    }
}

void MenuItemLabel::activate() {
    if (isEnabled()) {
        // Ending the zoom first puts the item back at its resting scale before the base class
        // handles the tap.
        stopActionByTag(kZoomActionTag);
        setScale(m_fOriginalScale);
    }
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) {
        return;
    }
    MenuItem::selected();
    // While a zoom runs, getScale is only partway, so the stored scale stays. With a resting scale
    // of 1, a press at 1.1 still aims for 1.2, not 1.32.
    if (Action* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        m_fOriginalScale = getScale();
    }
    Action* zoom = ScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) {
        return;
    }
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, m_fOriginalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (isEnabled() != enabled && m_pLabel) {
        if (enabled) {
            m_pLabel->setColor(m_enabledColor);
        } else {
            // Saved only when the state really changes: a repeated setEnabled(false) would
            // otherwise store the disabled colour as the enabled one.
            m_enabledColor = m_pLabel->getColor();
            m_pLabel->setColor(m_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
