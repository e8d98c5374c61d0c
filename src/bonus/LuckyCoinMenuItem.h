#pragma once

#include "bonus/FlipMenuItem.h"

// A face-down coin of the lucky-coin game. A value of 1 or more is a prize, 0 lays the board
// again, below 0 moves on to the next level.
class LuckyCoinMenuItem : public FlipMenuItem {
public:
    static LuckyCoinMenuItem* createWithReward(int value);
    virtual bool initWithReward(int value);

    virtual int getReward() const { return m_nReward; }
    virtual void setReward(int value) { m_nReward = value; }
    virtual bool isOverturned() const { return m_bOverturned; }
    virtual void setOverturned(bool overturned) { m_bOverturned = overturned; }
    virtual void markOverturned() { m_bOverturned = true; }
    virtual void clearOverturned() { m_bOverturned = false; }

    // Disables the coin, marks it overturned and turns it face up.
    void overturn();

protected:
    LuckyCoinMenuItem() = default;

private:
    int m_nReward = 0;
    bool m_bOverturned = false;
};
