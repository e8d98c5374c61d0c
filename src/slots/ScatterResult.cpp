/*
 * Creates a scatter result whose dictionary already exists, ready to be filled.
 */
#include "slots/ScatterResult.h"

ScatterResult* ScatterResult::create() {
    ScatterResult* result = new ScatterResult();
    result->m_pScatterIndexDic = engine::Dictionary::create();
    return engine::autoreleased(result);
}
