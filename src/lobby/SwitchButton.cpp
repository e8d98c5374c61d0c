#include "lobby/SwitchButton.h"

#include "engine/runtime/Sprite.h"

SwitchButton* SwitchButton::create(bool on) {
    auto* button = new SwitchButton();
    if (!button->init(on)) {
        button->release();
        return nullptr;
    }
    return engine::autoreleased(button);
}

bool SwitchButton::init(bool on) {
    (void)on;
    return true;
}

void SwitchButton::toggle() {
    m_bOn = !m_bOn;
}
