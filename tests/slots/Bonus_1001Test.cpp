/*
 * Exercises a bonus of two wheels, coins and multipliers, where the expected prize is the product
 * of the two wheel means. Helpers turn lists of value and weight pairs into configuration arrays,
 * and the fixture passes these through a file to the factory, so loading is tested along with
 * drawing. A wheel is accepted with ten sectors, no negative weight and a weight sum of 100. The
 * tests compare the loaded model with the same pairs, by exact means or by seeded plays.
 */
#include "slots/Bonus_1001.h"

#include "BonusFixture.h"

#include "kit/RandomUtil.h"
#include "slots/LuckySpinReward.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace bonusfixture;

// (value, weight) per sector.
using Wheel = std::vector<std::pair<int, int>>;

engine::Array* wheelCfg(const Wheel& wheel) {
    engine::Array* sectors = engine::Array::create();
    for (const auto& [value, weight] : wheel) {
        engine::Dictionary* sector = engine::Dictionary::create();
        sector->setObject(number(value), "Value");
        sector->setObject(number(weight), "Weight");
        sectors->addObject(sector);
    }
    return sectors;
}

engine::Dictionary* wheelsCfg(const Wheel& coins, const Wheel& multipliers) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(wheelCfg(coins), "BonusArray");
    cfg->setObject(wheelCfg(multipliers), "MultiplierArray");
    return cfg;
}

// Gives null when the factory refuses the wheels, so callers check the result before using it.
Bonus_1001* modelWith(const Wheel& coins, const Wheel& multipliers) {
    return modelWithCfg<Bonus_1001>(1001, wheelsCfg(coins, multipliers));
}

// Ten sectors of weight 10 make the required 100. evenWheel(1, 2) holds 1, 3, ... 19 with mean 10,
// and evenWheel(1, 1) holds 1 to 10 with mean 5.5.
Wheel evenWheel(int firstValue, int step) {
    Wheel wheel;
    for (int i = 0; i < 10; ++i) {
        wheel.push_back({firstValue + i * step, 10});
    }
    return wheel;
}

// Value times weight adds up to 1068, so the mean is 10.68. The value 20 stands twice with
// different weights, so a sector is identified by its position, not its value.
const Wheel kCoins = {{20, 6},  {4, 20}, {6, 18}, {8, 15}, {10, 12},
                      {12, 10}, {15, 8}, {20, 5}, {25, 4}, {40, 2}};
// Value times weight adds up to 190 over weights of 100, a mean of 1.9.
const Wheel kMultipliers = {{3, 8},  {1, 15}, {2, 12}, {1, 15}, {2, 12},
                            {1, 15}, {3, 8},  {2, 7},  {4, 5},  {5, 3}};

TEST(Bonus_1001Test, PlayHoldsBothWheels) {
    Bonus_1001* model = modelWith(kCoins, kMultipliers);
    ASSERT_NE(model, nullptr);
    engine::Array* wheels = model->createGiftBoxs();
    ASSERT_EQ(wheels->count(), 2u);
    const struct {
        const Wheel* wheel;
        int rewardType;
    } expected[] = {{&kCoins, 1}, {&kMultipliers, 6}};
    for (std::size_t w = 0; w < 2; ++w) {
        auto* sectors = engine::cast<engine::Array>(wheels->objectAtIndex(w));
        ASSERT_NE(sectors, nullptr);
        ASSERT_EQ(sectors->count(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            auto* sector = engine::cast<LuckySpinReward>(sectors->objectAtIndex(i));
            ASSERT_NE(sector, nullptr);
            EXPECT_EQ(sector->getRewardType(), expected[w].rewardType);
            EXPECT_EQ(sector->getRewardCount(), (*expected[w].wheel)[i].first);
            EXPECT_EQ(sector->getProbability(), (*expected[w].wheel)[i].second);
        }
    }
    // A second play gets an array of its own instead of the first one again.
    EXPECT_NE(model->createGiftBoxs(), wheels);
}

TEST(Bonus_1001Test, DrawFindsTheSectorOfTheRunningSum) {
    // The running sums are 0, 5, 5, 50, 60, 70, 80, 90, 100, 100. A draw from 1 to 100 takes the
    // first sector whose sum reaches it: 5 still gives sector 1, while 6 passes over sector 2 and
    // gives 3. Sectors of weight 0 are not reached, not even the last one by a draw of 100.
    const int weights[10] = {0, 5, 0, 45, 10, 10, 10, 10, 10, 0};
    struct Case {
        int draw;
        int sector;
    };
    for (const Case& c : {Case{1, 1}, Case{5, 1}, Case{6, 3}, Case{50, 3}, Case{51, 4}, Case{100, 8}}) {
        EXPECT_EQ(Bonus_1001::sectorOfDraw(weights, c.draw), c.sector) << c.draw;
    }
    // The narrowest first sector: only a draw of 1 belongs to it.
    const int first[10] = {1, 99, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bonus_1001::sectorOfDraw(first, 1), 0);
    EXPECT_EQ(Bonus_1001::sectorOfDraw(first, 2), 1);
}

TEST(Bonus_1001Test, ExpectedReturnIsTheProductOfTheWheelMeans) {
    // Equal weights: the mean coins times the mean multiplier.
    Bonus_1001* model = modelWith(evenWheel(1, 2), evenWheel(1, 1));
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 10.0f * 5.5f);
    EXPECT_FLOAT_EQ(model->getExpectedCoins(), 10.0f);
    EXPECT_FLOAT_EQ(model->getExpectedMultiplier(), 5.5f);

    model = modelWith(kCoins, kMultipliers);
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 10.68f * 1.9f);
}

