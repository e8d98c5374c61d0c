// The sample machines of data/GameCfg: they load, spin, and pay back what data/GameCfg/README.md
// records, computed exactly from their strips and pay tables by the machine's own evaluation.
#include "kit/RandomUtil.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// Loads each sample machine through the factory and checks its set-up, exact returns and simulated
// returns against one table of figures. For the exact values, reel stops that count alike are
// grouped, one stop per group is spun on the machine itself, and its result is weighted by the
// chance of the group, which takes far fewer spins than trying every combination of stops. These
// helpers move the machine's reels as they work, so a result must be read right after its spin.
// The simulation draws at random instead and reads win counters shared by all machines, which are
// cleared before each one.
struct Figures {
    int type;
    int lineCount;
    double lineReturn;    // per bet per line
    double scatterReturn; // free spins per spin
    double bonusChance;   // spins with three or more bonus symbols
};

// The figures of data/GameCfg/README.md.
const Figures kSamples[] = {
    {1, 9, 0.7762, 0.0704, 0.008560},  {2, 15, 0.7744, 0.0731, 0.007124},
    {3, 20, 0.7907, 0.0614, 0.005992}, {4, 25, 0.7857, 0.0638, 0.006226},
    {5, 30, 0.7987, 0.0532, 0.005088}, {1001, 30, 0.7986, 0.0538, 0.004356},
};

// The loops here count reels from 0, getReel from 1.
Reel* reelOf(Slots* slots, int index) {
    return slots->getReel(index + 1);
}

// One stop per kind of reel position, with the chance of that kind.
using Classes = std::vector<std::pair<int, double>>;

// Kinds by the symbol on the middle row.
Classes middleSymbolClasses(Reel* reel) {
    std::map<int, std::pair<int, int>> kinds; // symbol -> (first stop, count)
    for (int i = 0; i < reel->getSymbolCount(); ++i) {
        reel->spin(i);
        // try_emplace stores the stop with a count of 0 only for a new symbol and otherwise leaves
        // the entry alone; the increment then runs in both cases. A symbol in the middle at stops
        // 4 and 9 ends as (4, 2).
        auto [it, fresh] = kinds.try_emplace(reel->getSpinMiddleSymbol()->getSymbolType(), i, 0);
        ++it->second.second;
    }
    Classes classes;
    for (const auto& [symbol, kind] : kinds) {
        // Each stop is equally likely, so a symbol in the middle at 2 of 40 stops has chance 0.05,
        // and the chances of a reel add up to 1.
        classes.emplace_back(kind.first, double(kind.second) / reel->getSymbolCount());
    }
    return classes;
}

// Kinds by how many cells of the symbol the reel's window shows.
Classes windowCountClasses(Reel* reel, int symbolType) {
    std::map<int, std::pair<int, int>> kinds;
    for (int i = 0; i < reel->getSymbolCount(); ++i) {
        reel->spin(i);
        // Grouping by this count suits only results that depend on how many such symbols show, not
        // on which row they are in.
        int shown = 0;
        for (engine::Object* cell : *reel->getSpinSymbol()) {
            // The comparison adds 1 for a match and 0 otherwise.
            shown += engine::cast<Symbol>(cell)->getSymbolType() == symbolType;
        }
        auto [it, fresh] = kinds.try_emplace(shown, i, 0);
        ++it->second.second;
    }
    Classes classes;
    for (const auto& [shown, kind] : kinds) {
        classes.emplace_back(kind.first, double(kind.second) / reel->getSymbolCount());
    }
    return classes;
}

