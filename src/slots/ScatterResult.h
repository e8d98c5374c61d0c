#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

class Slots;

// The scatter symbols of a spin's window and the free spins they won.
class ScatterResult : public engine::Object {
public:
    // Integer reel 1 to 5 -> Integer row 1 to 3 of the reel's bottom-most scatter.
    virtual engine::Dictionary* getScatterIndexDic() const { return m_pScatterIndexDic; }
    virtual void setScatterIndexDic(engine::Dictionary* dic) { m_pScatterIndexDic = dic; }
    virtual int getFreeSpinCount() const { return m_nFreeSpinCount; }
    virtual void setFreeSpinCount(int count) { m_nFreeSpinCount = count; }
    // Every scatter cell of the window.
    virtual int getScattertCount() const { return m_nScattertCount; }
    virtual void setScattertCount(int count) { m_nScattertCount = count; }

private:
    friend class Slots;
    static ScatterResult* create();
    ScatterResult() = default;

    engine::Ref<engine::Dictionary> m_pScatterIndexDic;
    int m_nFreeSpinCount = 0;
    int m_nScattertCount = 0;
};
