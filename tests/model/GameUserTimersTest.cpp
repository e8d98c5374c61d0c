// The player's bonuses and timers on a set clock: the daily wheel around its 16:00 UTC reset
// and across missed days, the video bonus with its daily count, cool-down and local-day
// reset, the first-purchase window, the price of ending the mini-slots cool-down, and the
// answers to the rate prompt. Each test starts from a new player in an empty writable folder
// and reads what was saved through a second load of that folder.
#include "app/GameStart.h"

#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"

#include "platform/NotificationLog.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Clock;
using platformtest::NotificationLog;

namespace {

// These are long long because they are added to kTuesday, which is about 1.77 billion: ten days or
// a few years more would bring a 32-bit sum close to its limit.
constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
// Tuesday 10 March 2026, 00:00:00 UTC.
constexpr long long kTuesday = 1773100800;

// Removes four files: the save, the backup save, and a ".bk" sibling of each. Several tests take
// the mere existence of the save file as proof that something was written, so a leftover from an
// earlier test would make them fail.
void removeSaves() {
    engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath()}) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
}

class GameUserTimersTest : public testing::Test {
protected:
    // The files go first, so the player loaded after the reset finds nothing to read. The clock
    // stands at 10:00 UTC, six hours before the wheel's reset, with local time equal to UTC. The
    // server time must count as loaded, because in any of the other three states the wheel refuses
    // every claim.
    void SetUp() override {
        removeSaves();
        GameStart::resetGame();
        Clock::setLocalOffset(0);
        Clock::setTime(kTuesday + 10 * kHour);
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    }
    // The files are removed after the game is reset, so anything written up to then is gone as
    // well. The server-time status, the build settings and the clock are shared by the whole
    // process; left as a test set them, they would change the result of whichever test runs next.
    void TearDown() override {
        GameStart::resetGame();
        removeSaves();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusNone);
        qorvex::BuildSettings::restoreDefaults();
        Clock::useSystemTimeZone();
        Clock::useSystemTime();
    }
    // Asks the shared data source at each call instead of keeping a pointer, because the first
    // test replaces that data source inside its loop and a kept pointer would still refer to the
    // old one.
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
    // The folder loaded again, as the next run of the game loads it.
    static std::unique_ptr<DataSource> saved() { return std::make_unique<DataSource>(); }
};

} // namespace

// The opening is the first 16:00 strictly later than the claim. A claim at 15:59:59 therefore
// waits one second, while a claim at 16:00:00 exactly waits a full 24 hours.
TEST_F(GameUserTimersTest, AClaimOpensTheNextSpinAtTheFirst1600UtcAfterIt) {
    struct Case {
        long long claim;
        long long next;
    } cases[] = {
        {kTuesday + 15 * kHour, kTuesday + 16 * kHour},
        {kTuesday + 15 * kHour + 59 * 60 + 59, kTuesday + 16 * kHour},
        {kTuesday + 16 * kHour, kTuesday + kDay + 16 * kHour},
        {kTuesday + 16 * kHour + 30 * 60, kTuesday + kDay + 16 * kHour},
        {kTuesday, kTuesday + 16 * kHour},
        {kTuesday + 23 * kHour + 59 * 60 + 59, kTuesday + kDay + 16 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim - kTuesday);
        // Each case needs its own new player, otherwise the wheel would still be closed from the
        // case before. The shared data source is dropped before the files are deleted, and the
        // clock is set before player() loads the next one.
        DataSource::resetSharedDataSource();
        removeSaves();
        Clock::setTime(c.claim);
        const long long coins = player()->getCoinsCount();
        EXPECT_TRUE(player()->checkDailyBonus()) << "a new player's wheel is open";
        ASSERT_TRUE(player()->claimDailyBonus(1000));
        EXPECT_EQ(player()->getDailyBonusTime(), c.claim);
        EXPECT_EQ(player()->getDailyBonusNextTime(), c.next);
        // A new player's index is 0, so the first claim makes it 1. This differs from a broken
        // streak, which stands at -1 and makes the next claim 0.
        EXPECT_EQ(player()->getDailyBonusIndex(), 1);
        EXPECT_EQ(player()->getCoinsCount(), coins + 1000);
        // The remaining time is measured from the clock, which has not moved since the claim. For
        // the claim at 15:00 it is 3600 seconds.
        EXPECT_EQ(player()->getDiffTimeToRefreshFreeTable(), static_cast<double>(c.next - c.claim));

        // The next run computes the same opening from the saved claim.
        std::unique_ptr<DataSource> loaded = saved();
        EXPECT_EQ(loaded->getGameUser()->getDailyBonusNextTime(), c.next);
        EXPECT_EQ(loaded->getGameUser()->getDailyBonusIndex(), 1);
        EXPECT_EQ(loaded->getGameUser()->getCoinsCount(), coins + 1000);
    }
}

