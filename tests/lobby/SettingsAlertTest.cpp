// The settings popup: each switch shows the saved value, flips it, saves it at once and
// reaches the sound player; the rate button marks the app rated once; the legal links.
#include "ScreenStage.h"

#include "lobby/SettingsAlert.h"
#include "lobby/SwitchButton.h"

#include "game/GameSceneLinks.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "platform/GameSound.h"
#include "platform/QXGameCommon.h"

#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

#include <memory>

using testsupport::InputDriver;

namespace {

// The tests work on the popup through its menu tags and compare three places: the switch on
// screen, the shared settings in memory, and a second DataSource that reads the saves.
class SettingsAlertTest : public screentest::ScreenStage {
protected:
    // Steps a whole second after showing, so that the popup has settled before a test taps
    // anything in it.
    SettingsAlert* open() {
        SettingsAlert* alert = SettingsAlert::create();
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns one.
        EXPECT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        stepSeconds(1.0f);
        return alert;
    }
    // Null when the tag is absent or belongs to another kind of node, so one null check covers
    // both.
    static SwitchButton* switchOf(SettingsAlert* alert, int tag) {
        return dynamic_cast<SwitchButton*>(alert->getBoardMenu()->getChildByTag(tag));
    }
    static AppSetting* setting() { return DataSource::sharedDataSource()->getAppSetting(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
};

} // namespace

// Every switch opens on the saved value, with its knob sliding to the on place in 0.1 s.
TEST_F(SettingsAlertTest, TheSwitchesShowTheSavedValues) {
    // One value differs from the other two, so a popup that drew all the switches alike would
    // fail.
    setting()->setIsBackgroundSoundOn(false);
    setting()->setIsEffectSoundOn(true);
    setting()->setIsNotificationOn(false);
    SettingsAlert* alert = SettingsAlert::create();
    ASSERT_NE(alert, nullptr);
    // Not through open(), whose second of frames would finish the knob's slide before its start
    // could be checked.
    alert->showInNode(m_pScene, false);
    SwitchButton* music = switchOf(alert, SettingsAlert::kMusicSwitchTag);
    SwitchButton* sounds = switchOf(alert, SettingsAlert::kSoundsSwitchTag);
    SwitchButton* notice = switchOf(alert, SettingsAlert::kNoticeSwitchTag);
    ASSERT_TRUE(music && sounds && notice);
    EXPECT_FALSE(music->isOn());
    EXPECT_TRUE(sounds->isOn());
    EXPECT_FALSE(notice->isOn());
    // The knob's on place is half the switch's width and its off place is 0.
    const float half = sounds->getContentSize().width / 2;
    EXPECT_LT(sounds->getKnob()->getPositionX(), half);
    // Slightly longer than the slide, so the knob has arrived exactly.
    stepSeconds(0.12f);
    EXPECT_FLOAT_EQ(sounds->getKnob()->getPositionX(), half);
    EXPECT_FLOAT_EQ(music->getKnob()->getPositionX(), 0.0f);
}

// A tap flips the switch and the saved value, which a restart reads back.
TEST_F(SettingsAlertTest, EachSwitchPersistsAtOnce) {
    // Pairs a switch with the getter of its setting, so a switch wired to another setting fails on
    // its own tag.
    struct Case {
        int tag;
        bool (AppSetting::*get)() const;
    };
    const Case cases[] = {
        {SettingsAlert::kMusicSwitchTag, &AppSetting::getIsBackgroundSoundOn},
        {SettingsAlert::kSoundsSwitchTag, &AppSetting::getIsEffectSoundOn},
        {SettingsAlert::kNoticeSwitchTag, &AppSetting::getIsNotificationOn},
    };
    SettingsAlert* alert = open();
    for (const Case& c : cases) {
        SwitchButton* button = switchOf(alert, c.tag);
        ASSERT_NE(button, nullptr);
        // The starting value is read, not assumed: a switch found on must go off and then on
        // again, one found off the other way round.
        const bool before = (setting()->*c.get)();
        ASSERT_TRUE(InputDriver::tapNode(button));
        EXPECT_EQ(button->isOn(), !before) << c.tag;
        EXPECT_EQ((setting()->*c.get)(), !before) << c.tag;
        {
            // A separate DataSource has to get the value from disk. The shared one would show the
            // change even if nothing had been written.
            DataSource saved;
            EXPECT_EQ((saved.getAppSetting()->*c.get)(), !before) << "saved at once, tag " << c.tag;
        }
        // The second tap checks the opposite direction and leaves the settings as the next case
        // found them.
        ASSERT_TRUE(InputDriver::tapNode(button));
        EXPECT_EQ((setting()->*c.get)(), before) << c.tag;
        DataSource saved;
        EXPECT_EQ((saved.getAppSetting()->*c.get)(), before) << c.tag;
    }
}

// The music switch starts the lobby music (in any scene) or stops the music; the effects
// switch silences every later effect, this alert's own button sounds included.
TEST_F(SettingsAlertTest, TheSoundFollowsTheSwitches) {
    GameSound* sound = GameSound::sharedGameSound();
    // Another track plays first, so the first tap has something to stop, and the name check
    // further down can tell the lobby's music from this track resumed.
    sound->playBackground(kSoundBackgroundHoliday, true);
    SettingsAlert* alert = open();
    SwitchButton* music = switchOf(alert, SettingsAlert::kMusicSwitchTag);
    ASSERT_TRUE(InputDriver::tapNode(music));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    ASSERT_TRUE(InputDriver::tapNode(music));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    engine::String* lobby = sound->fileWithSoundBackground(kSoundBackgroundLobby);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(audio().backgroundMusicName(), lobby->getString()) << "the lobby's music, not the machine's";

    SwitchButton* sounds = switchOf(alert, SettingsAlert::kSoundsSwitchTag);
    ASSERT_TRUE(InputDriver::tapNode(sounds));
    EXPECT_FALSE(setting()->getIsEffectSoundOn());
    // An effect that is not played returns 0; a played one returns a non-zero id, as the last
    // check of this test expects.
    EXPECT_EQ(sound->playEffect(kSoundEffectButtonTap, false), 0u);
    // Counted after the direct playEffect call, so only the coming tap could add to it. The
    // notification switch is tapped because the music switch would make audio calls of its own.
    const std::size_t callsBefore = audio().calls().size();
    ASSERT_TRUE(InputDriver::tapNode(switchOf(alert, SettingsAlert::kNoticeSwitchTag)));
    EXPECT_EQ(audio().calls().size(), callsBefore) << "no button sound while effects are off";
    ASSERT_TRUE(InputDriver::tapNode(sounds));
    EXPECT_NE(sound->playEffect(kSoundEffectButtonTap, false), 0u);
}

// The flag must be set in memory and on disk after the first tap, and a second tap must leave it
// set.
TEST_F(SettingsAlertTest, RatingMarksTheAppRatedOnce) {
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    ASSERT_FALSE(info->getDidRate());
    SettingsAlert* alert = open();
    engine::Node* rate = alert->getBoardMenu()->getChildByTag(SettingsAlert::kRateTag);
    ASSERT_TRUE(InputDriver::tapNode(rate));
    EXPECT_TRUE(info->getDidRate());
    {
        // Loaded anew from the saves, so this fails if the flag was changed only in memory.
        DataSource saved;
        EXPECT_TRUE(saved.getAppInfo()->getDidRate());
    }
    ASSERT_TRUE(InputDriver::tapNode(rate));
    EXPECT_TRUE(info->getDidRate());
}

// Without the privacy-options requirement: two links, at 102 and 400 art pixels.
TEST_F(SettingsAlertTest, TheLegalLinksAndTheClose) {
    // Checked first, because the absence of the privacy-options link below depends on it.
    ASSERT_FALSE(qorvex::QXGameCommon::isUMPPrivacyOptionsRequired());
    SettingsAlert* alert = open();
    // Closing takes the alert out of the scene, which may drop its last other owner. This
    // reference keeps it alive for the getParent check at the end.
    engine::Ref<SettingsAlert> kept = alert;
    engine::Menu* menu = alert->getBoardMenu();
    engine::Node* terms = menu->getChildByTag(SettingsAlert::kTermsOfUseTag);
    engine::Node* policy = menu->getChildByTag(SettingsAlert::kPrivacyPolicyTag);
    ASSERT_TRUE(terms && policy);
    EXPECT_EQ(menu->getChildByTag(SettingsAlert::kPrivacyOptionsTag), nullptr);
    EXPECT_FLOAT_EQ(terms->getPositionY(), policy->getPositionY());
    // 298 is 400 - 102, the gap between the links in art pixels, so the quotient is the number of
    // points per art pixel. Being positive, it also shows that the terms link stands left of the
    // policy link.
    const float artPixel = (policy->getPositionX() - terms->getPositionX()) / 298.0f;
    EXPECT_GT(artPixel, 0.0f);
    EXPECT_TRUE(insideWindow(alert->getBackgroundNode()));
    for (int tag : {SettingsAlert::kCloseTag, SettingsAlert::kMusicSwitchTag, SettingsAlert::kSoundsSwitchTag,
                    SettingsAlert::kNoticeSwitchTag, SettingsAlert::kRateTag, SettingsAlert::kSupportTag,
                    SettingsAlert::kTermsOfUseTag, SettingsAlert::kPrivacyPolicyTag}) {
        // ASSERT stops here on a missing item, since insideWindow reads the node without a null
        // check.
        ASSERT_NE(menu->getChildByTag(tag), nullptr) << tag;
        EXPECT_TRUE(insideWindow(menu->getChildByTag(tag))) << tag;
    }
    EXPECT_EQ(shot("lobby_settings_alert.png").empty(), false);

    ASSERT_TRUE(InputDriver::tapNode(menu->getChildByTag(SettingsAlert::kCloseTag)));
    // Leaves time for the closing to finish before the parent is checked.
    stepSeconds(1.0f);
    EXPECT_EQ(alert->getParent(), nullptr);
}

// The machine scene's settings link opens this alert.
TEST_F(SettingsAlertTest, TheMachineSceneOpensIt) {
    // The stage's set-up makes no such call itself, so the areas are connected here before the
    // link is used.
    GameStart::connectAreas();
    AlertBase* alert = GameSceneLinks::current().createSettingsAlert();
    // The link returns the base type, so the cast is what proves which alert was made.
    EXPECT_NE(dynamic_cast<SettingsAlert*>(alert), nullptr);
}
