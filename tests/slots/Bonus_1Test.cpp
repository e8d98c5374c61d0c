/*
 * Exercises a bonus that draws three of nine weighted prizes without repeats and pays their sum. A
 * play is an array of all nine values, the paid three first, and the tests read it through
 * valuesOf. Configurations are built from reward and weight pairs and loaded by the factory from a
 * file written by the fixture. Expected prizes are checked against hand-computed cases and seeded
 * plays, and the file form is checked by loading it again.
 */
#include "slots/Bonus_1.h"

#include "BonusFixture.h"

#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bonusfixture;

// (reward, weight) for the keys "1" to "9" in order.
using Prizes = std::vector<std::pair<int, int>>;

// Keys count from 1, so prizes[0] is stored under "1". Fewer than nine pairs would leave keys out,
// which the factory refuses.
engine::Dictionary* prizeCfg(const Prizes& prizes) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        engine::Dictionary* prize = engine::Dictionary::create();
        prize->setObject(number(prizes[i].first), "Reward");
        prize->setObject(number(prizes[i].second), "Weight");
        cfg->setObject(prize, std::to_string(i + 1));
    }
    return cfg;
}

Bonus_1* modelWith(const Prizes& prizes) {
    return modelWithCfg<Bonus_1>(1, prizeCfg(prizes));
}

// All rewards differ, so a value in a play tells which prize it is.
const Prizes kDistinct = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}, {90, 9}};

TEST(Bonus_1Test, PlayHoldsTheThreePaidPrizesThenTheOtherSix) {
    Bonus_1* model = modelWith(kDistinct);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getChanceCount(), 3);

    RandomUtil::setRandomSeed(2024);
    std::vector<int> play = valuesOf(model->createGiftBoxs());
    // The same seed before each call has to repeat the same play.
    RandomUtil::setRandomSeed(2024);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), play);

    std::vector<int> sorted = play;
    std::sort(sorted.begin(), sorted.end());
    // Each prize appears exactly once: the paid three are not repeated among the other six.
    EXPECT_EQ(sorted, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    RandomUtil::setRandomSeed(2024);
    // This holds only while getARandomResult uses the random numbers in the same way as
    // createGiftBoxs, so a change to the drawing in one has to keep the other in step.
    EXPECT_EQ(model->getARandomResult(), static_cast<float>(play[0] + play[1] + play[2]));
}

// Three prizes that can be drawn: every play pays exactly those three, whatever the seed.
TEST(Bonus_1Test, PrizesOfWeightZeroAreNeverPaid) {
    Bonus_1* model =
        modelWith({{1, 0}, {2, 5}, {4, 0}, {8, 1}, {16, 0}, {32, 0}, {64, 9}, {128, 0}, {256, 0}});
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 2 + 8 + 64);
    RandomUtil::setRandomSeed(5);
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> play = valuesOf(model->createGiftBoxs());
        ASSERT_EQ(play.size(), 9u);
        // Only the paid three are sorted, since their order depends on the draws; the six after
        // them stay as they are.
        std::sort(play.begin(), play.begin() + 3);
        ASSERT_EQ(std::vector<int>(play.begin(), play.begin() + 3), (std::vector<int>{2, 8, 64}));
    }
}

TEST(Bonus_1Test, ExpectedReturnOfSimpleWeights) {
    // Equal weights: every set of three is as likely, each prize is paid 3 times in 9.
    Prizes equal;
    for (int i = 1; i <= 9; ++i) {
        equal.push_back({i * 7, 5});
    }
    Bonus_1* model = modelWith(equal);
    ASSERT_NE(model, nullptr);
    // The rewards 7, 14, ... 63 have the mean 35, so three of them pay 105.
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 3.0f * 35.0f);

    // One prize of weight 0 among eight equal ones: each of the eight is paid 3 times in 8.
    Prizes oneZero = equal;
    // Takes the place of the reward 35. At 1000 it would shift the result visibly if weight 0
    // still counted; the other eight sum to 280, and 3 / 8 of that is 105.
    oneZero[4] = {1000, 0};
    model = modelWith(oneZero);
    ASSERT_NE(model, nullptr);
    const int othersSum = 7 * (1 + 2 + 3 + 4 + 6 + 7 + 8 + 9);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 3.0f / 8.0f * othersSum);

    // Weights 1, 2, 4, ... 256 on the prizes 1 to 9 (computed apart, in exact fractions).
    Prizes doubling;
    for (int i = 0; i < 9; ++i) {
        // The weights sum to 511, so the last prize alone takes 256 / 511 of the first draws. Such
        // uneven weights show whether the later draws leave out the prizes already taken.
        doubling.push_back({i + 1, 1 << i});
    }
    model = modelWith(doubling);
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->getBonusExpectedReturn(), 22.45374463411439, 1e-5);
}

