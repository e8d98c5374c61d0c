#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// One cell of a reel strip, or the symbol of a pay-table entry.
class Symbol : public engine::Object {
public:
    static Symbol* createWithType(int symbolType);

    virtual int getSymbolType() const { return m_nSymbolType; }
    virtual void setSymbolType(int symbolType) { m_nSymbolType = symbolType; }
    // Null unless set; nothing in the game sets it.
    virtual engine::String* getSymbolName() const { return m_pSymbolName; }
    virtual void setSymbolName(engine::String* name) { m_pSymbolName = name; }

protected:
    Symbol() = default;

private:
    int m_nSymbolType = 0;
    engine::Ref<engine::String> m_pSymbolName;
};
