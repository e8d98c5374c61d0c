/*
 * Checks how machines take their unlock terms, reels, pay table, pay lines and symbol names from
 * configuration files, and how much of a machine survives a broken file. The tests write plist
 * files under a fresh number, make the machine with Slots::createWithType and load the rest with
 * initSlots; some build a Reel or call initReward directly instead. The files have to be on disk
 * before the call that reads them. Bad input is judged twice, by the text LogCapture picks up and
 * by what the machine can still do.
 */
#include "SlotsFixture.h"

#include "slots/Reel.h"
#include "slots/Reward.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "support/LogCapture.h"

#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace slotsfixture;

namespace {

// Symbols 4 to 9 leave out the bonus (1), the scatter (2) and the wild (3), so a window of these
// strips starts no free spins or bonus game.
Strips plainStrips() {
    return Strips(5, std::vector<int>{4, 5, 6, 7, 8, 9});
}

// Five 4s in a row pay 50, the figure the broken reward test multiplies by its five lines.
Pays plainPays() {
    return {{4, {{3, 10}, {4, 20}, {5, 50}}}, {5, {{3, 5}}}};
}

// A machine from its machine file as given and the plain reel, reward and pay-line files.
Slots* machineWithCfg(engine::Dictionary* cfgFor(int type)) {
    // The callback receives the new number because the machine file has to name its reel and
    // reward files by it, as machineCfg does with ReelID and RewardID.
    FixtureFolder& folder = FixtureFolder::shared();
    int type = folder.newType();
    folder.write(type, "Slots", cfgFor(type));
    folder.write(type, "Reel", reelCfg(plainStrips()));
    folder.write(type, "Reward", rewardCfg(plainPays()));
    folder.write(type, "PayLine", payLineCfg(fiveLines()));
    // Returned without initSlots, so a caller can look at the machine both before and after the
    // loading.
    return Slots::createWithType(type);
}

// Flattens the reward list to (symbol, count in a row, pay) in the list's own order, so comparing
// with an expected vector checks the sorting as well as the content.
std::vector<std::tuple<int, int, int>> listed(const Slots* slots) {
    std::vector<std::tuple<int, int, int>> entries;
    for (engine::Object* object : *slots->getRewardList()) {
        auto* reward = engine::cast<Reward>(object);
        entries.emplace_back(reward->getSymbol()->getSymbolType(), reward->getRewardType(),
                             reward->getRewardCount());
    }
    return entries;
}

} // namespace

TEST(SlotsLoadingTest, MachineFileGivesUnlockTermsWithDefaults) {
    struct Case {
        int unlockType, coins, gems; // -1: key left out
        int wantCoins, wantGems;
    };
    // Types 2 and 3 fall back to 5000 coins, types 1 and 4 to 5 gems, and the other currency then
    // stays 0. A zero price counts as not given: type 2 with 0 coins still costs 5000. A positive
    // price stands for either currency, so type 1 with 300 coins and 7 gems keeps both.
    const Case cases[] = {
        {3, -1, -1, 5000, 0}, {4, -1, -1, 0, 5},   {1, -1, 0, 0, 5}, {2, 12000, -1, 12000, 0},
        {2, 0, 0, 5000, 0},   {1, 300, 7, 300, 7}, {4, 0, -3, 0, 5},
    };
    for (const Case& c : cases) {
        FixtureFolder& folder = FixtureFolder::shared();
        int type = folder.newType();
        engine::Dictionary* cfg = machineCfg(type, 20);
        engine::Dictionary* unlock = engine::Dictionary::create();
        unlock->setObject(engine::Integer::create(c.unlockType), "SlotsUnlockType");
        unlock->setObject(engine::String::create("12"), "UnlockLevel"); // texts read as numbers
        if (c.coins >= 0) {
            unlock->setObject(engine::Integer::create(c.coins), "UnlockCoins");
        }
        // Compared with -1 instead of tested for being negative, because the last case must really
        // write -3 to the file to show that a negative price also falls back to 5.
        if (c.gems != -1) {
            unlock->setObject(engine::Integer::create(c.gems), "UnlockGems");
        }
        cfg->setObject(unlock, "Unlock");
        folder.write(type, "Slots", cfg);
        Slots* slots = Slots::createWithType(type);
        ASSERT_NE(slots, nullptr);
        SCOPED_TRACE(c.unlockType);
        EXPECT_EQ(slots->getSlotsType(), type);
        EXPECT_EQ(slots->getLineCount(), 20);
        EXPECT_EQ(slots->getUnlockType(), c.unlockType);
        EXPECT_EQ(slots->getUnlockLevel(), 12);
        EXPECT_EQ(slots->getUnlockCoins(), c.wantCoins);
        EXPECT_EQ(slots->getUnlockGems(), c.wantGems);
    }
}

