/*
 * Builds bonus configurations in memory, four numbered rows of seven shells in the usual case, and
 * checks the model loaded from them. Row values pass through rowCfg and rowsCfg into modelWith,
 * whose model then deals plays with createGiftBoxs or reports its expected figures. In a dealt
 * play a crab reads -1, a pearl 0 and a coin shell its reward, so one flat list of numbers tells
 * the three apart. Tests that deal directly seed RandomUtil first, which makes a play repeatable.
 */
#include "slots/Bonus_2.h"

#include "BonusFixture.h"

#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace bonusfixture;

// The model accepts a row only if coins, crabs and pearls add up to seven, as in {5, 1, 3, 1, 1}:
// 5 + 1 + 1. The rewards are the inclusive range of one coin shell.
struct Row {
    int coins;
    int minReward;
    int maxReward;
    int crabs;
    int pearls;
};

engine::Dictionary* rowCfg(const Row& row) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    engine::Dictionary* normal = engine::Dictionary::create();
    normal->setObject(number(row.coins), "Count");
    normal->setObject(number(row.minReward), "MinReward");
    normal->setObject(number(row.maxReward), "MaxReward");
    cfg->setObject(normal, "Normal");
    cfg->setObject(number(row.crabs), "EndCount");
    cfg->setObject(number(row.pearls), "AllCount");
    return cfg;
}

engine::Dictionary* rowsCfg(const std::vector<Row>& rows) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Keys count from "1", so rows[2] is stored under "3".
        cfg->setObject(rowCfg(rows[i]), std::to_string(i + 1));
    }
    return cfg;
}

Bonus_2* modelWith(const std::vector<Row>& rows) {
    return modelWithCfg<Bonus_2>(2, rowsCfg(rows));
}

// Adds nothing to BonusBox; the test makes it with new instead of create(), to see the values that
// construction alone leaves.
class PlainBox : public Bonus_2::BonusBox {};

TEST(Bonus_2Test, Shells) {
    auto* plain = engine::autoreleased(new PlainBox());
    EXPECT_EQ(plain->getType(), Bonus_2::kBoxTypeUnset);
    EXPECT_EQ(plain->getMinReward(), 0);
    EXPECT_EQ(plain->getMaxReward(), 0);

    Bonus_2::BonusBox* box = Bonus_2::BonusBox::create();
    box->setMinReward(10);
    box->setMaxReward(10);
    RandomUtil::setRandomSeed(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(box->getARandomReward(), 10);
    }
    box->setMinReward(3);
    box->setMaxReward(4);
    // Half of 3 + 4 has to keep its fraction; integer division would give 3.
    EXPECT_FLOAT_EQ(box->getAverageReward(), 3.5f);
    // The two limits add up to 4294967294, beyond a 32-bit int, so the average holds only if the
    // sum is taken in a wider type.
    box->setMinReward(2147483647);
    box->setMaxReward(2147483647);
    EXPECT_FLOAT_EQ(box->getAverageReward(), 2147483647.0f);
}

TEST(Bonus_2Test, PlayHoldsFourShuffledRowsOfSeven) {
    const std::vector<Row> rows = {{5, 1, 3, 1, 1}, {4, 10, 20, 2, 1}, {7, 5, 5, 0, 0}, {0, 0, 0, 3, 4}};
    Bonus_2* model = modelWith(rows);
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(77);
    const std::vector<int> play = valuesOf(model->createGiftBoxs());
    RandomUtil::setRandomSeed(77);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), play);
    ASSERT_EQ(play.size(), 28u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r + 1);
        // Rows keep their order while shells move within them: r = 2 covers places 14 to 20.
        std::vector<int> row(play.begin() + 7 * r, play.begin() + 7 * (r + 1));
        EXPECT_EQ(std::count(row.begin(), row.end(), -1), rows[r].crabs);
        EXPECT_EQ(std::count(row.begin(), row.end(), 0), rows[r].pearls);
        // The v > 0 test matters for the fourth row, whose range is 0 to 0: without it the four
        // pearls would count as coin shells where none are expected.
        EXPECT_EQ(
            std::count_if(row.begin(), row.end(),
                          [&](int v) { return v >= rows[r].minReward && v <= rows[r].maxReward && v > 0; }),
            rows[r].coins);
    }
}

