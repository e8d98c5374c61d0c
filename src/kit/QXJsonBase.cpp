/*
 * Collects errors and counts nesting for the JSON reader and writer; the trace is made at the
 * first error, so null means none.
 */
#include "kit/QXJsonBase.h"

#include "kit/QXError.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace qorvex {

QXError* QXJsonBase::lastError() const {
    return m_pErrorTrace ? engine::cast<QXError>(m_pErrorTrace->lastObject()) : nullptr;
}

void QXJsonBase::addError(int code, const char* message) {
    if (!m_pErrorTrace) {
        m_pErrorTrace = engine::Array::create();
    }
    engine::Dictionary* userInfo = engine::Dictionary::create();
    userInfo->setObject(engine::String::create(message ? message : ""), QXLocalizedDescriptionKey);
    m_pErrorTrace->addObject(QXError::create(QXJsonErrorDomain, code, userInfo));
}

// Counts first and then compares: under a limit of 512 the 513th level fails, and limits of 0 or
// 5000 both act as 2048.
bool QXJsonBase::enterLevel() {
    unsigned int limit = m_uMaxDepth == 0 || m_uMaxDepth > kDepthCeiling ? kDepthCeiling : m_uMaxDepth;
    if (static_cast<unsigned int>(++m_nDepth) > limit) {
        addError(7, "Nested too deep");
        return false;
    }
    return true;
}

} // namespace qorvex
