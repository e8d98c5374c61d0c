// The expected-return tools of Slots: the simulation over the win counters, the search for
// stops of a wanted win, and the exact returns from the strips and the pay table.
#include "slots/Slots.h"

#include "kit/DictionaryPath.h"
#include "kit/LogUtil.h"
#include "kit/MathUtil.h"
#include "kit/QXNumber.h"
#include "kit/RandomStream.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Double.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Upper limit of spins testWinningDetails tries, so a search whose criteria nothing matches still
// ends.
constexpr int kSearchSpins = 10000;
// Keeps two kinds of figure apart in one symbol's dictionary: key 3 holds the chance of three, key
// 20003 the return from three.
constexpr int kReturnKeyBase = 20000;
// Cells of one symbol the whole window can show: 0 to 15.
constexpr int kWindowCells = kReelCount * kRowCount;

using CellCounts = std::array<long long, kWindowCells + 1>;

// The cells of each symbol on one strip.
struct StripCounts {
    long long length = 0;
    // Indexed directly by symbol number, so symbols on a strip must stay within 0 to 12.
    long long cells[kSymbolTypeLast + 1] = {};
};

// Stop combinations in which one pay line pays each entry, by symbol and count in a row.
struct LineWinCounts {
    // First index is the paid entry's symbol, second its count in a row; a win paid by the wild
    // entry is therefore booked under the wild, not under the symbol that follows.
    long long entries[kSymbolTypeLast + 1][kRewardType5 + 1] = {};
};

// Returns true when the product fits in 64 bits. The factors are taken by value, so the caller may
// pass the same variable as factor and product, as getTotalCombination does.
bool multiplyFits(long long a, long long b, long long& product) {
    return !__builtin_mul_overflow(a, b, &product);
}

// The five strips' symbol counts; false when a reel is missing or empty.
bool countStrips(const Slots& slots, StripCounts strips[kReelCount]) {
    for (int reel = 0; reel < kReelCount; ++reel) {
        const Reel* strip = slots.getReel(reel + 1);
        if (!strip || strip->getSymbolCount() == 0) {
            return false;
        }
        // Starts from zero, so counts left in the caller's array are not added to.
        strips[reel] = StripCounts();
        strips[reel].length = strip->getSymbolCount();
        for (int i = 0; i < strip->getSymbolCount(); ++i) {
            ++strips[reel].cells[strip->symbolAt(i)->getSymbolType()];
        }
    }
    return true;
}

// The first entry of the reward list that pays a line whose first non-wild cell, after
// `wilds` leading wilds, is `symbol`, with a run of that symbol or wilds `run` cells long from
// reel A; null when none pays. An entry of the wild pays the leading wilds alone; an entry of
// another symbol needs that symbol inside the run.
const Reward* payingEntry(const engine::Array* rewardList, int symbol, int wilds, int run) {
    if (!rewardList) {
        return nullptr;
    }
    // List order decides between several matching entries: the first one found is paid, whatever
    // the others are worth.
    for (const engine::Object* element : *rewardList) {
        const auto* entry = static_cast<const Reward*>(element);
        int entrySymbol = entry->getSymbol()->getSymbolType();
        int inRow = entry->getRewardType();
        // Example: cells wild, wild, 4, 4, 7 give wilds 2, symbol 4, run 4. The wild entry for 2
        // matches, as do the entries of symbol 4 for 3 and 4 in a row; its entry for 2 does not,
        // because those two cells are both wild.
        if (entrySymbol == kSymbolTypeWild ? inRow <= wilds
                                           : entrySymbol == symbol && inRow > wilds && inRow <= run) {
            return entry;
        }
    }
    return nullptr;
}

