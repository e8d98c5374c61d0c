// The expected-return tools: the exact figures against a count over every stop combination
// through the machine's own spin, the simulation's counters, and the search for stops.
#include "SlotsFixture.h"

#include "kit/QXNumber.h"
#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"
#include "slots/Bonus.h"
#include "slots/PayLineResult.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "slots/SpinResult.h"
#include "support/LogCapture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace slotsfixture;

namespace {

// Loops over line symbols start at W and so pass by S and B, which are counted over the whole
// window instead of along a line.
constexpr int W = 3; // wild
constexpr int S = 2; // scatter
constexpr int B = 1; // bonus

// The two results differ on purpose: the exact figures must use 7.5 and played bonus games 7.0, so
// mixing them up shows in the totals. Neither draws a random number.
class FixedBonus : public Bonus {
public:
    float getBonusExpectedReturn() override { return 7.5f; }
    float getARandomResult() override { return 7.0f; }
};

// Looks up a figure by symbol and key: keys 2 to 5 hold the chance of that count, 20000 + count
// its share of the return. A missing figure gives NaN, which fails every comparison, so it can't
// pass for a chance of 0.
double figureOf(Slots* slots, int symbol, int key) {
    auto* figures = engine::cast<engine::Dictionary>(slots->getRewardCombination()->objectForKey(symbol));
    auto* value = figures ? engine::cast<engine::Double>(figures->objectForKey(key)) : nullptr;
    return value ? value->getValue() : std::nan("");
}

// What the machine's spin pays over every stop combination.
struct Census {
    long long combinations = 0;
    std::map<std::pair<int, int>, long long> lineWins; // (symbol, in a row) -> lines paid
    long long lineWon = 0;                             // bets per line, all lines
    std::map<int, long long> freeSpinSpins;            // free spins -> spins that won them
    long long freeSpins = 0;
    std::map<int, long long> bonusSpins; // bonus cells (3 and more) -> spins
};

// Spins the machine once for each combination of stops and adds up what it pays. The five stops
// work like an odometer with the last reel turning fastest. Every strip needs at least one cell:
// with a length of 0 the carry below would not trigger. The plain machine takes 8 x 9 x 7 x 8 x 9
// = 36288 spins.
Census census(Slots* slots, int lineCount) {
    Census result;
    int lengths[5];
    for (int r = 0; r < 5; ++r) {
        // getReel numbers the reels from 1, while lengths and stops start at 0.
        lengths[r] = slots->getReel(r + 1)->getSymbolCount();
    }
    int stops[5] = {0, 0, 0, 0, 0};
    while (true) {
        SpinResult* spin = slots->spin(lineCount, stops[0], stops[1], stops[2], stops[3], stops[4]);
        ++result.combinations;
        for (const auto& entry : *spin->getPayLineResultDic()) {
            auto* line = engine::cast<PayLineResult>(entry.object.get());
            // One spin can add several wins here, since each paying line has its own entry in the
            // result.
            ++result.lineWins[{line->getSymbolType(), line->getRewardType()}];
            result.lineWon += line->getRewardCount();
        }
        if (ScatterResult* scatter = spin->getScatterResult()) {
            ++result.freeSpinSpins[scatter->getFreeSpinCount()];
            result.freeSpins += scatter->getFreeSpinCount();
        }
        if (spin->getBonusResult()) {
            ++result.bonusSpins[spin->getBonusCount()];
        }
        // Spin results pile up in the autorelease pool, so it is emptied every 512 spins. This has
        // to follow the counting above, because spin and its line results may be gone afterwards.
        if (result.combinations % 512 == 0) {
            engine::AutoreleasePool::shared().drain();
        }
        int r = 4;
        // A stop that reaches its strip's length returns to 0 and carries to the reel on its left:
        // with nine cells on the last reel, {0, 0, 0, 0, 8} becomes {0, 0, 0, 1, 0}. When the
        // first reel wraps too, r falls to -1 and every combination has been spun.
        while (r >= 0 && ++stops[r] == lengths[r]) {
            stops[r--] = 0;
        }
        if (r < 0) {
            return result;
        }
    }
}

struct FixtureCase {
    const char* name;
    Machine machine;
};

// Wild, scatter and bonus symbols on strips of different lengths; pays that rise with the count
// in a row and a wild whose five pays most: the case the closed formulas are written for.
Machine plainMachine() {
    Machine m;
    m.strips = {{4, 5, W, 6, S, 4, 5, B},
                {5, W, 4, 6, 4, S, 5, B, 6},
                {W, 4, 5, S, 6, 4, B},
                {6, 4, W, 5, S, 5, B, 4},
                {4, W, 6, S, 5, 6, B, 4, 5}};
    // Each pair is a count in a row and its pay; for S the second number is free spins. The free
    // spins must differ between the paying entries of one machine, because the census knows a
    // scatter win only by the number of free spins it gave.
    m.pays = {{W, {{2, 5}, {3, 50}, {4, 200}, {5, 1000}}},
              {4, {{3, 20}, {4, 80}, {5, 400}}},
              {5, {{2, 2}, {3, 10}, {4, 40}, {5, 150}}},
              {6, {{3, 5}, {4, 20}, {5, 60}}},
              {S, {{2, 0}, {3, 5}, {4, 10}, {5, 20}}}};
    return m;
}

// Pays and strips the closed formulas get wrong: equal pays for four and five (five in a row
// pays the four), a symbol without a five (pays its four), a zero entry, a symbol whose five
// pays more than the wild's (the all-wild line still pays the wild), a wild paying less for
// four than for three, a symbol without pays; two scatters or two bonus symbols in one
// window, a two-cell strip that shows one cell twice, and a paying 2-scatter entry with no
// 4-scatter entry.
Machine trickyMachine() {
    Machine m;
    // Neighbouring B cells on reels 1 and 3 can show together, so with one more each from reels 2
    // and 4 a window holds up to six bonus cells.
    m.strips = {{W, 4, 4, S, S, 5, B, B, 6},
                {4, W, 5, 5, S, B, 6, W},
                {W, W, 4, S, B, B, 5, 6, 7},
                {5, 4, W, S, 6, B, 4},
                {S, W}};
    m.pays = {{W, {{2, 5}, {3, 40}, {4, 30}, {5, 200}}},
              {4, {{3, 40}, {4, 60}, {5, 60}}},
              {5, {{2, 3}, {3, 10}, {4, 50}}},
              {6, {{3, 15}, {4, 0}, {5, 500}}},
              {S, {{2, 1}, {3, 4}, {5, 12}}}};
    return m;
}

// No wild at all.
Machine wildlessMachine() {
    Machine m;
    m.strips = {
        {4, 5, 6, S, 4, B}, {5, 4, S, 6, 5, B, 4}, {6, 4, 5, B, S}, {4, 4, 5, S, 6, B}, {5, 6, 4, S, B}};
    // W has no pays and is on no strip here, yet its figures are still looked up, and they must be
    // 0 rather than missing.
    m.pays = {{4, {{2, 1}, {3, 10}, {4, 30}, {5, 100}}},
              {5, {{3, 8}, {4, 20}, {5, 80}}},
              {6, {{3, 5}, {4, 15}, {5, 50}}},
              {S, {{3, 3}, {4, 6}, {5, 9}}}};
    return m;
}

} // namespace

