#include "slots/Bonus_3.h"

#include "BonusFixture.h"

#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using namespace bonusfixture;

constexpr int J = -1000; // a joker in the card lists below

engine::Dictionary* cardsCfg(const std::vector<int>& cards) {
    engine::Array* boxes = engine::Array::create();
    for (int coins : cards) {
        engine::Dictionary* card = engine::Dictionary::create();
        card->setObject(number(coins == J ? 2 : 1), "Type");
        card->setObject(number(coins == J ? 0 : coins), "Count");
        boxes->addObject(card);
    }
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(boxes, "BoxesArray");
    return cfg;
}

Bonus_3* modelWith(const std::vector<int>& cards) {
    return modelWithCfg<Bonus_3>(3, cardsCfg(cards));
}

// What the screen pays for a content opened in its order: the coins before the second joker.
int paidInOrder(const std::vector<int>& content) {
    int paid = 0;
    int jokers = 0;
    for (int value : content) {
        if (value > 0) {
            paid += value;
        } else if (++jokers == 2) {
            break;
        }
    }
    return paid;
}

TEST(Bonus_3Test, PlayHoldsEveryCardAndTwoMarkedJokers) {
    const std::vector<int> cards = {1, 2, 3, 4, 5, J, 6, 7, 8, 9, 10, 11, 12, 13, J};
    Bonus_3* model = modelWith(cards);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getEndCount(), 2);
    EXPECT_EQ(model->getNotEndBefore(), 1);
    EXPECT_EQ(model->getCurrentEndCount(), 0);

    RandomUtil::setRandomSeed(31);
    engine::Array* first = model->createGiftBoxs();
    const std::vector<int> play = valuesOf(first);
    ASSERT_EQ(play.size(), 15u);
    EXPECT_EQ(std::count(play.begin(), play.end(), -1), 1);
    EXPECT_EQ(std::count(play.begin(), play.end(), 0), 1);
    // The first joker opened shows -1, the second 0.
    EXPECT_LT(std::find(play.begin(), play.end(), -1), std::find(play.begin(), play.end(), 0));
    std::vector<int> coins;
    std::copy_if(play.begin(), play.end(), std::back_inserter(coins), [](int v) { return v > 0; });
    std::sort(coins.begin(), coins.end());
    EXPECT_EQ(coins, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    RandomUtil::setRandomSeed(31);
    EXPECT_EQ(valuesOf(model->createGiftBoxs()), play);
    // The next play refills the same array.
    engine::Array* second = model->createGiftBoxs();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->count(), 15u);
}

// The content is opened in its order, so every order must be as likely as the expected return
// assumes: jokers put at random places among the cards drawn so far would come early.
TEST(Bonus_3Test, ContentOpenedInOrderPaysTheExpectedReturn) {
    Bonus_3* model = modelWith({J, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, J});
    ASSERT_NE(model, nullptr);
    const double expected = model->getBonusExpectedReturn();
    RandomUtil::setRandomSeed(32);
    PlayStats stats = runPlays(20000, [model] { return paidInOrder(valuesOf(model->createGiftBoxs())); });
    EXPECT_NEAR(stats.mean, expected, 5.0 * stats.standardError);
}