TEST(SlotsLoadingTest, BareMachineFileTakesEveryDefault) {
    // A line count of 0 makes machineCfg leave the key out, so the 9 below is the machine's own
    // default.
    Slots* slots = machineWithCfg([](int type) { return machineCfg(type, 0); });
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->getLineCount(), 9);
    EXPECT_EQ(slots->getUnlockType(), 1);
    EXPECT_EQ(slots->getUnlockLevel(), 1);
    EXPECT_EQ(slots->getUnlockCoins(), 0);
    EXPECT_EQ(slots->getUnlockGems(), 5);
    // machineCfg writes no bet keys; -1 is what an index reads as when the file does not give it.
    EXPECT_EQ(slots->getMinBetIndex(), -1);
    EXPECT_EQ(slots->getMaxBetIndex(), -1);
    // The box array exists before a bonus game was played, so it can be walked without a null
    // check.
    ASSERT_NE(slots->getBoxBonusReward(), nullptr);
    EXPECT_TRUE(slots->getBoxBonusReward()->empty());
    // Only the machine file is read until initSlots.
    EXPECT_EQ(slots->getReelA(), nullptr);
    // Good files are not enough: without loaded reels the machine refuses to count as playable,
    // and initSlots alone changes that here.
    EXPECT_FALSE(slots->isPlayable());
    slots->initSlots();
    EXPECT_TRUE(slots->isPlayable());
    EXPECT_NE(slots->getPayLineWithType(5), nullptr);
}

TEST(SlotsLoadingTest, MachineWithoutFileIsNotMade) {
    testsupport::LogCapture log;
    // The number is taken but no file is written for it, so both ways of getting the machine must
    // give null and the log must name the file looked for.
    int type = FixtureFolder::shared().newType();
    EXPECT_EQ(Slots::createWithType(type), nullptr);
    EXPECT_EQ(SlotsFactory::sharedSlotsFactory()->getSlotsWithType(type), nullptr);
    EXPECT_TRUE(log.contains("Slots_" + std::to_string(type)));
}

TEST(SlotsLoadingTest, StripKeepsOnlySymbolNumbers) {
    engine::Array* strip = engine::Array::create();
    // Of these seven entries 0, 13 and the dictionary are dropped, since symbol numbers run from 1
    // to 12. The text "12" and the double 3.0 are converted, which leaves the cells 1, 4, 12, 3 in
    // file order.
    strip->addObject(engine::Integer::create(1));
    strip->addObject(engine::Integer::create(0));
    strip->addObject(engine::Integer::create(13));
    strip->addObject(engine::Integer::create(4));
    strip->addObject(engine::String::create("12"));
    strip->addObject(engine::Double::create(3.0));
    strip->addObject(engine::Dictionary::create());
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(strip, "SymbolArray");
    Reel* reel = Reel::createWithType(2, cfg);
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->getReelType(), 2);
    EXPECT_EQ(reel->getReelCfg(), cfg);
    std::vector<int> cells;
    for (engine::Object* symbol : *reel->getSymbolArray()) {
        cells.push_back(engine::cast<Symbol>(symbol)->getSymbolType());
    }
    EXPECT_EQ(cells, (std::vector<int>{1, 4, 12, 3}));
    // With an argument the count is that of one symbol on the strip, without one it is the strip's
    // length.
    EXPECT_EQ(reel->getSymbolCount(4), 1);
    EXPECT_EQ(reel->getSymbolCount(7), 0);
    // The second argument is the number of copies, so the four cells become six.
    reel->addSymbol(7, 2);
    EXPECT_EQ(reel->getSymbolCount(), 6);
    EXPECT_EQ(reel->getSymbolCount(7), 2);

    // No configuration gives no reel, but a configuration without a strip gives a reel with zero
    // cells. Its window must be empty and its random stop 0, as there is no cell to draw.
    EXPECT_EQ(Reel::createWithType(1, nullptr), nullptr);
    Reel* empty = Reel::createWithType(1, engine::Dictionary::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSymbolCount(), 0);
    EXPECT_TRUE(empty->getSpinSymbol()->empty());
    EXPECT_EQ(empty->getSpinTopSymbol(), nullptr);
    EXPECT_EQ(empty->getRandomSpinIndex(), 0);
}

