/*
 * Moves a machine's state to and from a coder under three integer keys; both directions must use
 * the same names. Auto spin is not written, and loading leaves it as it was.
 */
#include "model/SlotsData.h"

#include "kit/QXCoder.h"

SlotsData* SlotsData::create() {
    SlotsData* data = new SlotsData();
    data->init();
    return engine::autoreleased(data);
}

void SlotsData::encodeWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeIntForKey(m_nSlotsType, "SlotsType");
    coder->encodeIntForKey(m_nBetIndex, "BetIndex");
    coder->encodeIntForKey(m_nFreeSpinCount, "FreeSpinCount");
}

void SlotsData::initWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_nSlotsType = coder->decodeIntForKey("SlotsType", 0);
    m_nBetIndex = coder->decodeIntForKey("BetIndex", 0);
    // A save is outside input: a negative count would swallow the free spins won next.
    const int freeSpins = coder->decodeIntForKey("FreeSpinCount", 0);
    // A saved -3 loads as 0, while 5 stays 5.
    m_nFreeSpinCount = freeSpins > 0 ? freeSpins : 0;
}