TEST(ExpectedReturnTest, ExactFiguresEqualACountOfEveryStopCombination) {
    const FixtureCase cases[] = {
        {"plain", plainMachine()}, {"tricky", trickyMachine()}, {"wildless", wildlessMachine()}};
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<Slots> slots = loadMachine(c.machine);
        ASSERT_TRUE(slots && slots->isPlayable());
        // The bonus is set before calculateCombination, so that its expected return of 7.5 is
        // there when the bonus figures are worked out.
        slots->setBonus(engine::autoreleased(new FixedBonus()));
        slots->calculateCombination();
        const double symbolReturn = slots->getSymbolExpectedReturn();
        const double scatterReturn = slots->getScatterExpectedReturn();
        const double bonusReturn = slots->getBonusExpectedReturn();

        const int lines = c.machine.lineCount;
        // The census is independent of the formulas: it uses only spin results, so an error in the
        // calculation can't cancel itself out in the comparison.
        Census counted = census(slots, lines);
        const double total = static_cast<double>(counted.combinations);
        ASSERT_EQ(slots->getTotalCombination(), counted.combinations);

        // Every line's cells are uniform over the strips, so each line pays each entry as often.
        for (int symbol = W; symbol <= 12; ++symbol) {
            for (int inRow = 2; inRow <= 5; ++inRow) {
                // A win that no combination gave has no entry in the map and counts as 0, so the
                // figure must be 0 as well.
                auto found = counted.lineWins.find({symbol, inRow});
                double lineCount = found == counted.lineWins.end() ? 0.0 : double(found->second);
                // The census adds up the wins of all lines, so the chance for one line is
                // multiplied by the combinations and by the lines. Both sides are then counts,
                // which is why 1e-6 is tight enough.
                EXPECT_NEAR(figureOf(slots, symbol, inRow) * total * lines, lineCount, 1e-6)
                    << "symbol " << symbol << " x" << inRow;
            }
        }
        // Line pays are in bets per line and a spin bets once on each line, hence the division by
        // the lines too.
        EXPECT_NEAR(symbolReturn, counted.lineWon / (total * lines), 1e-12);

        for (int inRow = 2; inRow <= 5; ++inRow) {
            Reward* entry = slots->getReward(S, inRow);
            long long spins = 0;
            // A count without an entry, or with an entry of 0 free spins, is expected to have a
            // chance of 0 even though windows with that many scatters exist.
            if (entry && entry->getRewardCount() > 0) {
                auto found = counted.freeSpinSpins.find(entry->getRewardCount());
                spins = found == counted.freeSpinSpins.end() ? 0 : found->second;
            }
            EXPECT_NEAR(figureOf(slots, S, inRow) * total, double(spins), 1e-6) << "scatters " << inRow;
        }
        // A free spin is valued as one whole bet, so this total is divided by the spins alone and
        // not by the lines.
        EXPECT_NEAR(scatterReturn, counted.freeSpins / total, 1e-12);

        long long bonusSpins = 0;
        long long fiveOrMore = 0;
        // The figure under 5 stands for five or more bonus cells, so larger windows are added to
        // it, while 3 and 4 are exact counts.
        for (const auto& [cells, spins] : counted.bonusSpins) {
            bonusSpins += spins;
            fiveOrMore += cells >= 5 ? spins : 0;
        }
        EXPECT_NEAR(bonusReturn, 7.5 * bonusSpins / total, 1e-12);
        EXPECT_NEAR(figureOf(slots, B, 3) * total, double(counted.bonusSpins[3]), 1e-6);
        EXPECT_NEAR(figureOf(slots, B, 4) * total, double(counted.bonusSpins[4]), 1e-6);
        EXPECT_NEAR(figureOf(slots, B, 5) * total, double(fiveOrMore), 1e-6);
        // The share is the chance times the bonus game's own expected return.
        EXPECT_NEAR(figureOf(slots, B, 20003), 7.5 * figureOf(slots, B, 3), 1e-15);

        // The shares under 20000 + count add up to the returns.
        double shares = 0.0;
        for (int symbol = W; symbol <= 12; ++symbol) {
            for (int inRow = 2; inRow <= 5; ++inRow) {
                shares += figureOf(slots, symbol, 20000 + inRow);
            }
        }
        EXPECT_NEAR(shares, symbolReturn, 1e-12);

        // The sum comes back as a float, which allows only about seven digits; hence 1e-5 here
        // against 1e-12 for the parts.
        const float whole = slots->getSlotsExpectedReturn(false);
        EXPECT_NEAR(whole, symbolReturn + scatterReturn + bonusReturn, 1e-5);
    }
}

