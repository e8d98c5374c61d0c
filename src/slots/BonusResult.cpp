/*
 * Creates a result with an empty index dictionary and no symbols.
 */
#include "slots/BonusResult.h"

BonusResult* BonusResult::create() {
    BonusResult* result = new BonusResult();
    result->m_pBonusIndexDic = engine::Dictionary::create();
    return engine::autoreleased(result);
}
