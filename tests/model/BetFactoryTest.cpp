// The bet table and the level-addition bands, from small tables and from the sample files.
#include "model/BetFactory.h"
#include "model/Bet.h"
#include "config/LevelAdditionCfg.h"
#include "model/LevelAdditionHandler.h"

#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Exercises two shared singletons, one giving bets by index and the highest open index for a
// level, the other giving the coin and gem additions of a level's band. The helpers build small
// configurations in memory, which tests hand to initWithCfg() in place of the loaded tables.
// Teardown calls init() on both, so the tests at the end, which pass no configuration, see the
// sample files whatever ran before them.
engine::Dictionary* betCfg(int value, int unlockLevel) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(engine::Integer::create(value), "BetValue");
    cfg->setObject(engine::Integer::create(unlockLevel), "UnlockLevel");
    return cfg;
}

// Makes one step for each unlock level, in the order given, with bet values that double from 10:
// three levels give 10, 20 and 40. The order is kept even when the levels are not sorted, which
// the case of a broken run relies on.
engine::Array* betTable(const std::vector<int>& unlockLevels) {
    engine::Array* table = engine::Array::create();
    int value = 10;
    for (int level : unlockLevels) {
        table->addObject(betCfg(value, level));
        // This also runs after the last step, so a table may have at most 27 steps: 10 * 2^27 is
        // 1,342,177,280, and one more doubling overflows int.
        value *= 2;
    }
    return table;
}

// Each pair is the band's first level as text, then its coins and gems. The key stays text so that
// tests can pass odd spellings such as "010".
engine::Dictionary* bandsCfg(const std::vector<std::pair<std::string, std::pair<int, int>>>& bands) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (const auto& band : bands) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::Integer::create(band.second.first), "IAPCoins");
        entry->setObject(engine::Integer::create(band.second.second), "IAPGems");
        cfg->setObject(entry, band.first);
    }
    return cfg;
}

// Each test builds the singletons from its own tables; the sample files come back afterwards.
class BetsAndBandsTest : public testing::Test {
protected:
    void TearDown() override {
        BetFactory::sharedBetFactory()->init();
        LevelAdditionHandler::getInstance()->init();
    }
    static BetFactory* bets() { return BetFactory::sharedBetFactory(); }
    static LevelAdditionHandler* bands() { return LevelAdditionHandler::getInstance(); }
};

} // namespace

TEST_F(BetsAndBandsTest, TheOpenBetsAreTheLeadingRunOfUnlockedSteps) {
    struct Case {
        std::vector<int> unlockLevels;
        std::vector<std::pair<int, int>> levelToMaxIndex;
    };
    // In the first table level 3 opens steps 0 to 3, and step 4 needs level 5, so the highest
    // index is 3. In the second, level 1 opens no step at all and the answer is still 0, the same
    // as for an empty table.
    const Case cases[] = {
        {{1, 1, 1, 3, 5}, {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {99, 4}}},
        {{2, 2, 3}, {{1, 0}, {2, 1}, {3, 2}}},
        {{1}, {{1, 0}, {50, 0}}},
        {{}, {{1, 0}}},
        // A step with a higher level ends the run even when later steps need less.
        {{1, 1, 5, 1, 1}, {{1, 1}, {4, 1}, {5, 4}}},
        // Level 0 and below open nothing beyond the first step.
        {{1, 1}, {{0, 0}, {-3, 0}}},
    };
    for (const Case& c : cases) {
        bets()->initWithCfg(betTable(c.unlockLevels));
        for (const auto& [level, maxIndex] : c.levelToMaxIndex) {
            SCOPED_TRACE("table of " + std::to_string(c.unlockLevels.size()) + " steps, level " +
                         std::to_string(level));
            EXPECT_EQ(bets()->getMaxBetIndex(level), maxIndex);
        }
    }
}

TEST_F(BetsAndBandsTest, IndicesPastEitherEndGiveTheLastStep) {
    bets()->initWithCfg(betTable({1, 1, 3}));
    ASSERT_EQ(bets()->getBetCount(), 3u);
    EXPECT_EQ(bets()->getBetWithIndex(0)->getBetValue(), 10);
    EXPECT_EQ(bets()->getBetWithIndex(1)->getBetValue(), 20);
    EXPECT_EQ(bets()->getBetWithIndex(2)->getUnlockLevel(), 3);
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal. It would expose index arithmetic that overflows.
    for (int index : {3, 99, -1, -2147483647 - 1}) {
        SCOPED_TRACE(index);
        // Compares pointers: the very same last Bet is expected, not an equal one.
        EXPECT_EQ(bets()->getBetWithIndex(index), bets()->getBetWithIndex(2));
    }

    bets()->clearCache();
    // With no steps there is no last one to fall back on, so the result is null. The highest index
    // is nevertheless 0, so a caller cannot take that index as proof that a bet exists.
    EXPECT_EQ(bets()->getBetWithIndex(0), nullptr);
    EXPECT_EQ(bets()->getBetWithIndex(-1), nullptr);
    EXPECT_EQ(bets()->getMaxBetIndex(10), 0);
}

