/*
 * Checks the shortening of large numbers to K and M, integer texts, the counting and listing of
 * combinations, and the silence of the log. The tables label each row with SCOPED_TRACE, since a
 * failure inside a loop would not name its case. The counts and the lists support each other:
 * choosing 3 of 9 gives 84 in one test and 84 subsets in another. The log test stands apart and
 * needs its capture in place before the first message.
 */
#include "kit/MathUtil.h"
#include "kit/LogUtil.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(MathUtil, ShortNumberTexts) {
    struct Case {
        long long value;
        // The number of digits from which a suffix applies: 4 means from 1,000 and 7 from
        // 1,000,000. Rows with mDigits of 0 or 6 leave the number whole, even when kDigits alone
        // would allow a K.
        int kDigits, mDigits;
        const char* withDelimiter;
        const char* withoutDelimiter;
        const char* withDecimals; // two decimals
    };
    const Case cases[] = {
        {0, 4, 7, "0", "0", "0"},
        {999, 4, 7, "999", "999", "999"},
        {1000, 4, 7, "1K", "1K", "1.00K"},
        {1500, 4, 7, "1K", "1K", "1.50K"},
        {12345, 4, 7, "12K", "12K", "12.34K"},
        {999999, 4, 7, "999K", "999K", "999.99K"},
        {1000000, 4, 7, "1M", "1M", "1.00M"},
        {1050000, 4, 7, "1M", "1M", "1.05M"},
        {2500000, 4, 7, "2M", "2M", "2.50M"},
        {1234567890123LL, 4, 7, "1,234,567M", "1234567M", "1,234,567.89M"},
        // (4, 8): thousands from 1,000, millions from 10,000,000.
        {9999999, 4, 8, "9,999K", "9999K", "9,999.99K"},
        {10000000, 4, 8, "10M", "10M", "10.00M"},
        // (5, 8): thousands from 10,000.
        {9999, 5, 8, "9,999", "9999", "9,999"},
        {10000, 5, 8, "10K", "10K", "10.00K"},
        // Without millions nothing is shortened.
        {123456789, 0, 0, "123,456,789", "123456789", "123,456,789"},
        {123456789, 4, 6, "123,456,789", "123456789", "123,456,789"},
        {100, 0, 0, "100", "100", "100"},
        {LLONG_MAX, 4, 7, "9,223,372,036,854M", "9223372036854M", "9,223,372,036,854.77M"},
        // Millions with thresholds past the 64-bit range never apply.
        {LLONG_MAX, 4, 25, "9,223,372,036,854,775K", "9223372036854775K", "9,223,372,036,854,775.80K"},
        {LLONG_MAX, 25, 25, "9,223,372,036,854,775,807", "9223372036854775807", "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " (" + std::to_string(c.kDigits) + ", " +
                     std::to_string(c.mDigits) + ")");
        EXPECT_STREQ(MathUtil::getShortNumberStringWithDelimiter(c.value, c.kDigits, c.mDigits),
                     c.withDelimiter);
        EXPECT_STREQ(MathUtil::getShortNumberStringWithOutDelimiter(c.value, c.kDigits, c.mDigits),
                     c.withoutDelimiter);
        // The decimals are cut, not rounded: 999999 gives 999.99K, not 1000.00K.
        EXPECT_STREQ(MathUtil::getShortNumberStringWithCommaAndStopAndKM(c.value, c.kDigits, c.mDigits, 2),
                     c.withDecimals);
    }
}

TEST(MathUtil, ShortNumberDecimals) {
    // Decimals come from the remainder with its leading zeros kept: 1005 leaves 5, written as 005.
    // Asking for more digits than the remainder has appends zeros, and asking for none drops the
    // point too.
    const struct {
        long long value;
        int decimals;
        const char* text;
    } cases[] = {
        {1050000, 1, "1.0M"}, {1050000, 6, "1.050000M"}, {1050000, 8, "1.05000000M"},
        {1005, 3, "1.005K"},  {1005, 5, "1.00500K"},     {1500, 0, "1K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals));
        EXPECT_STREQ(MathUtil::getShortNumberStringWithCommaAndStopAndKM(c.value, 4, 7, c.decimals), c.text);
    }
    // 1234567 is 1 * 1000000 + 234567, and the suffix names the divisor used.
    MathUtil::ShortNumber number = MathUtil::getShortNumber(1234567, 4, 7);
    EXPECT_EQ(number.quotient, 1);
    EXPECT_EQ(number.remainder, 234567);
    EXPECT_STREQ(number.suffix, "M");
}

TEST(MathUtil, Itoa) {
    // LLONG_MIN is the edge case, because its positive counterpart does not fit a long long and
    // cannot be reached by negating.
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-45, "-45"},
                 {7, "7"},
                 {LLONG_MAX, "9223372036854775807"},
                 {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) {
        char* text = MathUtil::itoa(c.value);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        // The text belongs to the caller and has to be released with free.
        std::free(text);
    }
}