TEST(Bonus_2Test, ExpectedReturnAndEndCount) {
    // Five coin shells of 10 to 20, a pearl and a crab per row: a row pays 75 / 7 on a coin
    // shell's average and 75 / 7 through the pearl; a play reaches each row 6 times in 7.
    Bonus_2* model = modelWith(std::vector<Row>(4, {5, 10, 20, 1, 1}));
    ASSERT_NE(model, nullptr);
    const double row = 150.0 / 7.0;
    const double reach = 6.0 / 7.0;
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(),
                    row * (1 + reach + reach * reach + reach * reach * reach));
    // A play ends at row 3 with chance 36 / 343, but at row 4 with 216 / 343, the whole chance of
    // getting there, since no row follows. The four chances add up to 1.
    EXPECT_FLOAT_EQ(model->getExpectedEndCount(), 1.0 / 7 + 2.0 * 6 / 49 + 3.0 * 36 / 343 + 4.0 * 216 / 343);

    // Rows without a crab do not stop a play: it ends at row 2 once in 7, else at row 4.
    model = modelWith({{6, 1, 1, 0, 1}, {5, 1, 1, 1, 1}, {6, 1, 1, 0, 1}, {5, 1, 1, 1, 1}});
    ASSERT_NE(model, nullptr);
    // The result is dropped; the call keeps the order used for the first model, expected return
    // before end count.
    model->getBonusExpectedReturn();
    EXPECT_FLOAT_EQ(model->getExpectedEndCount(), 2.0 / 7 + 4.0 * 6 / 7);
}

TEST(Bonus_2Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_2>(2), 21);
    expectPlaysMeetExpectedReturn(
        modelWith({{3, 1, 9, 2, 2}, {6, 4, 4, 0, 1}, {1, 50, 100, 3, 3}, {2, 7, 30, 4, 1}}), 22);
}

TEST(Bonus_2Test, DeveloperTest) {
    Bonus_2* model = sampleModel<Bonus_2>(2);
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(23);
    engine::Dictionary* figures = model->getBonusTestResult();
    EXPECT_NEAR(figure(figures, "ExpectedReward"), model->getBonusExpectedReturn(), 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedEndCount"), model->getExpectedEndCount(), 0.006);
    // End counts of 1 to 4: 10,000 plays keep the mean within 5 x 1.5 / 100 of the expected one.
    EXPECT_NEAR(figure(figures, "TestEndCount"), model->getExpectedEndCount(), 0.085);
    EXPECT_GT(figure(figures, "TestReward"), 0.0);
}

TEST(Bonus_2Test, RefusesRowsThatBreakTheGame) {
    struct Case {
        const char* what;
        engine::Dictionary* cfg;
    };
    const Row good = {5, 1, 3, 1, 1};
    engine::Dictionary* missingRow = rowsCfg({good, good, good, good});
    missingRow->removeObjectForKey("3");
    engine::Dictionary* rowNotADictionary = rowsCfg({good, good, good, good});
    rowNotADictionary->setObject(number(7), "4");
    // The negative count still adds up to seven (8 - 2 + 1), so a check of the sum alone would let
    // it through. The huge count overflows an int when the crab and pearl are added.
    const Case cases[] = {
        {"a missing row", missingRow},
        {"a row that is not a dictionary", rowNotADictionary},
        {"six shells", rowsCfg({good, {4, 1, 3, 1, 1}, good, good})},
        {"eight shells", rowsCfg({good, good, {6, 1, 3, 1, 1}, good})},
        {"a negative count", rowsCfg({{8, 1, 3, -2, 1}, good, good, good})},
        {"a huge count", rowsCfg({{2147483647, 1, 3, 1, 1}, good, good, good})},
        {"coin shells that may pay 0", rowsCfg({good, {5, 0, 3, 1, 1}, good, good})},
        {"coin shells that may pay less", rowsCfg({good, good, good, {5, 4, -4, 1, 1}})},
        {"an empty file", engine::Dictionary::create()},
    };
    for (const Case& c : cases) {
        expectRefused<Bonus_2>(2, c.cfg, c.what);
    }
    // A row of crabs and pearls alone is a sound row.
    engine::Dictionary* noCoins = rowsCfg({good, good, good, good});
    // Without a "Normal" entry the row has no coin shells, and 2 + 5 already makes seven.
    engine::Dictionary* crabsAndPearls = engine::Dictionary::create();
    crabsAndPearls->setObject(number(2), "EndCount");
    crabsAndPearls->setObject(number(5), "AllCount");
    noCoins->setObject(crabsAndPearls, "4");
    EXPECT_NE(modelWithCfg<Bonus_2>(2, noCoins), nullptr);
}

} // namespace