// The expectation of f over every combination of the reels' kinds; f sees the window.
template <class F> double expectation(Slots* slots, const std::vector<Classes>& reels, F f) {
    double total = 0.0;
    // One index per reel, advanced like the digits of a counter. Each reel needs at least one
    // kind, since entry 0 is read before any size is checked.
    std::vector<std::size_t> pick(5, 0);
    while (true) {
        double chance = 1.0;
        int stops[5];
        for (int r = 0; r < 5; ++r) {
            stops[r] = reels[r][pick[r]].first;
            // The reels stop independently, so the chance of a combination is the product of its
            // kinds' chances.
            chance *= reels[r][pick[r]].second;
        }
        // f takes no arguments and reads the window this call leaves, so the spin has to come
        // first.
        slots->spinReel(stops[0], stops[1], stops[2], stops[3], stops[4]);
        total += chance * f();
        int r = 4;
        // The last reel advances first; one that runs out of kinds returns to 0 and carries to the
        // reel before it. With two kinds on each reel, picks 0,0,0,0,1 become 0,0,0,1,0. When reel
        // 0 carries too, r reaches -1 and every combination has been counted once.
        while (r >= 0 && ++pick[r] == reels[r].size()) {
            pick[r--] = 0;
        }
        if (r < 0) {
            return total;
        }
    }
}

Slots* sample(int type) {
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(type);
    // An unknown machine is passed on as null for the caller to assert; a known one is initialised
    // before its reels or tables are used.
    if (slots) {
        slots->initSlots();
    }
    return slots;
}

} // namespace

TEST(SampleMachinesTest, EveryMachineLoadsWithItsLinesSymbolsAndUnlockTerms) {
    for (const Figures& figures : kSamples) {
        SCOPED_TRACE(figures.type);
        Slots* slots = sample(figures.type);
        ASSERT_NE(slots, nullptr);
        EXPECT_TRUE(slots->isPlayable());
        EXPECT_EQ(slots->getLineCount(), figures.lineCount);
        for (int line = 1; line <= 30; ++line) {
            // Lines are numbered from 1 without gaps: with 9 lines, 1 to 9 must exist and 10 to 30
            // must be null.
            EXPECT_EQ(slots->getPayLineWithType(line) != nullptr, line <= figures.lineCount) << line;
        }
        PayLine* middle = slots->getPayLineWithType(1);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(middle->getPayPosition(r), 2);
        }
        for (int symbol = 3; symbol <= 12; ++symbol) {
            for (int inRow = 3; inRow <= 5; ++inRow) {
                Reward* reward = slots->getReward(symbol, inRow);
                ASSERT_NE(reward, nullptr) << symbol << " x" << inRow;
                EXPECT_GT(reward->getRewardCount(), 0);
            }
        }
        ASSERT_NE(slots->getReward(2, 3), nullptr);
        EXPECT_GT(slots->getReward(2, 3)->getRewardCount(), 0);
        for (int reel = 1; reel <= 5; ++reel) {
            // A reel without one of these would make its special results rarer or impossible; 1 is
            // counted as the bonus and 2 as the scatter in the next test.
            for (int special : {1, 2, 3}) {
                EXPECT_GT(slots->getSymbolCount(reel, special), 0)
                    << "reel " << reel << " symbol " << special;
            }
        }
        EXPECT_EQ(slots->getSymbolName(3)->getString(), "Wild");
    }
    Slots* first = sample(1);
    EXPECT_EQ(first->getUnlockType(), 1);
    EXPECT_EQ(first->getUnlockLevel(), 1);
}

