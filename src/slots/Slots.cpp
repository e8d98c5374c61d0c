/*
 * Loads a slot machine from its configuration and plays spins on it. Loading turns the reward and
 * pay-line dictionaries into flat arrays of ranks and cell indices, so a spin evaluates its lines
 * on plain integers. A spin stops the reels, copies fifteen cells into the window, judges scatters
 * and bonus symbols over the whole window, then ranks each played line and adds the outcome to
 * counters shared by all machines. createWithType must come first and initSlots before a spin; the
 * check methods read whatever window the last spinReel left.
 */
#include "slots/Slots.h"

#include "config/GameConfig.h"
#include "kit/DictionaryPath.h"
#include "kit/LogUtil.h"
#include "slots/CfgNumber.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/Numeric.h"

#include <algorithm>
#include <string>

namespace {

// Unlock prices of a machine file that names none.
constexpr int kDefaultUnlockCoins = 5000;
constexpr int kDefaultUnlockGems = 5;
constexpr int kBonusChances = 3;

// Indexed by reel: entry i becomes reel type i + 1 and window column i, so the order has to stay A
// to E.
const char* const kReelKeys[kReelCount] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};

// One set of counters for the whole process: spins of every Slots object add to it, and
// clearTestData resets it for all of them.
SlotsWinCounters s_winCounters;

} // namespace

// ---- loading ---------------------------------------------------------------------------------

Slots* Slots::createWithType(int slotsType) {
    Slots* slots = new Slots();
    return engine::autoreleasedIf(slots, slots->initWithType(slotsType));
}

// Reads only the machine's own file, so terms such as line count and unlock price are known
// without loading reels or pay tables. A missing file ends it before any other field is set.
bool Slots::initWithType(int slotsType) {
    m_nSlotsType = slotsType;
    m_pSlotsCfg = GameConfig::sharedGameConfig()->getSlotsCfg(slotsType);
    if (!m_pSlotsCfg) {
        engine::log("Error: did not find Slots_%d config", slotsType);
        return false;
    }
    m_pBoxBonusReward = engine::Array::create();
    m_nLineCount = intAtPath(m_pSlotsCfg, "LineCount", 9);
    m_sCfgError.clear();
    // A missing "LineCount" quietly means 9 lines, while one that is present but out of range is a
    // fault. With 40, for example, the error text is stored and the line count drops to 0, which
    // also keeps initPayLine from reporting missing lines on top.
    if (objectAtPath(m_pSlotsCfg, "LineCount", nullptr) &&
        !boundedIntAtPath(m_pSlotsCfg, "LineCount", 1, kPayLineTypeLast, nullptr)) {
        m_sCfgError = "\"LineCount\" " + stringAtPath(m_pSlotsCfg, "LineCount", "")->getString() +
                      " of Slots_" + std::to_string(slotsType) + " is not a whole number from 1 to " +
                      std::to_string(kPayLineTypeLast);
        m_nLineCount = 0;
    }
    // The fault of the machine file is kept apart from the load error, because initSlots starts
    // over from it each time it runs.
    m_sLoadError = m_sCfgError;
    m_nUnlockType = intAtPath(m_pSlotsCfg, "Unlock/SlotsUnlockType", kSlotsUnlockTypeLevelOrGems);
    m_nUnlockLevel = intAtPath(m_pSlotsCfg, "Unlock/UnlockLevel", 1);
    m_nUnlockCoins = intAtPath(m_pSlotsCfg, "Unlock/UnlockCoins", 0);
    m_nUnlockGems = intAtPath(m_pSlotsCfg, "Unlock/UnlockGems", 0);
    // A price of zero or less is replaced only for the currency the unlock type uses: a coin type
    // with no "UnlockCoins" costs 5000 coins, and its gem price stays as read.
    if ((m_nUnlockType == kSlotsUnlockTypeLevelOrCoins || m_nUnlockType == kSlotsUnlockTypeCoins) &&
        m_nUnlockCoins <= 0) {
        m_nUnlockCoins = kDefaultUnlockCoins;
    } else if (m_nUnlockGems <= 0 &&
               (m_nUnlockType == kSlotsUnlockTypeLevelOrGems || m_nUnlockType == kSlotsUnlockTypeGems)) {
        m_nUnlockGems = kDefaultUnlockGems;
    }
    m_nMinBetIndex = -1;
    m_nMaxBetIndex = -1;
    // The rank arrays have no initial values of their own; this fills them with kNoRank, so that
    // evaluation before initSlots finds no entry instead of reading garbage.
    clearRewardTables();
    return true;
}

