// Runs alone in its program: it needs the first draws of the process.
#include "kit/QXRandomHelper.h"
#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"

#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(RandomSeed, EachClassSeedsFromTheClockOnItsFirstDrawOnly) {
    // Draws from a bound stream neither use nor seed the C generator.
    engine::Clock::setTime(1600000000);
    {
        RandomStream stream(5);
        RandomStream same(5);
        RandomStream::Binding binding(stream);
        EXPECT_EQ(RandomUtil::randomInt(1000000), same.next() % 1000001);
        EXPECT_EQ(qorvex::QXRandomHelper::randomIntBetween(0, 1000000), same.next() % 1000000);
    }
    engine::Clock::setTime(1700000000);
    int first = RandomUtil::randomInt(1000000);
    std::srand(1700000000u);
    EXPECT_EQ(first, std::rand() % 1000001);

    // No reseeding later, whatever the clock says.
    engine::Clock::setTime(1800000000);
    std::srand(99);
    int next = RandomUtil::randomRangeInt(0, 1000000);
    std::srand(99);
    EXPECT_EQ(next, std::rand() % 1000001);
    EXPECT_TRUE(RandomUtil::lazyInitialize());

    // The other class has its own flag, so its first draw seeds again.
    int other = qorvex::QXRandomHelper::randomIntBetween(0, 1000000);
    std::srand(1800000000u);
    EXPECT_EQ(other, std::rand() % 1000000);
    engine::Clock::useSystemTime();
}
