#pragma once

#include "engine/base/Object.h"

class Slots;

// The win of one pay line in a spin: the pay-table entry that paid it.
class PayLineResult : public engine::Object {
public:
    virtual int getLineResultType() const { return m_nLineResultType; }
    virtual void setLineResultType(int type) { m_nLineResultType = type; }
    virtual int getPayLineType() const { return m_nPayLineType; }
    virtual void setPayLineType(int line) { m_nPayLineType = line; }
    // The symbol of the entry that paid; the wild (3) when the wild's own entry paid.
    virtual int getSymbolType() const { return m_nSymbolType; }
    virtual void setSymbolType(int symbolType) { m_nSymbolType = symbolType; }
    // Bets per line won.
    virtual int getRewardCount() const { return m_nRewardCount; }
    virtual void setRewardCount(int count) { m_nRewardCount = count; }
    // Symbols in a row.
    virtual int getRewardType() const { return m_nRewardType; }
    virtual void setRewardType(int type) { m_nRewardType = type; }

private:
    friend class Slots;
    PayLineResult() = default;

    int m_nLineResultType = 0;
    int m_nPayLineType = 0;
    int m_nSymbolType = 0;
    int m_nRewardCount = 0;
    int m_nRewardType = 0;
};
