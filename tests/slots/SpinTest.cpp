/*
 * Checks what a spin pays: line wins, free spins from scatters, the start of the bonus game, and
 * the counters that add these up. Most tests describe a window by its three rows; windowMachine
 * turns the rows into strips, spinWindow stops the reels so that the rows show, and the test reads
 * the SpinResult. Other tests use longer strips to check random stops and wrapping. Checks that
 * look at the window, such as checkPayLineResult, work on what the last spin left, so a spin has
 * to come first. The win counters are static, and tests that read them clear them before spinning.
 */
#include "SlotsFixture.h"

#include "kit/RandomUtil.h"
#include "slots/Bonus.h"
#include "slots/PayLineResult.h"
#include "slots/Slots.h"
#include "slots/SpinResult.h"
#include "support/LogCapture.h"

#include "engine/base/Integer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace slotsfixture;

namespace {

constexpr int W = 3; // wild
constexpr int S = 2; // scatter
constexpr int B = 1; // bonus

// 9 pays nothing, so rows of 9 never win.
Pays standardPays() {
    // The scatter's numbers are free spins, not a line pay, and its 0 for two cells means that two
    // scatters give none. Symbols 6, 7 and 8 start at three in a row, which the cases with only
    // two of them rely on.
    return {{W, {{5, 500}, {4, 100}, {3, 30}, {2, 5}}},
            {4, {{5, 200}, {4, 50}, {3, 20}, {2, 2}}},
            {5, {{5, 100}, {4, 40}, {3, 15}, {2, 3}}},
            {6, {{5, 80}, {4, 30}, {3, 10}}},
            {7, {{5, 60}, {4, 25}, {3, 8}}},
            {8, {{5, 50}, {4, 20}, {3, 5}}},
            {S, {{5, 20}, {4, 15}, {3, 10}, {2, 0}}}};
}

using Row = std::array<int, 5>;

// A machine whose window at stops 1 is the given rows.
Slots* windowMachine(const Row& top, const Row& middle, const Row& bottom, const Pays& pays = standardPays(),
                     int lineCount = 5) {
    Machine machine;
    machine.strips = windowStrips({top, middle, bottom});
    machine.pays = pays;
    // This is the machine's own line count, by which big wins are graded. The number of lines
    // played is given separately to each spin.
    machine.lineCount = lineCount;
    return loadMachine(machine);
}

SpinResult* spinWindow(Slots* slots, int lineCount) {
    return slots->spin(lineCount, 1, 1, 1, 1, 1);
}

// Gives null for a line without a win, since the result dictionary holds entries for winning lines
// only.
PayLineResult* lineResult(SpinResult* result, int line) {
    return engine::cast<PayLineResult>(result->getPayLineResultDic()->objectForKey(line));
}

struct LineWin {
    int line;
    int symbol;
    int inRow;
    int pay;
};

// Returns the wins in the order of the result dictionary, so comparing the vector also checks that
// lines come in rising order. On the way it checks that each entry is stored under its own line
// number.
std::vector<LineWin> lineWins(SpinResult* result) {
    std::vector<LineWin> wins;
    for (const auto& entry : *result->getPayLineResultDic()) {
        auto* line = engine::cast<PayLineResult>(entry.object.get());
        EXPECT_EQ(line->getLineResultType(), 1);
        EXPECT_EQ(line->getPayLineType(), entry.intKey);
        wins.push_back(
            {line->getPayLineType(), line->getSymbolType(), line->getRewardType(), line->getRewardCount()});
    }
    return wins;
}

// Comparing two vectors of wins needs this; it stands in the same namespace as LineWin so that the
// test macros find it.
bool operator==(const LineWin& a, const LineWin& b) {
    return a.line == b.line && a.symbol == b.symbol && a.inRow == b.inRow && a.pay == b.pay;
}

// A bonus model without chance: it pays a fixed prize, counts its plays and hands out one known
// array of boxes, so tests can check exact sums and the identity of the array.
class FakeBonus : public Bonus {
public:
    float getARandomResult() override {
        ++m_nPlays;
        return m_fPrize;
    }
    engine::Array* createGiftBoxs() override { return m_pBoxes; }