// The load error goes back to the machine file's own fault, so faults of an earlier load don't
// linger. As only the first fault is kept, the order of the calls decides which one is reported:
// pay table, then bonus, then pay lines. Reel faults are only logged here and show up through
// isPlayable.
void Slots::initSlots() {
    m_sLoadError = m_sCfgError;
    initReel();
    initReward(nullptr);
    initBonus();
    initPayLine();
}

// The old reels are dropped before anything can fail, so a failed load leaves the machine
// unplayable instead of spinning on stale strips. A window already drawn stays readable, because
// m_pWindowReels holds its own references.
void Slots::initReel() {
    for (engine::Ref<Reel>& reel : m_pReels) {
        reel = nullptr;
    }
    if (!objectAtPath(m_pSlotsCfg, "ReelID", nullptr)) {
        engine::log("Error: Slots_%d has no ReelID", m_nSlotsType);
        return;
    }
    int reelId = intAtPath(m_pSlotsCfg, "ReelID", 0);
    engine::Dictionary* reelCfg = GameConfig::sharedGameConfig()->getReelCfg(reelId);
    if (!reelCfg) {
        engine::log("Error: did not find reel cfg %d", reelId);
        return;
    }
    for (int i = 0; i < kReelCount; ++i) {
        engine::Dictionary* stripCfg = dictionaryAtPath(reelCfg, kReelKeys[i], nullptr);
        m_pReels[i] = Reel::createWithType(i + 1, stripCfg);
        if (!m_pReels[i]) {
            engine::log("Error: reel cfg %d has no %s", reelId, kReelKeys[i]);
        } else if (m_pReels[i]->getSymbolCount() == 0) {
            engine::log("Error: %s of reel cfg %d is empty", kReelKeys[i], reelId);
        }
    }
}

// Empties the arrays derived from the pay table. They hold borrowed Reward pointers and ranks into
// the reward list, so they must be reset whenever the table is replaced; with all ranks at kNoRank
// no line can win.
void Slots::clearRewardTables() {
    m_vRewardList.clear();
    m_vRankedEntries.clear();
    for (auto& ranks : m_aRewardRank) {
        std::fill(std::begin(ranks), std::end(ranks), kNoRank);
    }
    std::fill(std::begin(m_aWildRank), std::end(m_aWildRank), kNoRank);
    std::fill(std::begin(m_aScatterRewards), std::end(m_aScatterRewards), nullptr);
}