TEST(SlotsLoadingTest, ReelWindowWrapsAndResetsAStopOutsideTheStrip) {
    engine::Array* strip = engine::Array::create();
    for (int i = 0; i < 20; ++i) {
        // Gives 1 to 12 and then 1 to 8, all valid, so the twenty cells are kept. Numbers repeat
        // (cells 0 and 12 are both 1), which is why the checks below compare symbol objects
        // instead of numbers.
        strip->addObject(engine::Integer::create(i % 12 + 1));
    }
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(strip, "SymbolArray");
    Reel* reel = Reel::createWithType(1, cfg);
    auto shown = [reel] {
        std::vector<const engine::Object*> cells;
        for (engine::Object* symbol : *reel->getSpinSymbol()) {
            cells.push_back(symbol);
        }
        return cells;
    };
    auto cell = [reel](int i) -> const engine::Object* { return reel->getSymbolArray()->objectAtIndex(i); };
    // The window is the cell before the stop, the stop and the cell after it, wrapped at both
    // ends: stop 0 shows 19, 0, 1 and stop 19 shows 18, 19, 0. A stop outside the strip becomes 0
    // and is not wrapped; wrapping -3 would show 16, 17, 18.
    const std::tuple<int, int, int, int, int> cases[] = {// stop, shown top, middle, bottom, spin index after
                                                         {0, 19, 0, 1, 0},
                                                         {19, 18, 19, 0, 19},
                                                         {7, 6, 7, 8, 7},
                                                         {20, 19, 0, 1, 0},
                                                         {-3, 19, 0, 1, 0}};
    for (const auto& [stop, top, middle, bottom, after] : cases) {
        // The same reel is spun for each case, so a cell left over from the previous window would
        // make the comparison fail.
        reel->spin(stop);
        EXPECT_EQ(shown(), (std::vector<const engine::Object*>{cell(top), cell(middle), cell(bottom)}))
            << stop;
        EXPECT_EQ(reel->getSpinIndex(), after);
        EXPECT_EQ(reel->getSpinTopSymbol(), cell(top));
        EXPECT_EQ(reel->getSpinMiddleSymbol(), cell(middle));
        EXPECT_EQ(reel->getSpinBottomSymbol(), cell(bottom));
    }
}

// The order matters beyond display: a line pays the first list entry that matches it, as the spin
// tests expect, so a change in the sorting changes what players win.
TEST(SlotsLoadingTest, RewardListOrdersByPayThenLengthThenSymbol) {
    Machine machine;
    machine.strips = plainStrips();
    Slots* slots = loadMachine(machine);
    Pays pays = {{1, {{3, 99}}},          // bonus: never listed
                 {2, {{3, 10}, {5, 99}}}, // scatter: never listed
                 {4, {{4, 20}, {2, 0}}},  // a zero pay is never listed
                 {5, {{3, 20}}},          // equal pay, shorter: before 4's four
                 {6, {{4, 50}}},
                 {9, {{4, 50}}},                  // equal pay and length: lower symbol first
                 {3, {{5, 100}, {2, 20}}},        // the wild's two: shortest of the pay-20 entries
                 {12, {{5, 7}, {4, 7}, {3, 7}}}}; // all equal: shortest first
    // Replaces the empty pay table that loadMachine read from the file.
    slots->initReward(rewardCfg(pays));
    std::vector<std::tuple<int, int, int>> expected = {{3, 5, 100}, {6, 4, 50}, {9, 4, 50},
                                                       {3, 2, 20},  {5, 3, 20}, {4, 4, 20},
                                                       {12, 3, 7},  {12, 4, 7}, {12, 5, 7}};
    EXPECT_EQ(listed(slots), expected);
    // Every entry of the file is in the pay table, listed or not.
    ASSERT_NE(slots->getReward(4, 2), nullptr);
    // The lookup by symbol and count must find entries the sorted list leaves out: the zero pay
    // here and the scatter and bonus entries below.
    EXPECT_EQ(slots->getReward(4, 2)->getRewardCount(), 0);
    EXPECT_EQ(slots->getReward(2, 5)->getRewardCount(), 99);
    EXPECT_EQ(slots->getReward(1, 3)->getSymbol()->getSymbolType(), 1);
    EXPECT_EQ(slots->getReward(7, 3), nullptr);
    // Counts symbols, not pays: eight here, although several of them have more than one entry.
    EXPECT_EQ(slots->getRewardCfg()->count(), pays.size());

    // Loading again rebuilds from scratch.
    slots->initReward(rewardCfg({{8, {{3, 4}}}}));
    // An entry left from the first load, such as the wild's 100, would sort ahead of this pay of
    // 4.
    EXPECT_EQ(listed(slots), (std::vector<std::tuple<int, int, int>>{{8, 3, 4}}));
    EXPECT_EQ(slots->getReward(6, 4), nullptr);
}

