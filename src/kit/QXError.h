#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <string>

namespace qorvex {

extern const char* const QXErrorDomainDefault;
extern const char* const QXLocalizedDescriptionKey;
extern const char* const QXLocalizedFailureReasonErrorKey;
extern const char* const QXJsonErrorDomain;

// An error: a domain, a code and a dictionary of user information.
class QXError : public engine::Object {
public:
    QXError();
    QXError(const char* domain, int code, engine::Dictionary* userInfo);
    static QXError* create(const char* domain, int code, engine::Dictionary* userInfo);

    int code() const { return m_nCode; }
    const char* domain() const { return m_sDomain.c_str(); }
    engine::Dictionary* userInfo() const { return m_pUserInfo; }
    // The text under QXLocalizedDescriptionKey of the user information; null without one.
    const char* localizedDescription() const;
    // The text under QXLocalizedFailureReasonErrorKey; null without one.
    const char* localizedFailureReason() const;

private:
    const char* userText(const char* key) const;

    int m_nCode = 0;
    std::string m_sDomain;
    engine::Ref<engine::Dictionary> m_pUserInfo;
};

} // namespace qorvex