TEST(ExpectedReturnTest, CombinationsOfLongStripsAreCountedIn64Bits) {
    // Five strips of 100 cells: 10^10 combinations. Symbol 4 shows on a tenth of each strip.
    Machine m;
    // Symbol 12 is filler without pays. The 4s stand ten cells apart, so a line cell shows one
    // with a chance of 10 / 100.
    std::vector<int> strip(100, 12);
    for (int i = 0; i < 100; i += 10) {
        strip[i] = 4;
    }
    m.strips = Strips(5, strip);
    m.pays = {{4, {{3, 10}, {4, 50}, {5, 1000}}}};
    engine::Ref<Slots> slots = loadMachine(m);
    ASSERT_TRUE(slots);
    // 100 to the fifth power is more than the 4294967295 that 32 bits can hold.
    EXPECT_EQ(slots->getTotalCombination(), 10000000000LL);
    slots->calculateCombination();
    // Without wilds a count of k in a row is (1/10)^k, times 9/10 for a run that breaks.
    EXPECT_DOUBLE_EQ(figureOf(slots, 4, 5), 1e-5);
    // Four in a row is 1/10 four times and then 9/10 for a fifth cell that is not a 4; the five in
    // a row above has no cell left to break it.
    EXPECT_DOUBLE_EQ(figureOf(slots, 4, 4), 0.9e-4);
    EXPECT_DOUBLE_EQ(figureOf(slots, 4, 3), 0.9e-3);
    EXPECT_DOUBLE_EQ(figureOf(slots, W, 5), 0.0);
    // The three parts are 0.01, 0.0045 and 0.009, together 0.0235.
    EXPECT_NEAR(slots->getSymbolExpectedReturn(), 1000e-5 + 50 * 0.9e-4 + 10 * 0.9e-3, 1e-15);
}

