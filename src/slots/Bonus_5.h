#pragma once

#include "slots/Bonus.h"

#include <cstdint>

// Higher or lower on the digits 1 to 9, up a ladder of eight prizes: from the current digit the
// player guesses whether the next one is higher or lower (an equal digit always wins); each won
// guess climbs one step, a lost one ends the game with the prize of the step reached.
//
// File: "Table", up to 8 integers (texts or numbers): the start prize, then the prizes of steps
// 1 to 7. A missing entry is 0.
class Bonus_5 : public Bonus {
public:
    static constexpr int kStepCount = 7;

    Bonus_5() = default;

    float getBonusExpectedReturn() override;
    // "TestReward", "TestEndCount", "ExpectedEndCount", "ExpectedReward" of 10,000 plays.
    engine::Dictionary* getBonusTestResult() override;
    // 8 values: the prize of step 0 (the start) to step 7 (saturated at the int range). The same
    // array on every call.
    engine::Array* createGiftBoxs() override;
    // A play of a player who always guesses the more likely side: higher from 1 to 5, lower from
    // 6 to 9.
    float getARandomResult() override;
    void setCfg(engine::Dictionary* cfg) override;

    virtual int getCurrentTurn() const { return m_nCurrentTurn; }
    virtual void setCurrentTurn(int turn) { m_nCurrentTurn = turn; }
    virtual int getCurrentNum() const { return m_nCurrentNum; }

    // Whether that player wins the guess from the current digit to the next.
    static bool isWinningGuess(int current, int next);
    // The guesses of a play that ends with a lost guess (a play that wins all seven counts none),
    // as the play is expected to make them.
    float getExpectedEndCount() const { return m_fExpectedEndCount; }

private:
    static constexpr int kDigitCount = 9;

    int m_nCurrentTurn = 0;
    int m_nCurrentNum = 1;
    std::int64_t m_aStepPrizes[kStepCount] = {};
    int m_nStartPrize = 0;
    int m_aWinCounters[kStepCount] = {};
    float m_fFirstGuessOdds = 0.0f;
    float m_fNextGuessOdds = 0.0f;
    float m_aExpectedContributions[kStepCount] = {};
    float m_fExpectedEndCount = 0.0f;
    // The chance that a play ends at step 0 to 7: lost guess 1, won guess i and lost guess i + 1,
    // won all seven. Each guess starts from the digit the last one drew, so the chance of winning
    // a guess depends on the guesses before it.
    double m_aEndOdds[kStepCount + 1] = {};
};