TEST(Bonus_1001Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_1001>(1001), 61);
    // One rare large prize among zeros: weights 1 + 19 + 8 x 10 keep the sum at 100, and the mean
    // is (1000 + 19) / 100 = 10.19.
    Wheel skewedCoins = evenWheel(0, 0);
    skewedCoins[0] = {1000, 1};
    skewedCoins[9] = {1, 19};
    Wheel skewedMultipliers = evenWheel(1, 1);
    // The weights 1 and 19 replace two tens, so this wheel also still sums to 100.
    skewedMultipliers[4] = {50, 1};
    skewedMultipliers[5] = {2, 19};
    expectPlaysMeetExpectedReturn(modelWith(skewedCoins, skewedMultipliers), 62);
}

TEST(Bonus_1001Test, DeveloperTest) {
    Bonus_1001* model = modelWith(kCoins, kMultipliers);
    ASSERT_NE(model, nullptr);
    // The developer test plays at random; a fixed seed makes its figures repeatable.
    RandomUtil::setRandomSeed(63);
    engine::Dictionary* figures = model->getBonusTestResult();
    // The figures are text with two decimals, so rounding alone can shift them by 0.005: 20.292
    // reads as 20.29.
    EXPECT_NEAR(figure(figures, "ExpectedReward"), 10.68 * 1.9, 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedBonus"), 10.68, 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedMult"), 1.9, 0.006);
    // Coins of 4 to 40, multipliers of 1 to 5, prizes of 4 to 200: within 5 x half the range
    // over 100.
    EXPECT_NEAR(figure(figures, "TestBonus"), 10.68, 0.91);
    // Half of the range 1 to 5 is 2, so 5 x 2 / 100 = 0.10, with 0.01 added for the rounded text.
    // The prize below follows the same way from 98.
    EXPECT_NEAR(figure(figures, "TestMult"), 1.9, 0.11);
    EXPECT_NEAR(figure(figures, "TestReward"), 10.68 * 1.9, 4.91);
}

TEST(Bonus_1001Test, RefusesWheelsTheScreenCannotDraw) {
    struct Case {
        const char* what;
        engine::Dictionary* cfg;
    };
    Wheel nine = evenWheel(1, 1);
    nine.pop_back();
    // Raising one weight to 20 brings nine sectors back to 100, so only their number is wrong.
    nine[0].second = 20;
    Wheel eleven = evenWheel(1, 1);
    // Weight 0 leaves the sum at 100; again only the number of sectors is wrong.
    eleven.push_back({5, 0});
    Wheel short99 = evenWheel(1, 1);
    short99[3].second = 9;
    Wheel over101 = evenWheel(1, 1);
    over101[3].second = 11;
    Wheel negative = evenWheel(1, 1);
    // -5 and 25 add up to the 20 they replace, so the sum cannot be the reason for the refusal.
    negative[0].second = -5;
    negative[1].second = 25;
    engine::Dictionary* noMultipliers = wheelsCfg(kCoins, kMultipliers);
    noMultipliers->removeObjectForKey("MultiplierArray");
    engine::Dictionary* notDictionaries = wheelsCfg(kCoins, kMultipliers);
    // Ten entries, as many as a wheel needs, but plain integers.
    notDictionaries->setObject(numbers({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}), "BonusArray");
    const Case cases[] = {
        {"nine sectors", wheelsCfg(nine, kMultipliers)},
        {"eleven sectors", wheelsCfg(kCoins, eleven)},
        {"weights of 99", wheelsCfg(short99, kMultipliers)},
        {"weights of 101", wheelsCfg(kCoins, over101)},
        {"a negative weight", wheelsCfg(negative, kMultipliers)},
        {"weights of 0", wheelsCfg(evenWheel(1, 1), Wheel(10, {3, 0}))},
        {"no multiplier wheel", noMultipliers},
        {"sectors that are not dictionaries", notDictionaries},
    };
    for (const Case& c : cases) {
        // The other wheel of each case is valid, so the refusal has to come from the spoiled one.
        expectRefused<Bonus_1001>(1001, c.cfg, c.what);
    }
}

} // namespace