TEST(ExpectedReturnTest, MachinesWithoutCountableCombinationsReturnNothing) {
    // 7,000 cells a reel: 1.7 x 10^19 combinations, beyond 64 bits.
    Machine huge;
    huge.strips = Strips(5, std::vector<int>(7000, 4));
    huge.pays = {{4, {{5, 10}}}};
    Machine missingReel;
    // Four strips leave the fifth reel out.
    missingReel.strips = {{4}, {4}, {4}, {4}};
    missingReel.pays = huge.pays;
    struct Case {
        const char* name;
        Machine machine;
        long long combinations;
    };
    // The total tells the two apart: -1 for a product too large for a signed 64-bit count, 0 for a
    // machine that lacks a reel.
    const Case cases[] = {{"huge", huge, -1}, {"missing reel", missingReel, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<Slots> slots = loadMachine(c.machine);
        ASSERT_TRUE(slots);
        EXPECT_EQ(slots->getTotalCombination(), c.combinations);
        // The capture must exist before the call, or the message would be missed.
        testsupport::LogCapture log;
        EXPECT_EQ(slots->getSlotsExpectedReturn(false), 0.0f);
        EXPECT_TRUE(log.contains("has no combinations to count"));
        EXPECT_EQ(slots->getBonusExpectedReturn(), 0.0);
    }
}

TEST(ExpectedReturnTest, DebugSpinAnswersTheCountersAndTheirRates) {
    // Every cell is symbol 4: each of the 5 lines pays 30 on every spin (150 = 30 x 5 lines,
    // a super win), and every window shows no scatter.
    Machine m;
    m.strips = Strips(5, std::vector<int>(4, 4));
    m.pays = {{4, {{5, 30}}}};
    engine::Ref<Slots> slots = loadMachine(m);
    ASSERT_TRUE(slots);
    // Emptying the pool first makes its later size count only what debugSpin leaves behind.
    engine::AutoreleasePool::shared().drain();
    testsupport::LogCapture log;

    // The Ref keeps the answer alive through the drain further down.
    engine::Ref<engine::Dictionary> first = slots->debugSpin(3, true);
    // A missing or wrongly typed entry gives -1, which no counter or rate expected here equals.
    auto count = [](engine::Dictionary* answer, const char* key) {
        auto* number = engine::cast<qorvex::QXNumber>(answer->objectForKey(key));
        return number ? number->int64Value() : -1;
    };
    auto rate = [](engine::Dictionary* answer, const char* key) {
        auto* number = engine::cast<engine::Double>(answer->objectForKey(key));
        return number ? number->getValue() : -1.0;
    };
    EXPECT_EQ(count(first, "playCount"), 3);
    // Three spins on five lines cost 15 and pay 3 x 150 = 450, so the reward rate is 450 / 15 =
    // 30.
    EXPECT_EQ(count(first, "costCount"), 15);
    EXPECT_EQ(count(first, "prizeCount"), 450);
    EXPECT_EQ(count(first, "payLinePrize"), 450);
    EXPECT_EQ(count(first, "scatterCount"), 0);
    EXPECT_EQ(count(first, "bonusPrize"), 0);
    EXPECT_DOUBLE_EQ(rate(first, "reward"), 30.0);
    EXPECT_DOUBLE_EQ(rate(first, "payLineReward"), 30.0);
    EXPECT_DOUBLE_EQ(rate(first, "winRate"), 1.0);
    EXPECT_DOUBLE_EQ(rate(first, "superWinRate"), 1.0);
    // The sizes of win exclude one another: a super win is not counted as a big win as well.
    EXPECT_DOUBLE_EQ(rate(first, "bigWinRate"), 0.0);
    // Only the answer is left in the pool: each spin's objects went after the spin.
    const std::size_t afterThree = engine::AutoreleasePool::shared().size();
    engine::AutoreleasePool::shared().drain();
    // A hundred times as many spins must leave the pool at the same size; objects kept per spin
    // would show here.
    slots->debugSpin(300, true);
    EXPECT_EQ(engine::AutoreleasePool::shared().size(), afterThree);

    // Without clearing the counters go on.
    engine::Ref<engine::Dictionary> more = slots->debugSpin(2, false);
    // The 300 spins of the call before are still counted, and 2 are added.
    EXPECT_EQ(count(more, "playCount"), 302);
    EXPECT_EQ(count(more, "prizeCount"), 302 * 150);

    // No spin: every rate is 0, not a division by zero.
    log.clear();
    engine::Ref<engine::Dictionary> none = slots->debugSpin(0, true);
    EXPECT_EQ(count(none, "playCount"), 0);
    for (const char* key : {"payLineReward", "scatterReward", "bonusReward", "reward", "winRate",
                            "bigWinRate", "megaWinRate", "superWinRate", "fiveOfAKindRate"}) {
        EXPECT_EQ(rate(none, key), 0.0) << key;
    }
    // The figures are matched together with their line breaks, so the log has to hold them in one
    // message and in this order.
    EXPECT_TRUE(log.contains("payLine:0.000000\nScatter:0.000000\nBonus:0.000000"));
    EXPECT_TRUE(log.contains("slots expecte return: 0.000000"));
}

TEST(ExpectedReturnTest, DebugSpinLeavesTheCallersObjectsInThePool) {
    engine::Ref<Slots> slots = loadMachine(plainMachine());
    ASSERT_TRUE(slots);
    testsupport::LogCapture log;
    // This text is put in the pool before the spins. debugSpin may release only what was added
    // after it started; draining the whole pool would destroy the text while the test still uses
    // it.
    engine::String* mine = engine::String::create("kept until the caller drains");
    slots->debugSpin(50, true);
    EXPECT_TRUE(engine::AutoreleasePool::shared().contains(mine));
    EXPECT_EQ(mine->getString(), "kept until the caller drains");
}

TEST(ExpectedReturnTest, WinningDetailsGiveStopsThatReplayTheWantedWin) {
    // The search tries random stops, so a fixed seed keeps the results the same from run to run.
    RandomUtil::setRandomSeed(77);
    engine::Ref<Slots> slots = loadMachine(plainMachine());
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->testWinningDetails(nullptr), nullptr);

    // A criterion of -1 is not asked for. The bounds are multiples of the spin's total bet: with
    // five lines, 2 to 10 times means a win of 10 to 50. The last number is how many results must
    // come back, which is 0 for the win that can't be had.
    struct Case {
        const char* name;
        float min, max;
        int scatter, bonus, results;
        std::size_t expected;
    };
    const Case cases[] = {
        {"line wins of 2 to 10 times, any scatter or bonus", 2, 10, -1, -1, 4, 4},
        {"three scatters, nothing else asked", -1, -1, 3, -1, 2, 2},
        {"no results asked", -1, -1, -1, -1, 0, 0},
        {"a win no stops give", 1e9f, -1, -1, -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Dictionary* criteria = engine::Dictionary::create();
        // The criteria mix Double, Integer and text on purpose, so the search has to read numbers
        // in each of these forms.
        criteria->setObject(engine::Double::create(c.min), "Min");
        criteria->setObject(engine::Double::create(c.max), "Max");
        criteria->setObject(engine::Integer::create(c.scatter), "ScatterCount");
        criteria->setObject(engine::String::create(std::to_string(c.bonus)), "BonusCount");
        criteria->setObject(engine::Integer::create(c.results), "ResultCount");
        engine::Array* found = slots->testWinningDetails(criteria);
        // Finding nothing gives an empty array, not null; null is the answer to missing criteria
        // only.
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->count(), c.expected);
        for (engine::Object* element : *found) {
            auto* stops = engine::cast<engine::Dictionary>(element);
            int at[5];
            for (int r = 0; r < 5; ++r) {
                // The stops are texts under "0" to "4", one less than the reel numbers getReel
                // takes.
                at[r] = engine::cast<engine::String>(stops->objectForKey(std::to_string(r)))->intValue();
            }
            // Spinning the found stops again is the proof: the win is judged from the replay and
            // not from what the search says about it.
            SpinResult* replay = slots->spin(slots->getLineCount(), at[0], at[1], at[2], at[3], at[4]);
            EXPECT_EQ(replay->getResultType(), 1);
            float times = float(replay->getWinCount()) / float(slots->getLineCount());
            // A negative bound was not asked for, so it passes whatever the replay paid.
            EXPECT_TRUE(c.min < 0 || times >= c.min);
            EXPECT_TRUE(c.max < 0 || times <= c.max);
            EXPECT_TRUE(c.scatter < 0 || replay->getScatterCount() == c.scatter);
        }
    }

    // The stops of the last spin, as texts by reel.
    slots->spin(5, 3, 0, 6, 7, 1);
    // The five stops lie within the plain strips of 8, 9, 7, 8 and 9 cells, so they come back
    // unchanged.
    engine::Dictionary* stops = slots->getReelSpinIndexDic();
    ASSERT_EQ(stops->count(), 5u);
    const char* expected[] = {"3", "0", "6", "7", "1"};
    for (int r = 0; r < 5; ++r) {
        auto* text = engine::cast<engine::String>(stops->objectForKey(std::to_string(r)));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), expected[r]);
    }
}

