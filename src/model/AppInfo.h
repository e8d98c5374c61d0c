#pragma once

#include "kit/QXCoding.h"

#include "engine/base/Ref.h"
#include "engine/base/String.h"

// What the game keeps about the app: the version of the last run ("major.minor.patch"), the
// rate-prompt counters and the remove-ads purchase. Saved under "localAppVersion",
// "didRate", "showRatePlayTimes", "playGameTimes" and "didRemoveAd".
class AppInfo : public qorvex::QXCoding {
public:
    static AppInfo* create();

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // Missing keys read "1.0.0", false, 5, 0 and false.
    void initWithCoder(qorvex::QXCoder* coder) override;

    // The version stored (the empty text for a new player).
    engine::String* localAppVersion() const { return m_pLocalAppVersion; }
    // The running app's version and name, from the platform (empty without it).
    engine::String* currentAppVersion() const;
    engine::String* appName() const;

    bool getDidRate() const { return m_bDidRate; }
    void setDidRate(bool didRate) { m_bDidRate = didRate; }
    // Lobby entries between two rate prompts; a new value is kept at most 20.
    int getShowRatePlayTimes() const { return m_nShowRatePlayTimes; }
    void setShowRatePlayTimes(int times);
    int getPlayGameTimes() const { return m_nPlayGameTimes; }
    void setPlayGameTimes(int times) { m_nPlayGameTimes = times; }
    bool getDidRemoveAd() const { return m_bDidRemoveAd; }
    void setDidRemoveAd(bool didRemoveAd) { m_bDidRemoveAd = didRemoveAd; }

    // The first three parts of a version text split at ".", each read as atoi reads it;
    // parts the text lacks are left as they are.
    static void getVersion(const char* version, int parts[3]);
    // The stored version is lower than the version (major, then minor, then patch).
    bool islocalAppVersionLowerThan(const char* version) const;
    // On the first run of another app version: stores the running version and answers true.
    // An unknown running version (empty) keeps the stored one.
    bool updateVersion();

private:
    AppInfo();

    engine::Ref<engine::String> m_pLocalAppVersion;
    bool m_bDidRate = false;
    int m_nShowRatePlayTimes = 5;
    int m_nPlayGameTimes = 0;
    bool m_bDidRemoveAd = false;
};
