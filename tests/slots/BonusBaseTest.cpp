/*
 * Checks what a bonus model answers when nothing specialises it, and what the prize records hold
 * after creation. Objects made with new go through autoreleased, so no test deletes them.
 */
#include "slots/Bonus.h"
#include "slots/BonusPrize.h"
#include "slots/LuckySpinReward.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <gtest/gtest.h>

namespace {

// The base behaviour, reached through a model that overrides nothing.
class PlainBonus : public Bonus {
public:
    using Bonus::loadCfg;
};

class PlainReward : public LuckySpinReward {};

} // namespace

TEST(BonusBaseTest, TypesWithoutAModelGiveNone) {
    // 0 and 6 lie just outside the sample types 1 to 5, and 1002 just after 1001.
    for (int type : {0, 6, -1, 1002}) {
        EXPECT_EQ(Bonus::createWithType(type), nullptr) << type;
    }
}

TEST(BonusBaseTest, BaseAnswersNeutralValues) {
    auto* bonus = engine::autoreleased(new PlainBonus());
    EXPECT_TRUE(bonus->initWithType(4));
    EXPECT_EQ(bonus->getBonusType(), 4);
    EXPECT_EQ(bonus->getBonusExpectedReturn(), 0.0f);
    EXPECT_EQ(bonus->getARandomResult(), 0.0f);
    EXPECT_EQ(bonus->getBonusExpectedResult(), nullptr);
    EXPECT_EQ(bonus->getBonusTestResult(), nullptr);
    EXPECT_EQ(bonus->createGiftBoxs(), nullptr);
    EXPECT_EQ(bonus->getCfgForFile(), nullptr);
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(engine::Integer::create(1), "Reward");
    bonus->setCfg(cfg);
    // Even after being handed a filled dictionary, the base model still reports no configuration.
    EXPECT_EQ(bonus->getBonusCfg(), nullptr);
}

TEST(BonusBaseTest, ModelWithoutItsFileDoesNotLoad) {
    auto* bonus = engine::autoreleased(new PlainBonus());
    // The type selects the file to read, so 9999 has to stay a number without one.
    bonus->initWithType(9999);
    EXPECT_FALSE(bonus->loadCfg());
    EXPECT_EQ(bonus->getBonusCfg(), nullptr);
}

TEST(BonusBaseTest, PrizeRecordsKeepWhatTheyWereMadeWith) {
    // The weight comes first here, then the prize.
    BonusPrize* prize = BonusPrize::create(5, 200);
    EXPECT_EQ(prize->getPrize(), 200);
    EXPECT_EQ(prize->getWeight(), 5);

    // Three different numbers, so two swapped arguments would show.
    LuckySpinReward* gems = LuckySpinReward::createWithRewardType(6, 5, 20);
    EXPECT_EQ(gems->getRewardType(), 6);
    EXPECT_EQ(gems->getRewardCount(), 5);
    EXPECT_EQ(gems->getProbability(), 20);

    auto* plain = engine::autoreleased(new PlainReward());
    EXPECT_EQ(plain->getRewardType(), 1);
    EXPECT_EQ(plain->getRewardCount(), 0);
    EXPECT_EQ(plain->getProbability(), 0);
}
