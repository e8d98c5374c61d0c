#pragma once

#include "ui/AlertBase.h"

class SwitchButton;

// The settings popup: music, sound-effect and notification switches over the saved
// AppSetting (each change saved at once), rate and support buttons, the version, and the
// legal links. It keeps no state of its own.
class SettingsAlert : public AlertBase {
public:
    // Null on failure.
    static SettingsAlert* create();

    void load() override;
    void unload() override;
    bool createView() override;

    void closeMenuItemAction(engine::Object* sender);
    void musicSwitchButtonAction(engine::Object* sender);
    void soundsSwitchButtonAction(engine::Object* sender);
    void noticeSwitchButtonAction(engine::Object* sender);
    void rateMenuItemAction(engine::Object* sender);
    void supportMenuItemAction(engine::Object* sender);
    void termsOfUseMenuItemAction(engine::Object* sender);
    void privacyPolicyMenuItemAction(engine::Object* sender);
    void privacyOptionsMenuItemAction(engine::Object* sender);

    static constexpr int kCloseTag = 1;
    static constexpr int kMusicSwitchTag = 2;
    static constexpr int kSoundsSwitchTag = 3;
    static constexpr int kNoticeSwitchTag = 4;
    static constexpr int kRateTag = 5;
    static constexpr int kSupportTag = 6;
    static constexpr int kVersionTag = 7;
    static constexpr int kTermsOfUseTag = 8;
    static constexpr int kPrivacyPolicyTag = 9;
    static constexpr int kPrivacyOptionsTag = 10;

protected:
    SettingsAlert() = default;
};