TEST(SlotsLoadingTest, PayLineFileDropsOnlyItsBadEntries) {
    FixtureFolder& folder = FixtureFolder::shared();
    int type = folder.newType();
    folder.write(type, "Slots", machineCfg(type, 5));
    folder.write(type, "Reel", reelCfg(plainStrips()));
    folder.write(type, "Reward", rewardCfg(plainPays()));
    engine::Array* lines = payLineCfg({{2, 2, 2, 2, 2}, {1, 1, 4, 1, 1}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1}});
    engine::cast<engine::Dictionary>(lines->objectAtIndex(3))->removeObjectForKey("Reel_E"); // line 4
    engine::Dictionary* thirtyOne =
        engine::Dictionary::createWithDictionary(engine::cast<engine::Dictionary>(lines->objectAtIndex(0)));
    thirtyOne->setObject(engine::Integer::create(31), "PayLineType");
    lines->addObject(thirtyOne);
    engine::Dictionary* again =
        engine::Dictionary::createWithDictionary(engine::cast<engine::Dictionary>(lines->objectAtIndex(2)));
    again->setObject(engine::Integer::create(1), "PayLineType"); // replaces line 1
    lines->addObject(again);
    lines->addObject(engine::String::create("not a line"));
    folder.write(type, "PayLine", lines);

    testsupport::LogCapture log;
    Slots* slots = Slots::createWithType(type);
    slots->initSlots();
    EXPECT_TRUE(log.contains("dropped"));
    EXPECT_EQ(slots->getPayLineWithType(2), nullptr);
    EXPECT_EQ(slots->getPayLineWithType(4), nullptr);
    EXPECT_EQ(slots->getPayLineWithType(31), nullptr);
    ASSERT_NE(slots->getPayLineWithType(3), nullptr);
    ASSERT_NE(slots->getPayLineWithType(1), nullptr);
    EXPECT_EQ(slots->getPayLineWithType(1)->getPayPosition_A(), 3);
    PayLine* three = slots->getPayLineWithType(3);
    EXPECT_EQ(three->getPayLineType(), 3);
    EXPECT_EQ(
        std::vector<int>({three->getPayPosition_A(), three->getPayPosition_B(), three->getPayPosition_C(),
                          three->getPayPosition_D(), three->getPayPosition_E()}),
        std::vector<int>({3, 3, 3, 3, 3}));
    // The machine still spins; the dropped lines only log.
    log.clear();
    SpinResult* result = slots->spin(5, 0, 0, 0, 0, 0);
    EXPECT_TRUE(log.contains("Error payLine is NULL"));
    EXPECT_NE(result, nullptr);
}