TEST_F(GameUserTimersTest, TheWheelPaysOncePerOpening) {
    // The log listens for coin updates only, so its length counts the claims that really paid.
    NotificationLog log({kNotificationUpdateCoins});
    const long long coins = player()->getCoinsCount();
    ASSERT_TRUE(player()->claimDailyBonus(5000));
    EXPECT_FALSE(player()->checkDailyBonus());
    EXPECT_FALSE(player()->claimDailyBonus(5000)) << "a second claim of the same opening";

    // One second before the reset the remaining time is 1.0 and the claim must still fail. Three
    // claims have been tried by now, but coins, index and the number of posts all show just one.
    Clock::setTime(kTuesday + 16 * kHour - 1);
    EXPECT_EQ(player()->getDiffTimeToRefreshFreeTable(), 1.0);
    EXPECT_FALSE(player()->claimDailyBonus(5000));
    EXPECT_EQ(player()->getCoinsCount(), coins + 5000);
    EXPECT_EQ(player()->getDailyBonusIndex(), 1);
    EXPECT_EQ(log.posts().size(), 1u);

    // The reset at 16:00 UTC opens it again, and the streak grows day by day.
    Clock::setTime(kTuesday + 16 * kHour);
    EXPECT_EQ(player()->getDiffTimeToRefreshFreeTable(), 0.0);
    ASSERT_TRUE(player()->claimDailyBonus(5000));
    EXPECT_EQ(player()->getDailyBonusIndex(), 2);
    EXPECT_EQ(player()->getDailyBonusNextTime(), kTuesday + kDay + 16 * kHour);
    // This is Thursday 09:00, 17 hours after the opening on Wednesday 16:00. Less than a day has
    // been missed, so the streak goes on from 2 to 3 although no claim was made on Wednesday.
    Clock::setTime(kTuesday + 2 * kDay + 9 * kHour);
    ASSERT_TRUE(player()->claimDailyBonus(5000));
    EXPECT_EQ(player()->getDailyBonusIndex(), 3);
    EXPECT_EQ(player()->getCoinsCount(), coins + 15000);
}

// A refused claim must leave no trace: the index stays 0, the claim time stays -1, meaning no
// claim yet, and no file appears. The last check also shows that merely loading a new player
// writes nothing.
TEST_F(GameUserTimersTest, WithoutTheServerTimeTheWheelStaysClosed) {
    for (RequestServerTimeStatus status :
         {kRequestServerTimeStatusNone, kRequestServerTimeStatusRequesting, kRequestServerTimeStatusFailed}) {
        SCOPED_TRACE(status);
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(status);
        EXPECT_FALSE(player()->checkDailyBonus());
        EXPECT_FALSE(player()->claimDailyBonus(1000));
        EXPECT_EQ(player()->getDailyBonusIndex(), 0);
        EXPECT_EQ(player()->getDailyBonusTime(), -1);
        EXPECT_FALSE(engine::FileUtils::shared().isFileExist(DataSource::userDataPath())) << "nothing saved";
    }
}

