// The mini slot machine: each reel's digit drawn by its weights (free and gem reels), the
// uniform fallback of a reel that cannot draw, the result number, the pay-out table with
// its own-number default, and the sample file with its exact expected reward.
#include "slots/MiniSlots.h"

#include "config/GameConfig.h"

#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Builds small slot configurations in memory, hands them to MiniSlots::createWithCfg and compares
// draws, pay-outs and expected rewards with values worked out by hand. The helpers nest digit
// weights into the dictionary layout the machine reads, and turn many spins into shares that are
// held against a tolerance. The fixture reseeds the random source before each test, so the
// statistical checks repeat. The last test takes the shared machine and the game configuration
// instead of a built dictionary.
constexpr int kDraws = 40000;

// A reel of digit weights, {digit, weight} pairs.
engine::Dictionary* reel(std::initializer_list<std::pair<int, int>> weights) {
    engine::Dictionary* dic = engine::Dictionary::create();
    for (const auto& weight : weights) {
        dic->setObject(engine::Integer::create(weight.second), std::to_string(weight.first));
    }
    return dic;
}

engine::Dictionary* reels(engine::Dictionary* a, engine::Dictionary* b, engine::Dictionary* c) {
    engine::Dictionary* dic = engine::Dictionary::create();
    dic->setObject(a, "Reel_A");
    dic->setObject(b, "Reel_B");
    dic->setObject(c, "Reel_C");
    return dic;
}

// Reels that always show one digit.
engine::Dictionary* fixedReels(int a, int b, int c) {
    return reels(reel({{a, 1}}), reel({{b, 1}}), reel({{c, 1}}));
}

// Without coins the machine gets an empty Reward_Coins table, under which a result pays its own
// number. FreeSpinTime is fixed at 600, which a test below reads back.
engine::Dictionary* cfg(engine::Dictionary* free, engine::Dictionary* gems,
                        engine::Dictionary* coins = nullptr) {
    engine::Dictionary* dic = engine::Dictionary::create();
    dic->setObject(free, "Reel_Free");
    dic->setObject(gems, "Reel_Gems");
    dic->setObject(coins ? coins : engine::Dictionary::create(), "Reward_Coins");
    dic->setObject(engine::Integer::create(600), "FreeSpinTime");
    return dic;
}

// How often each digit came up in draws of the reel.
std::array<int, 10> digitCounts(MiniSlots* slots, int reelNumber, bool useGems) {
    std::array<int, 10> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int digit = slots->spin(reelNumber, useGems);
        EXPECT_TRUE(digit >= 0 && digit <= 9) << digit;
        // The expectation above records a stray digit but does not stop the loop, so this guard
        // keeps it from indexing outside counts.
        if (digit >= 0 && digit <= 9) {
            ++counts[static_cast<std::size_t>(digit)];
        }
    }
    return counts;
}

// The cast comes before the division because two ints would give 0 for any count below kDraws;
// 30000 of 40000 gives 0.75.
double share(int count) {
    return static_cast<double>(count) / kDraws;
}

class MiniSlotsTest : public testing::Test {
protected:
    // Reseeding here keeps one test's draws independent of how many numbers earlier tests
    // consumed.
    void SetUp() override { RandomUtil::setRandomSeed(20260310); }
};

} // namespace

TEST_F(MiniSlotsTest, EachDigitComesWithItsShareOfTheReelsWeight) {
    // Weights 0, 3 and 1 on reel B; the digits' weights are read whatever their value kind.
    engine::Dictionary* b = reel({{1, 3}});
    b->setObject(engine::Integer::create(0), "0");
    b->setObject(engine::String::create("1"), "2");
    // Reels A and C always show 5 and the gem reels 0, so a 1 or 2 below can come only from free
    // reel B.
    MiniSlots* slots =
        MiniSlots::createWithCfg(cfg(reels(reel({{5, 1}}), b, reel({{5, 1}})), fixedReels(0, 0, 0)));
    ASSERT_NE(slots, nullptr);
    // The sum 0 + 3 + 1 is read from the same dictionary that was passed in: creating the machine
    // changes the caller's reel.
    EXPECT_EQ(intAtPath(b, "TotalWeight", 0), 4) << "the weight sum is written into the reel";

    const std::array<int, 10> counts = digitCounts(slots, 2, false);
    EXPECT_EQ(counts[0], 0);
    // A share of 0.75 over 40000 draws has a standard deviation of about 0.0022, so 0.01 allows
    // more than four of them.
    EXPECT_NEAR(share(counts[1]), 0.75, 0.01);
    EXPECT_NEAR(share(counts[2]), 0.25, 0.01);
    EXPECT_EQ(counts[1] + counts[2], kDraws);
}