// Every stop combination of the line's five cells falls in one class: the leading wilds, then
// (unless all five are wild) the first other symbol and how far its run with wilds reaches.
// The class decides the entry paid; its size is a product of cell counts of each reel.
LineWinCounts countLineWins(const StripCounts strips[kReelCount], const engine::Array* rewardList) {
    LineWinCounts counts;
    // A class that pays nothing arrives here with a null entry and is dropped, so the entries need
    // not add up to all combinations.
    auto credit = [&counts](const Reward* entry, long long combinations) {
        if (entry) {
            counts.entries[entry->getSymbol()->getSymbolType()][entry->getRewardType()] += combinations;
        }
    };
    long long leading = 1; // combinations of `wilds` leading wilds
    for (int wilds = 0; wilds < kReelCount; ++wilds) {
        for (int symbol = kSymbolTypeBonus; symbol <= kSymbolTypeLast; ++symbol) {
            // The first cell after the leading wilds cannot be wild by definition, and a symbol
            // absent from this reel would give products of zero.
            if (symbol == kSymbolTypeWild || strips[wilds].cells[symbol] == 0) {
                continue;
            }
            // Combinations of the first `run` reels that keep the run going; it grows by one reel
            // at the end of each pass below.
            long long inRun = leading * strips[wilds].cells[symbol];
            for (int run = wilds + 1; run <= kReelCount; ++run) {
                long long combinations = inRun;
                if (run < kReelCount) {
                    const StripCounts& breaker = strips[run];
                    // The reel right after the run must show neither the symbol nor a wild, or the
                    // run would be longer; the reels beyond it are free. With 10 cells, 1 wild and
                    // 2 of symbol 4 on every strip, no leading wild and a run of 3 give 2*3*3 =
                    // 18, times 7 for the breaker, times 10 for the last reel: 1260 of 100000.
                    combinations *= breaker.length - breaker.cells[kSymbolTypeWild] - breaker.cells[symbol];
                    for (int reel = run + 1; reel < kReelCount; ++reel) {
                        combinations *= strips[reel].length;
                    }
                    // Must come after `combinations` has taken the old value, since this extends
                    // the run to the next reel.
                    inRun *= strips[run].cells[kSymbolTypeWild] + strips[run].cells[symbol];
                }
                credit(payingEntry(rewardList, symbol, wilds, run), combinations);
            }
        }
        leading *= strips[wilds].cells[kSymbolTypeWild];
    }
    // What remains in `leading` is five wilds. With no other symbol and a run no longer than the
    // wilds, just an entry of the wild can match.
    credit(payingEntry(rewardList, kSymbolTypeNone, kReelCount, kReelCount), leading);
    return counts;
}

// Stop combinations by the number of cells of the symbol the window shows, counted over every
// stop of every reel the way the spin builds the window.
CellCounts countWindowCells(const Slots& slots, int symbolType) {
    CellCounts total = {};
    // Before the first reel there is one empty combination, showing zero cells; the products below
    // build on it.
    total[0] = 1;
    for (int reel = 0; reel < kReelCount; ++reel) {
        // Not checked for null or length zero here: callers first make sure getTotalCombination()
        // is positive.
        const Reel* strip = slots.getReel(reel + 1);
        int length = strip->getSymbolCount();
        long long byStop[kRowCount + 1] = {};
        for (int stop = 0; stop < length; ++stop) {
            int shown = 0;
            // The strip is a ring. Adding the length before subtracting keeps the index from going
            // negative: with 10 cells, stop 0 shows cells 9, 0 and 1. On a strip shorter than
            // three the same cell is counted more than once.
            for (int cell : {(length + stop - 1) % length, stop, (stop + 1) % length}) {
                shown += strip->symbolAt(cell)->getSymbolType() == symbolType;
            }
            ++byStop[shown];
        }
        CellCounts next = {};
        // Combines the reels so far with this one: counts add, combinations multiply. If two reels
        // each show 0 cells at 4 stops and 1 cell at 6, the result is 16 combinations with 0, 48
        // with 1 and 36 with 2, 100 in all. Earlier reels show at most three cells each, which
        // bounds `before` and keeps the sum within 15.
        for (int before = 0; before <= reel * kRowCount; ++before) {
            for (int shown = 0; shown <= kRowCount; ++shown) {
                next[before + shown] += total[before] * byStop[shown];
            }
        }
        total = next;
    }
    return total;
}