    int m_nPlays = 0;
    // The half makes rounding visible: five lines give 12.5, of which 12 is counted.
    float m_fPrize = 2.5f;
    // The reference keeps the array alive as long as the model.
    engine::Ref<engine::Array> m_pBoxes = engine::Array::create();
};

} // namespace

TEST(SpinTest, FixedWindowPaysEachLineItsBestEntry) {
    Slots* slots = windowMachine({4, 4, W, 4, 9}, {W, W, 7, 7, 5}, {8, 8, 8, 6, 8});
    ASSERT_TRUE(slots && slots->isPlayable());
    SpinResult* result = spinWindow(slots, 5);
    // middle: wild wild 7 7 -> 7 four in a row (25) beats 7 three (8) and the wild's two (5)
    // top: 4 4 wild 4 -> 4 four in a row; bottom: 8 8 8 -> three;
    // V (top, mid, bottom, mid, top): 4 wild 8 -> 4 two in a row; inverted V: 8 wild wild 7 -> 8 three
    std::vector<LineWin> expected = {{1, 7, 4, 25}, {2, 4, 4, 50}, {3, 8, 3, 5}, {4, 4, 2, 2}, {5, 8, 3, 5}};
    EXPECT_EQ(lineWins(result), expected);
    EXPECT_EQ(result->getResultType(), 1);
    // 25 + 50 + 5 + 2 + 5; each line adds just its one best entry.
    EXPECT_EQ(result->getWinCount(), 87);
    EXPECT_EQ(result->getScatterResult(), nullptr);
    EXPECT_EQ(result->getBonusResult(), nullptr);
    EXPECT_EQ(result->getScatterCount(), 0);
    EXPECT_EQ(result->getBonusCount(), 0);
    EXPECT_FALSE(result->isAwesomeWin());
}

TEST(SpinTest, LineEvaluationTakesTheFirstMatchingEntry) {
    struct Case {
        Row middle;
        int symbol, inRow, pay; // symbol 0: no win
    };
    // The entries are tried from the highest pay down. For four wilds and a 4, the wild's five
    // (500) fails on the last cell, then 4's five (200) matches with the wilds standing in, before
    // the wild's four (100) is reached. With an 8 at the end the wild's four comes first, as 8's
    // five pays just 50.
    const Case cases[] = {
        {{5, 5, 8, 5, 5}, 5, 2, 3},  // the third cell breaks the run, whatever follows
        {{5, W, 5, 8, 8}, 5, 3, 15}, // three beats two
        {{8, 8, 9, 8, 8}, 0, 0, 0},  // 8 has no two in a row
        {{W, W, 7, 7, 5}, 7, 4, 25},  {{W, W, W, W, W}, W, 5, 500},
        {{W, W, W, W, 4}, 4, 5, 200}, // 4 five in a row pays more than the wild's four
        {{W, W, W, W, 8}, W, 4, 100}, // the wild's four pays more than 8 five in a row
        {{W, W, S, 4, 4}, W, 2, 5},   {{W, S, 4, 4, 4}, 0, 0, 0}, // one wild, then a scatter
        {{S, 4, 4, 4, 4}, 0, 0, 0},                               // the scatter never pays on a line
        {{B, B, 9, 9, 9}, 0, 0, 0},   {{4, W, 4, W, 4}, 4, 5, 200},
    };
    for (const Case& c : cases) {
        // Rows of 9 above and below keep everything but the middle row from mattering.
        Slots* slots = windowMachine({9, 9, 9, 9, 9}, c.middle, {9, 9, 9, 9, 9});
        SpinResult* result = spinWindow(slots, 1);
        PayLineResult* line = lineResult(result, 1);
        SCOPED_TRACE(testing::Message()
                     << c.middle[0] << c.middle[1] << c.middle[2] << c.middle[3] << c.middle[4]);
        if (c.symbol == 0) {
            EXPECT_EQ(line, nullptr);
            EXPECT_EQ(result->getWinCount(), 0);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getSymbolType(), c.symbol);
        EXPECT_EQ(line->getRewardType(), c.inRow);
        EXPECT_EQ(line->getRewardCount(), c.pay);
        EXPECT_EQ(result->getWinCount(), c.pay);
        // The public line check agrees with the spin.
        PayLineResult* checked = slots->checkPayLineResult(1);
        ASSERT_NE(checked, nullptr);
        EXPECT_EQ(checked->getRewardCount(), c.pay);
    }
}

