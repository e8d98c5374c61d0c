// Values in a save that no game writes (a damaged or edited file): they are brought back within
// their bounds when the player loads, so that none can pay out, overflow or close a feature.
#include "config/GameConfig.h"
#include "model/GameUser.h"
#include "model/SlotsData.h"

#include "kit/QXCoder.h"
#include "kit/QXNumber.h"
#include "kit/RandomUtil.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

// 2024-04-07 09:30:15 UTC.
const long long kNow = 1712482215;
const long long kLongMin = std::numeric_limits<long long>::min();
const long long kLongMax = std::numeric_limits<long long>::max();

// The experience needed to complete the given level, taken from the game's own configuration so
// that the expectations follow a change of the level table.
long long levelExp(int level) {
    return GameConfig::sharedGameConfig()->getLevelExp(level);
}

// A level-5 player with machine 1, and the keys of the test on top.
GameUser* loaded(const std::function<void(engine::Dictionary*)>& damage) {
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(QXNumber::create(5), "Level");
    keys->setObject(QXNumber::create(300LL), "CurrentLevelExp");
    keys->setObject(QXNumber::create(levelExp(5)), "NextLevelMaxExp");
    keys->setObject(QXNumber::create(1000LL), "CoinsCount");
    SlotsData* data = SlotsData::create();
    data->setSlotsType(1);
    engine::Dictionary* machines = engine::Dictionary::create();
    machines->setObject(QXCoder::getObjectDictionary(data), "Slots_1");
    keys->setObject(machines, "SlotsDataDic");
    // The damage runs after the valid entries are in place, so a test overwrites just the key it
    // is about and the rest of the save stays valid. Setting defaults after this call would undo
    // the damage.
    damage(keys);
    GameUser* user = GameUser::create();
    // The player is decoded straight from the dictionary in memory, with no archive file in
    // between, so the bounds tested here are those applied by initWithCoder.
    user->initWithCoder(QXCoder::getDecodeObject(keys));
    return user;
}

class GameUserBoundsTest : public testing::Test {
protected:
    void SetUp() override {
        RandomUtil::setRandomSeed(3);
        // The clock is pinned because the limits on time stamps are relative to now; with a
        // running clock the cases exactly at the limit could tip over. TearDown gives the system
        // time back to later tests.
        engine::Clock::setTime(kNow);
    }
    void TearDown() override { engine::Clock::useSystemTime(); }
};

} // namespace