// The dictionary of one symbol in the reward combination, made when missing.
engine::Dictionary* symbolFigures(engine::Dictionary* combination, int symbolType) {
    auto* figures = engine::cast<engine::Dictionary>(combination->objectForKey(symbolType));
    if (!figures) {
        figures = engine::Dictionary::create();
        // Stored before it is returned, so figures the caller writes land in the combination
        // itself.
        combination->setObject(figures, symbolType);
    }
    return figures;
}

void setFigure(engine::Dictionary* figures, int key, double value) {
    figures->setObject(engine::Double::create(value), key);
}

// A null dictionary or a missing figure reads as 0.0, so a chance that was not counted adds
// nothing to a return.
double figure(const engine::Dictionary* figures, int key) {
    const auto* value = figures ? engine::cast<engine::Double>(figures->objectForKey(key)) : nullptr;
    return value ? value->getValue() : 0.0;
}

// The symbol's share of the return: each count's chance times its pay, stored under
// 20000 + count; their sum.
double storeReturns(Slots& slots, engine::Dictionary* figures, int symbolType) {
    double sum = 0.0;
    for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
        const Reward* entry = slots.getReward(symbolType, inRow);
        int pay = entry ? entry->getRewardCount() : 0;
        // A chance of 0.01 with a pay of 50 gives a share of 0.5. A missing or zero-pay entry
        // still gets a stored 0.0, which overwrites an older share.
        double share = pay != 0 ? pay * figure(figures, inRow) : 0.0;
        setFigure(figures, kReturnKeyBase + inRow, share);
        sum += share;
    }
    return sum;
}

// A zero denominator gives 0 rather than a division by zero, for example the win rates when no
// spin has won.
float quotient(long long numerator, long long denominator) {
    return denominator != 0 ? static_cast<float>(numerator) / static_cast<float>(denominator) : 0.0f;
}

void setCount(engine::Dictionary* answer, const char* key, long long value) {
    answer->setObject(qorvex::QXNumber::create(value), key);
}

void setRate(engine::Dictionary* answer, const char* key, float value) {
    answer->setObject(engine::Double::create(value), key);
}

} // namespace

// ---- simulation ------------------------------------------------------------------------------

