/*
 * Checks the two sets of random helpers against the C generator they draw from. Seeding it,
 * drawing through a helper, seeding it alike again and calling std::rand directly must give
 * matching results, which works only while each helper call takes exactly one draw. Both classes
 * share that one generator, so the order of calls matters throughout. The integer ranges of
 * RandomUtil include both ends, while those of QXRandomHelper leave out the upper one.
 */
#include "kit/RandomUtil.h"
#include "kit/QXRandomHelper.h"

#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

using qorvex::QXRandomHelper;

namespace {

// rand() x 2^-31 in float, as the draws use it.
float scaled(int draw) {
    // The cast rounds to 24 significant bits, so a draw of 2^31 - 64 or more becomes 2^31 and the
    // result is exactly 1.0.
    return static_cast<float>(draw) * 0x1p-31f;
}

// A seed whose 46th draw of glibc's generator is 2^31 - 49, whose float rounds up to 2^31.
constexpr unsigned int kTopSeed = 1223246;
// The 46th draw is the wanted one, so 45 are taken before it.
constexpr int kDrawsBeforeTop = 45;

// The top draw depends on the C library's own sequence, so it is looked for at run time instead of
// being assumed.
bool topDrawAvailable() {
    std::srand(kTopSeed);
    for (int i = 0; i < kDrawsBeforeTop; ++i) {
        std::rand();
    }
    return static_cast<float>(std::rand()) == 2147483648.0f;
}

// Seeds both ways and runs the draw just before the top value comes.
void seedBeforeTop() {
    RandomUtil::setRandomSeed(static_cast<int>(kTopSeed));
    QXRandomHelper::initialize();
    // Each randomInt call uses up one draw, whatever its limit, so the next helper call receives
    // the 46th.
    for (int i = 0; i < kDrawsBeforeTop; ++i) {
        RandomUtil::randomInt(1);
    }
}

} // namespace

TEST(RandomUtil, DrawsFollowTheCGenerator) {
    struct Draw {
        const char* what;
        std::function<double()> ours;
        // Works the expected result out from the raw draw alone, apart from the helpers.
        std::function<double(int)> expected; // from one rand() value
    };
    // The expected formulas show the ranges. randomRangeInt(-5, 5) has 11 values and
    // randomRoundInt(100, 3) has 7, from 97 to 103. QX randomIntBetween(9, 2) swaps its ends and
    // gives 2 to 8, and randomIntRange(0, 4) gives -4 to 3. The RandomUtil float ranges are
    // compared with std::fma, which rounds once, because the comparison is exact.
    const std::vector<Draw> draws = {
        {"alternative", [] { return RandomUtil::alternative(); }, [](int r) { return r % 10 > 4; }},
        {"randomPercent", [] { return RandomUtil::randomPercent(); }, [](int r) { return scaled(r); }},
        {"randomFloat", [] { return RandomUtil::randomFloat(7.5f); }, [](int r) { return scaled(r) * 7.5f; }},
        {"randomInt", [] { return RandomUtil::randomInt(9); }, [](int r) { return r % 10; }},
        {"randomRangeFloat", [] { return RandomUtil::randomRangeFloat(-2.0f, 3.0f); },
         [](int r) { return std::fma(scaled(r), 5.0f, -2.0f); }},
        {"randomRoundFloat", [] { return RandomUtil::randomRoundFloat(1.0f, 0.5f); },
         [](int r) { return std::fma(scaled(r), 1.0f, 0.5f); }},
        {"randomRangeInt", [] { return RandomUtil::randomRangeInt(-5, 5); },
         [](int r) { return -5 + r % 11; }},
        {"randomRoundInt", [] { return RandomUtil::randomRoundInt(100, 3); },
         [](int r) { return 97 + r % 7; }},
        {"QX randomBool", [] { return QXRandomHelper::randomBool(); },
         [](int r) { return scaled(r) >= 0.5f; }},
        {"QX random0_1", [] { return QXRandomHelper::random0_1(); }, [](int r) { return scaled(r); }},
        {"QX randomPercent", [] { return QXRandomHelper::randomPercent(); },
         [](int r) { return scaled(r) * 100.0f; }},
        {"QX randomIntBetween", [] { return QXRandomHelper::randomIntBetween(9, 2); },
         [](int r) { return 2 + r % 7; }},
        {"QX randomIntRange", [] { return QXRandomHelper::randomIntRange(0, 4); },
         [](int r) { return -4 + r % 8; }},
        {"QX randomInt", [] { return QXRandomHelper::randomInt(-6); }, [](int r) { return -6 + r % 6; }},
        {"QX randomFloatBetween", [] { return QXRandomHelper::randomFloatBetween(4.0f, 1.0f); },
         [](int r) { return 1.0f + scaled(r) * 3.0f; }},
        {"QX randomFloat", [] { return QXRandomHelper::randomFloat(2.0f); },
         [](int r) { return scaled(r) * 2.0f; }},
    };
    // The QX class seeds on its first draw, so it is initialized before the seed is set; a seeding
    // in the middle of the rounds would break the sequence.
    QXRandomHelper::initialize();
    for (int seed : {0, 1, 20240501}) {
        RandomUtil::setRandomSeed(seed);
        std::vector<double> ours;
        for (int round = 0; round < 20; ++round) {
            for (const Draw& draw : draws) {
                ours.push_back(draw.ours());
            }
        }
        // All helper results are collected before this point, because replaying the draws uses the
        // same generator. The loops below must keep the order of those above for the index to
        // match.
        std::srand(static_cast<unsigned int>(seed));
        std::size_t index = 0;
        for (int round = 0; round < 20; ++round) {
            for (const Draw& draw : draws) {
                EXPECT_EQ(ours[index++], draw.expected(std::rand())) << draw.what << " seed " << seed;
            }
        }
    }
}

