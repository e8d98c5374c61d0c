/*
 * Builds a two-state switch from a track, two captions and a knob, all placed relative to the
 * track's real width. The knob lies above the captions, so its position alone decides which one
 * can be read. init lays everything out in the off state and then uses toggle to reach the on
 * state, so both paths share one rule for the knob's place.
 */
#include "lobby/SwitchButton.h"

#include "lobby/ArtBoard.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Sprite.h"

namespace {

const char* const kTrack = "SettingsAlert/button_switch.png";
const char* const kKnob = "SettingsAlert/flag.png";
const char* const kOnCaption = "SettingsAlert/on.png";
const char* const kOffCaption = "SettingsAlert/off.png";

// The captions' distance from the ends, in art pixels of a 220-pixel track.
const float kOnCaptionX = 45.0f;
const float kOffCaptionFromRight = 40.0f;
const float kTrackArtWidth = 220.0f;

} // namespace

SwitchButton* SwitchButton::create(bool on) {
    auto* button = new SwitchButton();
    if (!button->init(on)) {
        button->release();
        return nullptr;
    }
    return engine::autoreleased(button);
}

bool SwitchButton::init(bool on) {
    if (!initWithNormalSprite(ArtBoard::frame(kTrack), ArtBoard::frame(kTrack), nullptr, nullptr, nullptr)) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    const engine::Size size = getContentSize();
    // Converts art pixels to the track's real size: a track 110 wide gives 0.5, which puts the
    // "on" caption at x 22.5 and the "off" caption at 110 - 20 = 90.
    const float scale = size.width > 0 ? size.width / kTrackArtWidth : 1.0f;

    // Each caption fits the half of the track the knob leaves free.
    const auto fitCaption = [&size](engine::Sprite* caption) {
        const float width = caption->getContentSize().width;
        if (width > size.width * 0.4f) {
            caption->setScale(size.width * 0.4f / width);
        }
    };
    engine::Sprite* onCaption = ArtBoard::frame(kOnCaption);
    fitCaption(onCaption);
    onCaption->setPosition(kOnCaptionX * scale, size.height / 2);
    addChild(onCaption, 1);
    engine::Sprite* offCaption = ArtBoard::frame(kOffCaption);
    fitCaption(offCaption);
    offCaption->setPosition(size.width - kOffCaptionFromRight * scale, size.height / 2);
    addChild(offCaption, 1);

    engine::Sprite* knob = ArtBoard::frame(kKnob);
    // The left-middle anchor makes x the knob's left edge, so 0 is the off place and half the
    // width is the on place.
    knob->setAnchorPoint(engine::Point(0.0f, 0.5f));
    knob->setPosition(0.0f, size.height / 2);
    addChild(knob, 2);
    m_pKnob = knob;

    // toggle flips the flag, so it has to start as false for a switch created on to end as true.
    m_bOn = false;
    if (on) {
        toggle();
    }
    return true;
}

void SwitchButton::toggle() {
    m_bOn = !m_bOn;
    if (!m_pKnob) {
        return;
    }
    const engine::Size size = getContentSize();
    const engine::Point place =
        m_bOn ? engine::Point(size.width / 2, size.height / 2) : engine::Point(0.0f, size.height / 2);
    // Drops a slide still under way, so that two quick toggles do not pull the knob to both ends
    // at once.
    m_pKnob->stopAllActions();
    m_pKnob->runAction(engine::MoveTo::create(kSlideSeconds, place));
}