engine::Dictionary* Slots::debugSpin(int count, bool clear) {
    // Without `clear` the new spins add to the counters already there, and the answer covers all
    // of them together.
    if (clear) {
        clearTestData();
    }
    engine::AutoreleasePool& pool = engine::AutoreleasePool::shared();
    // With nothing of the caller's in the pool, draining it releases this spin's objects only.
    const bool ownPool = pool.size() == 0;
    for (int i = 0; i < count; ++i) {
        // The returned result is not used; the figures below come from the win counters.
        spin(m_nLineCount, -1, -1, -1, -1, -1);
        if (ownPool) {
            pool.drain();
        }
    }
    const SlotsWinCounters& c = getWinCounters();
    engine::log("payLine:%f\nScatter:%f\nBonus:%f", quotient(c.m_lPayLinePrize, c.m_lCostCount),
                quotient(c.m_lScatterPrize, c.m_lCostCount), quotient(c.m_lBonusPrize, c.m_lCostCount));
    engine::log("slots expecte return: %f", quotient(c.m_lPrizeCount, c.m_lCostCount));

    // Made after the loop, so the drains there cannot release it.
    engine::Dictionary* answer = engine::Dictionary::create();
    setCount(answer, "playCount", c.m_lPlayCount);
    setCount(answer, "costCount", c.m_lCostCount);
    setCount(answer, "prizeCount", c.m_lPrizeCount);
    setCount(answer, "payLinePrize", c.m_lPayLinePrize);
    setCount(answer, "scatterCount", c.m_lScatterCount);
    setCount(answer, "scatterPrize", c.m_lScatterPrize);
    setCount(answer, "bonusCount", c.m_lBonusCount);
    setCount(answer, "bonusPrize", c.m_lBonusPrize);
    setRate(answer, "payLineReward", quotient(c.m_lPayLinePrize, c.m_lCostCount));
    setRate(answer, "scatterReward", quotient(c.m_lScatterPrize, c.m_lCostCount));
    setRate(answer, "bonusReward", quotient(c.m_lBonusPrize, c.m_lCostCount));
    setRate(answer, "reward", quotient(c.m_lPrizeCount, c.m_lCostCount));
    // Wins are measured against plays, but the rates that follow are measured against wins: 200
    // plays with 50 wins, 5 of them big, give winRate 0.25 and bigWinRate 0.1.
    setRate(answer, "winRate", quotient(c.m_lWinCount, c.m_lPlayCount));
    setRate(answer, "bigWinRate", quotient(c.m_lBigWinCount, c.m_lWinCount));
    setRate(answer, "megaWinRate", quotient(c.m_lMegaWinCount, c.m_lWinCount));
    setRate(answer, "superWinRate", quotient(c.m_lSuperWinCount, c.m_lWinCount));
    setRate(answer, "fiveOfAKindRate", quotient(c.m_lFiveOfAKindCount, c.m_lWinCount));
    return answer;
}

// Plays on plain integers copied out of the reels and lines beforehand, and adds to the caller's
// counters without clearing them. On false the counters are untouched.
bool Slots::simulateSpins(long long count, int lineCount, RandomStream& random, SlotsWinCounters& counters) {
    if (!isPlayable()) {
        return false;
    }
    // Each strip's symbol numbers with the last cell before the first and the first after the
    // last, so that a stop's window is three cells in a row.
    std::vector<int> strips[kReelCount];
    int lengths[kReelCount];
    for (int reel = 0; reel < kReelCount; ++reel) {
        const Reel* strip = m_pReels[reel];
        const int length = strip->getSymbolCount();
        lengths[reel] = length;
        // Two cells longer than the strip: symbols 7, 8, 9 become 9, 7, 8, 9, 7.
        strips[reel].resize(static_cast<std::size_t>(length) + 2);
        for (int i = 0; i < length; ++i) {
            strips[reel][static_cast<std::size_t>(i) + 1] = strip->symbolAt(i)->getSymbolType();
        }
        strips[reel].front() = strips[reel][static_cast<std::size_t>(length)];
        strips[reel].back() = strips[reel][1];
    }
    int lineCells[kPayLineTypeLast][kReelCount];
    int lines = 0;
    // The cap at 30 keeps both line tables within bounds when lineCount is larger.
    for (int line = kPayLineTypeFirst; line <= std::min(lineCount, static_cast<int>(kPayLineTypeLast));
         ++line) {
        // Missing lines are skipped and the rest packed together, so `lines` may be smaller than
        // lineCount; countSpin below still gets lineCount.
        if (m_aPayLines[line]) {
            std::copy(std::begin(m_aPayLineCells[line]), std::end(m_aPayLineCells[line]), lineCells[lines++]);
        }
    }

    RandomStream::Binding binding(random);
    for (long long spin = 0; spin < count; ++spin) {
        int window[kReelCount * kRowCount];
        for (int reel = 0; reel < kReelCount; ++reel) {
            // The remainder is the stop. In the padded strip the stop's own cell sits one further
            // on, so cells[0] is the cell before it and cells[1] the stop itself.
            const int* cells = strips[reel].data() + random.next() % lengths[reel];
            // The window is stored reel by reel, three cells each: reel C fills places 6 to 8.
            window[reel * kRowCount] = cells[0];
            window[reel * kRowCount + 1] = cells[1];
            window[reel * kRowCount + 2] = cells[2];
        }
        int scatterCells = 0;
        int bonusCells = 0;
        // Starts the outcome with the scatter and bonus part; the line wins are then added to the
        // same outcome. The two cell counts are not needed afterwards.
        SpinOutcome outcome = specialsOutcome(window, scatterCells, bonusCells);
        for (int line = 0; line < lines; ++line) {
            const int rank = lineRank(window, lineCells[line]);
            if (rank != kNoRank) {
                addLineWin(outcome, rank);
            }
        }
        // Called once per spin, after the last line, so that the counters see the whole win rather
        // than each line's part.
        countSpin(counters, lineCount, outcome);
    }
    return true;
}