// Rebuilds the pay table as symbol -> count -> Reward, then derives the ranked views from it. The
// fresh containers are set up before the configuration is looked for, so a missing reward file
// leaves an empty table and not the previous one. A dictionary passed in skips the "RewardID"
// lookup and its errors.
void Slots::initReward(engine::Dictionary* rewardCfg) {
    m_pPayTable = engine::Dictionary::create();
    m_pRewardList = engine::Array::create();
    clearRewardTables();
    if (!rewardCfg) {
        if (!objectAtPath(m_pSlotsCfg, "RewardID", nullptr)) {
            engine::log("Error: Slots_%d has no RewardID", m_nSlotsType);
            noteLoadError("Slots_" + std::to_string(m_nSlotsType) + " names no pay table (\"RewardID\")");
            return;
        }
        int rewardId = intAtPath(m_pSlotsCfg, "RewardID", 0);
        rewardCfg = GameConfig::sharedGameConfig()->getRewardCfg(rewardId);
        if (!rewardCfg) {
            noteLoadError("the pay table GameCfg/Slots_" + std::to_string(rewardId) + "/Reward_" +
                          std::to_string(rewardId) + ".plist of Slots_" + std::to_string(m_nSlotsType) +
                          " is missing or unreadable");
            LogUtil::debug("Error: did not find reward cfg %d", rewardId);
            // The debug level prints nothing; a machine without pays must still show in the log.
            engine::log("Error: did not find reward cfg %d", rewardId);
            return;
        }
    }
    m_pRewardCfg = rewardCfg;
    for (const engine::Dictionary::Entry& symbolEntry : *rewardCfg) {
        // Keys may be text or integers depending on where the dictionary came from; both are
        // brought to integers so that getReward can look them up by number.
        bool textKeys = rewardCfg->keyType() == engine::Dictionary::KeyType::String;
        int symbolType = textKeys ? cfgnumber::keyToInt(symbolEntry.stringKey) : symbolEntry.intKey;
        auto* counts = engine::cast<engine::Dictionary>(symbolEntry.object.get());
        if (!counts) {
            engine::log("Error: reward of symbol %d of Slots_%d is not a dictionary", symbolType,
                        m_nSlotsType);
            continue;
        }
        engine::Dictionary* entries = engine::Dictionary::create();
        m_pPayTable->setObject(entries, symbolType);
        bool textCounts = counts->keyType() == engine::Dictionary::KeyType::String;
        for (const engine::Dictionary::Entry& countEntry : *counts) {
            int rewardType = textCounts ? cfgnumber::keyToInt(countEntry.stringKey) : countEntry.intKey;
            // The count starts at 0. An entry that pays 0 can still be found through getReward,
            // but buildRewardList leaves it out, so it never wins a line.
            int rewardCount = 0;
            valueAsNumber(countEntry.object.get(), rewardCount);
            entries->setObject(Reward::createWithSymbolType(symbolType, rewardType, rewardCount), rewardType);
        }
    }
    buildRewardList();
}

// Sorts the paying entries and stores the position of each as its rank, where a lower rank wins.
// Line evaluation can then pick the best entry by comparing integers instead of walking the list.
void Slots::buildRewardList() {
    for (int symbolType = kSymbolTypeWild; symbolType <= kSymbolTypeLast; ++symbolType) {
        for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
            Reward* entry = getReward(symbolType, inRow);
            if (!entry || entry->getRewardCount() == 0) {
                continue;
            }
            // Insertion sort: the entry goes before the first one that pays less, or that pays the
            // same for a longer row. With equal pay of 100, a four in a row lands before a five.
            // When pay and length are both equal it goes behind, and as symbols are visited in
            // ascending order, the lower symbol stays first.
            auto place =
                std::find_if(m_vRewardList.begin(), m_vRewardList.end(), [entry](const Reward* other) {
                    return other->getRewardCount() < entry->getRewardCount() ||
                           (other->getRewardCount() == entry->getRewardCount() &&
                            entry->getRewardType() < other->getRewardType());
                });
            m_vRewardList.insert(place, entry);
        }
    }
    // Ranks are given out only once the list is complete, since each insertion may shift the
    // entries behind it. m_vRankedEntries must stay parallel to the list: the rank is the index
    // into both.
    for (std::size_t rank = 0; rank < m_vRewardList.size(); ++rank) {
        const Reward* entry = m_vRewardList[rank];
        m_pRewardList->addObject(const_cast<Reward*>(entry));
        m_aRewardRank[entry->getSymbol()->getSymbolType()][entry->getRewardType()] = static_cast<int>(rank);
        m_vRankedEntries.push_back(
            {entry->getRewardCount(), entry->getRewardType(), entry->getSymbol()->getSymbolType()});
    }
    // A running minimum over the wild's own entries. If five wilds have rank 0 and three have rank
    // 4, the array reads -1, -1, -1, 4, 4, 0: four leading wilds still win the entry for three.
    for (int inRow = 0; inRow <= kReelCount; ++inRow) {
        int best = inRow > 0 ? m_aWildRank[inRow - 1] : kNoRank;
        int own = inRow >= kRewardType2 ? m_aRewardRank[kSymbolTypeWild][inRow] : kNoRank;
        if (own != kNoRank && (best == kNoRank || own < best)) {
            best = own;
        }
        m_aWildRank[inRow] = best;
    }
    for (int inRow = kRewardType2; inRow <= kRewardType5; ++inRow) {
        m_aScatterRewards[inRow] = getReward(kSymbolTypeScatter, inRow);
    }
}

