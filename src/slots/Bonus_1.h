#pragma once

#include "slots/Bonus.h"

#include <array>
#include <vector>

// Nine boxes, three picks: a play pays three distinct prizes of nine, drawn one after the other
// without replacement, each in proportion to its weight.
//
// File: "1" to "9", each {"Reward": int, "Weight": int}. The model refuses a file that lacks one
// of the nine prizes, holds a negative weight, or has fewer than three prizes that can be drawn.
class Bonus_1 : public Bonus {
public:
    Bonus_1() = default;

    float getBonusExpectedReturn() override;
    // {"TestResult": the mean prize of 10,000 simulated plays}.
    engine::Dictionary* getBonusTestResult() override;
    // Nine prize values: the three this play pays, in random order, then the other six in
    // random order.
    engine::Array* createGiftBoxs() override;
    // The sum of the three prizes of a new play.
    float getARandomResult() override;
    // Builds the prize list and the odds of every set of three prizes; the configuration becomes
    // {"Table": the prize list}.
    void setCfg(engine::Dictionary* cfg) override;
    // {"1": {"Reward": "100", "Weight": "5"}, ...}: the prize list as texts, as the file holds it.
    engine::Dictionary* getCfgForFile() override;

    virtual int getChanceCount() const { return m_nChanceCount; }

    // Appends a prize to the list.
    void createBonusPrize(int reward, int weight);

private:
    static constexpr int kPrizeCount = 9;
    static constexpr int kChanceCount = 3;

    // The odds of every set of three prizes out of nine; false when the prizes cannot be drawn.
    bool buildPrizeSets();
    // The set a new play pays, drawn by its odds; the count of sets when there is none.
    std::size_t drawPrizeSet() const;
    int prizeAt(int index) const;
    int weightAt(int index) const;

    int m_nChanceCount = 0;
    engine::Ref<engine::Array> m_pPrizeList;
    // Indexes into the prize list, in the order of MathUtil::Cmn(9, 3).
    std::vector<std::array<int, kChanceCount>> m_prizeSets;
    // The probability that a play pays exactly the set of the same index.
    std::vector<double> m_setOdds;
};
