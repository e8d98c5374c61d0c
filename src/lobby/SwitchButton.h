#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"

namespace engine {
class Sprite;
}

// An on/off switch: a track with fixed "on" and "off" captions and a knob that slides over
// the caption of the other state. The tap target is the owner's (setTarget).
class SwitchButton : public engine::MenuItemSprite {
public:
    // Null when the track picture cannot be made.
    static SwitchButton* create(bool on);
    using engine::MenuItemSprite::init;
    virtual bool init(bool on);

    bool isOn() const { return m_bOn; }
    // Flips the flag and slides the knob (0.1 s) to its place for the new state.
    void toggle();

    engine::Sprite* getKnob() const { return m_pKnob; }

    static constexpr float kSlideSeconds = 0.1f;

protected:
    SwitchButton() = default;

private:
    bool m_bOn = false;
    engine::Ref<engine::Sprite> m_pKnob;
};
