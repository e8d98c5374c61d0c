// The saturating integer helpers at and beyond their limits.
#include "engine/base/Numeric.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

TEST(Numeric, ClampsToTheIntAndInt64Ranges) {
    EXPECT_EQ(clampToInt(0), 0);
    EXPECT_EQ(clampToInt(INT_MAX), INT_MAX);
    // Widened before the addition, since INT_MAX + 1 would overflow as an int.
    EXPECT_EQ(clampToInt(static_cast<long long>(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(clampToInt(INT_MIN), INT_MIN);
    EXPECT_EQ(clampToInt(static_cast<long long>(INT_MIN) - 1), INT_MIN);
    EXPECT_EQ(clampToInt(LLONG_MIN), INT_MIN);

    // Four times the 64-bit maximum needs the 128-bit type to exist at all before it can be
    // clamped.
    const __int128 beyond = static_cast<__int128>(LLONG_MAX) * 4;
    EXPECT_EQ(clampToInt64(beyond), LLONG_MAX);
    EXPECT_EQ(clampToInt64(-beyond), LLONG_MIN);
    EXPECT_EQ(clampToInt64(static_cast<__int128>(LLONG_MIN)), LLONG_MIN);
    EXPECT_EQ(clampToInt64(-42), -42);
}

TEST(Numeric, SumsAndProductsSaturateTowardsTheirSign) {
    struct Case {
        long long a, b, sum, product;
    };
    // LLONG_MIN times -1 is one more than LLONG_MAX, so it stops at the maximum. LLONG_MAX plus
    // LLONG_MIN is exactly -1 and must not be clamped, though their product is held at the
    // minimum.
    const Case cases[] = {
        {2, 3, 5, 6},
        {LLONG_MAX, 1, LLONG_MAX, LLONG_MAX},
        {LLONG_MIN, -1, LLONG_MIN, LLONG_MAX},
        {LLONG_MAX, LLONG_MIN, -1, LLONG_MIN},
        {LLONG_MIN, 2, LLONG_MIN + 2, LLONG_MIN},
        {-3, LLONG_MAX / 2, LLONG_MAX / 2 - 3, LLONG_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(saturatingMultiply(c.a, c.b), c.product);
    }
}