TEST(ExpectedReturnTest, ShownReturnsGoToTheLog) {
    engine::Ref<Slots> slots = loadMachine(plainMachine());
    ASSERT_TRUE(slots);
    testsupport::LogCapture log;
    float total = slots->getSlotsExpectedReturn(true);
    // The whole report must be a single log entry, even though its text spans several lines.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& text = log.lines()[0];
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(text.rfind("测试\nExpected---------------->\nscatter中奖期望: ", 0), 0u) << text;
    char tail[64];
    // Formatting the returned float in the same way gives the same digits, so the total can be
    // found as text without parsing the log.
    std::snprintf(tail, sizeof tail, "总中奖期望: %0.8f", static_cast<double>(total));
    EXPECT_NE(text.find(tail), std::string::npos) << text;
}

// The sample machines' exact figures, as data/GameCfg/README.md records them.
TEST(ExpectedReturnTest, SampleMachinesReturnWhatTheReadmeRecords) {
    // The first three parts add up to the total: for type 1, 0.776211 + 0.070400 + 0.092767 =
    // 0.939378.
    struct Figures {
        int type;
        double line, scatter, bonus, total;
    };
    const Figures samples[] = {
        {1, 0.776211, 0.070400, 0.092767, 0.939378}, {2, 0.774441, 0.073104, 0.093440, 0.940985},
        {3, 0.790747, 0.061386, 0.087889, 0.940022}, {4, 0.785683, 0.063824, 0.090079, 0.939585},
        {5, 0.798685, 0.053168, 0.087139, 0.938992}, {1001, 0.798619, 0.053761, 0.088397, 0.940777},
    };
    for (const Figures& f : samples) {
        SCOPED_TRACE(f.type);
        Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(f.type);
        ASSERT_NE(slots, nullptr);
        slots->initSlots();
        float total = slots->getSlotsExpectedReturn(false);
        // The figures are recorded to six decimals, so half a unit of the last one, 5e-7, is the
        // rounding to allow for.
        EXPECT_NEAR(slots->getSymbolExpectedReturn(), f.line, 5e-7);
        EXPECT_NEAR(slots->getScatterExpectedReturn(), f.scatter, 5e-7);
        EXPECT_NEAR(slots->getBonusExpectedReturn(), f.bonus, 5e-7);
        EXPECT_NEAR(total, f.total, 2e-6); // summed in floats
        // Apart from the exact values, a sample machine must return between 90 and 98 percent of
        // the bets.
        EXPECT_GE(total, 0.90f);
        EXPECT_LE(total, 0.98f);
    }
}