TEST(SpinTest, PayOrderDecidesBetweenOverlappingEntries) {
    // The line wild, wild, 7, 7, 5 is matched by 7's four and three and the wild's two.
    struct Case {
        Pays pays;
        int symbol, inRow, pay;
    };
    // In the last case 7's two in a row heads the list with 100, but reels A and B both hold
    // wilds. An entry needs its own symbol somewhere in its run, so the next one, three with a
    // real 7 on reel C, pays 8.
    const Case cases[] = {
        {{{7, {{4, 25}, {3, 8}}}, {W, {{2, 5}}}}, 7, 4, 25},
        {{{7, {{4, 25}, {3, 8}}}, {W, {{2, 40}}}}, W, 2, 40},
        {{{7, {{4, 10}, {3, 10}}}, {W, {{2, 5}}}}, 7, 3, 10}, // equal pays: the shorter first
        {{{7, {{3, 8}}}, {W, {{2, 8}}}}, W, 2, 8},            // equal pays: the wild's two is shorter
        {{{7, {{2, 100}, {3, 8}}}}, 7, 3, 8},                 // 7's two would be two wilds only
    };
    for (const Case& c : cases) {
        // The window stays the same and only the pay table changes, so the different winners come
        // from the order of the entries alone.
        Slots* slots = windowMachine({9, 9, 9, 9, 9}, {W, W, 7, 7, 5}, {9, 9, 9, 9, 9}, c.pays);
        PayLineResult* line = lineResult(spinWindow(slots, 1), 1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getSymbolType(), c.symbol);
        EXPECT_EQ(line->getRewardType(), c.inRow);
        EXPECT_EQ(line->getRewardCount(), c.pay);
    }
}

TEST(SpinTest, WildOnlyLinePaysOnlyTheWildsOwnEntries) {
    struct Case {
        std::map<int, int> wildPays;
        int inRow, pay; // 0: no win
    };
    const Case cases[] = {
        {{{5, 500}, {4, 100}}, 5, 500},
        {{{4, 100}, {3, 30}}, 4, 100}, // no five: its best shorter entry
        {{}, 0, 0},                    // no wild entries: 4's 5000 does not pay five wilds
    };
    for (const Case& c : cases) {
        // This 5000 heads the list in each case and the wilds could stand in for all five cells.
        // It must still lose, because the line holds no 4.
        Pays pays = {{4, {{5, 5000}}}};
        // Without wild pays the symbol is left out of the file entirely, instead of being written
        // with no entries.
        if (!c.wildPays.empty()) {
            pays[W] = c.wildPays;
        }
        Slots* slots = windowMachine({9, 9, 9, 9, 9}, {W, W, W, W, W}, {9, 9, 9, 9, 9}, pays);
        PayLineResult* line = lineResult(spinWindow(slots, 1), 1);
        if (c.pay == 0) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getSymbolType(), W);
        EXPECT_EQ(line->getRewardType(), c.inRow);
        EXPECT_EQ(line->getRewardCount(), c.pay);
    }
}

