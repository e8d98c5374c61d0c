/*
 * Holds the outcome of one spin and answers questions about it by walking its winning lines. The
 * total is stored by calculateWinCount and does not follow later changes to the lines, while the
 * two win checks read the lines afresh on every call.
 */
#include "slots/SpinResult.h"

#include "slots/PayLineResult.h"
#include "slots/SlotsDefine.h"

SpinResult* SpinResult::create() {
    SpinResult* result = new SpinResult();
    result->m_pPayLineResultDic = engine::Dictionary::create();
    return engine::autoreleased(result);
}

void SpinResult::calculateWinCount() {
    long long total = 0;
    if (m_pPayLineResultDic) {
        for (const engine::Dictionary::Entry& entry : *m_pPayLineResultDic) {
            if (auto* line = engine::cast<PayLineResult>(entry.object.get())) {
                total += line->getRewardCount();
            }
        }
    }
    // Assigned, not added to, so a second call gives the same total; without a dictionary it
    // becomes 0.
    m_lWinCount = total;
}

bool SpinResult::isAwesomeWin() const {
    if (m_pPayLineResultDic) {
        for (const engine::Dictionary::Entry& entry : *m_pPayLineResultDic) {
            auto* line = engine::cast<PayLineResult>(entry.object.get());
            if (line && line->getRewardType() == kRewardType5) {
                return true;
            }
        }
    }
    return false;
}

bool SpinResult::isJackpotWin() const {
    if (m_pPayLineResultDic) {
        for (const engine::Dictionary::Entry& entry : *m_pPayLineResultDic) {
            auto* line = engine::cast<PayLineResult>(entry.object.get());
            // Both conditions must hold on the same line.
            if (line && line->getRewardType() == kRewardType5 &&
                line->getSymbolType() == kSymbolTypeFirstLine) {
                return true;
            }
        }
    }
    return false;
}