namespace {

// The win counters of `count` game spins over `lineCount` lines after srand(seed).
SlotsWinCounters gameSpinCounters(Slots* slots, unsigned int seed, int count, int lineCount) {
    RandomUtil::setRandomSeed(static_cast<int>(seed));
    Slots::clearTestData();
    for (int i = 0; i < count; ++i) {
        // A stop of -1 leaves the choice to the generator, unlike the fixed stops of the census.
        slots->spin(lineCount, -1, -1, -1, -1, -1);
        if (i % 256 == 0) {
            engine::AutoreleasePool::shared().drain();
        }
    }
    engine::AutoreleasePool::shared().drain();
    return Slots::getWinCounters();
}

// Counters are compared one by one so that a failure names the one that differs. A counter added
// to SlotsWinCounters needs its own line here, or a difference in it goes unnoticed.
void expectSameCounters(const SlotsWinCounters& a, const SlotsWinCounters& b) {
    EXPECT_EQ(a.m_lPlayCount, b.m_lPlayCount);
    EXPECT_EQ(a.m_lCostCount, b.m_lCostCount);
    EXPECT_EQ(a.m_lPrizeCount, b.m_lPrizeCount);
    EXPECT_EQ(a.m_lPayLinePrize, b.m_lPayLinePrize);
    EXPECT_EQ(a.m_lScatterCount, b.m_lScatterCount);
    EXPECT_EQ(a.m_lScatterPrize, b.m_lScatterPrize);
    EXPECT_EQ(a.m_lBonusCount, b.m_lBonusCount);
    EXPECT_EQ(a.m_lBonusPrize, b.m_lBonusPrize);
    EXPECT_EQ(a.m_lBigWinCount, b.m_lBigWinCount);
    EXPECT_EQ(a.m_lMegaWinCount, b.m_lMegaWinCount);
    EXPECT_EQ(a.m_lSuperWinCount, b.m_lSuperWinCount);
    EXPECT_EQ(a.m_lFiveOfAKindCount, b.m_lFiveOfAKindCount);
    EXPECT_EQ(a.m_lWinCount, b.m_lWinCount);
}

} // namespace