TEST_F(MiniSlotsTest, TheResultIsTheThreeDigitsAndAGemSpinDrawsOnTheGemReels) {
    MiniSlots* slots = MiniSlots::createWithCfg(cfg(fixedReels(4, 0, 2), fixedReels(7, 7, 7)));
    ASSERT_NE(slots, nullptr);
    // Reel A gives the hundreds, B the tens and C the units: 4, 0, 2 reads as 402. With a reel
    // number in front, spin draws that one reel, counted from 1.
    EXPECT_EQ(slots->spin(false), 402);
    EXPECT_EQ(slots->spin(true), 777);
    EXPECT_EQ(slots->spin(1, false), 4);
    EXPECT_EQ(slots->spin(3, true), 7);
    EXPECT_EQ(slots->getFreeSpinTime(), 600);
    // Reel numbers outside 1 to 3 give -1, which cannot be mistaken for a digit.
    for (int other : {0, 4, -1}) {
        EXPECT_EQ(slots->spin(other, false), -1) << other;
    }
}

TEST_F(MiniSlotsTest, AReelThatCannotDrawShowsAUniformDigit) {
    // Reel A weighs nothing, reel B is missing; reel C draws normally.
    engine::Dictionary* free = engine::Dictionary::create();
    free->setObject(reel({{0, 0}, {3, 0}}), "Reel_A");
    free->setObject(reel({{9, 1}}), "Reel_C");
    MiniSlots* slots = MiniSlots::createWithCfg(cfg(free, engine::Dictionary::create()));
    ASSERT_NE(slots, nullptr);
    // A single-reel spin reports the failed draw as -1, while the full spin below puts a uniform
    // digit in its place.
    EXPECT_EQ(slots->spin(1, false), -1);
    EXPECT_EQ(slots->spin(2, false), -1);
    EXPECT_EQ(slots->spin(1, true), -1) << "no gem reels";

    std::array<int, 10> hundreds{};
    std::array<int, 10> tens{};
    for (int i = 0; i < kDraws; ++i) {
        const int result = slots->spin(false);
        // This must be an ASSERT: result indexes the arrays below, and 1000 or more would run past
        // the end of hundreds.
        ASSERT_TRUE(result >= 0 && result <= 999) << result;
        EXPECT_EQ(result % 10, 9);
        ++hundreds[static_cast<std::size_t>(result / 100)];
        // For 479 the hundreds digit is 479 / 100 = 4 and the tens digit is 47 % 10 = 7.
        ++tens[static_cast<std::size_t>(result / 10 % 10)];
    }
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_NEAR(share(hundreds[static_cast<std::size_t>(digit)]), 0.1, 0.01) << digit;
        EXPECT_NEAR(share(tens[static_cast<std::size_t>(digit)]), 0.1, 0.01) << digit;
    }
}

TEST_F(MiniSlotsTest, AResultPaysItsTableEntryOrItsOwnNumber) {
    engine::Dictionary* coins = engine::Dictionary::create();
    for (int digit = 0; digit <= 9; ++digit) {
        // The keys are triples without padding: digit 3 stores 40000 under "333", while digit 0
        // stores 10000 under plain "0".
        coins->setObject(engine::Integer::create(10000 * (digit + 1)), std::to_string(digit * 111));
    }
    coins->setObject(engine::String::create("70"), "7");
    // Result 8 must not find this padded key; it is expected to pay 8 below, not 5.
    coins->setObject(engine::Integer::create(5), "008");
    MiniSlots* slots = MiniSlots::createWithCfg(cfg(fixedReels(0, 0, 0), fixedReels(0, 0, 0), coins));
    ASSERT_NE(slots, nullptr);
    // 472 and 998 have no entry and pay themselves, 7 pays the 70 stored as text, and numbers
    // outside 0 to 999 pay 0 instead of their own value.
    const struct {
        int result;
        int coins;
    } cases[] = {
        {333, 40000}, {0, 10000}, {999, 100000}, {472, 472}, {7, 70},
        {8, 8},       {998, 998}, {1000, 0},     {-5, 0},    {-1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slots->getCoinsReward(c.result), c.coins) << c.result;
    }
    EXPECT_EQ(slots->getGemsReward(333), 333) << "no gem table: the number itself";
    EXPECT_EQ(slots->getGemsReward(1000), 0);
}