TEST_F(BetsAndBandsTest, StepsAreReadFromDictionariesWithTheirDefaults) {
    engine::Array* table = engine::Array::create();
    table->addObject(engine::String::create("not a step"));
    table->addObject(engine::Dictionary::create());
    engine::Dictionary* texts = engine::Dictionary::create();
    texts->setObject(engine::String::create("250"), "BetValue");
    texts->setObject(engine::String::create("7"), "UnlockLevel");
    table->addObject(texts);
    bets()->initWithCfg(table);

    // Three entries went in and two count. The string is dropped, so index 0 is the empty
    // dictionary with its defaults of 1 and 1, and index 1 is the step whose numbers were given as
    // text.
    ASSERT_EQ(bets()->getBetCount(), 2u);
    EXPECT_EQ(bets()->getBetWithIndex(0)->getBetValue(), 1);
    EXPECT_EQ(bets()->getBetWithIndex(0)->getUnlockLevel(), 1);
    EXPECT_EQ(bets()->getBetWithIndex(1)->getBetValue(), 250);
    EXPECT_EQ(bets()->getBetWithIndex(1)->getUnlockLevel(), 7);

    // A null table empties the factory; the steps of the previous table do not linger.
    bets()->initWithCfg(nullptr);
    EXPECT_EQ(bets()->getBetCount(), 0u);
}

TEST_F(BetsAndBandsTest, ALevelUsesTheBandWithTheGreatestFirstLevelAtMostIt) {
    bands()->initWithCfg(bandsCfg({{"1", {0, 1}}, {"10", {5, 2}}, {"30", {20, 3}}}));
    // Both sides of each border are tried: level 29 still uses band 10 and its 5 coins, and level
    // 30 moves to 20.
    const std::pair<int, int> levelToCoins[] = {{1, 0}, {9, 0}, {10, 5}, {29, 5}, {30, 20}, {100, 20}};
    for (const auto& [level, coins] : levelToCoins) {
        SCOPED_TRACE(level);
        EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(level), coins);
    }
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(9), 1);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(10), 2);
    // Without a band the configuration is null, but the addition getters answer 0, so their
    // callers need no null check.
    EXPECT_EQ(bands()->getCfgByLevel(0), nullptr);
    EXPECT_EQ(bands()->getCfgByLevel(-5), nullptr);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(0), 0);

    // Below the first band there is none.
    bands()->initWithCfg(bandsCfg({{"5", {10, 10}}}));
    EXPECT_EQ(bands()->getCfgByLevel(4), nullptr);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(4), 0);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(5), 10);
}

TEST_F(BetsAndBandsTest, BandKeysReadAsDecimalNumbersAndTheFirstBandOfALevelStays) {
    // "10" and "010" are both level 10, and the first one keeps its 5 coins. "20abc" reads as 20.
    engine::Dictionary* cfg = bandsCfg({{"10", {5, 0}}, {"010", {50, 0}}, {"20abc", {7, 0}}});
    cfg->setObject(engine::String::create("not a band"), "15");
    bands()->initWithCfg(cfg);
    // Level 15 falls back to band 10 because the entry under "15" is no dictionary and makes no
    // band. A result of 50 would mean that "010" had replaced "10".
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(15), 5);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(20), 7);

    bands()->initWithCfg(nullptr);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(50), 0);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(50), 0);
}

// The sample bets open with level 1 and every machine that a level opens brings a higher
// bet with it, so each machine is played from its first level at a bet of its own.
TEST_F(BetsAndBandsTest, SampleBetsOpenABetWithEveryMachineALevelOpens) {
    ASSERT_GT(bets()->getBetCount(), 1u);
    EXPECT_EQ(bets()->getBetWithIndex(0)->getUnlockLevel(), 1);
    for (std::size_t i = 1; i < bets()->getBetCount(); ++i) {
        SCOPED_TRACE(i);
        Bet* previous = bets()->getBetWithIndex(static_cast<int>(i - 1));
        Bet* bet = bets()->getBetWithIndex(static_cast<int>(i));
        // Unlock levels may repeat but not fall, since a step with a higher level would hide the
        // cheaper ones behind it. Bet values must rise strictly.
        EXPECT_GE(bet->getUnlockLevel(), previous->getUnlockLevel());
        EXPECT_GT(bet->getBetValue(), previous->getBetValue());
    }
    EXPECT_EQ(bets()->getMaxBetIndex(1000), static_cast<int>(bets()->getBetCount()) - 1);

    SlotsFactory* factory = SlotsFactory::sharedSlotsFactory();
    int machinesByLevel = 0;
    for (engine::Object* item : *factory->getAllSlotsType()) {
        Slots* slots = factory->getSlotsWithType(engine::cast<engine::Integer>(item)->getValue());
        ASSERT_NE(slots, nullptr);
        // Only machines of unlock types 1 and 2 are held to the level rule and counted below.
        if (slots->getUnlockType() != 1 && slots->getUnlockType() != 2) {
            continue;
        }
        ++machinesByLevel;
        const int level = slots->getUnlockLevel();
        SCOPED_TRACE("machine " + std::to_string(slots->getSlotsType()));
        // Level 1 has no earlier level to compare with.
        if (level > 1) {
            EXPECT_GT(bets()->getMaxBetIndex(level), bets()->getMaxBetIndex(level - 1));
        }
        // The lowest stake of the machine at its first level fits a new player's coins many times.
        EXPECT_LE(static_cast<long long>(bets()->getBetWithIndex(0)->getBetValue()) * slots->getLineCount() *
                      100,
                  2000000LL);
    }
    // The exact count shows that the loop did check machines; it has to change along with the
    // sample machines of these two types.
    EXPECT_EQ(machinesByLevel, 5);
}

TEST_F(BetsAndBandsTest, SampleBandsStartWithoutAdditionAndGrow) {
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPCoins(1), 0);
    EXPECT_EQ(bands()->getLevelAdditionIntergerIAPGems(1), 0);
    int previousCoins = 0;
    for (int level = 1; level <= 200; ++level) {
        const int coins = bands()->getLevelAdditionIntergerIAPCoins(level);
        EXPECT_GE(coins, previousCoins) << level;
        previousCoins = coins;
    }
    // Rules out a table of zeros, which would pass the loop above.
    EXPECT_GT(previousCoins, 0);
}
