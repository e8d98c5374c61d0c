#pragma once

#include "engine/base/Object.h"

#include <vector>

namespace engine {
class Dictionary;
}

// The daily bonus wheel from "GameCfg/TurnTable.plist": the coins of each sector, the weights
// the wheel stops by, and the two multipliers of a draw, one by the player's streak of days
// and one by the player's level (a fraction per ten levels, up to "BonusLevelMax").
//
// The file: "Free" with "NumbersInSector" (coins, sector 0 first) and "Distribution"
// (weights), "BonusLevelMax", "MultBonus" (multiplier by streak index) and "ExLevelBonus"
// (multiplier per ten levels); list entries are numbers or number texts.
//
// A draw pays the streak bonus (coins x streak multiplier, which is 1 or more on the first
// day and so carries the sector's coins) plus the level bonus (coins x level multiplier).
// A broken streak (index -1) draws as the first day.
class TurnTable : public engine::Object {
public:
    // What the wheel reads of and asks of the player. The app registers the saved player at
    // start (app/GameStart); until then day index 0, level 0 and every claim refused.
    class Player {
    public:
        virtual ~Player() = default;
        virtual int getDailyBonusIndex() { return 0; }
        virtual int getLevel() { return 0; }
        // True when the coins were credited.
        virtual bool claimDailyBonus(int coins) {
            (void)coins;
            return false;
        }
    };
    // Not owned; null restores the empty player.
    static void setPlayer(Player* player);

    // The game's instance, loaded on first use; releaseInstance drops it.
    static TurnTable* getInstance();
    static void releaseInstance();
    // A separate wheel loaded from the dictionary (tests and tools); null for none.
    static TurnTable* createWithCfg(engine::Dictionary* cfg);

    bool init();
    bool initWithCfg(engine::Dictionary* cfg);

    virtual int getSectorCount() const { return m_nSectorCount; }
    // The bonuses of the last draw.
    virtual int getConsDayBonus() const { return m_nConsDayBonus; }
    virtual int getLevelBonus() const { return m_nLevelBonus; }
    virtual int getSumBonus() const { return m_nSumBonus; }

    // Coins and weight of a sector; 0 for a sector outside the wheel or a negative entry.
    int getRewordCoinsNumberByIndex(int index, bool unused = false) const;
    float getDistributionByIndex(int index) const;
    // The player's multipliers now.
    float getConsecutiveDaysMult() const;
    float getLevelBonusMult() const;
    // The coins of the last drawn sector.
    int getSectorCoins() const { return m_nSectorCoins; }

    // Draws a sector by weight and computes its bonuses; answers the sector.
    int spin();
    // Pays the last draw through the player's daily bonus: once per draw, and only while the
    // player's wheel is open (GameUser::claimDailyBonus). True when paid.
    bool claimBonus();

    // The expected coins of a sector drawn by weight (before the multipliers).
    double expectedSectorCoins() const;

private:
    TurnTable() = default;
    int getRandSectorIndex();
    void calculateBonus(int sector);

    int m_nSectorCount = 0;
    int m_nConsDayBonus = 0;
    int m_nLevelBonus = 0;
    int m_nSumBonus = 0;
    std::vector<float> m_fVectorDistribution;
    std::vector<int> m_nVectorRewardCoins;
    std::vector<float> m_fVectorConsecutiveDayMult;
    std::vector<float> m_fVectorLevelBonusMult;
    int m_nBonusLevelMax = 0;
    int m_nSectorCoins = 0;
    // A draw was made that no claim has paid yet.
    bool m_bDrawUnclaimed = false;
};