TEST(MathUtil, ChooseCombination) {
    // A k below 0 or above n gives 0, while choosing none gives 1, even from nothing. C(62, 31)
    // fits 64 bits, but the product 232714176627630544 * 62 that leads to it before dividing by 31
    // does not fit a signed one.
    const struct {
        int n, k;
        long long exact;
    } cases[] = {
        {3, 5, 0},
        {5, 0, 1},
        {5, 2, 10},
        {5, 3, 10},
        {9, 3, 84},
        {10, 10, 1},
        {1, 1, 1},
        {0, 0, 1},
        {4, -1, 0},
        {33, 16, 1166803110LL},
        {60, 30, 118264581564861424LL},
        {62, 31, 465428353255261088LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("C(" + std::to_string(c.n) + ", " + std::to_string(c.k) + ")");
        EXPECT_EQ(MathUtil::ChooseCombinationExact(c.n, c.k), c.exact);
        // The largest results have more digits than a double holds, so the cast rounds them, and
        // the double form must arrive at the same rounded value.
        EXPECT_EQ(MathUtil::ChooseCombination(c.n, c.k), static_cast<double>(c.exact));
    }
    // Past 64 bits the integer form saturates and the double form is the logarithm formula.
    EXPECT_EQ(MathUtil::ChooseCombinationExact(100, 50), LLONG_MAX);
    // Compared as a ratio, since neighbouring doubles near 1e29 lie more than 1e13 apart and a
    // small absolute tolerance would mean nothing.
    EXPECT_NEAR(MathUtil::ChooseCombination(100, 50) / 1.0089134454556418e29, 1.0, 1e-9);
}

TEST(MathUtil, SubsetsInTheirOrder) {
    // The order is part of what is checked: the largest number comes first and falls, and under
    // each one the smaller number rises.
    const std::vector<std::vector<int>> pairs = {{3, 0}, {3, 1}, {3, 2}, {2, 0}, {2, 1}, {1, 0}};
    EXPECT_EQ(MathUtil::Cmn(4, 2), pairs);

    // k = 3: (middle, largest, smallest).
    std::vector<std::vector<int>> triples = MathUtil::Cmn(4, 3);
    const std::vector<std::vector<int>> expected = {{2, 3, 0}, {2, 3, 1}, {1, 3, 0}, {1, 2, 0}};
    EXPECT_EQ(triples, expected);

    EXPECT_EQ(MathUtil::Cmn(9, 3).size(), 84u);
    EXPECT_EQ(MathUtil::Cmn(5, 1), (std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {4}}));
    // No empty subset is listed for k = 0, although the count for choosing none is 1.
    EXPECT_TRUE(MathUtil::Cmn(4, 0).empty());
    EXPECT_TRUE(MathUtil::Cmn(2, 3).empty());

    // The working form appends to what `out` holds, and a short work vector is grown.
    std::vector<int> work;
    std::vector<std::vector<int>> out = {{9, 9}};
    // The work vector starts empty though two places are needed, and the pair already in `out`
    // must stay in front of the results.
    MathUtil::Cmn(3, 2, work, 2, out);
    EXPECT_EQ(out, (std::vector<std::vector<int>>{{9, 9}, {2, 0}, {2, 1}, {1, 0}}));
}

// printLog takes a va_list, which only a variadic function can build, hence this wrapper. Each
// va_start needs its va_end before the return.
void callPrintLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogUtil::printLog(Log_Type_Info, format, args);
    va_end(args);
}

TEST(LogUtil, EveryLevelIsSilent) {
    testsupport::LogCapture log;
    LogUtil::verbose("%d", 1);
    LogUtil::debug("%s", "debug");
    LogUtil::info("%s %d", "info", 2);
    LogUtil::warn("warn");
    LogUtil::error("%s", "error");
    // A very long text goes the va_list way. The temporary string lives until the call ends, so
    // its pointer stays valid throughout.
    callPrintLog("%s", std::string(200000, 'x').c_str());
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