TEST(RandomUtil, NegativeSeedTakesTheClock) {
    // The clock is held still so that the seed is known, and returned to system time at the end
    // for the tests that follow.
    engine::Clock::setTime(1714564800);
    RandomUtil::setRandomSeed(-1);
    int first = RandomUtil::randomInt(1000000);
    std::srand(1714564800u);
    EXPECT_EQ(first, std::rand() % 1000001);
    engine::Clock::useSystemTime();
}

TEST(RandomUtil, IntegerRangesIncludeBothEnds) {
    RandomUtil::setRandomSeed(7);
    std::set<int> dice;
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(RandomUtil::randomInt(0), 0);
        EXPECT_EQ(RandomUtil::randomRangeInt(3, 3), 3);
        // The seed is fixed, so whether 600 throws show all six faces does not vary from run to
        // run.
        dice.insert(RandomUtil::randomRangeInt(1, 6));
    }
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // Reversed and extreme ranges stay in range, without overflow.
    for (int i = 0; i < 200; ++i) {
        // Reversed ends are accepted and mean the same range.
        int reversed = RandomUtil::randomRangeInt(6, 1);
        EXPECT_TRUE(reversed >= 1 && reversed <= 6) << reversed;
        int negative = RandomUtil::randomInt(-3);
        EXPECT_TRUE(negative >= -3 && negative <= 0) << negative;
        // The range holds 2^31 values, one more than an int can count.
        EXPECT_GE(RandomUtil::randomInt(INT_MAX), 0);
        // Any int is a valid result, so there is nothing to compare; the call exercises a width of
        // 2^32 values, which does not fit an int.
        RandomUtil::randomRangeInt(INT_MIN, INT_MAX);
        // INT_MAX + 5 is not an int, so the upper end cannot be formed directly; the next line
        // does the same at the lower end.
        EXPECT_GE(RandomUtil::randomRoundInt(INT_MAX, 5), INT_MAX - 5);
        EXPECT_LE(RandomUtil::randomRoundInt(INT_MIN, 5), INT_MIN + 5);
        // The range is symmetric about 0, so INT_MIN is the one int outside it.
        int wide = RandomUtil::randomRoundInt(0, INT_MAX);
        EXPECT_TRUE(wide >= -INT_MAX && wide <= INT_MAX);
    }
}