TEST_F(GameUserTimersTest, MoreThanADayMissedBreaksTheStreakAndTheNextClaimStartsItAgain) {
    // The state is set by hand: four days of streak, a last claim on Monday at 12:00 and an
    // opening on Tuesday at 16:00. The streak is measured from the opening, not from the claim, so
    // its limit is Wednesday 16:00 inclusive.
    player()->setDailyBonusIndex(4);
    player()->setDailyBonusTime(kTuesday - kDay + 12 * kHour);
    player()->setDailyBonusNextTime(kTuesday + 16 * kHour);

    // A day after the opening the streak still holds.
    Clock::setTime(kTuesday + kDay + 16 * kHour);
    EXPECT_TRUE(player()->checkDailyBonus());
    EXPECT_EQ(player()->getDailyBonusIndex(), 4);

    Clock::setTime(kTuesday + kDay + 16 * kHour + 1);
    // checkDailyBonus() does more than answer: one second past the limit it also sets the index
    // and both times to -1. The index goes to -1 and not to 0 because the claim then adds one,
    // which makes the first day of the new streak 0.
    EXPECT_TRUE(player()->checkDailyBonus());
    EXPECT_EQ(player()->getDailyBonusIndex(), -1);
    EXPECT_EQ(player()->getDailyBonusTime(), -1);
    EXPECT_EQ(player()->getDailyBonusNextTime(), -1);
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    EXPECT_EQ(player()->getDailyBonusIndex(), 0);

    // A claim that finds the streak broken breaks it by itself, even unchecked.
    player()->setDailyBonusIndex(6);
    // The claim made on Wednesday at 16:00:01 set the next opening to Thursday 16:00. Saturday
    // 00:00 is 32 hours after that, so the claim must drop the index of 6 before adding one;
    // without that step the result would be 7.
    Clock::setTime(kTuesday + 4 * kDay);
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    EXPECT_EQ(player()->getDailyBonusIndex(), 0);
}

TEST_F(GameUserTimersTest, AVideoBonusIsPaidWithinItsDailyCountAndAfterItsCooldown) {
    NotificationLog log({kNotificationUpdateCoins, kNotificationClaimVideoAdsBonus});
    const long long start = kTuesday + 8 * kHour;
    // Set before the first call of player(), so the new player is loaded at 08:00 and all later
    // times can be written as offsets from start.
    Clock::setTime(start);
    const long long coins = player()->getCoinsCount();
    EXPECT_TRUE(player()->isVideoAdsBonusAvailable());
    ASSERT_TRUE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
    EXPECT_EQ(player()->getVideoAdsBonusCount(), 1);
    EXPECT_EQ(player()->getVideoAdsBonusTime(), start);
    EXPECT_EQ(player()->getVideoAdsCDTime(), start + 300);
    // The order is part of what is checked: the coins are updated first, then the claim is
    // announced.
    EXPECT_EQ(log.posts(), (std::vector<std::string>{"kNotificationUpdateCoins:null",
                                                     "kNotificationClaimVideoAdsBonus:null"}));
    std::unique_ptr<DataSource> loaded = saved();
    EXPECT_EQ(loaded->getGameUser()->getCoinsCount(), coins + 100000);
    EXPECT_EQ(loaded->getGameUser()->getVideoAdsBonusCount(), 1) << "saved with the coins";
    EXPECT_EQ(loaded->getGameUser()->getVideoAdsCDTime(), start + 300);

    // Within the cool-down nothing is paid, whoever asks.
    Clock::setTime(start + 299);
    EXPECT_FALSE(player()->isVideoAdsBonusAvailable());
    EXPECT_FALSE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
    EXPECT_EQ(log.posts().size(), 2u);

    // Ten a day.
    for (int claimed = 1; claimed < 10; ++claimed) {
        Clock::setTime(start + claimed * 300);
        ASSERT_TRUE(player()->claimVideoAdsBonus()) << claimed;
    }
    // By 11:00 the tenth claim's cool-down, which ended at start + 3000, is long over. Only the
    // daily count can refuse this claim.
    Clock::setTime(start + 3 * kHour);
    EXPECT_FALSE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getVideoAdsBonusCount(), 10);
    EXPECT_EQ(player()->getCoinsCount(), coins + 1000000);

    // The next local day counts again, even before the lobby resets the count.
    Clock::setTime(kTuesday + kDay);
    // The count is still 10 here, since nothing called resetVideoAdsBonusCount(). The claim itself
    // has to notice that midnight has passed and start from 0, which leaves 1 after it. The total
    // is then eleven payments of 100000.
    ASSERT_TRUE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getVideoAdsBonusCount(), 1);
    EXPECT_EQ(player()->getCoinsCount(), coins + 1100000);
}

