#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "slots/Symbol.h"

// One pay-table entry: a symbol, how many of it in a row, and what that pays (in bets per
// line; for the scatter, the number of free spins).
class Reward : public engine::Object {
public:
    static Reward* createWithSymbolType(int symbolType, int rewardType, int rewardCount);

    virtual Symbol* getSymbol() const { return m_pSymbol; }
    virtual int getRewardType() const { return m_nRewardType; }
    virtual void setRewardType(int rewardType) { m_nRewardType = rewardType; }
    virtual int getRewardCount() const { return m_nRewardCount; }
    virtual void setRewardCount(int rewardCount) { m_nRewardCount = rewardCount; }

protected:
    Reward() = default;

private:
    engine::Ref<Symbol> m_pSymbol;
    int m_nRewardType = 0;
    int m_nRewardCount = 0;
};
