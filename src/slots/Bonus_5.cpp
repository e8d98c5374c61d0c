/*
 * Plays a ladder of digit guesses and works out its odds exactly as well as by trial. setCfg comes
 * first: it loads the prizes and, from isWinningGuess alone, computes the chance of a play ending
 * at each step. getBonusExpectedReturn weights the prizes with those chances, while
 * getARandomResult plays one game and counts its won guesses. getBonusTestResult combines both and
 * derives the mean number of guesses from the counters.
 */
#include "slots/Bonus_5.h"

#include "slots/BonusTestFigures.h"

#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kTableSize = Bonus_5::kStepCount + 1;

// A ladder entry in 64 bits: a text is read as a whole number, a number converted.
long long stepPrizeAt(const engine::Array* table, int index) {
    if (auto* text = engine::cast<engine::String>(objectAtArray(table, index, nullptr))) {
        return text->int64Value();
    }
    return engine::toInt64(doubleAtArray(table, index, 0.0));
}

} // namespace

// An equal digit wins on either side. From 5 the digits 5 to 9 win, five of nine; from 6 the
// digits 1 to 6 win, six of nine.
bool Bonus_5::isWinningGuess(int current, int next) {
    return (current <= 5 && next >= current) || (current >= 6 && next <= current);
}

void Bonus_5::setCfg(engine::Dictionary* cfg) {
    storeCfg(cfg);
    m_nStartPrize = 0;
    std::fill(std::begin(m_aStepPrizes), std::end(m_aStepPrizes), 0);
    engine::Array* table = arrayAtPath(cfg, "Table", nullptr);
    // Entries past the eighth are ignored, and the zeros filled in above stand for those a shorter
    // table lacks.
    const int entries = table ? std::min(static_cast<int>(table->count()), kTableSize) : 0;
    for (int i = 0; i < entries; ++i) {
        if (i == 0) {
            m_nStartPrize = intAtArray(table, 0, 0);
        } else {
            m_aStepPrizes[i - 1] = stepPrizeAt(table, i);
        }
    }

    // The chances of the guesses, walking the digits a play can stand on: reach[d] is the
    // chance that a play has won every guess so far and stands on digit d.
    double reach[kDigitCount + 1] = {};
    for (int digit = 1; digit <= kDigitCount; ++digit) {
        reach[digit] = 1.0 / kDigitCount;
    }
    double alive = 1.0;
    for (int guess = 1; guess <= kStepCount; ++guess) {
        double next[kDigitCount + 1] = {};
        double won = 0.0;
        for (int current = 1; current <= kDigitCount; ++current) {
            for (int drawn = 1; drawn <= kDigitCount; ++drawn) {
                if (isWinningGuess(current, drawn)) {
                    next[drawn] += reach[current] / kDigitCount;
                    won += reach[current] / kDigitCount;
                }
            }
        }
        // Plays that were alive and did not win end here. At guess 1, 65 of the 81 digit pairs
        // win, so the chance for step 0 is 16/81, about 0.198.
        m_aEndOdds[guess - 1] = alive - won;
        alive = won;
        std::copy(std::begin(next), std::end(next), std::begin(reach));
    }
    m_aEndOdds[kStepCount] = alive;

    m_fFirstGuessOdds = static_cast<float>(1.0 - m_aEndOdds[0]);
    // The chance of winning guess 2 once guess 1 is won: plays that win both, divided by plays
    // that win the first.
    m_fNextGuessOdds = static_cast<float>((1.0 - m_aEndOdds[0] - m_aEndOdds[1]) / (1.0 - m_aEndOdds[0]));
    double endCount = 0.0;
    for (int step = 0; step < kStepCount; ++step) {
        // Ending at step 0 took one guess, hence step + 1. The last entry, all seven won, is left
        // out and adds nothing.
        endCount += (step + 1) * m_aEndOdds[step];
    }
    m_fExpectedEndCount = static_cast<float>(endCount);
}

engine::Array* Bonus_5::createGiftBoxs() {
    engine::Array* boxes = emptiedGiftBoxs();
    boxes->addObject(engine::Integer::create(m_nStartPrize));
    for (std::int64_t prize : m_aStepPrizes) {
        const std::int64_t saturated = std::clamp<std::int64_t>(prize, INT_MIN, INT_MAX);
        boxes->addObject(engine::Integer::create(static_cast<int>(saturated)));
    }
    return boxes;
}

float Bonus_5::getARandomResult() {
    int current = RandomUtil::randomRangeInt(1, kDigitCount);
    double prize = m_nStartPrize;
    for (int guess = 1; guess <= kStepCount; ++guess) {
        const int drawn = RandomUtil::randomRangeInt(1, kDigitCount);
        if (!isWinningGuess(current, drawn)) {
            break;
        }
        // The prize of the new step replaces the earlier one; prizes do not add up.
        prize = static_cast<double>(m_aStepPrizes[guess - 1]);
        ++m_aWinCounters[guess - 1];
        current = drawn;
    }
    return static_cast<float>(prize);
}

float Bonus_5::getBonusExpectedReturn() {
    double expected = m_aEndOdds[0] * m_nStartPrize;
    for (int step = 1; step <= kStepCount; ++step) {
        const double contribution = m_aEndOdds[step] * static_cast<double>(m_aStepPrizes[step - 1]);
        m_aExpectedContributions[step - 1] = static_cast<float>(contribution);
        expected += contribution;
    }
    return static_cast<float>(expected);
}

engine::Dictionary* Bonus_5::getBonusTestResult() {
    // The counters grow with each won guess of getARandomResult, so they must start from zero
    // here.
    std::fill(std::begin(m_aWinCounters), std::end(m_aWinCounters), 0);
    const float expected = getBonusExpectedReturn();
    const double reward = bonusfigures::meanTestPrize(*this);
    // Plays lost at guess 1 made one guess; plays that won guess i and lost guess i + 1 made
    // i + 1.
    double guesses = bonusfigures::kTestPlayCount - m_aWinCounters[0];
    // With 8000 wins at guess 1 and 6500 at guess 2, 1500 plays lost guess 2 and add 3000 guesses.
    for (int i = 1; i < kStepCount; ++i) {
        guesses += static_cast<double>(m_aWinCounters[i - 1] - m_aWinCounters[i]) * (i + 1);
    }
    return bonusfigures::endCountFigures(reward, guesses / bonusfigures::kTestPlayCount, m_fExpectedEndCount,
                                         expected);
}
