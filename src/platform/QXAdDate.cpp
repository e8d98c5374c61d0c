/*
 * Stamps the current time at construction; createWithSeconds() and initWithCoder() then overwrite
 * it.
 */
#include "platform/QXAdDate.h"

#include "kit/QXCoder.h"

#include "engine/base/Clock.h"
#include "engine/base/Numeric.h"

namespace qorvex {

namespace {

const char* const kSecondsKey = "seconds";

} // namespace

QXAdDate::QXAdDate() : m_llSeconds(engine::Clock::seconds()) {}

QXAdDate* QXAdDate::create() {
    return engine::autoreleased(new QXAdDate());
}

QXAdDate* QXAdDate::createWithSeconds(long long seconds) {
    QXAdDate* date = create();
    date->m_llSeconds = seconds;
    return date;
}

long long QXAdDate::secondsSinceDate(const QXAdDate* other) const {
    if (!other) {
        return m_llSeconds;
    }
    // Subtracts in 128 bits and clamps, because two extreme stamps can differ by more than 64 bits
    // hold: 9223372036854775807 minus -1 stays 9223372036854775807. A later other date gives a
    // negative result.
    return engine::clampToInt64(static_cast<__int128>(m_llSeconds) - other->m_llSeconds);
}

void QXAdDate::encodeWithCoder(QXCoder* coder) {
    if (coder) {
        coder->encodeInt64ForKey(m_llSeconds, kSecondsKey);
    }
}

void QXAdDate::initWithCoder(QXCoder* coder) {
    if (coder) {
        m_llSeconds = coder->decodeInt64ForKey(kSecondsKey, engine::Clock::seconds());
    }
}

} // namespace qorvex
