#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

class Slots;

// The bonus symbols of a spin's window.
class BonusResult : public engine::Object {
public:
    // Integer reel 1 to 5 -> Integer row 1 to 3 of the reel's bottom-most bonus symbol.
    virtual engine::Dictionary* getBonusIndexDic() const { return m_pBonusIndexDic; }
    virtual void setBonusIndexDic(engine::Dictionary* dic) { m_pBonusIndexDic = dic; }
    // Every bonus cell of the window.
    virtual int getBonusSymbolCount() const { return m_nBonusSymbolCount; }
    virtual void setBonusSymbolCount(int count) { m_nBonusSymbolCount = count; }

private:
    friend class Slots;
    static BonusResult* create();
    BonusResult() = default;

    engine::Ref<engine::Dictionary> m_pBonusIndexDic;
    int m_nBonusSymbolCount = 0;
};
