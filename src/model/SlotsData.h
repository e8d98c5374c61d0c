#pragma once

#include "kit/QXCoding.h"

// The saved state of one unlocked machine: the machine, its chosen bet index, the free spins
// left on it and (not saved) whether auto spin is on.
class SlotsData : public qorvex::QXCoding {
public:
    static SlotsData* create();
    SlotsData() = default;
    bool init() { return true; }

    // "SlotsType", "BetIndex", "FreeSpinCount" (int each).
    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // The three keys, 0 when missing; a negative free-spin count reads as 0.
    void initWithCoder(qorvex::QXCoder* coder) override;

    virtual int getSlotsType() const { return m_nSlotsType; }
    virtual void setSlotsType(int slotsType) { m_nSlotsType = slotsType; }
    // Index into the bet table.
    virtual int getBetIndex() const { return m_nBetIndex; }
    virtual void setBetIndex(int betIndex) { m_nBetIndex = betIndex; }
    virtual int getFreeSpinCount() const { return m_nFreeSpinCount; }
    virtual void setFreeSpinCount(int count) { m_nFreeSpinCount = count; }
    virtual bool getAutoSpin() const { return m_bAutoSpin; }
    virtual void setAutoSpin(bool autoSpin) { m_bAutoSpin = autoSpin; }

private:
    int m_nSlotsType = 0;
    int m_nBetIndex = 0;
    int m_nFreeSpinCount = 0;
    bool m_bAutoSpin = false;
};
