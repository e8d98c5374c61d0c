/*
 * Builds a wheel prize from its type, amount and draw weight; the values are stored unchecked, and
 * the new object is handed out autoreleased.
 */
#include "slots/LuckySpinReward.h"

LuckySpinReward* LuckySpinReward::createWithRewardType(int rewardType, int rewardCount, int probability) {
    LuckySpinReward* reward = new LuckySpinReward();
    reward->initWithRewardType(rewardType, rewardCount, probability);
    return engine::autoreleased(reward);
}

bool LuckySpinReward::initWithRewardType(int rewardType, int rewardCount, int probability) {
    m_nRewardType = rewardType;
    m_nRewardCount = rewardCount;
    m_nProbability = probability;
    return true;
}
