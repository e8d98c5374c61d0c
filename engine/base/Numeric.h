#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

// Conversions between number types that C++ leaves undefined out of range. They give what
// the hardware conversion is meant to give, without the undefined behaviour: floats saturate
// to infinity, integers truncate toward zero and saturate at their limits (NaN reads 0).

inline float toFloat(double value) {
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

inline int toInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline long long toInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9223372036854775807.0) {
        return LLONG_MAX;
    }
    if (value <= -9223372036854775808.0) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

// The low 32 bits of a 64-bit integer, as two's complement.
inline int lowBits(long long value) {
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value)));
}

} // namespace engine