TEST(SlotsLoadingTest, BrokenMachineFilesLeaveTheMachineUnplayable) {
    struct Case {
        const char* name;
        bool writeReels;
        Strips strips;
        const char* removeKey; // from the machine file
        const char* logText;
    };
    Strips emptyC = plainStrips();
    // Index 2 is reel C, the name the log text must give.
    emptyC[2].clear();
    Strips allBad = plainStrips();
    // This strip has entries, but none lies within 1 to 12, so it ends up as empty as reel C's
    // above.
    allBad[4] = {0, 13, -2};
    const Case cases[] = {
        {"no ReelID", true, plainStrips(), "ReelID", "has no ReelID"},
        {"no reel file", false, {}, nullptr, "did not find reel cfg"},
        {"empty strip", true, emptyC, nullptr, "Reel_C of reel cfg"},
        {"no symbol in strip", true, allBad, nullptr, "Reel_E of reel cfg"},
        {"four reels", true, Strips(4, std::vector<int>{4, 5, 6}), nullptr, "has no Reel_E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureFolder& folder = FixtureFolder::shared();
        int type = folder.newType();
        engine::Dictionary* cfg = machineCfg(type, 5);
        if (c.removeKey) {
            cfg->removeObjectForKey(c.removeKey);
        }
        folder.write(type, "Slots", cfg);
        if (c.writeReels) {
            // reelCfg writes one key per strip given, so the case with four strips produces a file
            // without Reel_E.
            folder.write(type, "Reel", reelCfg(c.strips));
        }
        folder.write(type, "Reward", rewardCfg(plainPays()));
        folder.write(type, "PayLine", payLineCfg(fiveLines()));
        Slots* slots = Slots::createWithType(type);
        ASSERT_NE(slots, nullptr);
        testsupport::LogCapture log;
        slots->initSlots();
        EXPECT_TRUE(log.contains(c.logText));
        EXPECT_FALSE(slots->isPlayable());
        // The counters are shared by all machines; without clearing, the play count of 0 checked
        // below could fail because of earlier spins.
        Slots::clearTestData();
        log.clear();
        // Stops of -1 ask for random ones, which an empty strip cannot supply. The spin has to
        // stop before drawing and hand back a result of type 2, no win, instead of null, and it
        // must not count as a play.
        SpinResult* result = slots->spin(5, -1, -1, -1, -1, -1);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getResultType(), 2);
        EXPECT_TRUE(result->getPayLineResultDic()->empty());
        EXPECT_TRUE(log.contains("cannot spin"));
        EXPECT_EQ(Slots::getWinCounters().m_lPlayCount, 0);
        // The parts that did load are still there.
        EXPECT_NE(slots->getReward(4, 5), nullptr);
        EXPECT_NE(slots->getPayLineWithType(1), nullptr);
    }
}

TEST(SlotsLoadingTest, BrokenRewardFilesLeaveTheRestPaying) {
    FixtureFolder& folder = FixtureFolder::shared();
    // A symbol whose value is not a dictionary is skipped; the others still pay.
    int type = folder.newType();
    folder.write(type, "Slots", machineCfg(type, 5));
    // Three equal cells show symbol 4 in every row at every stop, so each of the five lines holds
    // five 4s.
    folder.write(type, "Reel", reelCfg(Strips(5, std::vector<int>{4, 4, 4})));
    engine::Dictionary* rewards = rewardCfg(plainPays());
    // A number and a text where a dictionary of pays belongs; both symbols are logged and lose
    // their pays, while symbol 4 still earns 50 per line.
    rewards->setObject(engine::Integer::create(50), "6");
    rewards->setObject(engine::String::create("oops"), "7");
    folder.write(type, "Reward", rewards);
    folder.write(type, "PayLine", payLineCfg(fiveLines()));
    testsupport::LogCapture log;
    Slots* slots = Slots::createWithType(type);
    slots->initSlots();
    EXPECT_TRUE(log.contains("reward of symbol 6"));
    EXPECT_TRUE(log.contains("reward of symbol 7"));
    EXPECT_EQ(slots->getReward(6, 3), nullptr);
    EXPECT_EQ(slots->spin(5, 0, 0, 0, 0, 0)->getWinCount(), 5 * 50);

    // Without a reward file (or without "RewardID") the machine spins and never wins a line.
    for (bool withoutKey : {false, true}) {
        // The first pass keeps the RewardID key but writes no reward file, the second also takes
        // the key away. The log texts differ, the outcome does not.
        int bare = folder.newType();
        engine::Dictionary* cfg = machineCfg(bare, 5);
        if (withoutKey) {
            cfg->removeObjectForKey("RewardID");
        }
        folder.write(bare, "Slots", cfg);
        // At stop 1 the rows are five 4s, five scatters and five bonus symbols. The top row would
        // win with a pay table, so the empty line results below do show that the pays are missing.
        folder.write(bare, "Reel", reelCfg(Strips(5, std::vector<int>{4, 2, 1})));
        folder.write(bare, "PayLine", payLineCfg(fiveLines()));
        Slots* unpaid = Slots::createWithType(bare);
        log.clear();
        unpaid->initSlots();
        EXPECT_TRUE(log.contains(withoutKey ? "has no RewardID" : "did not find reward cfg"));
        EXPECT_TRUE(unpaid->isPlayable());
        SpinResult* result = unpaid->spin(5, 1, 1, 1, 1, 1);
        EXPECT_TRUE(result->getPayLineResultDic()->empty());
        EXPECT_EQ(result->getScatterCount(), 5);
        EXPECT_EQ(result->getScatterResult(), nullptr); // no scatter entries: no free spins
        // The bonus game depends on the number of bonus symbols in the window, not on a reward
        // entry.
        EXPECT_NE(result->getBonusResult(), nullptr);
    }
}