engine::Array* Slots::testWinningDetails(engine::Dictionary* criteria) {
    if (!criteria) {
        return nullptr;
    }
    // A negative value switches a criterion off, while a missing one counts as 0 and does
    // restrict: without BonusCount, results with bonuses are refused.
    const int bonusCount = intAtPath(criteria, "BonusCount", 0);
    const int scatterCount = intAtPath(criteria, "ScatterCount", 0);
    const float minimum = floatAtPath(criteria, "Min", 0.0f);
    // Left out, this is 0 and not unlimited; a search without an upper limit must pass a negative
    // number.
    const float maximum = floatAtPath(criteria, "Max", 0.0f);
    // Left out, this is 0, so no spin is made and the answer is an empty array.
    const int resultCount = intAtPath(criteria, "ResultCount", 0);

    engine::AutoreleasePool& pool = engine::AutoreleasePool::shared();
    const bool ownPool = pool.size() == 0;
    // Holds its own references, because the stops found must outlive the pool drained after each
    // spin.
    std::vector<engine::Ref<engine::Dictionary>> found;
    for (int i = 0; i < kSearchSpins && static_cast<int>(found.size()) < resultCount; ++i) {
        SpinResult* result = spin(m_nLineCount, -1, -1, -1, -1, -1);
        if (result->getResultType() == kSpinResultTypeWin) {
            // The win as a multiple of the line count: 60 won on 30 lines is 2.0. The Min and Max
            // criteria are in this unit.
            float times = m_nLineCount != 0
                              ? static_cast<float>(result->getWinCount()) / static_cast<float>(m_nLineCount)
                              : 0.0f;
            if ((minimum < 0 || times >= minimum) && (maximum < 0 || times <= maximum) &&
                (scatterCount < 0 || scatterCount == result->getScatterCount()) &&
                (bonusCount < 0 || bonusCount == result->getBonusCount())) {
                LogUtil::debug("winRate %0.2f, scatter %d, bonus %d", static_cast<double>(times),
                               result->getScatterCount(), result->getBonusCount());
                // Reads the stops from the reels, so it has to happen before the next spin moves
                // them. Equal stops found twice are kept twice.
                found.emplace_back(getReelSpinIndexDic());
            }
        }
        if (ownPool) {
            // `result` must not be used after this point.
            pool.drain();
        }
    }
    engine::Array* answer = engine::Array::createWithCapacity(found.size());
    for (const engine::Ref<engine::Dictionary>& stops : found) {
        answer->addObject(stops.get());
    }
    return answer;
}

engine::Dictionary* Slots::getReelSpinIndexDic() {
    engine::Dictionary* stops = engine::Dictionary::create();
    for (int reel = 0; reel < kReelCount; ++reel) {
        char* text = MathUtil::itoa(m_pReels[reel] ? m_pReels[reel]->getSpinIndex() : 0);
        // Keys are the strings "0" to "4", one less than the reel numbers getReel takes. A missing
        // reel is written as stop 0.
        stops->setObject(engine::String::create(text), std::to_string(reel));
        // The buffer from itoa is released here, once per reel.
        std::free(text);
    }
    return stops;
}