// 9e18 experience within level 5 gave 27,825 level-ups and their bonuses in one spin.
TEST_F(GameUserBoundsTest, ExperiencePastTheLevelsTargetStartsTheLevelAgain) {
    // Valid experience within a level runs from 0 to target - 1. The target itself is already out
    // of range and loads as 0, just like a negative value, while target - 1 is kept.
    const long long target = levelExp(5);
    const struct {
        long long saved;
        long long loaded;
    } cases[] = {{9000000000000000000LL, 0}, {kLongMax, 0}, {target, 0}, {target + 1, 0},
                 {target - 1, target - 1},   {0, 0},        {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        GameUser* user = loaded(
            [&](engine::Dictionary* keys) { keys->setObject(QXNumber::create(c.saved), "CurrentLevelExp"); });
        EXPECT_EQ(user->getLevel(), 5);
        EXPECT_EQ(user->getCurrentLevelExp(), c.loaded);
        // From target - 1 this single point completes level 5 and gives level 6; from 0 the level
        // stays at 5. A larger jump would mean that excess experience had got through the load.
        user->addExp(1);
        EXPECT_LE(user->getLevel(), 6) << "one point of experience gains a level at most";
    }
}

TEST_F(GameUserBoundsTest, LevelsPastTheHighestLoadAsTheHighest) {
    for (int level : {GameUser::kMaxLevel + 1, INT_MAX}) {
        SCOPED_TRACE(level);
        GameUser* user = loaded([&](engine::Dictionary* keys) {
            keys->setObject(QXNumber::create(level), "Level");
            // The saved target belongs to the damaged level, so the test also shows that loading
            // replaces it with the target of the highest level instead of keeping it.
            keys->setObject(QXNumber::create(levelExp(level)), "NextLevelMaxExp");
        });
        EXPECT_EQ(user->getLevel(), GameUser::kMaxLevel);
        EXPECT_EQ(user->getNextLevelMaxExp(), levelExp(GameUser::kMaxLevel));
        EXPECT_LT(user->getCurrentLevelExp(), user->getNextLevelMaxExp());
        // The largest possible gain checks the top of the scale: the level must not move, and the
        // experience must still end up below the target.
        user->addExp(kLongMax);
        EXPECT_EQ(user->getLevel(), GameUser::kMaxLevel) << "no level past the highest";
        EXPECT_LT(user->getCurrentLevelExp(), user->getNextLevelMaxExp());
    }
}

TEST_F(GameUserBoundsTest, FreeSpinCountsLoadWithinTheirBounds) {
    const struct {
        int saved;
        int loaded;
    } cases[] = {{INT_MAX, GameUser::kMaxFreeSpinCount},
                 {GameUser::kMaxFreeSpinCount + 1, GameUser::kMaxFreeSpinCount},
                 {25, 25},
                 {-3, 0},
                 {INT_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Replaces the whole machine table that loaded() prepared, because the free spin count
        // sits inside the machine's own record and not among the player's keys.
        GameUser* user = loaded([&](engine::Dictionary* keys) {
            SlotsData* data = SlotsData::create();
            data->setSlotsType(1);
            data->setFreeSpinCount(c.saved);
            engine::Dictionary* machines = engine::Dictionary::create();
            machines->setObject(QXCoder::getObjectDictionary(data), "Slots_1");
            keys->setObject(machines, "SlotsDataDic");
        });
        EXPECT_EQ(user->getSlotsDataWithType(1)->getFreeSpinCount(), c.loaded);
    }
}

// Time stamps below 0 or more than two days ahead are taken as none (-1); the daily wheel
// opens again instead of staying closed, and the first-purchase window cannot overflow.
TEST_F(GameUserBoundsTest, TimeStampsBelowZeroOrFarAheadAreNone) {
    // The order must match the list of getters in values below, since the same index picks the key
    // to damage and the getter to check. A new stamp has to be added at the same place in both.
    const char* const stamps[] = {"DailyBonusTime",    "MiniSlotsFreeSpinTime", "MiniSlotsCleanCDTime",
                                  "FirstPurchaseTime", "VideoAdsBonusTime",     "ShowVideoBonusTime",
                                  "VideoAdsCDTime"};
    // Both edges of the accepted range are covered: a stamp exactly kMaxTimeAhead in the future is
    // kept, one second more becomes -1. A past stamp such as kNow - 86400, one day ago, is kept as
    // well.
    const struct {
        long long saved;
        long long loaded;
    } cases[] = {{kLongMin, -1},
                 {-2, -1},
                 {-1, -1},
                 {kNow - 86400, kNow - 86400},
                 {kNow + 3600, kNow + 3600},
                 {kNow + GameUser::kMaxTimeAhead, kNow + GameUser::kMaxTimeAhead},
                 {kNow + GameUser::kMaxTimeAhead + 1, -1},
                 {kLongMax, -1}};
    for (std::size_t which = 0; which < sizeof stamps / sizeof stamps[0]; ++which) {
        const char* stamp = stamps[which];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(stamp) + " " + std::to_string(c.saved));
            GameUser* user =
                loaded([&](engine::Dictionary* keys) { keys->setObject(QXNumber::create(c.saved), stamp); });
            const long long values[] = {user->getDailyBonusTime(),       user->getMiniSlotsFreeSpinTime(),
                                        user->getMiniSlotsCleanCDTime(), user->getFirstPurchaseTime(),
                                        user->getVideoAdsBonusTime(),    user->getShowVideoBonusTime(),
                                        user->getVideoAdsCDTime()};
            EXPECT_EQ(values[which], c.loaded);
        }
    }
}

TEST_F(GameUserBoundsTest, AFarFutureDailyBonusNoLongerKeepsTheWheelClosed) {
    GameUser* user = loaded([&](engine::Dictionary* keys) {
        // 400 days ahead is far past the limit, so the stamp loads as -1. With no stamp there is
        // no next time either, and the remaining wait is 0.
        keys->setObject(QXNumber::create(kNow + 400LL * 86400), "DailyBonusTime");
    });
    EXPECT_EQ(user->getDailyBonusNextTime(), -1);
    EXPECT_EQ(user->getDiffTimeToRefreshFreeTable(), 0.0);
}

TEST_F(GameUserBoundsTest, TheFirstPurchaseWindowCannotOverflow) {
    GameUser* user = GameUser::create();
    // The setter bypasses the bounds applied on loading, so the interval calculation itself has to
    // cope with both ends of the 64-bit range. The lowest stamp gives the lowest value, the
    // highest gives 3600.
    user->setFirstPurchaseTime(kLongMin);
    EXPECT_EQ(user->getFirstPurchaseTimeInterval(), kLongMin) << "saturates instead of wrapping";
    user->setFirstPurchaseTime(kLongMax);
    EXPECT_EQ(user->getFirstPurchaseTimeInterval(), 3600);
}