TEST(SlotsLoadingTest, SymbolNamesComeFromTheSymbolFile) {
    Machine machine;
    machine.strips = plainStrips();
    machine.pays = plainPays();
    int type = writeMachine(machine);
    engine::Dictionary* names = engine::Dictionary::create();
    names->setObject(engine::String::create("Golden Bell"), "4");
    // writeMachine does not write a symbol file, so it is added here before the machine is made.
    // initSlots is not called: names can be read without it.
    FixtureFolder::shared().write(type, "Symbol", names);
    Slots* slots = Slots::createWithType(type);
    EXPECT_EQ(slots->getSymbolName(4)->getString(), "Golden Bell");
    EXPECT_EQ(slots->getSymbolName(5)->getString(), "error");

    // The same machine under a new number has no symbol file, and its names read as "error" just
    // like a symbol missing from the file.
    Slots* nameless = Slots::createWithType(writeMachine(machine));
    EXPECT_EQ(nameless->getSymbolName(4)->getString(), "error");
}

TEST(SlotsLoadingTest, SymbolCountsPerReel) {
    Machine machine;
    machine.strips = {{4, 4, 2}, {4}, {1, 1, 1, 1}, {5, 6}, {3, 3, 3}};
    Slots* slots = loadMachine(machine);
    // The first argument is the reel, 1 to 5, the second the symbol.
    EXPECT_EQ(slots->getSymbolCount(1, 4), 2);
    EXPECT_EQ(slots->getSymbolCount(3, 1), 4);
    EXPECT_EQ(slots->getSymbolCount(5, 3), 3);
    EXPECT_EQ(slots->getSymbolCount(5, 4), 0);
    // Reels 0 and 6 do not exist and must give 0. Taking 0 as reel A would find its two 4s, and
    // taking 6 as reel E its three 3s.
    EXPECT_EQ(slots->getSymbolCount(0, 4), 0);
    EXPECT_EQ(slots->getSymbolCount(6, 3), 0);
}

TEST(SlotsLoadingTest, FactoryKeepsOneMachinePerType) {
    SlotsFactory* factory = SlotsFactory::sharedSlotsFactory();
    EXPECT_EQ(factory, SlotsFactory::sharedSlotsFactory());
    std::vector<int> types;
    for (engine::Object* type : *factory->getAllSlotsType()) {
        types.push_back(engine::cast<engine::Integer>(type)->getValue());
    }
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 1001}));

    Machine machine;
    machine.strips = plainStrips();
    int type = writeMachine(machine);
    // The factory also makes a machine whose number is not in its list, as long as the file
    // exists.
    Slots* first = factory->getSlotsWithType(type);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(factory->getSlotsWithType(type), first);
    // Holding the first machine keeps its memory in use after the purge. Otherwise the new one
    // could be placed at the same address and the comparison below would fail by chance.
    engine::Ref<Slots> kept = first;
    factory->purgeCache();
    EXPECT_NE(factory->getSlotsWithType(type), first);
}
