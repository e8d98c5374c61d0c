// The video bonus alert over a board with the video reports posted as the video callback
// posts them: the daily count and the cool-down (its end exactly now counts as over), the
// loading panel while no video is loaded and its refresh on a cached video, a completed video
// paid only on Collect and only once, Collect opened without the claim movement's end (a
// paused or a missing armature), and no way out but the 2 s close once the bonus is earned.
#include "lobby/VideoBonusAlert.h"

#include "FeatureStage.h"

#include "kit/TextKeys.h"
#include "model/GameUserDefine.h"
#include "platform/QXVideoAdCallback.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "support/TempFolder.h"

#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using engine::Clock;
using lobbytest::FeatureStage;
using lobbytest::kDay;
using lobbytest::kHour;
using lobbytest::kTuesday;
using qorvex::QXVideoAdCallback;
using testsupport::InputDriver;

namespace {

// Posts the video reports straight to QXVideoAdCallback and checks what the alert makes of them.
// The stage supplies player, clock and scene; a test sets the count, its time and the cool-down
// before it builds the alert, since these are weighed at creation. state() then reduces the
// visible parts to one word, which is compared again after frames have run or a report was posted.
// No video is on hand in these tests, so an alert free to offer one reads "loading" and not
// "watch".
const char* const kArmatureFile = "Effect/ClaimVideoBonus/ClaimVideoBonus.ExportJson";

class VideoBonusAlertTest : public FeatureStage {
protected:
    // The alert shown over the scene, its pop-in done.
    VideoBonusAlert* openAlert(int source = kVideoBonusAlertSourceLobby) {
        VideoBonusAlert* alert = VideoBonusAlert::create(source);
        EXPECT_NE(alert, nullptr);
        // The expectation above does not leave the function, so a failed creation passes through
        // here and the null goes back to the caller.
        if (alert) {
            alert->showInNode(m_pScene, true);
            stepSeconds(0.5f);
        }
        return alert;
    }
    static std::string info(VideoBonusAlert* alert) { return alert->getInfoLabel()->getString(); }
    static std::string text(const qorvex::TextKey& key) {
        // A key without a text gives an empty string instead of a read through null.
        engine::String* value = qorvex::localizedText(key);
        return value ? value->getString() : std::string();
    }
    // What the player sees: "limit", "cooling hh:mm:ss", "loading", "watch", "collect", or
    // "claiming" while Collect is still closed.
    static std::string state(VideoBonusAlert* alert) {
        // The order of the questions matters: a visible Collect decides alone, then the cool-down,
        // then loading. Watch comes last, where visible but disabled means the daily limit. The
        // "?" at the end matches no expected state, so an alert showing none of these parts fails
        // its test.
        if (alert->getCollectItem()->isVisible()) {
            return alert->getCollectItem()->isEnabled() ? "collect" : "claiming";
        }
        if (alert->getWaitingPanel()->isVisible()) {
            return std::string("cooling ") + alert->getTimeLabel()->getString();
        }
        if (alert->getLoadingPanel()->isVisible()) {
            return "loading";
        }
        if (alert->getWatchItem()->isVisible()) {
            return alert->getWatchItem()->isEnabled() ? "watch" : "limit";
        }
        return "?";
    }
    // Reads the alert itself, so a test that lets the alert close must hold a Ref to it.
    bool alertIsUp(VideoBonusAlert* alert) const { return alert->getParent() == m_pScene; }
};

} // namespace

