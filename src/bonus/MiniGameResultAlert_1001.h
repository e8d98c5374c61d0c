#pragma once

#include "bonus/MiniGameResultAlert.h"

// The result of the two-wheel game: coins x multiplier x the booster factor of the spin,
// credited (and saved) when the alert is made, before it shows.
class MiniGameResultAlert_1001 : public MiniGameResultAlert {
public:
    static constexpr int kBonusLabelTag = 21;
    static constexpr int kMultiplierLabelTag = 22;
    static constexpr int kBoosterLabelTag = 23;

    // Null, with nothing credited, when the background does not load.
    static MiniGameResultAlert_1001* createWithBonus(long long bonus, int multiplier);
    virtual bool initWithBonus(long long bonus, int multiplier);

    void load() override {}
    void unload() override;
    bool createView() override;

    // The booster box's text: "1" without a booster, "2", "3", "5" or "10", empty otherwise.
    static std::string boosterText(int boosterType);

    long long getBonus() const { return m_lBonus; }
    int getMultiplier() const { return m_nMultiplier; }
    long long getPrizeAmount() const { return m_lPrize; }

protected:
    MiniGameResultAlert_1001() = default;

private:
    long long m_lBonus = 0;
    int m_nMultiplier = 0;
    long long m_lPrize = 0;
};