// A stream seeded like the C generator draws what the game's spins draw, bonus plays
// included, so the simulation counts exactly what the same spins of the game count.
TEST(ExpectedReturnTest, SimulatedSpinsCountWhatTheGamesSpinsCount) {
    for (int type : {1, 2, 3, 4, 5, 1001}) {
        SCOPED_TRACE(type);
        Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(type);
        ASSERT_NE(slots, nullptr);
        slots->initSlots();
        // Enough spins for bonus games, free spins and every size of win.
        const int spins = 30000;
        // Betting on one line makes line wins rarer and changes the size of a win relative to the
        // bet, so both ends of the range are compared.
        for (int lineCount : {slots->getLineCount(), 1}) {
            const unsigned int seed =
                1000u + static_cast<unsigned int>(type) + static_cast<unsigned int>(lineCount);
            const SlotsWinCounters game = gameSpinCounters(slots, seed, spins, lineCount);
            // Equal counters prove nothing about bonus games if none took place. With a single
            // line the limit is -1, which any count passes.
            ASSERT_GT(game.m_lBonusCount, lineCount == 1 ? -1 : 0);
            ASSERT_GT(game.m_lScatterCount, 0);
            // The stream gets the seed of the game run. From there both must draw in the same
            // order and number, since one extra draw would shift every later stop.
            RandomStream random(seed);
            SlotsWinCounters simulated;
            ASSERT_TRUE(slots->simulateSpins(spins, lineCount, random, simulated));
            expectSameCounters(simulated, game);
        }
    }
    // Small machines with lines the file lacks (past its five, past the last number) and a
    // bonus model that pays on every bonus game.
    testsupport::LogCapture log;
    const FixtureCase cases[] = {{"plain", plainMachine()}, {"tricky", trickyMachine()}};
    for (const FixtureCase& c : cases) {
        engine::Ref<Slots> slots = loadMachine(c.machine);
        ASSERT_TRUE(slots);
        // FixedBonus draws nothing, so these runs compare the stops and the payout, not the draws
        // of a bonus game.
        slots->setBonus(engine::autoreleased(new FixedBonus()));
        for (int lineCount : {5, 9, 40, 0}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(lineCount));
            const SlotsWinCounters game = gameSpinCounters(slots, 3, 5000, lineCount);
            RandomStream random(3);
            SlotsWinCounters simulated;
            ASSERT_TRUE(slots->simulateSpins(5000, lineCount, random, simulated));
            expectSameCounters(simulated, game);
        }
    }
}