// The count is weighed before the cool-down: ten taken with 300 s still to run reads "limit", not
// "cooling". More than ten is the limit too. A longer wait is split into hours, minutes and
// seconds: 2 h and 61 s are 7261 s, shown as 02:01:01.
TEST_F(VideoBonusAlertTest, TheDailyCountAndTheCooldownDecideWhatTheAlertOffers) {
    const long long now = kTuesday + 10 * kHour;
    const struct {
        int taken;
        long long cooldownEnd;
        const char* state;
        qorvex::TextKey info;
    } cases[] = {
        {0, -1, "loading", qorvex::GameText::kVideoBonusAlertNoVideoAds},
        {9, now - 1, "loading", qorvex::GameText::kVideoBonusAlertNoVideoAds},
        {3, now, "loading", qorvex::GameText::kVideoBonusAlertNoVideoAds},
        {3, now + 1, "cooling 00:00:01", qorvex::GameText::kVideoBonusAlertWaitingInfo},
        {3, now + 300, "cooling 00:05:00", qorvex::GameText::kVideoBonusAlertWaitingInfo},
        {3, now + 2 * kHour + 61, "cooling 02:01:01", qorvex::GameText::kVideoBonusAlertWaitingInfo},
        {10, now + 300, "limit", qorvex::GameText::kVideoBonusAlertNoVideoCount},
        {10, -1, "limit", qorvex::GameText::kVideoBonusAlertNoVideoCount},
        {12, -1, "limit", qorvex::GameText::kVideoBonusAlertNoVideoCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " taken, cool-down end " << c.cooldownEnd - now);
        Clock::setTime(now);
        player()->setVideoAdsBonusCount(c.taken);
        // A count holds only for the day of its bonus time, so a count above zero needs a time on
        // this day or the alert would start it again from zero.
        player()->setVideoAdsBonusTime(c.taken > 0 ? now - 60 : -1);
        player()->setVideoAdsCDTime(c.cooldownEnd);
        // Built but not shown: the state is settled at creation, before a single frame has run.
        VideoBonusAlert* alert = VideoBonusAlert::create(kVideoBonusAlertSourceLobby);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(state(alert), c.state);
        EXPECT_EQ(info(alert), text(c.info));
        EXPECT_TRUE(alert->getCloseItem()->isVisible());
        EXPECT_EQ(alert->isWaitingForVideo(), std::string(c.state) == "loading");
    }
}

TEST_F(VideoBonusAlertTest, TheCooldownCountsDownAndThenOffersTheVideo) {
    const long long now = kTuesday + 10 * kHour;
    player()->setVideoAdsBonusCount(1);
    player()->setVideoAdsBonusTime(now);
    player()->setVideoAdsCDTime(now + 2);
    VideoBonusAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    // openAlert() has already run half a second, so the three reads come 0.5, 1.5 and 2.5 s after
    // the start, with 2, 1 and 0 whole seconds left.
    EXPECT_EQ(state(alert), "cooling 00:00:02");
    stepSeconds(1.0f);
    EXPECT_EQ(state(alert), "cooling 00:00:01");
    stepSeconds(1.0f);
    EXPECT_EQ(state(alert), "loading") << "the cool-down over, a video is asked for";
    EXPECT_TRUE(alert->isWaitingForVideo());
}

TEST_F(VideoBonusAlertTest, ACachedVideoRefreshesTheAlertOnlyWhileOneIsAwaited) {
    const long long now = kTuesday + 10 * kHour;
    VideoBonusAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->isWaitingForVideo());
    // The day's count filled meanwhile: the refresh shows it.
    player()->setVideoAdsBonusCount(10);
    player()->setVideoAdsBonusTime(now);
    QXVideoAdCallback::videoAdsDidCache(qorvex::kQXVideoAdsPlatformAdmob);
    // The refresh weighs the count afresh instead of going straight to Watch, and with the limit
    // reached the waiting ends.
    EXPECT_EQ(state(alert), "limit");
    EXPECT_FALSE(alert->isWaitingForVideo());
    // With room in the count again a refresh would leave "limit"; that the state stays shows the
    // second report was passed over.
    player()->setVideoAdsBonusCount(0);
    QXVideoAdCallback::videoAdsDidCache(qorvex::kQXVideoAdsPlatformAdmob);
    EXPECT_EQ(state(alert), "limit") << "no video was awaited";
}

