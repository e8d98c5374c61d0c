#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "slots/Bonus.h"
#include "slots/PayLine.h"
#include "slots/PayLineResult.h"
#include "slots/Reel.h"
#include "slots/Reward.h"
#include "slots/SlotsDefine.h"
#include "slots/SlotsWinCounters.h"
#include "slots/SpinResult.h"

#include <algorithm>
#include <string>
#include <vector>

class RandomStream;

// A slot machine: five reels, a pay table, numbered pay lines, its bonus game model, its
// unlock terms and the state of a bonus game in progress.
//
// `createWithType` reads the machine file only; `initSlots` loads the reels, pay table, bonus
// model and pay lines, and runs again whenever the machine becomes current. A machine whose
// five reels do not all exist with at least one cell cannot spin: `spin` then answers a
// result without a win and logs why.
class Slots : public engine::Object {
public:
    // Null when the machine has no file "GameCfg/Slots_%d/Slots_%d.plist".
    static Slots* createWithType(int slotsType);

    virtual int getSlotsType() const { return m_nSlotsType; }
    virtual int getLineCount() const { return m_nLineCount; }
    virtual Reel* getReelA() const { return m_pReels[0]; }
    virtual Reel* getReelB() const { return m_pReels[1]; }
    virtual Reel* getReelC() const { return m_pReels[2]; }
    virtual Reel* getReelD() const { return m_pReels[3]; }
    virtual Reel* getReelE() const { return m_pReels[4]; }
    // The content of the bonus game in progress (never null).
    virtual engine::Array* getBoxBonusReward() const { return m_pBoxBonusReward; }
    virtual int getChancesCount() const { return m_nChancesCount; }
    virtual void setChancesCount(int count) { m_nChancesCount = count; }
    virtual int getScoreCount() const { return m_nScoreCount; }
    virtual void setScoreCount(int count) { m_nScoreCount = count; }
    virtual Bonus* getBonus() const { return m_pBonus; }
    // A SlotsUnlockType: level or gems, level or coins, coins only, gems only.
    virtual int getUnlockType() const { return m_nUnlockType; }
    virtual int getUnlockLevel() const { return m_nUnlockLevel; }
    virtual int getUnlockCoins() const { return m_nUnlockCoins; }
    virtual int getUnlockGems() const { return m_nUnlockGems; }
    // Bet steps the machine allows; -1 is no limit.
    virtual int getMinBetIndex() const { return m_nMinBetIndex; }
    virtual void setMinBetIndex(int index) { m_nMinBetIndex = index; }
    virtual int getMaxBetIndex() const { return m_nMaxBetIndex; }
    virtual void setMaxBetIndex(int index) { m_nMaxBetIndex = index; }
    // Figures of the expected-return tools; null until they run.
    virtual engine::Dictionary* getRewardCombination() const { return m_pRewardCombination; }
    // The reward file as read.
    virtual engine::Dictionary* getRewardCfg() const { return m_pRewardCfg; }

    // Loading (each part rebuilt from scratch).
    void initSlots();
    void initReel();
    // The pay table from the dictionary, or with null from the machine's reward file.
    void initReward(engine::Dictionary* rewardCfg);
    void initBonus();
    void initPayLine();

    // Reel 1 to 5 (A to E); null outside.
    Reel* getReel(int reelType) const;
    // Cells of the symbol on the reel's strip; 0 for a reel type outside 1 to 5.
    int getSymbolCount(int reelType, int symbolType) const;
    // The pay-table entry, or null.
    Reward* getReward(int symbolType, int rewardType) const;
    // The pay line, or null.
    PayLine* getPayLineWithType(int payLineType) const;
    // The name of the symbol from the symbol-name file; "error" without that file.
    engine::String* getSymbolName(int symbolType);
    // The entries line evaluation walks: highest pay first, then shorter, then lower symbol.
    const engine::Array* getRewardList() const { return m_pRewardList; }
    // All five reels exist and none is empty.
    bool isPlayable() const;
    // The first fault of the machine's files that keeps the player from playing it, as a
    // sentence (a "LineCount" that is not 1 to 30, no pay table, no pay lines or a line the
    // count plays missing, a "BonusID" of no bonus game); empty when there is none. The
    // machine still spins for the tools; GameUser::spin refuses it.
    const std::string& getLoadError() const { return m_sLoadError; }

