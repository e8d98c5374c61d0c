// Spins of the 30-line sample machine (1001) through Slots::spin and the simulation's
// Slots::simulateSpins, with the win counters, next
// to a plain evaluator of the same rules over plain arrays. Before timing, both evaluate the
// same stops and must agree on the window, the win count, the scatter and bonus counts and the
// free spins.
#include "SampleData.h"
#include "SideBySide.h"

#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"
#include "slots/Slots.h"

#include "engine/base/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMachine = 1001;
constexpr int kLines = 30;
constexpr int kWild = 3;
constexpr int kScatter = 2;
constexpr int kBonus = 1;

// ---- the plain evaluator -----------------------------------------------------------------------

struct Entry {
    int symbol, inRow, pay;
};

struct PlainMachine {
    int length[5] = {};
    int strip[5][64] = {};
    int pays[13][6] = {}; // symbol, count in a row -> pay (0: none)
    int rows[kLines][5] = {};
    Entry list[40] = {};
    int listSize = 0;
    int rank[13][6] = {}; // position of (symbol, count) in the list, -1 when not listed
    int wildRank[6] = {}; // best position of the wild's own entries up to k in a row
};

struct PlainResult {
    int window[5][3];
    long long win;
    int scatters, bonuses, freeSpins;
};

// The sorted list: highest pay first, then the shorter combination, then the lower symbol.
void buildList(PlainMachine& m) {
    m.listSize = 0;
    for (int s = 3; s <= 12; ++s) {
        for (int n = 5; n >= 2; --n) {
            int c = m.pays[s][n];
            if (c == 0) {
                continue;
            }
            int at = m.listSize;
            for (int i = 0; i < m.listSize; ++i) {
                if (m.list[i].pay < c || (m.list[i].pay == c && n < m.list[i].inRow)) {
                    at = i;
                    break;
                }
            }
            for (int i = m.listSize; i > at; --i) {
                m.list[i] = m.list[i - 1];
            }
            m.list[at] = {s, n, c};
            ++m.listSize;
        }
    }
    for (auto& r : m.rank) {
        for (int& v : r) {
            v = -1;
        }
    }
    for (int i = 0; i < m.listSize; ++i) {
        m.rank[m.list[i].symbol][m.list[i].inRow] = i;
    }
    for (int k = 0; k <= 5; ++k) {
        int best = k > 0 ? m.wildRank[k - 1] : -1;
        if (k >= 2 && m.rank[kWild][k] >= 0 && (best < 0 || m.rank[kWild][k] < best)) {
            best = m.rank[kWild][k];
        }
        m.wildRank[k] = best;
    }
}

void plainWindow(const PlainMachine& m, const int stops[5], PlainResult& out) {
    for (int r = 0; r < 5; ++r) {
        int n = m.length[r];
        int i = stops[r];
        out.window[r][0] = m.strip[r][(n + i - 1) % n];
        out.window[r][1] = m.strip[r][i];
        out.window[r][2] = m.strip[r][(i + 1) % n];
    }
}

void plainSpecials(const PlainMachine& m, PlainResult& out) {
    out.scatters = 0;
    out.bonuses = 0;
    for (auto& column : out.window) {
        for (int cell : column) {
            out.scatters += cell == kScatter;
            out.bonuses += cell == kBonus;
        }
    }
    out.freeSpins = 0;
    for (int n = 5; n >= 2; --n) {
        if (m.pays[kScatter][n] > 0 && n <= out.scatters) {
            out.freeSpins = m.pays[kScatter][n];
            break;
        }
    }
}

// The rules as told: walk the list, the first entry whose first n cells are its symbol or
// wild (not all wild unless it is the wild's own) pays.
int walkLine(const PlainMachine& m, const int cells[5]) {
    for (int i = 0; i < m.listSize; ++i) {
        const Entry& e = m.list[i];
        bool match = true;
        bool allWild = true;
        for (int k = 0; k < e.inRow && match; ++k) {
            match = cells[k] == e.symbol || cells[k] == kWild;
            allWild = allWild && cells[k] == kWild;
        }
        if (match && (!allWild || e.symbol == kWild)) {
            return e.pay;
        }
    }
    return 0;
}

