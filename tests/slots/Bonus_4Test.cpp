#include "slots/Bonus_4.h"

#include "BonusFixture.h"

#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace bonusfixture;

struct Turn {
    int levelUps;
    std::array<int, 6> rewards; // "CardAReward" to "CardFReward"
};

engine::Dictionary* turnCfg(const Turn& turn) {
    static const char* const kKeys[] = {"CardAReward", "CardBReward", "CardCReward",
                                        "CardDReward", "CardEReward", "CardFReward"};
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(number(turn.levelUps), "LevelUpCount");
    for (int i = 0; i < 6; ++i) {
        cfg->setObject(number(turn.rewards[static_cast<std::size_t>(i)]), kKeys[i]);
    }
    return cfg;
}

engine::Dictionary* turnsCfg(const std::vector<Turn>& turns) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (std::size_t i = 0; i < turns.size(); ++i) {
        cfg->setObject(turnCfg(turns[i]), std::to_string(i + 1));
    }
    return cfg;
}

Bonus_4* modelWith(const std::vector<Turn>& turns) {
    return modelWithCfg<Bonus_4>(4, turnsCfg(turns));
}

const Turn kPlainTurn = {2, {1, 2, 3, 4, 5, 6}};

Bonus_4::Block coin(int value) {
    return Bonus_4::Block{value, Bonus_4::kBlockKindCoin};
}

TEST(Bonus_4Test, TurnHoldsItsLevelUpCoinsAndAtLeastTwoOfEachKind) {
    Bonus_4* model = modelWith({{2, {10, 20, 30, 0, 50, 60}}, kPlainTurn, kPlainTurn});
    ASSERT_NE(model, nullptr);
    // Turn 1 is ready after loading: 10 valued coins read the keys A to E; D is below 1.
    EXPECT_EQ(model->getCurrentTurn(), 1);
    EXPECT_EQ(model->getRowCount(), 3);
    EXPECT_EQ(model->getLineCount(), 4);
    EXPECT_EQ(model->getLevelUpCount(), 2);
    EXPECT_EQ(model->getRewardCardCount(), 4);
    EXPECT_FALSE(model->getIsNextTurn());
    EXPECT_EQ(model->getChoosenBlock().value, 0);
    EXPECT_EQ(model->getCardCount(Bonus_4::Block{0, Bonus_4::kBlockKindLevelUp}), 2);
    const std::map<int, int> copies = {{10, 3}, {20, 3}, {30, 2}, {50, 2}, {60, 0}, {0, 0}};
    for (const auto& [value, count] : copies) {
        EXPECT_EQ(model->getCardCount(coin(value)), count) << value;
    }
    EXPECT_TRUE(Bonus_4::compare(coin(10), coin(20)));
    EXPECT_FALSE(Bonus_4::compare(coin(20), coin(20)));

    // More level-up coins than places: the turn is all level-up coins.
    model = modelWith({{20, {10, 20, 0, 0, 0, 0}}, kPlainTurn, kPlainTurn});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getLevelUpCount(), 12);
    EXPECT_EQ(model->getRewardCardCount(), 0);
    EXPECT_EQ(model->getCardCount(coin(10)), 0);
}

TEST(Bonus_4Test, PlayHoldsThreeTurnsOf12And15And18Coins) {
    const std::vector<Turn> turns = {
        {3, {5, 8, 10, 20, 0, 0}}, {3, {8, 10, 15, 20, 25, 30}}, {0, {20, 25, 30, 40, 60, 100}}};
    Bonus_4* model = modelWith(turns);
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(41);
    engine::Array* first = model->createGiftBoxs();
    EXPECT_EQ(model->getCurrentTurn(), 3);
    ASSERT_EQ(first->count(), 3u);
    std::vector<std::vector<int>> play;
    for (engine::Object* turn : *first) {
        play.push_back(valuesOf(engine::cast<engine::Array>(turn)));
    }
    const std::vector<std::map<int, int>> expected = {
        {{-1, 3}, {5, 3}, {8, 2}, {10, 2}, {20, 2}},
        {{-1, 3}, {8, 2}, {10, 2}, {15, 2}, {20, 2}, {25, 2}, {30, 2}},
        {{20, 3}, {25, 3}, {30, 3}, {40, 3}, {60, 3}, {100, 3}},
    };
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(play[t].size(), 12u + 3u * t);
        std::map<int, int> counts;
        for (int value : play[t]) {
            ++counts[value];
        }
        EXPECT_EQ(counts, expected[t]) << "turn " << t + 1;
    }

    RandomUtil::setRandomSeed(41);
    engine::Array* again = model->createGiftBoxs();
    EXPECT_EQ(again, first);
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(valuesOf(engine::cast<engine::Array>(again->objectAtIndex(t))), play[t]);
    }
}