    // One spin over the first lineCount pay lines. A stop of -1 anywhere draws all five
    // stops at random, A to E; other stops are used as given. A new autoreleased result.
    SpinResult* spin(int lineCount, int stopA, int stopB, int stopC, int stopD, int stopE);
    // Sets the five stops (drawing them when one is -1) and builds the window.
    void spinReel(int stopA, int stopB, int stopC, int stopD, int stopE);
    // New results for the current window; null before the first spin.
    ScatterResult* checkScatterResult();
    BonusResult* checkBonusResult();
    // The five window cells of the line, reels A to E; null, with a log line, without the
    // line or before the first spin.
    engine::Array* getPayLineSymbol(int payLineType);
    // The win of the line in the current window, or null.
    PayLineResult* checkPayLineResult(int payLineType);
    // Two or more scatter, or two or more bonus cells on reels A to C (A to D for the
    // second); the argument is not used.
    bool checkExtraReelSpin_1(int unused);
    bool checkExtraReelSpin_2(int unused);
    // Starts a play of the bonus game: its content, score 0 and 3 chances; returns the
    // chances. Without a bonus model the content is empty and the chances are 0.
    int initBoxBonusReward();
    // Replaces the bonus model (initBonus builds it from the machine file).
    void setBonus(Bonus* bonus) { m_pBonus = bonus; }

    // The win counters of every spin of the process.
    static const SlotsWinCounters& getWinCounters();
    static void clearTestData();

    // ---- expected-return tools (SlotsExpectedReturn.cpp); initSlots must have run ----

    // Spins `count` times over the machine's lines with random stops, after zeroing the win
    // counters when `clear` is set, and answers the counters: QXNumber 64-bit integers
    // "playCount", "costCount", "prizeCount", "payLinePrize", "scatterCount", "scatterPrize",
    // "bonusCount", "bonusPrize", and Double quotients "payLineReward", "scatterReward",
    // "bonusReward", "reward" (per bet per line staked), "winRate" (per spin), "bigWinRate",
    // "megaWinRate", "superWinRate", "fiveOfAKindRate" (per won spin); a quotient over 0 is 0.
    // When the autorelease pool is empty on entry, each spin's objects are released after the
    // spin; otherwise they wait for the caller's next drain.
    engine::Dictionary* debugSpin(int count, bool clear);
    // Up to 10,000 random spins; the stops (getReelSpinIndexDic) of the won spins that meet the
    // criteria "Min", "Max" (win count / line count; below 0 for any), "ScatterCount",
    // "BonusCount" (cells shown; below 0 for any), until "ResultCount" are found. Null for null.
    engine::Array* testWinningDetails(engine::Dictionary* criteria);
    // The current stops: "0" to "4" (reels A to E) -> the decimal text of the spin index.
    engine::Dictionary* getReelSpinIndexDic();
    // L1 x ... x L5, the number of stop combinations; 0 when a reel is missing or empty, -1
    // when the product does not fit in 64 bits.
    long long getTotalCombination() const;
    // The reward combination (getRewardCombination): symbol -> {count -> chance of one line
    // (for the scatter: one spin) paying that entry}, built anew by the symbol, wild and
    // scatter calculations below. Every figure is an exact count of stop combinations over
    // getTotalCombination(), as the spin evaluates them: the line that pays an entry is the
    // one whose first matching entry in the reward list it is.
    void calculateCombination();
    void calculateSymbolCombination();
    void calculateWildCombination();
    void calculateScatterCombination();
    // The expected win of one pay line in bets per line, which is the lines' return per bet
    // staked; each entry's share is stored under 20000 + count. 0 without a reward combination.
    double getSymbolExpectedReturn();
    // Free spins per spin (each entry's share under 20000 + count of the scatter).
    double getScatterExpectedReturn();
    // Total bets won by the bonus game per spin: the chance of three or more bonus cells times
    // the bonus model's expected prize (0 without a model).
    double getBonusExpectedReturn();
    // Symbol + scatter + bonus return; `show` writes them to the log.
    float getSlotsExpectedReturn(bool show);

