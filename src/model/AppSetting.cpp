/*
 * Saves and restores the player's three switches, while the editor mode is passed straight to the
 * shared GameConfig and stays out of the record.
 */
#include "model/AppSetting.h"

#include "config/GameConfig.h"

#include "kit/QXCoder.h"

AppSetting* AppSetting::create() {
    return engine::autoreleased(new AppSetting());
}

void AppSetting::encodeWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeBoolForKey(m_bIsBackgroundSoundOn, "isBackgroundSoundOn");
    coder->encodeBoolForKey(m_bIsEffectSoundOn, "isEffectSoundOn");
    coder->encodeBoolForKey(m_bIsNotificationOn, "isNotificationOn");
}

void AppSetting::initWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    // Defaulting to true matches the field initialisers, so a record that lacks a key behaves like
    // a new player's.
    m_bIsBackgroundSoundOn = coder->decodeBoolForKey("isBackgroundSoundOn", true);
    m_bIsEffectSoundOn = coder->decodeBoolForKey("isEffectSoundOn", true);
    m_bIsNotificationOn = coder->decodeBoolForKey("isNotificationOn", true);
}

bool AppSetting::getIsEditerModeOn() const {
    return GameConfig::sharedGameConfig()->isEditorMode();
}

void AppSetting::setIsEditerModeOn(bool on) {
    GameConfig::sharedGameConfig()->setEditorMode(on);
}