TEST(ExpectedReturnTest, SimulatedSpinsLeaveTheMachineAndTheGamesGeneratorAlone) {
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(1001);
    ASSERT_NE(slots, nullptr);
    slots->initSlots();
    // Fixed stops put the machine in a known state, which is checked again after the simulation.
    slots->spin(30, 3, 0, 12, 7, 1);
    engine::AutoreleasePool::shared().drain();
    // The shared counters are set to zero so that a single simulated spin counted there would
    // show.
    Slots::clearTestData();
    std::vector<int> lineBefore;
    for (engine::Object* symbol : *slots->getPayLineSymbol(2)) {
        // Only the symbol types are kept, as plain numbers, so the comparison doesn't depend on
        // the symbol objects.
        lineBefore.push_back(static_cast<Symbol*>(symbol)->getSymbolType());
    }

    RandomUtil::setRandomSeed(9);
    // The first number after seed 9 is noted and the seed set again. If the simulation took even
    // one number from the C generator, the draw after it would be a later one in the sequence.
    const int expectedDraw = std::rand();
    RandomUtil::setRandomSeed(9);
    RandomStream random(4);
    SlotsWinCounters counters;
    ASSERT_TRUE(slots->simulateSpins(5000, 30, random, counters));
    EXPECT_EQ(std::rand(), expectedDraw);
    EXPECT_EQ(counters.m_lPlayCount, 5000);
    EXPECT_EQ(Slots::getWinCounters().m_lPlayCount, 0);
    const int stops[] = {3, 0, 12, 7, 1};
    for (int reel = 1; reel <= 5; ++reel) {
        // The reels must still stand where the fixed spin left them, although 5000 spins were
        // simulated in between.
        EXPECT_EQ(slots->getReel(reel)->getSpinIndex(), stops[reel - 1]);
    }
    std::vector<int> lineAfter;
    for (engine::Object* symbol : *slots->getPayLineSymbol(2)) {
        lineAfter.push_back(static_cast<Symbol*>(symbol)->getSymbolType());
    }
    EXPECT_EQ(lineAfter, lineBefore);
    engine::AutoreleasePool::shared().drain();
}

TEST(ExpectedReturnTest, SimulatedSpinsOfAMachineThatCannotSpinCountNothing) {
    Machine m = plainMachine();
    // strips[2] is the third reel. It is present but has no cells, unlike the missing reel of the
    // test for uncountable machines.
    m.strips[2].clear();
    engine::Ref<Slots> slots = loadMachine(m);
    ASSERT_TRUE(slots);
    RandomStream random(1);
    SlotsWinCounters counters;
    // The refusal comes before any spin is counted, so the caller's counters stay at 0.
    EXPECT_FALSE(slots->simulateSpins(10, 5, random, counters));
    EXPECT_EQ(counters.m_lPlayCount, 0);
}