    // `count` spins over the first lineCount pay lines as `spin(lineCount, -1, ...)` draws,
    // evaluates and counts them, with two differences: the stops and the bonus model's draws
    // come from `random` (bound to the calling thread meanwhile), and the spins are counted
    // into `counters`, not the process-wide ones. The reels, the window and the win counters
    // of the machine are left as they are, and the spins allocate nothing (beyond what the
    // bonus model's simulated play does). Lines without a pay line are skipped. False, with
    // nothing counted, when the machine cannot spin. One machine simulates on one thread at
    // a time: its bonus model keeps figures of its plays.
    bool simulateSpins(long long count, int lineCount, RandomStream& random, SlotsWinCounters& counters);

protected:
    Slots() = default;
    bool initWithType(int slotsType);

private:
    // Keeps the first fault found while loading.
    void noteLoadError(const std::string& error);
    static constexpr int kNoRank = -1;

    void clearRewardTables();
    void buildRewardList();
    // The rank in the reward list of the entry that pays the five cell symbols, or kNoRank.
    int bestRewardRank(const int cells[kReelCount]) const;
    // Every entry is at least two in a row: a line pays only when its first two cells are one
    // symbol or hold a wild. Most lines of a spin fail this, before their other cells are read.
    static bool mayPay(int first, int second) {
        return first == second || first == kSymbolTypeWild || second == kSymbolTypeWild;
    }
    // A new result, not autoreleased: the caller owns its one reference.
    PayLineResult* newPayLineResult(int payLineType, int rank) const;
    // Free spins for a number of scatter cells.
    int freeSpinsForScatters(int scatterCells) const;
    // Bonus and scatter cells of the window on the first reelCount reels.
    bool hasTwoSpecialSymbols(int reelCount) const;
    // What one spin adds to the counters; the bonus game's simulated play when it started.
    struct SpinOutcome {
        int freeSpins = 0; // won by the scatters (0: no scatter result)
        long long lineWin = 0;
        bool lineWon = false;
        bool fiveInARow = false;
        bool bonusStarted = false;
    };
    void countSpin(SlotsWinCounters& counters, int lineCount, const SpinOutcome& outcome);
    // The scatter and bonus part of the outcome of a window (kReelCount x kRowCount symbol
    // numbers, reel by reel), with the number of scatter and of bonus cells it shows.
    SpinOutcome specialsOutcome(const int* window, int& scatterCells, int& bonusCells) const;
    // The rank of the entry that pays the line (its window cells `at`), or kNoRank.
    int lineRank(const int* window, const int* at) const {
        if (!mayPay(window[at[0]], window[at[1]])) {
            return kNoRank;
        }
        const int cells[kReelCount] = {window[at[0]], window[at[1]], window[at[2]], window[at[3]],
                                       window[at[4]]};
        return bestRewardRank(cells);
    }
    // Adds the win of the entry of the rank to the outcome.
    void addLineWin(SpinOutcome& outcome, int rank) const {
        const RankedEntry& entry = m_vRankedEntries[static_cast<std::size_t>(rank)];
        outcome.lineWin += entry.pay;
        outcome.lineWon = true;
        outcome.fiveInARow = outcome.fiveInARow || entry.inRow == kRewardType5;
    }
    // The line figures of the symbols firstSymbol to lastSymbol in the reward combination.
    void calculateLineCombination(int firstSymbol, int lastSymbol);
    // The window cell, or null when the reel shows none.
    Symbol* windowSymbol(int reelIndex, int rowIndex) const;
    // The window cells of the symbol, each stored as reel -> row (both from 1); their number.
    int markWindowCells(int symbolType, engine::Dictionary* rowByReel) const;

