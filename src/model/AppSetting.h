#pragma once

#include "kit/QXCoding.h"

// The player's switches: music, sound effects and notifications (saved under
// "isBackgroundSoundOn", "isEffectSoundOn" and "isNotificationOn", each true when missing),
// and the developer editor mode of the machine files (not saved, off at start).
class AppSetting : public qorvex::QXCoding {
public:
    static AppSetting* create();

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    void initWithCoder(qorvex::QXCoder* coder) override;

    // The editor mode is the one the configuration reads its files by (GameConfig).
    virtual bool getIsEditerModeOn() const;
    virtual void setIsEditerModeOn(bool on);

    bool getIsBackgroundSoundOn() const { return m_bIsBackgroundSoundOn; }
    void setIsBackgroundSoundOn(bool on) { m_bIsBackgroundSoundOn = on; }
    bool getIsEffectSoundOn() const { return m_bIsEffectSoundOn; }
    void setIsEffectSoundOn(bool on) { m_bIsEffectSoundOn = on; }
    bool getIsNotificationOn() const { return m_bIsNotificationOn; }
    void setIsNotificationOn(bool on) { m_bIsNotificationOn = on; }

private:
    AppSetting() = default;

    bool m_bIsBackgroundSoundOn = true;
    bool m_bIsEffectSoundOn = true;
    bool m_bIsNotificationOn = true;
};
