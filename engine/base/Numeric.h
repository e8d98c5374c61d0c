#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

// Two reals as the same value: equal with the same sign (0 and -0 differ), or both NaN.
inline bool sameReal(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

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

// The 64-bit integer saturated at the int range.
inline int clampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

// A 128-bit intermediate (an exact product) saturated at the 64-bit range.
inline long long clampToInt64(__int128 value) {
    if (value > static_cast<__int128>(LLONG_MAX)) {
        return LLONG_MAX;
    }
    if (value < static_cast<__int128>(LLONG_MIN)) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

// One more, staying at INT_MAX (for counters).
inline int saturatingIncrement(int value) {
    return value < INT_MAX ? value + 1 : INT_MAX;
}

// Sum and product of 64-bit integers, saturated at their limits instead of overflowing.
inline long long saturatingAdd(long long a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? LLONG_MAX : LLONG_MIN;
    }
    return sum;
}

inline long long saturatingMultiply(long long a, long long b) {
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) == (b < 0) ? LLONG_MAX : LLONG_MIN;
    }
    return product;
}

// The low 32 bits of a 64-bit integer, as two's complement.
inline int lowBits(long long value) {
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value)));
}

} // namespace engine