TEST_F(GameUserTimersTest, TheVideoBonusTakesTheLevelsCoinAdditionAndTheBuildsParameters) {
    player()->setLevel(10); // 5 % more coins
    const long long coins = player()->getCoinsCount();
    // The addition applies to the bonus amount: 100000 x 1.05 is 105000, and with the amount set
    // to 2000 further down it is 2100.
    ASSERT_TRUE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 105000);

    qorvex::BuildSettings::current().videoAdsPerBonusText = "2000";
    qorvex::BuildSettings::current().videoAdsCDText = "60";
    qorvex::BuildSettings::current().videoAdsDailyCountText = "2";
    // The first claim stored the end of its cool-down with the default 300 seconds, so the shorter
    // setting of 60 does not help it and the full 300 must pass. The second claim then stores an
    // end 60 seconds ahead.
    Clock::advance(300);
    ASSERT_TRUE(player()->claimVideoAdsBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 105000 + 2100);
    EXPECT_EQ(player()->getVideoAdsCDTime(), Clock::seconds() + 60);
    // The cool-down is over at this second, so the refusal can only come from the daily count of
    // 2.
    Clock::advance(60);
    EXPECT_FALSE(player()->claimVideoAdsBonus()) << "two a day";
}

TEST_F(GameUserTimersTest, TheVideoBonusCountStartsAgainOnALaterLocalDay) {
    // Local time three hours ahead of UTC: the local day of kTuesday + 10 h began at
    // kTuesday - 3 h.
    Clock::setLocalOffset(3 * static_cast<int>(kHour));
    const long long localMidnight = kTuesday - 3 * kHour;
    // The reset happens only if the last bonus lies before local midnight: one second earlier
    // resets, midnight itself does not. With UTC days the case at local midnight, Monday 21:00
    // UTC, would wrongly count as yesterday. The values 0 and -1 stand for no bonus yet and must
    // not trigger a reset, though they are numerically earlier.
    struct Case {
        long long bonusTime;
        bool reset;
    } cases[] = {
        {localMidnight - 1, true},
        {localMidnight - 5 * kDay, true},
        {localMidnight, false},
        {kTuesday + 10 * kHour, false},
        {0, false},
        {-1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusTime - localMidnight);
        // The file is deleted for every case, so its presence at the end tells whether this very
        // case saved. The setters below write nothing themselves, as the cases without a reset
        // show.
        removeSaves();
        player()->setVideoAdsBonusTime(c.bonusTime);
        player()->setVideoAdsBonusCount(7);
        // This cool-down ends an hour after the current clock time, yet a reset clears it too, so
        // the first bonus of a new day does not wait for one from the day before.
        player()->setVideoAdsCDTime(kTuesday + 11 * kHour);
        player()->resetVideoAdsBonusCount();
        EXPECT_EQ(player()->getVideoAdsBonusCount(), c.reset ? 0 : 7);
        EXPECT_EQ(player()->getVideoAdsBonusTime(), c.reset ? -1 : c.bonusTime);
        EXPECT_EQ(player()->getVideoAdsCDTime(), c.reset ? -1 : kTuesday + 11 * kHour);
        EXPECT_EQ(engine::FileUtils::shared().isFileExist(DataSource::userDataPath()), c.reset) << "saved";
    }
}