// The same answer by the positions in the list: only the wild's entries up to the leading
// wilds and the first other symbol's entries up to its run can match.
int rankedLine(const PlainMachine& m, const int cells[5]) {
    int w = 0;
    while (w < 5 && cells[w] == kWild) {
        ++w;
    }
    int best = m.wildRank[w];
    if (w < 5) {
        int x = cells[w];
        int run = w + 1;
        while (run < 5 && (cells[run] == x || cells[run] == kWild)) {
            ++run;
        }
        for (int n = w + 1 > 2 ? w + 1 : 2; n <= run; ++n) {
            int r = m.rank[x][n];
            if (r >= 0 && (best < 0 || r < best)) {
                best = r;
            }
        }
    }
    return best < 0 ? 0 : m.list[best].pay;
}

template <int (*Line)(const PlainMachine&, const int*)>
void plainSpin(const PlainMachine& m, const int stops[5], PlainResult& out) {
    plainWindow(m, stops, out);
    plainSpecials(m, out);
    long long win = 0;
    for (int line = 0; line < kLines; ++line) {
        int cells[5];
        for (int r = 0; r < 5; ++r) {
            cells[r] = out.window[r][m.rows[line][r] - 1];
        }
        win += Line(m, cells);
    }
    out.win = win;
}

// ---- set-up ------------------------------------------------------------------------------------

Slots* machine() {
    static Slots* slots = benchdata::loadSampleMachine(kMachine);
    return slots;
}

PlainMachine plainFrom(Slots* slots) {
    PlainMachine m;
    for (int r = 0; r < 5; ++r) {
        Reel* reel = slots->getReel(r + 1);
        m.length[r] = reel->getSymbolCount();
        for (int i = 0; i < m.length[r]; ++i) {
            m.strip[r][i] = reel->symbolAt(i)->getSymbolType();
        }
    }
    for (int s = 1; s <= 12; ++s) {
        for (int n = 2; n <= 5; ++n) {
            Reward* reward = slots->getReward(s, n);
            m.pays[s][n] = reward ? reward->getRewardCount() : 0;
        }
    }
    for (int line = 0; line < kLines; ++line) {
        for (int r = 0; r < 5; ++r) {
            m.rows[line][r] = slots->getPayLineWithType(line + 1)->getPayPosition(r);
        }
    }
    buildList(m);
    return m;
}

using Stops = std::array<int, 5>;

const std::vector<Stops>& stopSets() {
    static std::vector<Stops> sets = [] {
        Slots* slots = machine();
        RandomUtil::setRandomSeed(7);
        std::vector<Stops> made(1 << 14);
        for (Stops& stops : made) {
            for (int r = 0; r < 5; ++r) {
                stops[r] = slots->getReel(r + 1)->getRandomSpinIndex();
            }
        }
        // Both ends of every strip.
        for (int r = 0; r < 5; ++r) {
            made[static_cast<std::size_t>(r)][r] = 0;
            made[static_cast<std::size_t>(r + 5)][r] = slots->getReel(r + 1)->getSymbolCount() - 1;
        }
        return made;
    }();
    return sets;
}

const PlainMachine& plain() {
    static PlainMachine m = plainFrom(machine());
    return m;
}