// A machine without "BonusID" is only logged and stays free of a load error; an ID that yields no
// bonus model is recorded as a fault.
void Slots::initBonus() {
    m_pBonus = nullptr;
    if (!objectAtPath(m_pSlotsCfg, "BonusID", nullptr)) {
        engine::log("Error: Slots_%d has no BonusID", m_nSlotsType);
        return;
    }
    const int bonusId = intAtPath(m_pSlotsCfg, "BonusID", 0);
    m_pBonus = Bonus::createWithType(bonusId);
    if (!m_pBonus) {
        noteLoadError("\"BonusID\" " + stringAtPath(m_pSlotsCfg, "BonusID", "")->getString() + " of Slots_" +
                      std::to_string(m_nSlotsType) + " is no bonus game with a readable file");
    }
}

void Slots::initPayLine() {
    m_pPayLines = engine::Dictionary::create();
    std::fill(std::begin(m_aPayLines), std::end(m_aPayLines), nullptr);
    engine::Array* lines = GameConfig::sharedGameConfig()->getPayLineCfg(m_nSlotsType);
    if (!lines) {
        engine::log("Error: did not find pay lines of Slots_%d", m_nSlotsType);
        noteLoadError("the pay lines GameCfg/Slots_" + std::to_string(m_nSlotsType) + "/PayLine_" +
                      std::to_string(m_nSlotsType) + ".plist are missing or unreadable");
        return;
    }
    // The index exists only for the log, to name an entry that gives no pay line. Such an entry is
    // dropped and the rest still load.
    std::size_t index = 0;
    for (engine::Object* element : *lines) {
        PayLine* line = PayLine::create(engine::cast<engine::Dictionary>(element));
        if (!line) {
            engine::log("Error: pay line entry %zu of Slots_%d is not valid; dropped", index, m_nSlotsType);
        } else {
            m_pPayLines->setObject(line, line->getPayLineType());
            m_aPayLines[line->getPayLineType()] = line;
            // Converts each pay position, counted from 1, into an index into the flat window.
            // Position 3 on the third reel (index 2) gives 2 x 3 + 3 - 1 = 8. Cells of lines that
            // no longer exist are not cleared, so check m_aPayLines before using them.
            for (int reel = 0; reel < kReelCount; ++reel) {
                m_aPayLineCells[line->getPayLineType()][reel] =
                    reel * kRowCount + line->getPayPosition(reel) - 1;
            }
        }
        ++index;
    }
    // Only the lines the machine actually plays have to exist; gaps above the line count are no
    // fault. One missing line is enough, as later errors would be ignored anyway.
    for (int line = kPayLineTypeFirst; line <= m_nLineCount && line <= kPayLineTypeLast; ++line) {
        if (!m_aPayLines[line]) {
            noteLoadError("pay line " + std::to_string(line) + " of Slots_" + std::to_string(m_nSlotsType) +
                          " is missing from its " + std::to_string(m_nLineCount) + " lines");
            break;
        }
    }
}

// Later faults are often consequences of the first, and a caller shows one sentence, so an error
// already noted is never overwritten.
void Slots::noteLoadError(const std::string& error) {
    if (m_sLoadError.empty()) {
        m_sLoadError = error;
    }
}

// ---- lookups ---------------------------------------------------------------------------------

Reel* Slots::getReel(int reelType) const {
    if (reelType < kReelTypeA || reelType > kReelTypeE) {
        return nullptr;
    }
    return m_pReels[reelType - 1];
}