TEST_F(GameUserTimersTest, TheFirstPurchaseOfferOpensForAnHourAndAgainADayAfterItClosed) {
    const long long now = Clock::seconds();
    // Asking is what opens the offer: the call stores an end one hour ahead, saves it and answers
    // true. A caller that only wants to look at the state still starts the hour.
    EXPECT_TRUE(player()->isFirstPurchaseEnabled());
    EXPECT_EQ(player()->getFirstPurchaseTime(), now + kHour);
    EXPECT_EQ(saved()->getGameUser()->getFirstPurchaseTime(), now + kHour) << "the opening is saved";
    EXPECT_EQ(player()->getFirstPurchaseTimeInterval(), kHour);

    Clock::setTime(now + kHour - 1);
    EXPECT_TRUE(player()->isFirstPurchaseEnabled());
    EXPECT_EQ(player()->getFirstPurchaseTimeInterval(), 1);
    Clock::setTime(now + kHour);
    // The end itself is already closed, one second earlier is still open. The pause is also exact:
    // at one day after the end the interval is -86400 and the offer stays closed, and only the
    // next second opens it with a new end an hour later.
    EXPECT_FALSE(player()->isFirstPurchaseEnabled());
    Clock::setTime(now + kHour + kDay);
    EXPECT_FALSE(player()->isFirstPurchaseEnabled());
    EXPECT_EQ(player()->getFirstPurchaseTimeInterval(), -kDay);

    Clock::setTime(now + kHour + kDay + 1);
    EXPECT_TRUE(player()->isFirstPurchaseEnabled());
    EXPECT_EQ(player()->getFirstPurchaseTime(), now + 2 * kHour + kDay + 1);

    // Bought: never again.
    player()->markDidFirstPurchase();
    Clock::setTime(now + 10 * kDay);
    EXPECT_FALSE(player()->isFirstPurchaseEnabled());
    EXPECT_EQ(player()->getFirstPurchaseTime(), now + 2 * kHour + kDay + 1);
}

TEST_F(GameUserTimersTest, AWindowEndingMoreThanAnHourAheadIsCutToAnHour) {
    const long long now = Clock::seconds();
    player()->setFirstPurchaseTime(now + 2 * kHour);
    // The getter corrects the stored time as well as its answer: two hours ahead become one, in
    // memory only. A clock that was turned back leaves such a time behind.
    EXPECT_EQ(player()->getFirstPurchaseTimeInterval(), kHour);
    EXPECT_EQ(player()->getFirstPurchaseTime(), now + kHour);
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(DataSource::userDataPath())) << "not saved";
}

