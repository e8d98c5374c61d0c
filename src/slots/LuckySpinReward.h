#pragma once

#include "engine/base/Object.h"

// One prize of a prize wheel: what it pays and its draw weight.
class LuckySpinReward : public engine::Object {
public:
    // rewardType is an IAPProductType: 1 coins, 2 to 5 the boosters X2 to X10, 6 gems.
    static LuckySpinReward* createWithRewardType(int rewardType, int rewardCount, int probability);

    // The draw weight.
    virtual int getProbability() const { return m_nProbability; }
    virtual void setProbability(int probability) { m_nProbability = probability; }
    virtual int getRewardType() const { return m_nRewardType; }
    virtual void setRewardType(int rewardType) { m_nRewardType = rewardType; }
    // The amount paid, or the multiplier on a multiplier wheel.
    virtual int getRewardCount() const { return m_nRewardCount; }
    virtual void setRewardCount(int rewardCount) { m_nRewardCount = rewardCount; }

protected:
    LuckySpinReward() = default;
    bool initWithRewardType(int rewardType, int rewardCount, int probability);

private:
    int m_nProbability = 0;
    int m_nRewardType = 1;
    int m_nRewardCount = 0;
};