// Every stop set evaluated both ways; exits on the first difference.
void checkAgreement() {
    Slots* slots = machine();
    const PlainMachine& m = plain();
    long long checked = 0, won = 0;
    for (const Stops& stops : stopSets()) {
        SpinResult* result = slots->spin(kLines, stops[0], stops[1], stops[2], stops[3], stops[4]);
        PlainResult walked{}, ranked{};
        plainSpin<walkLine>(m, stops.data(), walked);
        plainSpin<rankedLine>(m, stops.data(), ranked);
        bool same = result->getWinCount() == walked.win && ranked.win == walked.win &&
                    result->getScatterCount() == walked.scatters &&
                    result->getBonusCount() == walked.bonuses &&
                    (result->getScatterResult() ? result->getScatterResult()->getFreeSpinCount() : 0) ==
                        walked.freeSpins;
        for (int r = 0; r < 5 && same; ++r) {
            Reel* reel = slots->getReel(r + 1);
            same = reel->getSpinTopSymbol()->getSymbolType() == walked.window[r][0] &&
                   reel->getSpinMiddleSymbol()->getSymbolType() == walked.window[r][1] &&
                   reel->getSpinBottomSymbol()->getSymbolType() == walked.window[r][2];
        }
        if (!same) {
            std::fprintf(stderr, "evaluations differ at stops %d %d %d %d %d\n", stops[0], stops[1], stops[2],
                         stops[3], stops[4]);
            std::exit(1);
        }
        ++checked;
        won += walked.win > 0;
        if (checked % 1024 == 0) {
            engine::AutoreleasePool::shared().drain();
        }
    }
    engine::AutoreleasePool::shared().drain();
    std::fprintf(stderr, "agreement: %lld stop sets, %lld with line wins\n", checked, won);
}

// ---- benchmarks --------------------------------------------------------------------------------

void BM_SlotsSpin(benchmark::State& state) {
    Slots* slots = machine();
    const std::vector<Stops>& sets = stopSets();
    std::size_t i = 0;
    for (auto _ : state) {
        const Stops& s = sets[i++ & (sets.size() - 1)];
        benchmark::DoNotOptimize(slots->spin(kLines, s[0], s[1], s[2], s[3], s[4]));
        if ((i & 255) == 0) {
            engine::AutoreleasePool::shared().drain();
        }
    }
    engine::AutoreleasePool::shared().drain();
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlotsSpin);

// As the game spins: every stop drawn from the C generator.
void BM_SlotsSpinRandomStops(benchmark::State& state) {
    Slots* slots = machine();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slots->spin(kLines, -1, -1, -1, -1, -1));
        if ((++i & 255) == 0) {
            engine::AutoreleasePool::shared().drain();
        }
    }
    engine::AutoreleasePool::shared().drain();
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlotsSpinRandomStops);

// The simulation's spins (as `brimvale rtp` runs them on each thread): stops drawn from a
// stream of their own, counted into the caller's counters, nothing allocated.
void BM_SlotsSimulateSpins(benchmark::State& state) {
    Slots* slots = machine();
    RandomStream random(7);
    SlotsWinCounters counters;
    constexpr long long kBatch = 1000;
    for (auto _ : state) {
        slots->simulateSpins(kBatch, kLines, random, counters);
        benchmark::DoNotOptimize(counters);
    }
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlotsSimulateSpins);

template <int (*Line)(const PlainMachine&, const int*)> void BM_Plain(benchmark::State& state) {
    const PlainMachine& m = plain();
    const std::vector<Stops>& sets = stopSets();
    std::size_t i = 0;
    PlainResult result{};
    for (auto _ : state) {
        plainSpin<Line>(m, sets[i++ & (sets.size() - 1)].data(), result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The rank lookup that Slots::spin uses, over plain arrays: the object overhead alone.
BENCHMARK(BM_Plain<rankedLine>)->Name("BM_PlainRanked");
// The list walk as the rules tell it.
BENCHMARK(BM_Plain<walkLine>)->Name("BM_PlainWalk");

} // namespace

int main(int argc, char** argv) {
    return sidebyside::runAndCompare(
        argc, argv, {{"BM_SlotsSpin", "BM_PlainRanked"}, {"BM_SlotsSpin", "BM_PlainWalk"}}, checkAgreement);
}