TEST(SpinTest, ScattersCountEveryCellAndPayTheLongestEntry) {
    struct Case {
        Row top, middle, bottom;
        int cells, freeSpins;
        // Reel (1 to 5) to row (1 top, 3 bottom); a reel with two scatters keeps the lower one.
        std::map<int, int> rowOfReel;
    };
    // The number of cells picks the entry, wherever they lie: four cells on three reels give 15.
    // Six cells in the last case exceed the longest entry, five, and get its 20. Two cells reach
    // the entry with 0, which makes no scatter result.
    const Case cases[] = {
        // top and bottom of reel A: two cells from that reel, the index names row 3
        {{S, 9, 9, 9, S}, {9, 9, S, 9, 9}, {S, 9, 9, 9, 9}, 4, 15, {{1, 3}, {3, 2}, {5, 1}}},
        {{S, 9, 9, 9, 9}, {9, 9, S, 9, 9}, {9, 9, 9, S, 9}, 3, 10, {{1, 1}, {3, 2}, {4, 3}}},
        {{S, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, S, 9}, 2, 0, {}},
        {{S, S, 9, 9, 9}, {9, 9, S, S, 9}, {S, S, 9, 9, 9}, 6, 20, {{1, 3}, {2, 3}, {3, 2}, {4, 2}}},
    };
    for (const Case& c : cases) {
        Slots* slots = windowMachine(c.top, c.middle, c.bottom);
        SpinResult* result = spinWindow(slots, 5);
        // The count is reported even when there are too few scatters for free spins.
        EXPECT_EQ(result->getScatterCount(), c.cells);
        ScatterResult* scatter = result->getScatterResult();
        if (c.freeSpins == 0) {
            EXPECT_EQ(scatter, nullptr);
            EXPECT_EQ(result->getResultType(), 2);
            continue;
        }
        ASSERT_NE(scatter, nullptr);
        EXPECT_EQ(result->getResultType(), 1);
        EXPECT_EQ(scatter->getFreeSpinCount(), c.freeSpins);
        EXPECT_EQ(scatter->getScattertCount(), c.cells);
        // Copied to a sorted map so that the order inside the index dictionary does not matter.
        std::map<int, int> rows;
        for (const auto& entry : *scatter->getScatterIndexDic()) {
            rows[entry.intKey] = engine::cast<engine::Integer>(entry.object.get())->getValue();
        }
        EXPECT_EQ(rows, c.rowOfReel);
    }
}

TEST(SpinTest, BonusSymbolsStartTheBonusGameFromThree) {
    {
        // Two bonus symbols are counted but start nothing, and with no other win the result is of
        // type 2.
        Slots* slots = windowMachine({B, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, B, 9});
        SpinResult* result = spinWindow(slots, 5);
        EXPECT_EQ(result->getBonusCount(), 2);
        EXPECT_EQ(result->getBonusResult(), nullptr);
        EXPECT_EQ(result->getResultType(), 2);
    }
    {
        Slots* slots = windowMachine({B, 9, 9, 9, 9}, {B, 9, B, 9, 9}, {9, 9, 9, B, 9});
        SpinResult* result = spinWindow(slots, 5);
        EXPECT_EQ(result->getBonusCount(), 4);
        ASSERT_NE(result->getBonusResult(), nullptr);
        EXPECT_EQ(result->getBonusResult()->getBonusSymbolCount(), 4);
        // Four cells on reels A, C and D: the count takes cells, the index dictionary one entry
        // per reel.
        EXPECT_EQ(result->getBonusResult()->getBonusIndexDic()->count(), 3u);
        auto* rowA =
            engine::cast<engine::Integer>(result->getBonusResult()->getBonusIndexDic()->objectForKey(1));
        ASSERT_NE(rowA, nullptr);
        EXPECT_EQ(rowA->getValue(), 2); // the bottom-most of reel A's two
        EXPECT_EQ(result->getResultType(), 1);
    }
}

TEST(SpinTest, ZeroLinesStillEvaluateScatterAndBonus) {
    Slots* slots = windowMachine({S, B, 9, 9, 9}, {4, 4, 4, 4, 4}, {B, S, B, S, 9});
    SpinResult* result = spinWindow(slots, 0);
    EXPECT_TRUE(result->getPayLineResultDic()->empty());
    EXPECT_EQ(result->getWinCount(), 0);
    ASSERT_NE(result->getScatterResult(), nullptr);
    EXPECT_EQ(result->getScatterResult()->getFreeSpinCount(), 10);
    ASSERT_NE(result->getBonusResult(), nullptr);
    EXPECT_EQ(result->getResultType(), 1);
}

