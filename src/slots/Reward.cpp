/*
 * Builds one pay-table entry around a new symbol and returns it autoreleased, so whoever keeps it
 * must retain it.
 */
#include "slots/Reward.h"

Reward* Reward::createWithSymbolType(int symbolType, int rewardType, int rewardCount) {
    Reward* reward = new Reward();
    reward->m_pSymbol = Symbol::createWithType(symbolType);
    reward->m_nRewardType = rewardType;
    reward->m_nRewardCount = rewardCount;
    return engine::autoreleased(reward);
}