TEST(SampleMachinesTest, ExactReturnsMatchTheRecordedFigures) {
    for (const Figures& figures : kSamples) {
        SCOPED_TRACE(figures.type);
        Slots* slots = sample(figures.type);
        ASSERT_TRUE(slots && slots->isPlayable());
        // Each result depends on a different feature of the window, so each gets its own grouping.
        // The groups hold stop numbers, so later spins do not disturb them.
        std::vector<Classes> bySymbol, byScatter, byBonus;
        for (int r = 0; r < 5; ++r) {
            bySymbol.push_back(middleSymbolClasses(reelOf(slots, r)));
            byScatter.push_back(windowCountClasses(reelOf(slots, r), 2));
            byBonus.push_back(windowCountClasses(reelOf(slots, r), 1));
        }
        // Every cell of a line is uniform over its strip, whatever its row: the middle line
        // stands for all of them.
        double line = expectation(slots, bySymbol, [slots] {
            // A null result means the line did not win and counts as 0.
            PayLineResult* result = slots->checkPayLineResult(1);
            return result ? double(result->getRewardCount()) : 0.0;
        });
        double scatter = expectation(
            slots, byScatter, [slots] { return double(slots->checkScatterResult()->getFreeSpinCount()); });
        double bonus = expectation(slots, byBonus, [slots] {
            // Yielding 1 or 0 turns the expectation into the chance of three or more bonus
            // symbols.
            return slots->checkBonusResult()->getBonusSymbolCount() >= 3 ? 1.0 : 0.0;
        });
        std::printf("Slots_%d: line %.6f scatter %.6f line+scatter %.6f bonus chance %.6f\n", figures.type,
                    line, scatter, line + scatter, bonus);
        // The tolerances are half a unit of the last recorded digit: four decimals for the
        // returns, six for the bonus chance.
        EXPECT_NEAR(line, figures.lineReturn, 5e-5);
        EXPECT_NEAR(scatter, figures.scatterReturn, 5e-5);
        EXPECT_NEAR(bonus, figures.bonusChance, 5e-7);
        // A free spin counts as one bet returned, so the two add up: 0.7762 + 0.0704 = 0.8466 for
        // the first machine.
        EXPECT_GE(line + scatter, 0.84);
        EXPECT_LE(line + scatter, 0.86);
    }
}

TEST(SampleMachinesTest, SimulatedSpinsAgreeWithTheExactReturns) {
    // Seeded once for the whole loop, so the draws of a later machine depend on the order and spin
    // count of those before it.
    RandomUtil::setRandomSeed(20240501);
    for (const Figures& figures : kSamples) {
        SCOPED_TRACE(figures.type);
        Slots* slots = sample(figures.type);
        Slots::clearTestData();
        for (int i = 0; i < 200000; ++i) {
            slots->spin(figures.lineCount, -1, -1, -1, -1, -1);
            // Autoreleased objects would otherwise pile up over 200000 spins; the drain after the
            // loop takes those left since the last round number.
            if (i % 1000 == 0) {
                engine::AutoreleasePool::shared().drain();
            }
        }
        engine::AutoreleasePool::shared().drain();
        const SlotsWinCounters& counters = Slots::getWinCounters();
        double staked = double(counters.m_lCostCount);
        std::printf("Slots_%d simulated: line %.4f scatter %.4f bonus chance %.5f\n", figures.type,
                    counters.m_lPayLinePrize / staked, counters.m_lScatterPrize / staked,
                    double(counters.m_lBonusCount) / counters.m_lPlayCount);
        EXPECT_EQ(counters.m_lPlayCount, 200000);
        // A spin costs one bet per line, so 9 lines cost 1,800,000 here. Dividing prizes by this
        // total gives returns on the same scale as the exact ones.
        EXPECT_EQ(counters.m_lCostCount, 200000LL * figures.lineCount);
        // These tolerances are far wider than the exact test's because they must absorb the random
        // spread of the sample.
        EXPECT_NEAR(counters.m_lPayLinePrize / staked, figures.lineReturn, 0.04);
        EXPECT_NEAR(counters.m_lScatterPrize / staked, figures.scatterReturn, 0.01);
        EXPECT_NEAR(double(counters.m_lBonusCount) / counters.m_lPlayCount, figures.bonusChance, 0.001);
        // The counters are whole numbers, so the total must equal its three parts exactly.
        EXPECT_EQ(counters.m_lPrizeCount,
                  counters.m_lPayLinePrize + counters.m_lScatterPrize + counters.m_lBonusPrize);
    }
}