int Slots::getSymbolCount(int reelType, int symbolType) const {
    Reel* reel = getReel(reelType);
    return reel ? reel->getSymbolCount(symbolType) : 0;
}

// Null before the first initReward, for a symbol without entries and for a count the symbol does
// not list.
Reward* Slots::getReward(int symbolType, int rewardType) const {
    if (!m_pPayTable) {
        return nullptr;
    }
    auto* entries = engine::cast<engine::Dictionary>(m_pPayTable->objectForKey(symbolType));
    return entries ? engine::cast<Reward>(entries->objectForKey(rewardType)) : nullptr;
}

PayLine* Slots::getPayLineWithType(int payLineType) const {
    if (payLineType < kPayLineTypeFirst || payLineType > kPayLineTypeLast) {
        return nullptr;
    }
    return m_aPayLines[payLineType];
}

// The symbol file is fetched on the first call and kept. While it cannot be found nothing is
// cached, so each call tries again and answers "error" meanwhile.
engine::String* Slots::getSymbolName(int symbolType) {
    if (!m_pSymbolCfg) {
        m_pSymbolCfg = GameConfig::sharedGameConfig()->getSymbolCfg(intAtPath(m_pSlotsCfg, "SymbolID", 0));
    }
    if (!m_pSymbolCfg) {
        return engine::String::create("error");
    }
    return stringAtPath(m_pSymbolCfg, std::to_string(symbolType), "error");
}

bool Slots::isPlayable() const {
    for (const engine::Ref<Reel>& reel : m_pReels) {
        if (!reel || reel->getSymbolCount() == 0) {
            return false;
        }
    }
    return true;
}

// ---- the spin --------------------------------------------------------------------------------

SpinResult* Slots::spin(int lineCount, int stopA, int stopB, int stopC, int stopD, int stopE) {
    SpinResult* result = SpinResult::create();
    if (!isPlayable()) {
        engine::log("Error: Slots_%d cannot spin: a reel is missing or empty", m_nSlotsType);
        return result;
    }
    spinReel(stopA, stopB, stopC, stopD, stopE);

    int scatterCells = 0;
    int bonusCells = 0;
    SpinOutcome outcome = specialsOutcome(m_aWindowTypes, scatterCells, bonusCells);
    // The outcome and the result object both take their free spins from freeSpinsForScatters, so
    // the counters and the player's result agree. The scatter and bonus cell counts are set on the
    // result even when they win nothing.
    if (outcome.freeSpins > 0) {
        result->setScatterResult(checkScatterResult());
        result->setResultType(kSpinResultTypeWin);
    }
    result->setScatterCount(scatterCells);
    if (outcome.bonusStarted) {
        result->setBonusResult(checkBonusResult());
        result->setResultType(kSpinResultTypeWin);
    }
    result->setBonusCount(bonusCells);

    int lastLine = lineCount;
    if (lineCount > kPayLineTypeLast) {
        // No line above the last number exists.
        engine::log("Error payLine is NULL");
        // The clamp keeps the line number inside m_aPayLines and the number of wins inside the two
        // local arrays. A line count below 1 plays no line at all.
        lastLine = kPayLineTypeLast;
    }
    // The lines are ranked first, so that the results' room is made once.
    int wonLines[kPayLineTypeLast];
    int wonRanks[kPayLineTypeLast];
    int won = 0;
    for (int line = kPayLineTypeFirst; line <= lastLine; ++line) {
        if (!m_aPayLines[line]) {
            engine::log("Error payLine is NULL");
            continue;
        }
        const int rank = lineRank(m_aWindowTypes, m_aPayLineCells[line]);
        // Each line contributes at most one win, the entry of its best rank, so won cannot exceed
        // the number of lines played.
        if (rank != kNoRank) {
            wonLines[won] = line;
            wonRanks[won] = rank;
            ++won;
        }
    }
    if (won > 0) {
        engine::Dictionary* lineResults = result->getPayLineResultDic();
        lineResults->reserve(static_cast<std::size_t>(won));
        // newPayLineResult hands over its single reference and adopt takes it without adding
        // another. Wrapping it in a plain Ref would leave one reference too many and leak the
        // result.
        for (int i = 0; i < won; ++i) {
            lineResults->setObject(
                engine::Ref<PayLineResult>::adopt(newPayLineResult(wonLines[i], wonRanks[i])), wonLines[i]);
            addLineWin(outcome, wonRanks[i]);
        }
        result->setResultType(kSpinResultTypeWin);
    }
    // The win count covers pay lines only, in bets per line. A spin won by scatters or bonus
    // symbols alone is still of type win but has a win count of 0.
    if (result->getResultType() == kSpinResultTypeWin) {
        // What calculateWinCount gives, without walking the results again.
        result->setWinCount(outcome.lineWin);
    }
    countSpin(s_winCounters, lineCount, outcome);
    return result;
}

