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

} // namespace qorvex
