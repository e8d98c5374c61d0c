// The daily wheel: the sector drawn by weight, the streak and level bonuses of a draw with
// their limits, the claim through the player's daily bonus (once per draw and per opening),
// damaged entries, and the sample wheel.
#include "slots/TurnTable.h"

#include "app/GameStart.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "kit/DateUtil.h"
#include "kit/RandomUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using engine::Clock;

namespace {

// Tuesday 10 March 2026, 10:00:00 UTC.
constexpr long long kMorning = 1773136800;

// Every number goes in as a text, the form the lists of these tests use. DamagedEntriesPayNothing
// appends real Integer and Float objects to the returned array to cover mixed lists.
engine::Array* texts(std::initializer_list<const char*> values) {
    engine::Array* array = engine::Array::create();
    for (const char* value : values) {
        array->addObject(engine::String::create(value));
    }
    return array;
}

// The sector lists sit one level down under "Free", while the bonus lists and the level limit are
// at the top. coins and weights are parallel: entry i of both describes sector i. The limit is an
// Integer object, unlike the lists of texts.
engine::Dictionary* wheel(engine::Array* coins, engine::Array* weights, engine::Array* streak,
                          engine::Array* levels, int bonusLevelMax) {
    engine::Dictionary* free = engine::Dictionary::create();
    free->setObject(coins, "NumbersInSector");
    free->setObject(weights, "Distribution");
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(free, "Free");
    cfg->setObject(engine::Integer::create(bonusLevelMax), "BonusLevelMax");
    cfg->setObject(streak, "MultBonus");
    cfg->setObject(levels, "ExLevelBonus");
    return cfg;
}

// Looked up on every call, so no test keeps a GameUser pointer across the resets in SetUp and
// TearDown.
GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The player's archive, its copy and their backups.
void removeSaves() {
    engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath()}) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
}

class TurnTableTest : public testing::Test {
protected:
    // The saves are removed before the reset, so that the game starts with no stored progress and
    // the tests can count on streak 0 and level 1. The clock is fixed after that, which makes the
    // daily opening times predictable.
    void SetUp() override {
        // A fixed seed gives the same draws on every run, so the share measured over 40000 spins
        // cannot pass once and fail the next time.
        RandomUtil::setRandomSeed(20260310);
        removeSaves();
        GameStart::resetGame();
        Clock::setTime(kMorning);
        // A claim is refused unless the server time counts as loaded;
        // AClaimPaysTheLastDrawOnceAndOnlyWhileTheWheelIsOpen sets another status to show it.
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    }
    // Here the reset comes first and the removal second, so a save written during the reset would
    // be removed too. The status and the clock are shared by the whole process and must be put
    // back for the tests that follow.
    void TearDown() override {
        GameStart::resetGame();
        removeSaves();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusNone);
        Clock::useSystemTime();
    }
};

} // namespace

TEST_F(TurnTableTest, TheWheelStopsOnASectorByItsShareOfTheWeights) {
    // The weights 1, 0 and 3 add up to 4, giving shares of 1/4, 0 and 3/4. The middle sector has
    // coins but no weight, so it must never come up.
    TurnTable* table = TurnTable::createWithCfg(
        wheel(texts({"100", "200", "300"}), texts({"1", "0", "3"}), texts({"1"}), texts({"0"}), 0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getSectorCount(), 3);
    // The mean is weighted: (1 * 100 + 0 * 200 + 3 * 300) / 4 = 250, not the plain average of 200.
    EXPECT_DOUBLE_EQ(table->expectedSectorCoins(), (100.0 + 3 * 300.0) / 4);
    int counts[3] = {};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        const int sector = table->spin();
        ASSERT_TRUE(sector == 0 || sector == 2) << sector;
        ++counts[sector];
        EXPECT_EQ(table->getSectorCoins(), sector == 0 ? 100 : 300);
    }
    // For 40000 draws at 0.25 the standard deviation of the share is about 0.0022, so the
    // tolerance of 0.01 is more than four times that.
    EXPECT_NEAR(static_cast<double>(counts[0]) / draws, 0.25, 0.01);
}

TEST_F(TurnTableTest, ADrawPaysTheStreakBonusPlusTheLevelBonus) {
    // One sector of 1000 coins; a new player (streak 0, level 1) with 1.5 and 0.1.
    TurnTable* table = TurnTable::createWithCfg(
        wheel(texts({"1000"}), texts({"1"}), texts({"1.5", "2"}), texts({"0.1"}), 50));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->spin(), 0);
    // Each bonus is taken from the sector's coins on its own and then added: 1000 * 0.1 = 100 and
    // 1000 * 1.5 = 1500 make 1600. Multiplying the two together would give 1650, and the bare 1000
    // is not added on top.
    EXPECT_EQ(table->getLevelBonus(), 100);
    EXPECT_EQ(table->getConsDayBonus(), 1500);
    EXPECT_EQ(table->getSumBonus(), 1600);
}

