#pragma once

#include "kit/QXCoding.h"

namespace qorvex {

// A time stamp of the house-ad kit: whole seconds since 1970 by the device clock, taken when
// it is made. The seconds are 64-bit, so stamps past 2038 keep their value. Saved under
// "seconds" as a number; stamps written as 32-bit numbers read back the same.
class QXAdDate : public QXCoding {
public:
    // Now.
    static QXAdDate* create();
    static QXAdDate* createWithSeconds(long long seconds);

    long long getSeconds() const { return m_llSeconds; }
    // Own seconds minus the other's; own seconds when there is no other.
    long long secondsSinceDate(const QXAdDate* other) const;

    void encodeWithCoder(QXCoder* coder) override;
    // Reads "seconds"; the current time when the coder lacks it.
    void initWithCoder(QXCoder* coder) override;

private:
    QXAdDate();

    long long m_llSeconds = 0;
};

} // namespace qorvex