TEST_F(MiniSlotsTest, TheExpectedRewardCountsEveryResultByItsChance) {
    // Reel A: 1 or 2 half and half; B and C always 1: results 111 (table: 1000) and 211 (itself).
    engine::Dictionary* coins = engine::Dictionary::create();
    coins->setObject(engine::Integer::create(1000), "111");
    MiniSlots* slots = MiniSlots::createWithCfg(
        cfg(reels(reel({{1, 1}, {2, 1}}), reel({{1, 2}}), reel({{1, 5}})), fixedReels(2, 2, 2), coins));
    ASSERT_NE(slots, nullptr);
    // Each of the two results has chance 1/2, which gives 605.5. The gem reels always show 222,
    // which has no entry and pays itself.
    EXPECT_DOUBLE_EQ(slots->expectedCoinsReward(false), (1000.0 + 211.0) / 2);
    EXPECT_DOUBLE_EQ(slots->expectedCoinsReward(true), 222.0);
    // Both results lie 394.5 from the mean, so the average of 10,000 draws spreads by about 4
    // coins; 15 is nearly four times that.
    EXPECT_NEAR(slots->doTest(false), 605.5, 15.0);
    EXPECT_FLOAT_EQ(slots->calculateExpect(true), 222.0f);
}

TEST_F(MiniSlotsTest, WithoutAFileThereIsNoMachine) {
    EXPECT_EQ(MiniSlots::createWithCfg(nullptr), nullptr);
    // Unlike null, an empty dictionary does give a machine, one whose reels cannot draw and whose
    // tables are empty.
    MiniSlots* empty = MiniSlots::createWithCfg(engine::Dictionary::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getFreeSpinTime(), 0);
    EXPECT_EQ(empty->spin(1, false), -1);
    EXPECT_EQ(empty->getCoinsReward(123), 123);
    // The uniform digits of reels that cannot draw are not counted in the expectation: with no
    // weights it is 0, although 123 alone would still pay 123.
    EXPECT_DOUBLE_EQ(empty->expectedCoinsReward(false), 0.0);
}

TEST_F(MiniSlotsTest, TheSampleMachinePaysAboutAThousandCoinsFreeAndNineteenThousandAfterGems) {
    MiniSlots* slots = MiniSlots::sharedMiniSlots();
    EXPECT_EQ(slots, MiniSlots::sharedMiniSlots());
    EXPECT_EQ(slots->getFreeSpinTime(), 10800);
    // The exact figures of the sample file's README.
    EXPECT_NEAR(slots->expectedCoinsReward(false), 1066.59753, 1e-5);
    EXPECT_NEAR(slots->expectedCoinsReward(true), 19118.1675, 1e-4);
    EXPECT_EQ(slots->getCoinsReward(777), 200000);
    EXPECT_EQ(slots->getCoinsReward(0), 50000);
    EXPECT_EQ(slots->getCoinsReward(123), 123);
    EXPECT_EQ(slots->getGemsReward(777), 20);
    // The configuration keeps the weight sums written at load.
    engine::Dictionary* kept = GameConfig::sharedGameConfig()->getMiniSlotsCfg();
    // The default 0 would fail the check, so a missing path cannot pass. The sums exist because
    // the shared machine was fetched above.
    EXPECT_EQ(intAtPath(kept, "Reel_Free/Reel_A/TotalWeight", 0), 100);
    EXPECT_EQ(intAtPath(kept, "Reel_Gems/Reel_C/TotalWeight", 0), 100);
    // 10,000 draws land near the exact figure (the spread of their mean is about 70 coins).
    EXPECT_NEAR(slots->doTest(false), 1066.6, 350.0);
    for (int i = 0; i < 1000; ++i) {
        // Even rounds spin the gem reels and odd rounds the free ones.
        const int result = slots->spin(i % 2 == 0);
        ASSERT_TRUE(result >= 0 && result <= 999);
    }
}
