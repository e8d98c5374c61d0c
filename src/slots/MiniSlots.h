#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

// The lobby's three-digit mini slot machine from "GameCfg/MiniSlotsCfg.plist": reels A, B
// and C each show a digit 0 to 9 drawn by weight, the result 100 A + 10 B + C pays its coin
// reward, and free spins come "FreeSpinTime" seconds apart. A spin right after the player
// paid gems to end the cool-down draws on the gem reels instead of the free ones.
//
// The file: "Reward_Coins" and "Reward_Gems" (result as decimal text without leading zeros ->
// amount; a result the table lacks pays its own number), "Reel_Free" and "Reel_Gems" (each
// with "Reel_A", "Reel_B", "Reel_C": digit text -> weight), "FreeSpinTime". Loading writes
// each reel's weight sum under "TotalWeight" into the reel's dictionary.
class MiniSlots : public engine::Object {
public:
    // The game's instance, loaded on first use.
    static MiniSlots* sharedMiniSlots();
    // A separate instance loaded from the dictionary (tests and tools); null for none.
    static MiniSlots* createWithCfg(engine::Dictionary* cfg);

    // Loads the game's file; false without it (every draw then falls back to a uniform digit).
    bool init();
    bool initWithCfg(engine::Dictionary* cfg);

    // Seconds from one free spin to the next.
    virtual int getFreeSpinTime() const { return m_nFreeSpinTime; }

    // One digit of reel 1 (A), 2 (B) or 3 (C); -1 when that reel cannot draw (another reel
    // number, no reel, or no weight).
    int spin(int reel, bool useGems);
    // The result 000 to 999; a reel that cannot draw shows a uniform digit.
    int spin(bool useGems);
    // The reward of a result; 0 outside 0 to 999.
    int getCoinsReward(int result) const;
    int getGemsReward(int result) const;

    // Developer tools: the mean coin reward of 10,000 draws, and the exact expected coins of
    // a draw (logged) followed by that test.
    float doTest(bool useGems);
    float calculateExpect(bool useGems);
    // The exact expected coins of one draw.
    double expectedCoinsReward(bool useGems) const;

private:
    MiniSlots() = default;
    const engine::Dictionary* reelOf(int reel, bool useGems) const;

    int m_nFreeSpinTime = 0;
    engine::Ref<engine::Dictionary> m_pRewardCoins = engine::Dictionary::create();
    engine::Ref<engine::Dictionary> m_pRewardGems = engine::Dictionary::create();
    engine::Ref<engine::Dictionary> m_pReelFree = engine::Dictionary::create();
    engine::Ref<engine::Dictionary> m_pReelGems = engine::Dictionary::create();
};
