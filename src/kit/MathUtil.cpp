/*
 * Counts and lists combinations and turns large amounts into short label texts. ChooseCombination
 * tries the integer count first and falls back to logarithms when that one saturates; the
 * two-argument Cmn sets up the buffers for the recursive one. The label functions share
 * getShortNumber, which picks the unit and splits the value, and differ in how they print the
 * parts.
 */
#include "kit/MathUtil.h"

#include "engine/base/String.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// 10^exponent, or 0 when it does not fit in 63 bits (no value reaches it then).
unsigned long long powerOfTen(int exponent) {
    if (exponent < 0 || exponent > 18) {
        return 0;
    }
    unsigned long long result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

// The sign test comes first because a negative value cast to unsigned would pass as a huge one.
// Negative amounts are therefore never shortened.
bool reaches(long long value, unsigned long long threshold) {
    return value >= 0 && static_cast<unsigned long long>(value) >= threshold;
}

std::string decimalText(long long value) {
    return std::to_string(value);
}

// A comma goes in wherever a multiple of three digits is left: for -1234567 the sign is set aside,
// and commas fall before digits i = 1 and i = 4, giving -1,234,567.
std::string grouped(long long value) {
    std::string digits = decimalText(value);
    std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::string result = digits.substr(0, start);
    std::size_t count = digits.size() - start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            result += ',';
        }
        result += digits[start + i];
    }
    return result;
}

const char* autoreleasedText(const std::string& text) {
    return engine::String::create(text)->getCString();
}

} // namespace

long long MathUtil::ChooseCombinationExact(int n, int k) {
    if (k < 0 || n < k) {
        return 0;
    }
    // C(n, k) equals C(n, n - k), so the smaller one gives the shorter loop: C(50, 48) takes two
    // steps, 49 and then 49 * 50 / 2 = 1225.
    k = std::min(k, n - k);
    unsigned __int128 result = 1;
    for (int i = 1; i <= k; ++i) {
        // result * (n - k + i) / i is C(n - k + i, i): the division is exact.
        result = result * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
        // Partial results never shrink as i grows, so one above the limit settles the answer.
        // Stopping here also keeps the next product within 128 bits.
        if (result > static_cast<unsigned __int128>(LLONG_MAX)) {
            return LLONG_MAX;
        }
    }
    return static_cast<long long>(result);
}

double MathUtil::ChooseCombination(int n, int k) {
    if (k < 0 || n < k) {
        return 0.0;
    }
    long long exact = ChooseCombinationExact(n, k);
    if (exact != LLONG_MAX) {
        return static_cast<double>(exact);
    }
    // Too large for 64 bits: the sum of logarithms.
    const int i = (k < n * 0.5) ? n - k : k;
    // With i the larger of k and n - k, the result is (i + 1) * ... * n divided by (n - i)!.
    // Adding logarithms keeps those products from overflowing, at the price of rounding.
    double logarithm = 0.0;
    for (int j = i + 1; j <= n; ++j) {
        logarithm += std::log(static_cast<double>(j));
    }
    for (int j = 2; j <= n - i; ++j) {
        logarithm -= std::log(static_cast<double>(j));
    }
    return std::exp(logarithm);
}

// Fixes the largest element, then recurses for k - 1 elements among the numbers below it, so each
// subset comes out once. For n = 3, k = 2 the order is {2, 0}, {2, 1}, {1, 0}. While k counts
// down, size stays the same.
void MathUtil::Cmn(int n, int k, std::vector<int>& work, int size, std::vector<std::vector<int>>& out) {
    if (k <= 0 || size <= 0) {
        return;
    }
    if (work.size() < static_cast<std::size_t>(std::max(size, k))) {
        work.resize(static_cast<std::size_t>(std::max(size, k)));
    }
    if (k == 1) {
        for (int i = 0; i < n; ++i) {
            work[static_cast<std::size_t>(size - 1)] = i;
            out.emplace_back(work.begin(), work.begin() + size);
        }
        return;
    }
    while (n >= k) {
        --n;
        work[static_cast<std::size_t>(k - 2)] = n;
        Cmn(n, k - 1, work, size, out);
    }
}

std::vector<std::vector<int>> MathUtil::Cmn(int n, int k) {
    std::vector<std::vector<int>> out;
    std::vector<int> work(static_cast<std::size_t>(std::max(k, 0)));
    Cmn(n, k, work, k, out);
    return out;
}

// 1234567 with kDigits 5 and mDigits 8 misses 10^7 but reaches 10^4, so it splits into 1234, 567
// and "K".
MathUtil::ShortNumber MathUtil::getShortNumber(long long value, int kDigits, int mDigits) {
    ShortNumber result;
    result.quotient = value;
    if (mDigits <= 6) {
        return result;
    }
    const unsigned long long mThreshold = powerOfTen(mDigits - 1);
    const unsigned long long kThreshold = kDigits > 3 ? powerOfTen(kDigits - 1) : 0;
    // A threshold of 0 has two meanings: with kDigits of 3 or less every value from 0 up
    // qualifies, while a power too large to represent lets none qualify. This flag tells them
    // apart.
    const bool kReachable = kDigits <= 3 || kThreshold != 0;
    if (mThreshold != 0 && reaches(value, mThreshold)) {
        result.quotient = value / 1000000;
        result.remainder = value % 1000000;
        result.suffix = "M";
    } else if (kReachable && reaches(value, kThreshold)) {
        result.quotient = value / 1000;
        result.remainder = value % 1000;
        result.suffix = "K";
    }
    return result;
}

const char* MathUtil::getShortNumberStringWithDelimiter(long long value, int kDigits, int mDigits) {
    ShortNumber number = getShortNumber(value, kDigits, mDigits);
    return autoreleasedText(grouped(number.quotient) + number.suffix);
}

const char* MathUtil::getShortNumberStringWithOutDelimiter(long long value, int kDigits, int mDigits) {
    ShortNumber number = getShortNumber(value, kDigits, mDigits);
    return autoreleasedText(decimalText(number.quotient) + number.suffix);
}

const char* MathUtil::getShortNumberStringWithCommaAndStopAndKM(long long value, int kDigits, int mDigits,
                                                                int decimals) {
    ShortNumber number = getShortNumber(value, kDigits, mDigits);
    std::string text = grouped(number.quotient);
    if (*number.suffix) {
        if (decimals > 0) {
            const std::size_t width = std::strcmp(number.suffix, "M") == 0 ? 6 : 3;
            std::string digits = decimalText(number.remainder);
            // Leading zeros restore the place value before the cut: 1056 in thousands leaves 56,
            // padded to 056, so two decimals read 1.05K and not 1.56K. The resize cuts without
            // rounding and adds zeros on the right when decimals exceeds the width.
            digits.insert(0, width > digits.size() ? width - digits.size() : 0, '0');
            digits.resize(static_cast<std::size_t>(decimals), '0');
            text += '.';
            text += digits;
        }
        text += number.suffix;
    }
    return autoreleasedText(text);
}

char* MathUtil::itoa(long long value) {
    std::string text = decimalText(value);
    char* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    if (buffer) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    return buffer;
}