TEST(QXRandomHelper, IntegerRangesExcludeTheUpperEnd) {
    RandomUtil::setRandomSeed(11);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(QXRandomHelper::randomIntBetween(1, 6));
        // Equal ends leave an empty range, for which the end itself is returned; randomInt(0)
        // likewise gives 0.
        EXPECT_EQ(QXRandomHelper::randomIntBetween(4, 4), 4);
        EXPECT_EQ(QXRandomHelper::randomInt(0), 0);
        // Here 0 is the upper end and is left out, whereas RandomUtil::randomInt(-3) may return
        // it.
        int negative = QXRandomHelper::randomInt(-3);
        EXPECT_TRUE(negative >= -3 && negative <= -1) << negative;
        QXRandomHelper::randomIntBetween(INT_MIN, INT_MAX);
        EXPECT_GE(QXRandomHelper::randomIntRange(INT_MAX, 3), INT_MAX - 3);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(QXRandomHelper::randomFloatBetween(2.5f, 2.5f), 2.5f);
}

TEST(RandomUtil, FloatDrawsStayBelowTheirUpperEnd) {
    if (!topDrawAvailable()) {
        GTEST_SKIP() << "the generator here is not glibc's";
    }
    struct Case {
        const char* what;
        std::function<float()> draw;
        float low, high;
    };
    // Keeping the scaled draw just under 1 is not enough for each row. In randomRoundFloat(10,
    // 0.25), 9.75 plus nearly 0.5 falls so close to 10.25 that float, with steps of 2^-20 there,
    // rounds it up to the end.
    const Case cases[] = {
        {"randomPercent", [] { return RandomUtil::randomPercent(); }, 0.0f, 1.0f},
        {"randomFloat", [] { return RandomUtil::randomFloat(1.5f); }, 0.0f, 1.5f},
        {"randomFloat negative", [] { return RandomUtil::randomFloat(-1.5f); }, -1.5f, 0.0f},
        {"randomRangeFloat", [] { return RandomUtil::randomRangeFloat(2.0f, 3.0f); }, 2.0f, 3.0f},
        {"randomRangeFloat large", [] { return RandomUtil::randomRangeFloat(-1e-9f, 1e9f); }, -1e-9f, 1e9f},
        {"randomRoundFloat", [] { return RandomUtil::randomRoundFloat(10.0f, 0.25f); }, 9.75f, 10.25f},
        {"QX random0_1", [] { return QXRandomHelper::random0_1(); }, 0.0f, 1.0f},
        {"QX randomPercent", [] { return QXRandomHelper::randomPercent(); }, 0.0f, 100.0f},
        {"QX randomFloatBetween", [] { return QXRandomHelper::randomFloatBetween(3.0f, 1.0f); }, 1.0f, 3.0f},
        {"QX randomFloat", [] { return QXRandomHelper::randomFloat(1.5f); }, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        // Seeds anew for each case, so that every helper receives the top draw itself.
        seedBeforeTop();
        float value = c.draw();
        if (c.high == 0.0f) {
            // Drawn from 0 toward a negative end: the negative end is the one left out.
            EXPECT_GT(value, c.low) << c.what;
            EXPECT_LE(value, c.high) << c.what;
        } else {
            EXPECT_LT(value, c.high) << c.what;
            EXPECT_GE(value, c.low) << c.what;
        }
    }
    // Drawn from a down toward b, b is the end left out.
    seedBeforeTop();
    // For floats the order of the arguments chooses which end is left out, unlike the integer
    // ranges; QX randomFloatBetween(3, 1) in the table still leaves out the larger end.
    float downward = RandomUtil::randomRangeFloat(3.0f, 2.0f);
    EXPECT_GT(downward, 2.0f);
    EXPECT_LE(downward, 3.0f);
}
