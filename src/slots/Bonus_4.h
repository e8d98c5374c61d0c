#pragma once

#include "slots/Bonus.h"

#include <climits>
#include <cstdint>
#include <vector>

// Lucky coins over three turns of 3 rows of 4, 5 and 6 coins. The player turns coins over: the
// first value turned over twice is the prize; a second level-up coin leads to the next turn;
// after the third turn the play pays nothing.
//
// File: "1" to "3", one per turn: {"LevelUpCount": int, "CardAReward" ... "CardFReward": int}.
// A turn holds its level-up coins and two or more coins of each valued kind (the card rewards of
// 1 or more, as many as half the other coins allow). The model refuses a file whose turns do not
// each fill their 3 rows: a missing turn, a negative level-up count, or a turn with neither a
// valued kind nor level-up coins in every place.
class Bonus_4 : public Bonus {
public:
    enum BlockKind : std::int32_t {
        kBlockKindCoin = 1,
        kBlockKindLevelUp = 2,
    };

    // One coin of a turn: a level-up coin has the value 0.
    struct Block {
        std::int32_t value = 0;
        std::int32_t kind = 0;
    };
    // True when the first value is smaller than the second.
    static bool compare(const Block& first, const Block& second) { return first.value < second.value; }

    Bonus_4() = default;

    float getBonusExpectedReturn() override;
    // "TestReward", "TestEndCount", "ExpectedEndCount", "ExpectedReward" of 10,000 plays.
    engine::Dictionary* getBonusTestResult() override;
    // Three arrays, turn 1 to 3, of 12, 15 and 18 values in random order: > 0 a coin's value,
    // -1 a level-up coin. The same array on every call; afterwards the current turn is 3.
    engine::Array* createGiftBoxs() override;
    // A play that turns the coins of a new content over in their order; its end count is the
    // turn of the pair that won (0 for a play without one).
    float getARandomResult() override;
    // Keeps the file and prepares turn 1.
    void setCfg(engine::Dictionary* cfg) override;

    virtual int getLevelUpCount() const { return m_nLevelUpCount; }
    virtual int getCurrentTurn() const { return m_nCurrentTurn; }
    // The valued kinds of the current turn.
    virtual int getRewardCardCount() const { return m_nRewardCardCount; }
    virtual bool getIsNextTurn() const { return m_bIsNextTurn; }
    virtual void setIsNextTurn(bool isNextTurn) { m_bIsNextTurn = isNextTurn; }
    virtual Block getChoosenBlock() const { return m_choosenBlock; }
    virtual int getRowCount() const { return m_nRowCount; }
    virtual int getLineCount() const { return m_nLineCount; }

    // Advances to the next turn and draws the order of its coins.
    void updateCurrentTurnCfg();
    // The coins of the current turn equal to the block in value and kind.
    int getCardCount(const Block& block) const;

    // The end count the last getBonusExpectedReturn expects of a play.
    float getExpectedEndCount() const { return m_fExpectedEndCount; }

private:
    static constexpr int kTurnCount = 3;
    static constexpr int kKindKeyCount = 6;

    // What a turn's dictionary asks for: its level-up coins (at most the turn's places) and the
    // values of its valued kinds, read once by setCfg.
    struct TurnPlan {
        bool present = false;
        int levelUps = 0;
        std::vector<int> kindValues;
    };
    TurnPlan readTurn(int turn);

    const int m_aColumnsPerTurn[kTurnCount] = {4, 5, 6};
    const int m_aRowsPerTurn[kTurnCount] = {3, 3, 3};
    int m_nLevelUpCount = 0;
    int m_nCurrentTurn = 0;
    int m_nRewardCardCount = 0;
    bool m_bIsNextTurn = false;
    Block m_choosenBlock;
    int m_nRowCount = 0;
    int m_nLineCount = 0;
    std::vector<int> m_kindValues;
    std::vector<int> m_copiesPerKind;
    std::vector<Block> m_coins;
    std::vector<Block> m_kinds;
    // The turns' values and the values seen of the last simulated play, kept so that plays
    // allocate nothing.
    std::vector<int> m_aPlayTurns[kTurnCount];
    std::vector<int> m_playSeen;
    TurnPlan m_aTurnPlans[kTurnCount];
    float m_aContinuation[kTurnCount] = {};
    float m_aTurnExpectedPrize[kTurnCount] = {};
    float m_fExpectedEndCount = 0.0f;
    double m_dTestEndCount = 0.0;
    int m_nSmallestValue = INT_MAX;
    int m_nLargestValue = 0;
};