TEST(Bonus_1Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_1>(1), 11);
    Prizes doubling;
    for (int i = 0; i < 9; ++i) {
        // Squares, 1 to 81, spread the rewards unevenly as well as the weights.
        doubling.push_back({(i + 1) * (i + 1), 1 << i});
    }
    expectPlaysMeetExpectedReturn(modelWith(doubling), 12);
}

TEST(Bonus_1Test, DeveloperTestAndFileForm) {
    Bonus_1* model = modelWith(kDistinct);
    ASSERT_NE(model, nullptr);
    // The prize of a play lies between 60 and 240; 10,000 plays keep the mean within 5 x 90 / 100.
    RandomUtil::setRandomSeed(3);
    // 60 is 10 + 20 + 30 and 240 is 70 + 80 + 90, so half the range is 90. The bound 4.5 gets 0.01
    // more because the figure is text with two decimals.
    EXPECT_NEAR(figure(model->getBonusTestResult(), "TestResult"), model->getBonusExpectedReturn(), 4.51);

    engine::Dictionary* file = model->getCfgForFile();
    ASSERT_EQ(file->count(), 9u);
    auto* first = engine::cast<engine::Dictionary>(file->objectForKey("1"));
    ASSERT_NE(first, nullptr);
    // The file form holds its numbers as strings, although the configuration was built from
    // integers.
    EXPECT_EQ(engine::cast<engine::String>(first->objectForKey("Reward"))->getString(), "10");
    EXPECT_EQ(engine::cast<engine::String>(first->objectForKey("Weight"))->getString(), "1");

    // Loading the file form again shows that the factory also accepts string numbers and that the
    // expected prize survives the round trip.
    Bonus_1* reread = modelWithCfg<Bonus_1>(1, file);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getBonusExpectedReturn(), model->getBonusExpectedReturn());
    // Once loaded, the prizes are one array under "Table" instead of the keys "1" to "9".
    auto* table = engine::cast<engine::Array>(reread->getBonusCfg()->objectForKey("Table"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 9u);
}

TEST(Bonus_1Test, RefusesPrizesThatCannotBeDrawn) {
    struct Case {
        const char* what;
        engine::Dictionary* cfg;
    };
    engine::Dictionary* missing = prizeCfg(kDistinct);
    // Leaves a gap in the middle of the keys, with eight valid prizes around it.
    missing->removeObjectForKey("5");
    engine::Dictionary* notADictionary = prizeCfg(kDistinct);
    notADictionary->setObject(number(7), "9");
    Prizes negative = kDistinct;
    // The other weights still leave a positive sum of 39, so only the sign is wrong.
    negative[2].second = -3;
    // All weights start at 0; giving the first and last prize weight 1 leaves two to draw, one
    // fewer than a play pays.
    Prizes twoDrawable(9, {5, 0});
    twoDrawable[0].second = 1;
    twoDrawable[8].second = 1;
    const Case cases[] = {
        {"a missing prize", missing},
        {"a prize that is not a dictionary", notADictionary},
        {"a negative weight", prizeCfg(negative)},
        {"two prizes that can be drawn", prizeCfg(twoDrawable)},
        {"an empty file", engine::Dictionary::create()},
    };
    for (const Case& c : cases) {
        expectRefused<Bonus_1>(1, c.cfg, c.what);
    }
}

} // namespace
