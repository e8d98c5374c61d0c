/*
 * Carries a failure to the caller; both localized getters look their text up in the user
 * information through userText, and the JSON classes build these objects under QXJsonErrorDomain.
 */
#include "kit/QXError.h"

#include "engine/base/String.h"

namespace qorvex {

const char* const QXErrorDomainDefault = "QXErrorDomainDefault";
const char* const QXLocalizedDescriptionKey = "QXLocalizedDescriptionKey";
const char* const QXLocalizedFailureReasonErrorKey = "QXLocalizedFailureReasonErrorKey";
const char* const QXJsonErrorDomain = "QXJsonErrorDomain";

QXError::QXError() : m_sDomain(QXErrorDomainDefault) {}

// A null domain becomes the empty text, not QXErrorDomainDefault, as std::string must not be built
// from null.
QXError::QXError(const char* domain, int code, engine::Dictionary* userInfo)
    : m_nCode(code), m_sDomain(domain ? domain : ""), m_pUserInfo(userInfo) {}

QXError* QXError::create(const char* domain, int code, engine::Dictionary* userInfo) {
    return engine::autoreleased(new QXError(domain, code, userInfo));
}

const char* QXError::userText(const char* key) const {
    if (!m_pUserInfo) {
        return nullptr;
    }
    // An entry that is not a String counts as missing, as the cast then gives null.
    engine::String* text = engine::cast<engine::String>(m_pUserInfo->objectForKey(std::string(key)));
    return text ? text->getCString() : nullptr;
}

const char* QXError::localizedDescription() const { return userText(QXLocalizedDescriptionKey); }

const char* QXError::localizedFailureReason() const { return userText(QXLocalizedFailureReasonErrorKey); }

} // namespace qorvex