TEST_F(VideoBonusAlertTest, ACompletedVideoPaysOneBonusOnCollectAndClosesTwoSecondsLater) {
    player()->setLevel(10); // 5 % more coins
    VideoBonusAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->getClaimArmature(), nullptr);
    // The alert takes itself down near the end of this test and is still read after that.
    engine::Ref<VideoBonusAlert> kept(alert);
    const long long coins = player()->getCoinsCount();

    QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformVungle);
    EXPECT_TRUE(alert->isGetBonus());
    EXPECT_EQ(state(alert), "claiming");
    EXPECT_FALSE(alert->getCloseItem()->isVisible());
    EXPECT_FALSE(alert->getWatchItem()->isVisible());
    EXPECT_EQ(player()->getCoinsCount(), coins) << "paid on collect only";

    // After the bonus is earned nothing but Collect leads on.
    InputDriver::pressBack();
    // Both buttons are hidden by now, so their handlers are called directly: they have to refuse
    // by themselves.
    alert->closeMenuItemAction(alert->getCloseItem());
    alert->watchMenuItemAction(alert->getWatchItem());
    // The claim movement ends between 0.7 and 0.8 s after the completion; the two reads stand on
    // either side of that end.
    stepSeconds(0.7f);
    EXPECT_TRUE(alertIsUp(alert));
    EXPECT_EQ(state(alert), "claiming");
    stepSeconds(0.1f);
    EXPECT_EQ(state(alert), "collect") << "the claim movement ended";
    char expected[256];
    // The text is itself the format and takes the coins as its number: 100000 and 5 % of it, 5000,
    // make 105000.
    std::snprintf(expected, sizeof expected, text(qorvex::GameText::kVideoBonusAlertCollectInfo).c_str(),
                  105000);
    EXPECT_EQ(info(alert), expected);
    EXPECT_EQ(VideoBonusAlert::bonusCoins(), 105000);

    ASSERT_TRUE(InputDriver::tapNode(alert->getCollectItem()));
    EXPECT_EQ(player()->getCoinsCount(), coins + 105000);
    EXPECT_EQ(player()->getVideoAdsBonusCount(), 1);
    // Collect closes with the first tap. The handler called again and a second completion, both
    // within the two seconds before the alert goes, must add nothing to the balance.
    EXPECT_FALSE(alert->getCollectItem()->isEnabled());
    alert->collectMenuItemAction(alert->getCollectItem());
    QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformVungle);
    EXPECT_EQ(player()->getCoinsCount(), coins + 105000) << "once";
    // 1.9 s is just short of the two seconds; 0.6 s more brings it to 2.5 s, past the wait and the
    // way out.
    stepSeconds(1.9f);
    EXPECT_TRUE(alertIsUp(alert));
    stepSeconds(0.6f);
    EXPECT_FALSE(alertIsUp(alert)) << "closed itself";
    EXPECT_EQ(player()->getCoinsCount(), coins + 105000);
}

// Collect must not wait on the claim movement alone: an armature whose movement never
// reports its end, or no armature at all, still opens it.
TEST_F(VideoBonusAlertTest, CollectOpensWithoutTheClaimMovementsEnd) {
    {
        VideoBonusAlert* alert = openAlert();
        ASSERT_NE(alert->getClaimArmature(), nullptr);
        QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
        // Paused after the claim has begun, the movement never reports its end. Collect then opens
        // by time alone, between 1.4 and 1.6 s after the completion.
        alert->getClaimArmature()->getAnimation()->pause();
        stepSeconds(1.4f);
        EXPECT_EQ(state(alert), "claiming");
        stepSeconds(0.2f);
        EXPECT_EQ(state(alert), "collect");
        // Taken down before the second part, so that only the new alert hears the next completion.
        alert->dismiss(false);
    }
    {
        testsupport::TempFolder folder("armature");
        engine::FileUtils::shared().createDirectory(folder.file("Effect"));
        engine::FileUtils::shared().createDirectory(folder.file("Effect/ClaimVideoBonus"));
        // Bears the same relative path as the real armature, so once its folder is searched first
        // this text is found in its place and loading fails.
        std::ofstream(folder.file(kArmatureFile)) << "not an armature";
        const std::vector<std::string> paths = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().addSearchPath(folder.path(), true);
        // Forgets an armature loaded by an earlier alert; from the cache it would still be served
        // and the damaged file would not matter.
        engine::ArmatureDataManager::shared().removeArmatureFileInfo(kArmatureFile);
        VideoBonusAlert* alert = openAlert();
        // Put back before the next assertion, which on failure would leave the test with the
        // temporary folder still in the search paths.
        engine::FileUtils::shared().setSearchPaths(paths);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getClaimArmature(), nullptr);
        const long long coins = player()->getCoinsCount();
        QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
        // With no armature there is no movement to wait for, so the state never passes through
        // "claiming".
        EXPECT_EQ(state(alert), "collect") << "at once";
        ASSERT_TRUE(InputDriver::tapNode(alert->getCollectItem()));
        EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
    }
}