TEST(Bonus_4Test, ExpectedReturnOfSimpleTurns) {
    // Two kinds of six coins each and no level-up coin: each pairs first half the time.
    Bonus_4* model = modelWith({{0, {10, 30, 0, 0, 0, 0}}, kPlainTurn, kPlainTurn});
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 20.0f);
    EXPECT_FLOAT_EQ(model->getExpectedEndCount(), 1.0f);
    EXPECT_EQ(model->getCurrentTurn(), 3);

    // A turn of level-up coins only always leads on; so does a second one.
    model = modelWith({{12, {0, 0, 0, 0, 0, 0}}, {15, {0, 0, 0, 0, 0, 0}}, {0, {10, 30, 0, 0, 0, 0}}});
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getBonusExpectedReturn(), 20.0f);
    EXPECT_FLOAT_EQ(model->getExpectedEndCount(), 3.0f);

    // The sample turns, computed apart in exact fractions: 1505565121 / 104053950.
    EXPECT_NEAR(sampleModel<Bonus_4>(4)->getBonusExpectedReturn(), 14.469081865705242, 1e-5);
}

TEST(Bonus_4Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_4>(4), 42);
    // Many level-up coins, so that the later turns matter, and a turn without them.
    expectPlaysMeetExpectedReturn(
        modelWith({{6, {1, 2, 3, 0, 0, 0}}, {7, {5, 9, 13, 17, 0, 0}}, {5, {40, 80, 0, 0, 0, 0}}}), 43);
    // Two cards of the same value pair with each other: the value is one kind of the content.
    expectPlaysMeetExpectedReturn(
        modelWith({{2, {10, 10, 40, 0, 0, 0}}, {3, {7, 7, 7, 50, 50, 1}}, {0, {2, 2, 2, 2, 90, 2}}}), 44);
}

TEST(Bonus_4Test, DeveloperTest) {
    Bonus_4* model =
        modelWith({{6, {1, 2, 3, 0, 0, 0}}, {7, {5, 9, 13, 17, 0, 0}}, {5, {40, 80, 0, 0, 0, 0}}});
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(45);
    engine::Dictionary* figures = model->getBonusTestResult();
    EXPECT_NEAR(figure(figures, "ExpectedReward"), model->getBonusExpectedReturn(), 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedEndCount"), model->getExpectedEndCount(), 0.006);
    // The turn of the win, or 0: within 5 x 1.5 / 100 of the expected end count.
    EXPECT_NEAR(figure(figures, "TestEndCount"), model->getExpectedEndCount(), 0.08);
    // Prizes of 0 to 80: within 5 x 40 / 100.
    EXPECT_NEAR(figure(figures, "TestReward"), model->getBonusExpectedReturn(), 2.01);
}

TEST(Bonus_4Test, Configuration) {
    struct Case {
        const char* what;
        engine::Dictionary* cfg;
    };
    const Case cases[] = {
        {"a negative level-up count", turnsCfg({kPlainTurn, {-1, {1, 2, 3, 4, 5, 6}}, kPlainTurn})},
        {"places without coins", turnsCfg({kPlainTurn, kPlainTurn, {3, {0, -5, 0, 0, 0, 0}}})},
        {"an empty file", engine::Dictionary::create()},
    };
    for (const Case& c : cases) {
        expectRefused<Bonus_4>(4, c.cfg, c.what);
    }

    // A missing turn is played without coins: an empty turn in the content, passed over by a
    // play that reaches it. A file with only turns 1 and 3 loads.
    engine::Dictionary* missingTurn =
        turnsCfg({{6, {1, 2, 3, 0, 0, 0}}, kPlainTurn, {5, {40, 80, 0, 0, 0, 0}}});
    missingTurn->removeObjectForKey("2");
    Bonus_4* gapped = modelWithCfg<Bonus_4>(4, missingTurn);
    ASSERT_NE(gapped, nullptr);
    engine::Array* content = gapped->createGiftBoxs();
    ASSERT_EQ(content->count(), 3u);
    EXPECT_EQ(valuesOf(engine::cast<engine::Array>(content->objectAtIndex(0))).size(), 12u);
    EXPECT_TRUE(valuesOf(engine::cast<engine::Array>(content->objectAtIndex(1))).empty());
    EXPECT_EQ(valuesOf(engine::cast<engine::Array>(content->objectAtIndex(2))).size(), 18u);
    expectPlaysMeetExpectedReturn(gapped, 45);
    EXPECT_NE(modelWith({kPlainTurn, kPlainTurn}), nullptr);

    // A fourth turn in the file is never played: turning past turn 3 gives an empty turn.
    engine::Dictionary* fourTurns = turnsCfg({kPlainTurn, kPlainTurn, kPlainTurn, kPlainTurn});
    Bonus_4* model = modelWithCfg<Bonus_4>(4, fourTurns);
    ASSERT_NE(model, nullptr);
    model->createGiftBoxs();
    model->updateCurrentTurnCfg();
    EXPECT_EQ(model->getCurrentTurn(), 4);
    EXPECT_EQ(model->getRowCount(), 0);
    EXPECT_EQ(model->getLevelUpCount(), 0);
    EXPECT_EQ(model->getCardCount(coin(1)), 0);
}

} // namespace