TEST(SpinTest, AnyRandomStopDrawsAllFiveInReelOrder) {
    Machine machine;
    machine.pays = standardPays();
    // Five different lengths make the draws differ in range, so a swapped order of reels would
    // show up in the stops.
    for (int length : {7, 11, 13, 17, 19}) {
        machine.strips.push_back(std::vector<int>(static_cast<std::size_t>(length), 9));
    }
    Slots* slots = loadMachine(machine);
    auto stops = [slots] {
        return std::vector<int>{slots->getReelA()->getSpinIndex(), slots->getReelB()->getSpinIndex(),
                                slots->getReelC()->getSpinIndex(), slots->getReelD()->getSpinIndex(),
                                slots->getReelE()->getSpinIndex()};
    };
    // A single -1, whether on reel B or reel E, makes the stops given for the other reels be
    // ignored.
    for (const std::vector<int>& given : std::vector<std::vector<int>>{{3, -1, 7, 7, 7}, {1, 2, 3, 4, -1}}) {
        RandomUtil::setRandomSeed(1234);
        std::vector<int> expected;
        for (int length : {7, 11, 13, 17, 19}) {
            // One draw per reel with the strip's last index as its limit, from A to E. The spin
            // must use the generator in just this way to match.
            expected.push_back(RandomUtil::randomInt(length - 1));
        }
        // Seeded again so that the spin starts from the same point of the sequence; a draw made
        // before the stops would shift all of them.
        RandomUtil::setRandomSeed(1234);
        slots->spin(1, given[0], given[1], given[2], given[3], given[4]);
        EXPECT_EQ(stops(), expected);
    }
    // With five stops given nothing is drawn. Stop 12 is the last cell of reel C's thirteen.
    slots->spin(1, 3, 0, 12, 7, 1);
    EXPECT_EQ(stops(), (std::vector<int>{3, 0, 12, 7, 1}));
}

TEST(SpinTest, WindowWrapsAtBothEndsOfTheStrip) {
    Machine machine;
    machine.pays = standardPays();
    machine.strips.assign(5, {4, 5, 6, 7, 8});
    Slots* slots = loadMachine(machine);
    // Collects the symbols that a pay line crosses, reel A first. The spins below play zero lines,
    // which still sets the window.
    auto column = [slots](int line) {
        std::vector<int> types;
        for (engine::Object* symbol : *slots->getPayLineSymbol(line)) {
            types.push_back(engine::cast<Symbol>(symbol)->getSymbolType());
        }
        return types;
    };
    // Rows: line 2 is the top row, 1 the middle, 3 the bottom.
    slots->spin(0, 0, 4, 0, 4, 2);
    EXPECT_EQ(column(2), (std::vector<int>{8, 7, 8, 7, 5}));
    EXPECT_EQ(column(1), (std::vector<int>{4, 8, 4, 8, 6}));
    EXPECT_EQ(column(3), (std::vector<int>{5, 4, 5, 4, 7}));
    // A stop past the strip is shown as stop 0.
    slots->spin(0, 5, 9, 0, 0, 0);
    EXPECT_EQ(slots->getReelA()->getSpinIndex(), 0);
    EXPECT_EQ(column(1), (std::vector<int>{4, 4, 4, 4, 4}));
}