TEST_F(TurnTableTest, TheMultipliersAreLimitedToTheirLists) {
    TurnTable* table = TurnTable::createWithCfg(wheel(texts({"1000"}), texts({"1"}),
                                                      texts({"1", "1.2", "1.4", "1.6", "1.8", "2", "3"}),
                                                      texts({"0", "0.1", "0.2", "0.3"}), 50));
    ASSERT_NE(table, nullptr);
    const struct {
        int streak;
        // The streak is the index into the seven entries, held within 0 to 6: 3 takes 1.6, 9 falls
        // back to the last entry 3, and negative values take the first. A negative streak does
        // occur, since a broken one is stored as -1.
        float mult;
    } streaks[] = {{0, 1.0f}, {3, 1.6f}, {6, 3.0f}, {9, 3.0f}, {-1, 1.0f}, {-7, 1.0f}};
    for (const auto& c : streaks) {
        player()->setDailyBonusIndex(c.streak);
        EXPECT_FLOAT_EQ(table->getConsecutiveDaysMult(), c.mult) << "streak " << c.streak;
    }
    // The level counts up to "BonusLevelMax", a step per ten levels, up to the last entry.
    const struct {
        int level;
        // The index is the level divided by ten, rounded down: 29 gives 2 and so 0.2. Two limits
        // meet at level 57: it is first cut to 50, which gives index 5, and then to the last index
        // 3, hence 0.3.
        float mult;
    } levels[] = {{1, 0.0f}, {9, 0.0f}, {10, 0.1f}, {29, 0.2f}, {30, 0.3f}, {57, 0.3f}, {0, 0.0f}};
    for (const auto& c : levels) {
        player()->setLevel(c.level);
        EXPECT_FLOAT_EQ(table->getLevelBonusMult(), c.mult) << "level " << c.level;
    }

    // "BonusLevelMax" 30 stops the level at 30: level 57 takes the entry of 30.
    TurnTable* capped = TurnTable::createWithCfg(wheel(texts({"1000"}), texts({"1"}), texts({"1"}),
                                                       texts({"0", "0.1", "0.2", "0.3", "0.4", "0.5"}), 30));
    // The list is long enough here for the level limit alone to decide: 57 becomes 30 and index 3
    // gives 0.3, where an uncut level would reach index 5 and 0.5.
    player()->setLevel(57);
    EXPECT_FLOAT_EQ(capped->getLevelBonusMult(), 0.3f);
    // The level bonus is 1000 * 0.3 = 300 and the single streak entry adds 1000, together 1300.
    // The streak is still -7 from the loop above, which also takes the first entry.
    capped->spin();
    EXPECT_EQ(capped->getLevelBonus(), 300);
    EXPECT_EQ(capped->getSumBonus(), 1300);
}

TEST_F(TurnTableTest, ABrokenStreakDrawsAsTheFirstDay) {
    TurnTable* table = TurnTable::createWithCfg(
        wheel(texts({"1000"}), texts({"1"}), texts({"1.2", "1.5", "2"}), texts({"0"}), 0));
    // The last claim was three days ago and the wheel opened again six hours after it, so the
    // player has missed the opening by more than two days.
    player()->setDailyBonusIndex(2);
    player()->setDailyBonusTime(kMorning - 3 * 86400);
    player()->setDailyBonusNextTime(kMorning - 3 * 86400 + 6 * 3600);
    // This check is what drops the streak from 2 to -1, so it has to come before the draw. The
    // draw then uses the first entry, 1000 * 1.2 = 1200; a streak of 2 would have paid 2000.
    ASSERT_TRUE(player()->checkDailyBonus());
    ASSERT_EQ(player()->getDailyBonusIndex(), -1);
    table->spin();
    EXPECT_EQ(table->getConsDayBonus(), 1200);
    EXPECT_EQ(table->getSumBonus(), 1200);
}

