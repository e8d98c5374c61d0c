#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"

// A numbered pay line: the row (1 top, 2 middle, 3 bottom) it takes on each reel.
class PayLine : public engine::Object {
public:
    // Null for a null dictionary, or when "PayLineType" is not 1 to 30 or a row of "Reel_A" to
    // "Reel_E" is not 1 to 3 (a missing key reads 0).
    static PayLine* create(engine::Dictionary* cfg);

    virtual int getPayLineType() const { return m_nPayLineType; }
    virtual int getPayPosition_A() const { return m_aRows[0]; }
    virtual int getPayPosition_B() const { return m_aRows[1]; }
    virtual int getPayPosition_C() const { return m_aRows[2]; }
    virtual int getPayPosition_D() const { return m_aRows[3]; }
    virtual int getPayPosition_E() const { return m_aRows[4]; }

    // The row on reel 0 to 4 (A to E).
    int getPayPosition(int reelIndex) const { return m_aRows[reelIndex]; }

protected:
    PayLine() = default;
    bool initWithCfg(engine::Dictionary* cfg);

private:
    int m_nPayLineType = 0;
    int m_aRows[5] = {0, 0, 0, 0, 0};
};