TEST(SpinTest, LongerSpinNeedsTwoScattersOrTwoBonusSymbols) {
    struct Case {
        Row top, middle, bottom;
        bool first, second;
    };
    // A pair on reels A and C, or A and B, satisfies both checks, a pair on A and D just the
    // second, and a pair on D and E neither. One scatter and one bonus symbol do not add up to a
    // pair.
    const Case cases[] = {
        {{S, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, S, 9, 9}, true, true},
        {{B, 9, 9, 9, 9}, {9, 9, 9, B, 9}, {9, 9, 9, 9, 9}, false, true},
        {{S, 9, 9, 9, 9}, {9, B, 9, 9, 9}, {9, 9, 9, 9, 9}, false, false},
        {{9, 9, 9, S, 9}, {9, 9, 9, 9, S}, {9, 9, 9, 9, 9}, false, false},
        {{B, B, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, true, true},
    };
    for (const Case& c : cases) {
        Slots* slots = windowMachine(c.top, c.middle, c.bottom);
        spinWindow(slots, 5);
        EXPECT_EQ(slots->checkExtraReelSpin_1(5), c.first);
        EXPECT_EQ(slots->checkExtraReelSpin_2(5), c.second);
    }
}

TEST(SpinTest, CountersSortLineWinsByTheMachinesLineCount) {
    // Machine line count 5; one line played. Pays: 4 three 20 (4 x 5), four 25, five 50.
    Pays pays = {{4, {{3, 20}, {4, 25}, {5, 50}}}, {5, {{5, 10}}}};
    struct Case {
        Row middle;
        long long win;
        int big, mega, super, five;
        bool awesome, jackpot;
    };
    // Wins are graded against the machine's 5 lines, not the one line played: 20 is 4 times and
    // big, 25 is 5 times and mega, 50 is 10 times and super. A win goes to one counter, so the
    // five 4s are counted as super and not as five of a kind, while five 5s, at twice the line
    // count, fall to that counter.
    const Case cases[] = {
        {{4, 4, 4, 9, 9}, 20, 1, 0, 0, 0, false, false}, {{4, 4, 4, 4, 9}, 25, 0, 1, 0, 0, false, false},
        {{4, 4, 4, 4, 4}, 50, 0, 0, 1, 0, true, true},   {{5, 5, 5, 5, 5}, 10, 0, 0, 0, 1, true, false},
        {{4, 4, 9, 9, 9}, 0, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Slots* slots = windowMachine({9, 9, 9, 9, 9}, c.middle, {9, 9, 9, 9, 9}, pays, 5);
        Slots::clearTestData();
        SpinResult* result = spinWindow(slots, 1);
        const SlotsWinCounters& counters = Slots::getWinCounters();
        EXPECT_EQ(result->getWinCount(), c.win);
        EXPECT_EQ(result->isAwesomeWin(), c.awesome);
        EXPECT_EQ(result->isJackpotWin(), c.jackpot);
        EXPECT_EQ(counters.m_lPlayCount, 1);
        // The cost is the number of lines played, not the machine's line count.
        EXPECT_EQ(counters.m_lCostCount, 1);
        EXPECT_EQ(counters.m_lPrizeCount, c.win);
        EXPECT_EQ(counters.m_lPayLinePrize, c.win);
        EXPECT_EQ(counters.m_lBigWinCount, c.big);
        EXPECT_EQ(counters.m_lMegaWinCount, c.mega);
        EXPECT_EQ(counters.m_lSuperWinCount, c.super);
        EXPECT_EQ(counters.m_lFiveOfAKindCount, c.five);
        EXPECT_EQ(counters.m_lWinCount, c.win > 0 ? 1 : 0);
    }
}

TEST(SpinTest, CountersAddFreeSpinsAndOneBonusPlayPerBonusSpin) {
    // Three scatters (10 free spins) and three bonus symbols, no line win, 5 lines played.
    Slots* slots = windowMachine({S, B, 9, 9, 9}, {9, 9, 9, 9, 9}, {B, S, B, S, 9});
    // Handed to the autorelease pool, so the test does not delete it.
    auto* bonus = engine::autoreleased(new FakeBonus());
    slots->setBonus(bonus);
    Slots::clearTestData();
    spinWindow(slots, 5);
    spinWindow(slots, 5);
    const SlotsWinCounters& counters = Slots::getWinCounters();
    // One play per spin, although the window holds three bonus symbols.
    EXPECT_EQ(bonus->m_nPlays, 2);
    EXPECT_EQ(counters.m_lPlayCount, 2);
    EXPECT_EQ(counters.m_lCostCount, 10);
    EXPECT_EQ(counters.m_lScatterCount, 2);
    // Two spins, five lines, ten free spins: each free spin is valued at one per line played.
    EXPECT_EQ(counters.m_lScatterPrize, 2 * 5 * 10);
    EXPECT_EQ(counters.m_lBonusCount, 2);
    // Multiplied first and truncated afterwards: 12 per spin. Truncating the 2.5 first would give
    // 10, and adding both spins before truncating 25 in all.
    EXPECT_EQ(counters.m_lBonusPrize, 2 * 12); // 5 lines x 2.5, truncated per play
    EXPECT_EQ(counters.m_lPrizeCount, 100 + 24);
    EXPECT_EQ(counters.m_lPayLinePrize, 0);
    // A spin with both free spins and a bonus game is still one winning spin.
    EXPECT_EQ(counters.m_lWinCount, 2);

    // Without a bonus model the spin still counts the bonus game, with no prize.
    slots->setBonus(nullptr);
    Slots::clearTestData();
    SpinResult* result = spinWindow(slots, 5);
    EXPECT_NE(result->getBonusResult(), nullptr);
    EXPECT_EQ(Slots::getWinCounters().m_lBonusCount, 1);
    EXPECT_EQ(Slots::getWinCounters().m_lBonusPrize, 0);
}

TEST(SpinTest, BonusGamePlayTakesTheModelsBoxes) {
    Slots* slots = windowMachine({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9});
    EXPECT_TRUE(slots->getBoxBonusReward() && slots->getBoxBonusReward()->empty());
    // Values other than 0, so that the checks below prove a reset.
    slots->setScoreCount(7);
    slots->setChancesCount(1);
    // No model: nothing to play.
    EXPECT_EQ(slots->initBoxBonusReward(), 0);
    EXPECT_EQ(slots->getChancesCount(), 0);
    EXPECT_EQ(slots->getScoreCount(), 0);
    // Without a model the array must still be there, so the caller has something to read.
    ASSERT_NE(slots->getBoxBonusReward(), nullptr);

    auto* bonus = engine::autoreleased(new FakeBonus());
    bonus->m_pBoxes->addObject(engine::Integer::create(40));
    slots->setBonus(bonus);
    slots->setScoreCount(7);
    // Returns the number of chances. The model holds one box, so the 3 is not the number of boxes.
    EXPECT_EQ(slots->initBoxBonusReward(), 3);
    EXPECT_EQ(slots->getChancesCount(), 3);
    EXPECT_EQ(slots->getScoreCount(), 0);
    // The machine keeps the model's own array and not a copy.
    EXPECT_EQ(slots->getBoxBonusReward(), bonus->m_pBoxes.get());
}

TEST(SpinTest, MissingLinesAndWindowAreLoggedNotFatal) {
    // Loaded but not yet spun, so there is no window for the checks in the first block to read.
    Slots* slots = windowMachine({4, 4, 4, 4, 4}, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4});
    {
        // The block ends this capture before the next one begins, which keeps the two sets of
        // messages apart.
        testsupport::LogCapture log;
        EXPECT_EQ(slots->getPayLineSymbol(1), nullptr);
        EXPECT_TRUE(log.contains("Error m_pSpinSymbolDic is NULL"));
        EXPECT_EQ(slots->checkScatterResult(), nullptr);
        EXPECT_EQ(slots->checkBonusResult(), nullptr);
    }
    testsupport::LogCapture log;
    // Five lines in the file; lines 6 to 30 and above do not exist.
    SpinResult* result = slots->spin(40, 1, 1, 1, 1, 1);
    EXPECT_TRUE(log.contains("Error payLine is NULL"));
    // Asking for 40 lines pays the five that exist; a missing line is logged and leaves no entry.
    EXPECT_EQ(result->getPayLineResultDic()->count(), 5u);
    EXPECT_EQ(result->getWinCount(), 5 * 200);
    // Now there is a window, so this null comes from the missing line.
    EXPECT_EQ(slots->getPayLineSymbol(6), nullptr);
}