// Stops the reels and copies the visible cells into two parallel forms: Symbol pointers for
// callers that need objects, and symbol numbers for line evaluation.
void Slots::spinReel(int stopA, int stopB, int stopC, int stopD, int stopE) {
    int stops[kReelCount] = {stopA, stopB, stopC, stopD, stopE};
    // A single -1 replaces all five stops, including those given. The draws run from reel A to E,
    // so changing the loop order would change the result for the same random sequence.
    if (std::find(std::begin(stops), std::end(stops), -1) != std::end(stops)) {
        for (int reel = 0; reel < kReelCount; ++reel) {
            stops[reel] = m_pReels[reel] ? m_pReels[reel]->getRandomSpinIndex() : 0;
        }
    }
    for (int reel = 0; reel < kReelCount; ++reel) {
        Reel* strip = m_pReels[reel];
        // The cell pointers below are borrowed from the strip. Holding the reel here keeps them
        // valid after initReel replaces m_pReels, until the next spin.
        if (m_pWindowReels[reel].get() != strip) {
            m_pWindowReels[reel] = strip;
        }
        Symbol** cells = m_aWindowSymbols[reel];
        int* types = m_aWindowTypes + reel * kRowCount;
        if (strip) {
            strip->spin(stops[reel]);
        }
        // Besides having nothing to show, an empty strip would make the modulo below divide by
        // zero.
        if (!strip || strip->getSymbolCount() == 0) {
            std::fill(cells, cells + kRowCount, nullptr);
            std::fill(types, types + kRowCount, kSymbolTypeNone);
            continue;
        }
        // The stop is the middle row, with its neighbours above and below, and the strip is
        // circular. With 30 cells and index 0 the rows show 29, 0 and 1; adding the length first
        // keeps the upper index from becoming -1.
        int length = strip->getSymbolCount();
        int index = strip->validSpinIndex();
        cells[0] = strip->symbolAt((length + index - 1) % length);
        cells[1] = strip->symbolAt(index);
        cells[2] = strip->symbolAt((index + 1) % length);
        for (int row = 0; row < kRowCount; ++row) {
            types[row] = cells[row]->getSymbolType();
        }
    }
    // Set even when some reels showed nothing: windowSymbol then answers null for their cells, as
    // it does for all cells before the first spin.
    m_bHasWindow = true;
}

Symbol* Slots::windowSymbol(int reelIndex, int rowIndex) const {
    return m_bHasWindow ? m_aWindowSymbols[reelIndex][rowIndex] : nullptr;
}

ScatterResult* Slots::checkScatterResult() {
    if (!m_bHasWindow) {
        return nullptr;
    }
    ScatterResult* result = ScatterResult::create();
    const int cells = markWindowCells(kSymbolTypeScatter, result->getScatterIndexDic());
    result->setFreeSpinCount(freeSpinsForScatters(cells));
    result->setScattertCount(cells);
    return result;
}

// Tries the entries from five down and takes the first paying one the cells reach. With 5 spins
// for three and 20 for five, four cells win 5. More than five cells still win the entry for five.
int Slots::freeSpinsForScatters(int scatterCells) const {
    for (int inRow = kRewardType5; inRow >= kRewardType2; --inRow) {
        const Reward* entry = m_aScatterRewards[inRow];
        if (entry && entry->getRewardCount() > 0 && inRow <= scatterCells) {
            return entry->getRewardCount();
        }
    }
    return 0;
}

