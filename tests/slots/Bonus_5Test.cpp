#include "slots/Bonus_5.h"

#include "BonusFixture.h"

#include "engine/base/Double.h"
#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bonusfixture;

engine::Dictionary* tableCfg(engine::Array* table) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(table, "Table");
    return cfg;
}

engine::Array* texts(const std::vector<long long>& values) {
    engine::Array* array = engine::Array::create();
    for (long long value : values) {
        array->addObject(engine::String::create(std::to_string(value)));
    }
    return array;
}

Bonus_5* modelWith(const std::vector<long long>& ladder) {
    return modelWithCfg<Bonus_5>(5, tableCfg(texts(ladder)));
}

TEST(Bonus_5Test, GuessRule) {
    struct Case {
        int current;
        int next;
        bool wins;
    };
    const Case cases[] = {{5, 5, true}, {6, 7, false}, {6, 6, true}, {5, 4, false},
                          {5, 9, true}, {6, 1, true},  {9, 9, true}, {2, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Bonus_5::isWinningGuess(c.current, c.next), c.wins) << c.current << " to " << c.next;
    }
    // From 1 and from 9 every guess wins; 65 of the 81 pairs win, spread 5, 6, 7, 8, 9, 9, 8,
    // 7, 6 over the new digit.
    const std::vector<int> expected = {5, 6, 7, 8, 9, 9, 8, 7, 6};
    for (int next = 1; next <= 9; ++next) {
        EXPECT_TRUE(Bonus_5::isWinningGuess(1, next));
        EXPECT_TRUE(Bonus_5::isWinningGuess(9, next));
        int wins = 0;
        for (int current = 1; current <= 9; ++current) {
            wins += Bonus_5::isWinningGuess(current, next);
        }
        EXPECT_EQ(wins, expected[static_cast<std::size_t>(next - 1)]) << next;
    }
}

// A play's chance to end on each step, computed apart in exact fractions. After a won guess the
// digit is no longer uniform, so the chance of winning the next guess changes from guess to
// guess (7/9 for the second, 0.77534 for the third, ...).
TEST(Bonus_5Test, ExpectedReturnFollowsTheDigitsOfEveryGuess) {
    const double endOdds[] = {16.0 / 81,      130.0 / 729,        920.0 / 6561,         2141.0 / 19683,
                              4979.0 / 59049, 312647.0 / 4782969, 2181379.0 / 43046721, 7523915.0 / 43046721};
    for (int step = 0; step < 8; ++step) {
        std::vector<long long> ladder(8, 0);
        ladder[static_cast<std::size_t>(step)] = 1000;
        Bonus_5* model = modelWith(ladder);
        ASSERT_NE(model, nullptr);
        EXPECT_NEAR(model->getBonusExpectedReturn(), 1000 * endOdds[step], 1e-3) << "step " << step;
    }
    Bonus_5* model = modelWith(std::vector<long long>(8, 37));
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 37.0f);
    // The guesses of a play lost on its way up (exact: sum over steps 0 to 6 of (step + 1) x odds).
    double guesses = 0.0;
    for (int step = 0; step < 7; ++step) {
        guesses += (step + 1) * endOdds[step];
    }
    EXPECT_NEAR(model->getExpectedEndCount(), guesses, 1e-6);
}

TEST(Bonus_5Test, PlayIsTheLadder) {
    Bonus_5* model = modelWith({2, 4, 6, 10, 15, 22, 35, 55});
    ASSERT_NE(model, nullptr);
    engine::Array* first = model->createGiftBoxs();
    EXPECT_EQ(valuesOf(first), (std::vector<int>{2, 4, 6, 10, 15, 22, 35, 55}));
    EXPECT_EQ(model->createGiftBoxs(), first);
    EXPECT_EQ(first->count(), 8u);
    EXPECT_EQ(model->getCurrentTurn(), 0);
    EXPECT_EQ(model->getCurrentNum(), 1);

    // A play pays a step of the ladder; the same seed, the same play.
    RandomUtil::setRandomSeed(51);
    const float prize = model->getARandomResult();
    RandomUtil::setRandomSeed(51);
    EXPECT_EQ(model->getARandomResult(), prize);
    bool onLadder = false;
    for (int value : valuesOf(first)) {
        onLadder = onLadder || prize == static_cast<float>(value);
    }
    EXPECT_TRUE(onLadder) << prize;
}

TEST(Bonus_5Test, TableEntries) {
    // Texts and numbers alike; entries past the eighth are not read; missing ones are 0.
    engine::Array* table = texts({1, 2, 3});
    table->addObject(number(40));
    table->addObject(engine::Double::create(50.0));
    table->addObject(engine::String::create("6"));
    engine::Dictionary* cfg = tableCfg(table);
    Bonus_5* model = modelWithCfg<Bonus_5>(5, cfg);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), (std::vector<int>{1, 2, 3, 40, 50, 6, 0, 0}));

    model = modelWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    model = modelWithCfg<Bonus_5>(5, engine::Dictionary::create());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), std::vector<int>(8, 0));
    EXPECT_EQ(model->getBonusExpectedReturn(), 0.0f);
}

TEST(Bonus_5Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_5>(5), 52);
    // Only the top step pays: the chance of climbing every guess is what counts. A million plays
    // tell it from the 177.6 that a fixed 7/9 for every guess after the first would give.
    expectPlaysMeetExpectedReturn(modelWith({0, 0, 0, 0, 0, 0, 0, 1000}), 53, 1000000);
}

TEST(Bonus_5Test, DeveloperTest) {
    Bonus_5* model = sampleModel<Bonus_5>(5);
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(54);
    engine::Dictionary* figures = model->getBonusTestResult();
    EXPECT_NEAR(figure(figures, "ExpectedReward"), model->getBonusExpectedReturn(), 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedEndCount"), model->getExpectedEndCount(), 0.006);
    // 0 to 7 guesses: within 5 x 3.5 / 100.
    EXPECT_NEAR(figure(figures, "TestEndCount"), model->getExpectedEndCount(), 0.18);
    // Prizes of 2 to 55: within 5 x 26.5 / 100.
    EXPECT_NEAR(figure(figures, "TestReward"), model->getBonusExpectedReturn(), 1.33);
}

} // namespace
