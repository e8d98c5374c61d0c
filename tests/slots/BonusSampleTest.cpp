// The bonus models of the sample machines.
#include "slots/Bonus_1.h"
#include "slots/Bonus_1001.h"
#include "slots/Bonus_2.h"
#include "slots/Bonus_3.h"
#include "slots/Bonus_4.h"
#include "slots/Bonus_5.h"
#include "slots/Slots.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The exact expected prize of one play of each sample model, in total bets, computed apart in
// exact fractions.
struct Sample {
    int type;
    double expectedReturn;
    // A function rather than a value, because isKindOf takes the class as a template argument.
    std::function<bool(Bonus*)> isModel;
};

// Types whose fraction is short are written as one: 5073 / 250 is 20.292 total bets for type 1001.
const Sample kSamples[] = {
    {1, 10.837252786988227, [](Bonus* b) { return b->isKindOf<Bonus_1>(); }},
    {2, 13.11536859641816, [](Bonus* b) { return b->isKindOf<Bonus_2>(); }},
    {3, 44.0 / 3.0, [](Bonus* b) { return b->isKindOf<Bonus_3>(); }},
    {4, 1505565121.0 / 104053950.0, [](Bonus* b) { return b->isKindOf<Bonus_4>(); }},
    {5, 17.127089494226517, [](Bonus* b) { return b->isKindOf<Bonus_5>(); }},
    {1001, 5073.0 / 250.0, [](Bonus* b) { return b->isKindOf<Bonus_1001>(); }},
};

TEST(BonusSampleTest, EveryMachineBuildsItsModel) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.type);
        Slots* slots = Slots::createWithType(sample.type);
        // A null here ends the whole test, so later samples are not tried; the next lines
        // dereference the pointer.
        ASSERT_NE(slots, nullptr);
        slots->initSlots();
        Bonus* bonus = slots->getBonus();
        ASSERT_NE(bonus, nullptr);
        EXPECT_TRUE(sample.isModel(bonus)) << bonus->kindName();
        EXPECT_EQ(bonus->getBonusType(), sample.type);
        EXPECT_EQ(bonus->getBonusExpectedResult(), nullptr);
        EXPECT_NE(bonus->getCfgForFile(), nullptr);
        // The tolerance grows with the prize: for 20.292 it is about 0.00004.
        EXPECT_NEAR(bonus->getBonusExpectedReturn(), sample.expectedReturn, 2e-6 * sample.expectedReturn);
        // Called before the list is read below, which must then hold at least one reward.
        EXPECT_EQ(slots->initBoxBonusReward(), 3);
        EXPECT_GT(slots->getBoxBonusReward()->count(), 0u);
    }
}

} // namespace