BonusResult* Slots::checkBonusResult() {
    if (!m_bHasWindow) {
        return nullptr;
    }
    BonusResult* result = BonusResult::create();
    result->setBonusSymbolCount(markWindowCells(kSymbolTypeBonus, result->getBonusIndexDic()));
    return result;
}

// Rows are visited top to bottom and stored per reel, so a lower cell replaces the one above it
// while both are counted. Scatters in rows 1 and 3 of one reel leave row 3 in the dictionary but
// add 2, so the dictionary may hold fewer items than the returned number.
int Slots::markWindowCells(int symbolType, engine::Dictionary* rowByReel) const {
    int cells = 0;
    for (int reel = 0; reel < kReelCount; ++reel) {
        for (int row = 0; row < kRowCount; ++row) {
            Symbol* symbol = windowSymbol(reel, row);
            if (symbol && symbol->getSymbolType() == symbolType) {
                rowByReel->setObject(engine::Integer::create(row + 1), reel + 1);
                ++cells;
            }
        }
    }
    return cells;
}

engine::Array* Slots::getPayLineSymbol(int payLineType) {
    PayLine* line = getPayLineWithType(payLineType);
    if (!line) {
        engine::log("Error payLine is NULL");
        return nullptr;
    }
    if (!m_bHasWindow) {
        engine::log("Error m_pSpinSymbolDic is NULL");
        return nullptr;
    }
    engine::Array* symbols = engine::Array::createWithCapacity(kReelCount);
    for (int reel = 0; reel < kReelCount; ++reel) {
        symbols->addObject(windowSymbol(reel, line->getPayPosition(reel) - 1));
    }
    return symbols;
}

// Evaluates one line of the current window through the same bestRewardRank as spin, but by way of
// the symbol objects. It neither touches the win counters nor changes the window.
PayLineResult* Slots::checkPayLineResult(int payLineType) {
    engine::Array* symbols = getPayLineSymbol(payLineType);
    if (!symbols || symbols->count() < kReelCount) {
        return nullptr;
    }
    int cells[kReelCount];
    for (int reel = 0; reel < kReelCount; ++reel) {
        cells[reel] =
            static_cast<Symbol*>(symbols->objectAtIndex(static_cast<std::size_t>(reel)))->getSymbolType();
    }
    int rank = bestRewardRank(cells);
    if (rank == kNoRank) {
        return nullptr;
    }
    return engine::autoreleased(newPayLineResult(payLineType, rank));
}

// The rank must come from a successful evaluation: kNoRank cast to an unsigned index would lie far
// outside the vector.
PayLineResult* Slots::newPayLineResult(int payLineType, int rank) const {
    const RankedEntry& entry = m_vRankedEntries[static_cast<std::size_t>(rank)];
    PayLineResult* result = new PayLineResult();
    result->setLineResultType(kPayLineResultTypeWin);
    result->setPayLineType(payLineType);
    result->setRewardCount(entry.pay);
    result->setRewardType(entry.inRow);
    result->setSymbolType(entry.symbol);
    return result;
}

// The two kinds are counted separately, so one scatter and one bonus cell do not qualify. Two
// cells on the same reel do. Before the first spin every cell is null and the answer is false.
bool Slots::hasTwoSpecialSymbols(int reelCount) const {
    int scatterCells = 0;
    int bonusCells = 0;
    for (int reel = 0; reel < reelCount; ++reel) {
        for (int row = 0; row < kRowCount; ++row) {
            Symbol* symbol = windowSymbol(reel, row);
            if (!symbol) {
                continue;
            }
            scatterCells += symbol->getSymbolType() == kSymbolTypeScatter;
            bonusCells += symbol->getSymbolType() == kSymbolTypeBonus;
        }
    }
    return scatterCells >= 2 || bonusCells >= 2;
}

