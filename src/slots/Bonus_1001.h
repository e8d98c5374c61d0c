#pragma once

#include "slots/Bonus.h"

// A coin wheel and a multiplier wheel of ten sectors each; the prize is the coins times the
// multiplier. The bonus screen draws each wheel with a number from 1 to 100 against the sector
// weights.
//
// File: "BonusArray" (coins) and "MultiplierArray", each exactly ten {"Value": int,
// "Weight": int}. The model refuses a wheel without ten sectors, with a negative weight, or
// whose weights do not total 100.
class Bonus_1001 : public Bonus {
public:
    static constexpr int kSectorCount = 10;
    static constexpr int kWheelWeightTotal = 100;

    Bonus_1001() = default;

    float getBonusExpectedReturn() override;
    // "TestReward", "TestMult", "TestBonus", "ExpectedReward", "ExpectedBonus", "ExpectedMult"
    // of 10,000 plays.
    engine::Dictionary* getBonusTestResult() override;
    // Two new arrays of ten LuckySpinReward: the coin wheel (reward type 1, count = coins) and
    // the multiplier wheel (reward type 6, count = multiplier); the probability is the weight.
    engine::Array* createGiftBoxs() override;
    // One spin of each wheel: coins times multiplier.
    float getARandomResult() override;
    void setCfg(engine::Dictionary* cfg) override;

    // The first sector at which the running sum of the ten weights reaches the draw (1 to their
    // total); the last sector for a larger draw.
    static int sectorOfDraw(const int weights[kSectorCount], int draw);

    // The mean coins and mean multiplier the last getBonusExpectedReturn found.
    float getExpectedCoins() const { return m_fExpectedCoin; }
    float getExpectedMultiplier() const { return m_fExpectedMultiplier; }

private:
    // Reads one wheel; false, with an error log, when it breaks the wheel's rules.
    static bool readWheel(engine::Dictionary* cfg, const char* key, int values[], int weights[], int& total);

    int m_aCoinValues[kSectorCount] = {};
    int m_aMultipliers[kSectorCount] = {};
    int m_aCoinWeights[kSectorCount] = {};
    int m_aMultiplierWeights[kSectorCount] = {};
    float m_aCoinOdds[kSectorCount] = {};
    float m_aMultiplierOdds[kSectorCount] = {};
    int m_nCoinTotal = 0;
    int m_nMultiplierTotal = 0;
    double m_dTestCoinSum = 0.0;
    float m_fExpectedCoin = 0.0f;
    double m_dTestMultiplierSum = 0.0;
    float m_fExpectedMultiplier = 0.0f;
};