TEST_F(GameUserTimersTest, EndingTheMiniSlotsCooldownCostsTwoGemsMorePerEarlierEndUpToFifty) {
    const struct {
        // The price is 2 x (count + 1), capped at 50, which is reached at a count of 24. The last
        // row is the largest int, where adding one or doubling before the cap would overflow.
        int count;
        int cost;
    } costs[] = {{0, 2}, {1, 4}, {2, 6}, {23, 48}, {24, 50}, {25, 50}, {2147483647, 50}};
    for (const auto& c : costs) {
        player()->setMiniSlotsCleanCDCount(c.count);
        EXPECT_EQ(player()->getMiniSlotsCleanCDCost(), c.cost) << c.count;
    }

    // At a count of 1 the price is 4. With 3 gems the call must change nothing: gems, count and
    // the gem mode all stay. With 10 gems it leaves 6, clears the free-spin time to -1, switches
    // the gem mode on and raises the count, which makes the next price 6.
    player()->setMiniSlotsCleanCDCount(1);
    player()->setMiniSlotsFreeSpinTime(Clock::seconds() + kHour);
    player()->setGemsCount(3);
    EXPECT_EQ(player()->cleanMiniSlotsCD(), kGameUserResultTypeNotEnough) << "the price is 4";
    EXPECT_EQ(player()->getGemsCount(), 3);
    player()->setGemsCount(10);
    EXPECT_FALSE(player()->isMiniSlotsUseGems());
    EXPECT_EQ(player()->getMiniSlotsCleanCDCount(), 1);

    ASSERT_EQ(player()->cleanMiniSlotsCD(), kGameUserResultTypeDone);
    EXPECT_EQ(player()->getGemsCount(), 6);
    EXPECT_TRUE(player()->isMiniSlotsUseGems());
    EXPECT_EQ(player()->getMiniSlotsFreeSpinTime(), -1);
    EXPECT_EQ(player()->getMiniSlotsCleanCDCount(), 2);
    EXPECT_EQ(player()->getMiniSlotsCleanCDTime(), Clock::seconds());
    std::unique_ptr<DataSource> loaded = saved();
    EXPECT_EQ(loaded->getGameUser()->getGemsCount(), 6);
    EXPECT_TRUE(loaded->getGameUser()->isMiniSlotsUseGems());
    EXPECT_EQ(loaded->getGameUser()->getMiniSlotsCleanCDCount(), 2);

    // The screens pass the price they showed; only the model's own price is paid.
    player()->setGemsCount(100);
    // Subtracting the passed -40 would raise the gems to 140. The count is 2 at this point, so the
    // model takes 2 x 3 = 6 and leaves 94.
    ASSERT_EQ(player()->cleanMiniSlotsCD(-40), kGameUserResultTypeDone);
    EXPECT_EQ(player()->getGemsCount(), 94) << "the price is 6, not the one passed";
    EXPECT_EQ(player()->getMiniSlotsCleanCDCount(), 3);
}

TEST_F(GameUserTimersTest, RatingIsRememberedAndLaterAsksAgainFiveLobbyEntriesLater) {
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    app->setPlayGameTimes(4);
    // The threshold rises by five with each cancel and stops at 20, which is why 20 appears twice.
    // The play count returns to 0 each time, so the next prompt is counted from the cancel.
    const int expected[] = {10, 15, 20, 20};
    for (int times : expected) {
        player()->rateAlertDidCancel();
        EXPECT_EQ(app->getShowRatePlayTimes(), times);
        EXPECT_EQ(app->getPlayGameTimes(), 0);
    }
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(DataSource::userDataPath()))
        << "later saves nothing";

    // Unlike cancelling, rating is written at once, so a restart right after it does not ask
    // again.
    player()->rateAlertDidRate();
    EXPECT_TRUE(app->getDidRate());
    EXPECT_TRUE(saved()->getAppInfo()->getDidRate());
}

// The price comes from the player's count of early ends, never from the caller (a price of 0
// once ended the cool-down for free and opened the gem reels).
TEST_F(GameUserTimersTest, TheCooldownIsPaidAtTheModelsPrice) {
    // A count of 3 gives a price of 2 x 4 = 8, and the next one is 2 x 5 = 10.
    player()->setMiniSlotsCleanCDCount(3);
    player()->setMiniSlotsFreeSpinTime(Clock::seconds() + kHour);
    player()->setGemsCount(10);
    ASSERT_EQ(player()->cleanMiniSlotsCD(), kGameUserResultTypeDone);
    EXPECT_EQ(player()->getGemsCount(), 2) << "8 gems for the fourth early end";
    player()->setMiniSlotsFreeSpinTime(Clock::seconds() + kHour);
    // The paid end above switched the gem mode on. It is cleared here so that the last check shows
    // the refused call did not switch it on again.
    player()->clearMiniSlotsUseGems();
    EXPECT_EQ(player()->cleanMiniSlotsCD(), kGameUserResultTypeNotEnough) << "10 gems, 2 left";
    EXPECT_EQ(player()->getGemsCount(), 2);
    EXPECT_FALSE(player()->isMiniSlotsUseGems());
}
