#pragma once

#include "bonus/FlipMenuItem.h"

// A face-down card of the card pick. A value of 1 or more is a number card; below 1 a joker.
class CardMenuItem : public FlipMenuItem {
public:
    static CardMenuItem* createWithReward(int value);
    virtual bool initWithReward(int value);

    virtual int getReward() const { return m_nReward; }
    virtual void setReward(int value) { m_nReward = value; }

    // Turns the card face up and disables it; with effects, the number floats up and the
    // outcome sounds once the turn is done.
    void openReward(bool showEffects);
    void openRewardDone();

    bool isJoker() const { return m_nReward < 1; }

protected:
    CardMenuItem() = default;

private:
    int m_nReward = 0;
};