TEST_F(VideoBonusAlertTest, AVideoClosedBeforeItsEndGivesTheButtonsBackAndNoBonus) {
    VideoBonusAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    const long long coins = player()->getCoinsCount();
    // As while a video plays.
    alert->setEnabled(false);
    alert->setKeypadEnabled(false);
    QXVideoAdCallback::videoAdsDidShow(qorvex::kQXVideoAdsPlatformAdmob);
    // No completion was posted, so the dismissal only undoes the two locks above; the alert goes
    // back to waiting for a video.
    QXVideoAdCallback::videoAdsDidDismiss(qorvex::kQXVideoAdsPlatformAdmob);
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_TRUE(alert->isKeypadEnabled());
    EXPECT_FALSE(alert->isGetBonus());
    EXPECT_EQ(state(alert), "loading");
    EXPECT_EQ(player()->getCoinsCount(), coins);
    engine::Ref<VideoBonusAlert> kept(alert);
    ASSERT_TRUE(InputDriver::tapNode(alert->getCloseItem()));
    EXPECT_TRUE(alert->isClickCloseMenuItem());
    stepSeconds(0.5f);
    EXPECT_FALSE(alertIsUp(alert));
    // The Ref keeps the alert alive here, so the late completion meets an object that has stopped
    // listening and not one already freed.
    QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
    EXPECT_FALSE(alert->isGetBonus()) << "a closed alert hears nothing";
}

// A Berlin day of 25 hours (summer time ends at 01:00 UTC on 25 October 2026): a full count
// taken early that day still holds late that day, and the count starts again the next day.
TEST_F(VideoBonusAlertTest, TheDailyCountFollowsTheLocalCalendarAcrossSummerTime) {
    // Without the zone's rules the change of offset could not be tested, so the test is skipped
    // and not failed.
    if (!lobbytest::ZoneScope::exists("Europe/Berlin")) {
        GTEST_SKIP() << "no time zone data";
    }
    lobbytest::ZoneScope berlin("Europe/Berlin");
    const long long change = 1792890000;
    // 00:30 summer time on the 25th, 23:30 winter time on the 25th, 00:30 on the 26th.
    const long long earlyThatDay = change - 90 * 60;
    // 22:30 UTC, one hour ahead by now, so 23:30 on the 25th. With the summer offset of two hours
    // it would fall at 00:30 on the 26th, and the count would start again too early.
    const long long lateThatDay = change + 21 * kHour + 30 * 60;
    const long long nextDay = change + 22 * kHour + 30 * 60;
    player()->setVideoAdsBonusCount(10);
    player()->setVideoAdsBonusTime(earlyThatDay);
    // Long over at both later moments, so only the count decides.
    player()->setVideoAdsCDTime(earlyThatDay + 300);
    Clock::setTime(lateThatDay);
    EXPECT_EQ(state(VideoBonusAlert::create(kVideoBonusAlertSourceLobby)), "limit") << "the same day";
    Clock::setTime(nextDay);
    EXPECT_EQ(state(VideoBonusAlert::create(kVideoBonusAlertSourceLobby)), "loading") << "a new day";
    // Building the alert also writes the zero back to the player; it does not merely show the day
    // as open.
    EXPECT_EQ(player()->getVideoAdsBonusCount(), 0);
}

TEST_F(VideoBonusAlertTest, ShotOfTheCollectableBonus) {
    VideoBonusAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
    // Takes the alert past the claim movement, so that the picture holds the open Collect.
    stepSeconds(1.0f);
    EXPECT_FALSE(shot("video_bonus_collect.png").empty());
}