    engine::Ref<engine::Dictionary> m_pSlotsCfg;
    engine::Ref<engine::Dictionary> m_pSymbolCfg;
    // Integer symbol -> (integer count -> Reward).
    engine::Ref<engine::Dictionary> m_pPayTable;
    engine::Ref<engine::Array> m_pRewardList;
    // Integer line number -> PayLine.
    engine::Ref<engine::Dictionary> m_pPayLines;
    int m_nSlotsType = 0;
    int m_nLineCount = 9;
    // Faults of the machine file itself, and of everything initSlots loads.
    std::string m_sCfgError;
    std::string m_sLoadError;
    engine::Ref<Reel> m_pReels[kReelCount];
    engine::Ref<engine::Array> m_pBoxBonusReward;
    int m_nChancesCount = 0;
    int m_nScoreCount = 0;
    engine::Ref<Bonus> m_pBonus;
    int m_nUnlockType = kSlotsUnlockTypeLevelOrGems;
    int m_nUnlockLevel = 1;
    int m_nUnlockCoins = 0;
    int m_nUnlockGems = 0;
    int m_nMinBetIndex = -1;
    int m_nMaxBetIndex = -1;
    engine::Ref<engine::Dictionary> m_pRewardCombination;
    engine::Ref<engine::Dictionary> m_pRewardCfg;

    // Views of the objects above for the spin: they borrow the objects, which the
    // dictionaries and arrays above keep alive, and are rebuilt with them.
    std::vector<Reward*> m_vRewardList;
    // Rank of the entry (symbol, count in a row) in the reward list, or kNoRank.
    int m_aRewardRank[kSymbolTypeLast + 1][kRewardType5 + 1];
    // Best rank among the wild's own entries of at most k in a row.
    int m_aWildRank[kReelCount + 1];
    // The pay, count in a row and symbol of the entry of each rank.
    struct RankedEntry {
        int pay;
        int inRow;
        int symbol;
    };
    std::vector<RankedEntry> m_vRankedEntries;
    // The scatter's entries by count, or null.
    Reward* m_aScatterRewards[kRewardType5 + 1] = {};
    PayLine* m_aPayLines[kPayLineTypeLast + 1] = {};
    // Window cell (reel x 3 + row - 1) of each reel of each pay line.
    int m_aPayLineCells[kPayLineTypeLast + 1][kReelCount] = {};
    // The window of the last spin: the reels it was drawn from (which keep its cells alive),
    // its cells (null where a reel shows none) and their symbol numbers (0 for none).
    bool m_bHasWindow = false;
    engine::Ref<Reel> m_pWindowReels[kReelCount];
    Symbol* m_aWindowSymbols[kReelCount][kRowCount] = {};
    int m_aWindowTypes[kReelCount * kRowCount] = {};
};

// The first entry of the reward list that matches the line is the one with the lowest rank
// among those that match. Only two kinds can match: the wild's own entries no longer than
// the leading wilds, and the entries of the first other symbol that are longer than the
// leading wilds and no longer than its run of that symbol or wilds.
inline int Slots::bestRewardRank(const int cells[kReelCount]) const {
    if (!mayPay(cells[0], cells[1])) {
        return kNoRank;
    }
    int wilds = 0;
    while (wilds < kReelCount && cells[wilds] == kSymbolTypeWild) {
        ++wilds;
    }
    int best = m_aWildRank[wilds];
    if (wilds == kReelCount) {
        return best;
    }
    int symbolType = cells[wilds];
    if (symbolType < kSymbolTypeNone || symbolType > kSymbolTypeLast) {
        return best;
    }
    int run = wilds + 1;
    while (run < kReelCount && (cells[run] == symbolType || cells[run] == kSymbolTypeWild)) {
        ++run;
    }
    for (int inRow = std::max(wilds + 1, static_cast<int>(kRewardType2)); inRow <= run; ++inRow) {
        int rank = m_aRewardRank[symbolType][inRow];
        if (rank != kNoRank && (best == kNoRank || rank < best)) {
            best = rank;
        }
    }
    return best;
}