TEST_F(TurnTableTest, AClaimPaysTheLastDrawOnceAndOnlyWhileTheWheelIsOpen) {
    TurnTable* table =
        TurnTable::createWithCfg(wheel(texts({"1000"}), texts({"1"}), texts({"1", "2"}), texts({"0"}), 0));
    const long long coins = player()->getCoinsCount();
    EXPECT_FALSE(table->claimBonus()) << "no draw yet";

    // Drawing works without the server time, only the claim is refused. The refusal does not use
    // up the draw: the same one is paid below as soon as the status is loaded, with no second
    // spin.
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusRequesting);
    table->spin();
    EXPECT_FALSE(table->claimBonus()) << "the server time is not known";
    EXPECT_EQ(player()->getCoinsCount(), coins);

    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    EXPECT_TRUE(table->claimBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 1000);
    // The paid claim moves the streak from 0 to 1, which changes the multiplier of the next draw
    // but not the sum already paid.
    EXPECT_EQ(player()->getDailyBonusIndex(), 1);
    EXPECT_FALSE(table->claimBonus()) << "the same draw again";

    // A new draw before the next opening is not paid either.
    table->spin();
    // With the streak now at 1 the second entry applies: 1000 * 2 = 2000.
    EXPECT_EQ(table->getSumBonus(), 2000);
    EXPECT_FALSE(table->claimBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + 1000);
    // Only the clock moves; there is no new spin. The refused draw of 2000 is still held and is
    // paid now, which brings the total to 1000 + 2000 = 3000.
    Clock::setTime(kMorning + 6 * 3600); // 16:00 UTC
    EXPECT_TRUE(table->claimBonus()) << "the draw waits for the opening";
    EXPECT_EQ(player()->getCoinsCount(), coins + 3000);
    EXPECT_EQ(player()->getDailyBonusIndex(), 2);
}

TEST_F(TurnTableTest, DamagedEntriesPayNothing) {
    // The third text has a fraction and the second a minus sign. The dictionary is added last, so
    // leaving it out does not shift the index of another sector: five entries give four sectors.
    engine::Array* coins = texts({"500", "-200", "70.9"});
    coins->addObject(engine::Integer::create(40));  // a number instead of a text
    coins->addObject(engine::Dictionary::create()); // skipped
    engine::Array* weights = texts({"1", "1", "-5"});
    weights->addObject(engine::Float::create(2.0f));
    TurnTable* table = TurnTable::createWithCfg(wheel(coins, weights, texts({"-1"}), texts({"-0.5"}), 100));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getSectorCount(), 4);
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(0), 500);
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(1), 0) << "a negative entry";
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(2), 70) << "cut toward zero";
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(3), 40);
    // Index 4 is one past the last sector and -1 lies before the first; both give 0 coins instead
    // of reading outside the list.
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(4), 0);
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(-1), 0);
    EXPECT_FLOAT_EQ(table->getDistributionByIndex(2), 0.0f);
    EXPECT_FLOAT_EQ(table->getDistributionByIndex(3), 2.0f);
    // Negative multipliers count as 0, so even sector 0 with its 500 coins pays nothing: 500 * 0 +
    // 500 * 0. That is why the loop below can expect a sum of 0 whatever is drawn.
    EXPECT_FLOAT_EQ(table->getConsecutiveDaysMult(), 0.0f);
    EXPECT_FLOAT_EQ(table->getLevelBonusMult(), 0.0f);
    for (int i = 0; i < 1000; ++i) {
        // The weights in effect are 1, 1, 0 and 2. The -5 counts as 0 and does not lower the total
        // for the other sectors.
        EXPECT_NE(table->spin(), 2) << "a negative weight is never drawn";
        EXPECT_EQ(table->getSumBonus(), 0);
    }

    // A wheel without file: no sectors, sector 0 and no coins.
    TurnTable* empty = TurnTable::createWithCfg(engine::Dictionary::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSectorCount(), 0);
    EXPECT_EQ(empty->spin(), 0);
    EXPECT_EQ(empty->getSumBonus(), 0);
    EXPECT_EQ(TurnTable::createWithCfg(nullptr), nullptr);
}

TEST_F(TurnTableTest, TheSampleWheel) {
    TurnTable* table = TurnTable::getInstance();
    EXPECT_EQ(table, TurnTable::getInstance());
    EXPECT_EQ(table->getSectorCount(), 15);
    EXPECT_DOUBLE_EQ(table->expectedSectorCoins(), 45125.0) << "the figure of the sample file's README";
    EXPECT_EQ(table->getRewordCoinsNumberByIndex(9), 500000);
    // A new player's first day at level 1: the sector's coins.
    EXPECT_FLOAT_EQ(table->getConsecutiveDaysMult(), 1.0f);
    EXPECT_FLOAT_EQ(table->getLevelBonusMult(), 0.0f);
    player()->setDailyBonusIndex(30);
    player()->setLevel(150);
    EXPECT_FLOAT_EQ(table->getConsecutiveDaysMult(), 2.5f);
    EXPECT_FLOAT_EQ(table->getLevelBonusMult(), 1.0f);
    const int sector = table->spin();
    const int coins = table->getRewordCoinsNumberByIndex(sector);
    // The two multipliers 2.5 and 1 add up to 3.5 times the coins; a sector of 500000 would pay
    // 1250000 + 500000 = 1750000. Multiplying by 5 before halving keeps the expected value in
    // integers, as 5 / 2 alone would be 2.
    EXPECT_EQ(table->getSumBonus(), coins * 5 / 2 + coins);
    // The table pointer is not used after the release; the next getInstance() has to supply a
    // table again.
    TurnTable::releaseInstance();
    EXPECT_NE(TurnTable::getInstance(), nullptr);
}