// ---- exact returns ---------------------------------------------------------------------------

long long Slots::getTotalCombination() const {
    long long total = 1;
    for (const engine::Ref<Reel>& reel : m_pReels) {
        if (!reel || reel->getSymbolCount() == 0) {
            // 0 means a reel is missing or empty, -1 below means the product does not fit in 64
            // bits. Callers treat both as nothing to count by testing for a positive total.
            return 0;
        }
        if (!multiplyFits(total, reel->getSymbolCount(), total)) {
            return -1;
        }
    }
    return total;
}

void Slots::calculateCombination() {
    // A fresh dictionary drops all earlier chances and returns, the bonus figures included; those
    // come back with the next getBonusExpectedReturn.
    m_pRewardCombination = engine::Dictionary::create();
    calculateSymbolCombination();
    calculateWildCombination();
    calculateScatterCombination();
}

void Slots::calculateSymbolCombination() {
    calculateLineCombination(kSymbolTypeFirstLine, kSymbolTypeLast);
}

void Slots::calculateWildCombination() {
    calculateLineCombination(kSymbolTypeWild, kSymbolTypeWild);
}

// Counts the wins of the whole pay table but stores just the symbols asked for, so the wild and
// the line symbols can be filled in separately. Zero chances are stored too.
void Slots::calculateLineCombination(int firstSymbol, int lastSymbol) {
    if (!m_pRewardCombination) {
        m_pRewardCombination = engine::Dictionary::create();
    }
    StripCounts strips[kReelCount];
    long long total = getTotalCombination();
    // A total that fits also guards the counting: every class of line cells is a part of the
    // total, so none of its products can overflow. On failure the dictionary stays without these
    // figures.
    if (total <= 0 || !countStrips(*this, strips)) {
        engine::log("Error: Slots_%d has no combinations to count", m_nSlotsType);
        return;
    }
    LineWinCounts counts = countLineWins(strips, m_pRewardList);
    for (int symbol = firstSymbol; symbol <= lastSymbol; ++symbol) {
        engine::Dictionary* figures = symbolFigures(m_pRewardCombination, symbol);
        for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
            setFigure(figures, inRow, static_cast<double>(counts.entries[symbol][inRow]) / total);
        }
    }
}

void Slots::calculateScatterCombination() {
    if (!m_pRewardCombination) {
        m_pRewardCombination = engine::Dictionary::create();
    }
    long long total = getTotalCombination();
    if (total <= 0) {
        engine::log("Error: Slots_%d has no combinations to count", m_nSlotsType);
        return;
    }
    // Each number of scatter cells pays the entry the spin gives it.
    CellCounts byCells = countWindowCells(*this, kSymbolTypeScatter);
    long long paying[kRewardType5 + 1] = {};
    for (int cells = 0; cells <= kWindowCells; ++cells) {
        // Tries the highest entry first. With paying entries for 3 and 5, four cells pay the entry
        // for 3 and seven cells pay the entry for 5; two cells pay nothing. An entry with a pay of
        // 0 is passed over for a lower one.
        for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
            const Reward* entry = m_aScatterRewards[inRow];
            if (entry && entry->getRewardCount() > 0 && inRow <= cells) {
                paying[inRow] += byCells[static_cast<std::size_t>(cells)];
                // Each cell count goes to one entry, otherwise its combinations would be counted
                // again for lower ones.
                break;
            }
        }
    }
    engine::Dictionary* figures = symbolFigures(m_pRewardCombination, kSymbolTypeScatter);
    for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
        setFigure(figures, inRow, static_cast<double>(paying[inRow]) / total);
    }
}

