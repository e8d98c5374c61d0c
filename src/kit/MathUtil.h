#pragma once

#include <vector>

// Combinations and the number texts of coin and prize labels.
class MathUtil {
public:
    // A value cut to thousands ("K") or millions ("M"); no suffix leaves it whole.
    struct ShortNumber {
        long long quotient = 0;
        long long remainder = 0;
        const char* suffix = "";
    };

    // C(n, k); 0 when k < 0 or n < k. Exact while the result fits in 53 bits.
    static double ChooseCombination(int n, int k);
    // C(n, k) as an exact integer; 0 when k < 0 or n < k, LLONG_MAX when it does not fit.
    static long long ChooseCombinationExact(int n, int k);

    // Appends every k-element subset of 0 to n - 1 to `out`, each a copy of the first `size`
    // entries of `work`: the largest element at k - 2, the next ones below it, the smallest at
    // size - 1. The top-level call passes size = k.
    static void Cmn(int n, int k, std::vector<int>& work, int size, std::vector<std::vector<int>>& out);
    // The same subsets, from a top-level call.
    static std::vector<std::vector<int>> Cmn(int n, int k);

    // From 10^(mDigits - 1) (mDigits > 6) millions; from 10^(kDigits - 1) (kDigits > 3, else 0)
    // thousands, only when millions apply too.
    static ShortNumber getShortNumber(long long value, int kDigits, int mDigits);
    // The texts below are the C texts of autoreleased engine strings.
    // "1,234K": the grouped quotient and the suffix.
    static const char* getShortNumberStringWithDelimiter(long long value, int kDigits, int mDigits);
    // "1234K": the quotient and the suffix.
    static const char* getShortNumberStringWithOutDelimiter(long long value, int kDigits, int mDigits);
    // "1,234.56K": the grouped quotient, then with a suffix "." and the first `decimals` digits
    // of the remainder, then the suffix.
    static const char* getShortNumberStringWithCommaAndStopAndKM(long long value, int kDigits, int mDigits,
                                                                 int decimals);
    // The decimal text in a buffer from malloc; the caller frees it.
    static char* itoa(long long value);
};