bool Slots::checkExtraReelSpin_1(int unused) {
    (void)unused;
    return hasTwoSpecialSymbols(3);
}

bool Slots::checkExtraReelSpin_2(int unused) {
    (void)unused;
    return hasTwoSpecialSymbols(4);
}

// An empty array stands in when there is no model or it yields no boxes, which keeps
// getBoxBonusReward from returning null. The chances depend on the model alone.
int Slots::initBoxBonusReward() {
    engine::Array* boxes = m_pBonus ? m_pBonus->createGiftBoxs() : nullptr;
    m_pBoxBonusReward = boxes ? boxes : engine::Array::create();
    m_nScoreCount = 0;
    m_nChancesCount = m_pBonus ? kBonusChances : 0;
    return m_nChancesCount;
}

// ---- win counters ----------------------------------------------------------------------------

const SlotsWinCounters& Slots::getWinCounters() {
    return s_winCounters;
}

void Slots::clearTestData() {
    s_winCounters = SlotsWinCounters();
}

// Judges the window passed in, not the member, and reads only symbol numbers. The line fields of
// the outcome keep their defaults until addLineWin fills them. Bonus cells count wherever they
// appear, so three on one reel start the game as well.
Slots::SpinOutcome Slots::specialsOutcome(const int* window, int& scatterCells, int& bonusCells) const {
    scatterCells = 0;
    bonusCells = 0;
    for (int cell = 0; cell < kReelCount * kRowCount; ++cell) {
        scatterCells += window[cell] == kSymbolTypeScatter;
        bonusCells += window[cell] == kSymbolTypeBonus;
    }
    SpinOutcome outcome;
    outcome.freeSpins = freeSpinsForScatters(scatterCells);
    outcome.bonusStarted = bonusCells >= 3;
    return outcome;
}

// Costs and prizes are both counted in bets per line, so their quotient is the return. The
// counters are a parameter, which lets the same accounting serve another set than the process-wide
// one.
void Slots::countSpin(SlotsWinCounters& counters, int lineCount, const SpinOutcome& outcome) {
    counters.m_lPlayCount += 1;
    counters.m_lCostCount += lineCount;
    if (outcome.freeSpins > 0) {
        // Each free spin is valued at one bet on every staked line: 5 free spins at 20 lines add
        // 100.
        long long won = static_cast<long long>(lineCount) * outcome.freeSpins;
        counters.m_lScatterCount += 1;
        counters.m_lPrizeCount += won;
        counters.m_lScatterPrize += won;
    }
    counters.m_lPrizeCount += outcome.lineWin;
    counters.m_lPayLinePrize += outcome.lineWin;
    long long machineLines = m_nLineCount;
    // The tiers exclude each other and are tested from the highest down, against the machine's
    // line count and not the lines staked. With 9 lines they start at 90, 45 and 27, so a win of
    // 50 counts as mega only. Five in a row counts only when no tier is reached.
    if (outcome.lineWin >= 10 * machineLines) {
        counters.m_lSuperWinCount += 1;
    } else if (outcome.lineWin >= 5 * machineLines) {
        counters.m_lMegaWinCount += 1;
    } else if (outcome.lineWin >= 3 * machineLines) {
        counters.m_lBigWinCount += 1;
    } else if (outcome.fiveInARow) {
        counters.m_lFiveOfAKindCount += 1;
    }
    if (outcome.bonusStarted) {
        counters.m_lBonusCount += 1;
        // The bonus prize is a simulated play drawn from the model, independent of any game
        // started by initBoxBonusReward. Without a model the bonus is counted but adds no prize.
        if (m_pBonus) {
            double prize = static_cast<double>(lineCount) * m_pBonus->getARandomResult();
            long long won = engine::toInt64(prize);
            counters.m_lPrizeCount += won;
            counters.m_lBonusPrize += won;
        }
    }
    // A spin counts as won once, however many of its parts paid.
    if (outcome.freeSpins > 0 || outcome.lineWon || outcome.bonusStarted) {
        counters.m_lWinCount += 1;
    }
}