// Does not count by itself: without an earlier calculation the answer is 0, unlike the scatter's
// method, which starts one.
double Slots::getSymbolExpectedReturn() {
    if (!m_pRewardCombination) {
        return 0.0;
    }
    double sum = 0.0;
    for (const engine::Dictionary::Entry& entry : *m_pRewardCombination) {
        auto* figures = engine::cast<engine::Dictionary>(entry.object.get());
        // These two have methods of their own and would otherwise be added twice in the total; the
        // wild stays in. storeReturns writes into the inner dictionary, so the one being walked
        // does not change.
        if (figures && entry.intKey != kSymbolTypeBonus && entry.intKey != kSymbolTypeScatter) {
            sum += storeReturns(*this, figures, entry.intKey);
        }
    }
    return sum;
}

double Slots::getScatterExpectedReturn() {
    if (!m_pRewardCombination) {
        calculateCombination();
    }
    auto* figures = engine::cast<engine::Dictionary>(m_pRewardCombination->objectForKey(kSymbolTypeScatter));
    // Null when the count failed for want of a usable total; the return is then 0.
    return figures ? storeReturns(*this, figures, kSymbolTypeScatter) : 0.0;
}

// Works without calculateCombination, since it counts the bonus cells itself and makes the
// dictionary if needed.
double Slots::getBonusExpectedReturn() {
    if (!m_pRewardCombination) {
        m_pRewardCombination = engine::Dictionary::create();
    }
    long long total = getTotalCombination();
    if (total <= 0) {
        return 0.0;
    }
    CellCounts byCells = countWindowCells(*this, kSymbolTypeBonus);
    // Five cells and more are one case, stored under 5; three and four are taken exactly.
    long long fiveOrMore = 0;
    for (int cells = kRewardType5; cells <= kWindowCells; ++cells) {
        fiveOrMore += byCells[static_cast<std::size_t>(cells)];
    }
    const double p5 = static_cast<double>(fiveOrMore) / total;
    const double p4 = static_cast<double>(byCells[4]) / total;
    const double p3 = static_cast<double>(byCells[3]) / total;
    // Without a bonus model the returns are 0, but the chances are still stored.
    const double prize = m_pBonus ? m_pBonus->getBonusExpectedReturn() : 0.0;
    engine::Dictionary* figures = symbolFigures(m_pRewardCombination, kSymbolTypeBonus);
    setFigure(figures, 5, p5);
    setFigure(figures, 4, p4);
    setFigure(figures, 3, p3);
    setFigure(figures, 2, 0.0);
    setFigure(figures, kReturnKeyBase + 5, prize * p5);
    setFigure(figures, kReturnKeyBase + 4, prize * p4);
    setFigure(figures, kReturnKeyBase + 3, prize * p3);
    setFigure(figures, kReturnKeyBase + 2, 0.0);
    // The same expected prize applies to all three cases: a prize of 20 with chances 0.01, 0.002
    // and 0.001 returns 0.26.
    return prize * (p3 + p4 + p5);
}

float Slots::getSlotsExpectedReturn(bool show) {
    // Has to come first: it replaces figures from older strips or pays, and the symbol return
    // below reads what it stores.
    calculateCombination();
    const float symbol = static_cast<float>(getSymbolExpectedReturn());
    const float scatter = static_cast<float>(getScatterExpectedReturn());
    const float bonus = static_cast<float>(getBonusExpectedReturn());
    const float total = symbol + scatter + bonus;
    // Affects the logs alone; the figures are calculated and stored either way.
    if (show) {
        engine::String* text = engine::String::createWithFormat(
            "Expected---------------->\nscatter中奖期望: %0.8f\nbonus中奖期望: %0.8f\n普通元素中奖期望: "
            "%0.8f\n总中奖期望: %0.8f",
            static_cast<double>(scatter), static_cast<double>(bonus), static_cast<double>(symbol),
            static_cast<double>(total));
        LogUtil::debug("%s", text->getCString());
        // The engine has no message box here: its log shows the title and the text.
        engine::log("测试\n%s", text->getCString());
    }
    return total;
}
