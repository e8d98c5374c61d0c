#include "game/SpinButton.h"

#include "engine/runtime/MenuItemToggle.h"

SpinButton* SpinButton::create() {
    SpinButton* button = new SpinButton();
    return engine::autoreleasedIf(button, button->init());
}

bool SpinButton::init() {
    return engine::Node::init();
}

void SpinButton::updateSpinButtonState(int state) {
    m_eButtonState = static_cast<ButtomState>(state);
}

void SpinButton::setSpinButtonCallback(engine::Object* target, engine::MenuSelector selector) {
    m_pTapTarget = target;
    m_tapSelector = selector;
}

void SpinButton::setLongTouchCallback(engine::Object* target, engine::MenuSelector callback) {
    m_pLongTouchTarget = target;
    m_longTouchCallback = callback;
}

void SpinButton::setSpinButtonEnble(bool enabled) {
    if (m_pFaceItem) {
        m_pFaceItem->setEnabled(enabled);
    }
}

bool SpinButton::isSpinButtonEnable() const {
    return m_pFaceItem && m_pFaceItem->isEnabled();
}

void SpinButton::setSpinButtonPositionX(float x) {
    if (m_pFaceItem) {
        m_pFaceItem->setPositionX(x);
    }
}

float SpinButton::getSpinButtonPositionX() const {
    return m_pFaceItem ? m_pFaceItem->getPositionX() : 0.0f;
}

engine::ParticleSystem* SpinButton::getParticleCohesion() {
    return m_pParticleCohesion;
}

void SpinButton::showEffect() {}

bool SpinButton::didLongTouch(engine::MenuItem* item) {
    (void)item;
    return false;
}

void SpinButton::longTouchBegan(engine::MenuItem* item) {
    (void)item;
}

void SpinButton::longTouchEnd(engine::MenuItem* item) {
    (void)item;
}

void SpinButton::longTouchCancelled(engine::MenuItem* item) {
    (void)item;
}

void SpinButton::faceItemTapped(engine::Object* sender) {
    (void)sender;
}

bool SpinButton::isFaceItemLive() const {
    return isSpinButtonEnable();
}

void SpinButton::stopCohesion() {}