// Each coin card is paid when it comes before the second of E jokers: 2 times in E + 1. The
// second joker lies at place 2 (N + 1) / (E + 1) on average.
TEST(Bonus_3Test, ExpectedReturnAndEndCount) {
    struct Case {
        std::vector<int> cards;
        double coins;
        double endCount;
    };
    const Case cases[] = {
        {{J, J, 1, 2, 3, 10, 20}, 2.0 / 3 * 36, 2.0 * 8 / 3},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, J, J}, 2.0 / 3 * 91, 2.0 * 16 / 3},
        {{4, J, 4, J, 4, J, 4}, 2.0 / 4 * 16, 2.0 * 8 / 4},
        {{J, J, J, J, 9, 9}, 2.0 / 5 * 18, 2.0 * 7 / 5},
        {{J, J}, 0.0, 2.0},
        // Fewer than two jokers: every card is opened.
        {{3, J, 4, 5}, 12.0, 4.0},
        {{3, 4, 5}, 12.0, 3.0},
    };
    for (const Case& c : cases) {
        Bonus_3* model = modelWith(c.cards);
        ASSERT_NE(model, nullptr);
        EXPECT_NEAR(model->getBonusExpectedReturn(), c.coins, 1e-5 * (1 + c.coins)) << c.cards.size();
        EXPECT_NEAR(model->getExpectedEndCount(), c.endCount, 1e-5 * c.endCount) << c.cards.size();
    }
    // Forty cards and twenty jokers: the order counts are far beyond 64 bits.
    std::vector<int> many(40, 2);
    std::fill(many.begin(), many.begin() + 20, J);
    Bonus_3* model = modelWith(many);
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->getBonusExpectedReturn(), 2.0 / 21 * 40, 1e-4);
    EXPECT_NEAR(model->getExpectedEndCount(), 2.0 * 41 / 21, 1e-4);
}

TEST(Bonus_3Test, SimulatedPlaysMeetTheExpectedReturn) {
    expectPlaysMeetExpectedReturn(sampleModel<Bonus_3>(3), 33);
    expectPlaysMeetExpectedReturn(modelWith({J, J, J, 1, 2, 3, 50, 100, 7, 7, 7, 9}), 34);
}

TEST(Bonus_3Test, DeveloperTest) {
    Bonus_3* model = modelWith({J, J, 1, 2, 3, 10, 20});
    ASSERT_NE(model, nullptr);
    RandomUtil::setRandomSeed(35);
    engine::Dictionary* figures = model->getBonusTestResult();
    EXPECT_NEAR(figure(figures, "ExpectedReward"), 24.0, 0.006);
    EXPECT_NEAR(figure(figures, "ExpectedEndCount"), 16.0 / 3, 0.006);
    // The second joker at places 2 to 7: within 5 x 2.5 / 100 of the expected place.
    EXPECT_NEAR(figure(figures, "TestEndCount"), 16.0 / 3, 0.13);
    // Prizes of 0 to 36: within 5 x 18 / 100.
    EXPECT_NEAR(figure(figures, "TestReward"), 24.0, 0.91);

    // With one joker every card is opened, and no play reaches an end to count.
    model = modelWith({3, J, 4, 5});
    ASSERT_NE(model, nullptr);
    figures = model->getBonusTestResult();
    EXPECT_EQ(figure(figures, "TestEndCount"), 0.0);
    EXPECT_EQ(figure(figures, "ExpectedEndCount"), 4.0);
    EXPECT_EQ(figure(figures, "TestReward"), 12.0);
}

TEST(Bonus_3Test, Configuration) {
    // Coin cards must pay at least 1: the content reads 0 and -1 as jokers.
    expectRefused<Bonus_3>(3, cardsCfg({1, 2, 0, J, J}), "a card of 0 coins");
    expectRefused<Bonus_3>(3, cardsCfg({1, -1, J, J}), "a card of -1 coins");

    // Entries that are not dictionaries are skipped; any type but 2 is a coin card.
    engine::Dictionary* cfg = cardsCfg({4, J, J});
    auto* boxes = engine::cast<engine::Array>(cfg->objectForKey("BoxesArray"));
    boxes->addObject(number(9));
    engine::Dictionary* typeFive = engine::Dictionary::create();
    typeFive->setObject(number(5), "Type");
    typeFive->setObject(number(8), "Count");
    boxes->addObject(typeFive);
    Bonus_3* model = modelWithCfg<Bonus_3>(3, cfg);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getEndCount(), 2);
    EXPECT_EQ(model->createGiftBoxs()->count(), 4u);

    // No card list: an empty play.
    model = modelWithCfg<Bonus_3>(3, engine::Dictionary::create());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->createGiftBoxs()->count(), 0u);
    EXPECT_EQ(model->getBonusExpectedReturn(), 0.0f);
    EXPECT_EQ(model->getARandomResult(), 0.0f);
}

} // namespace
