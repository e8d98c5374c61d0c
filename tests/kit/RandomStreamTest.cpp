// A stream of its own draws the C generator's sequence for the same seed, and a binding sends
// the game's draws to it on the binding thread only.
#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

TEST(RandomStreamTest, DrawsWhatRandDrawsAfterTheSameSeed) {
    // The seeds include both ends of the unsigned range and the largest int, where seed handling
    // could differ from the library's.
    for (unsigned int seed : {0u, 1u, 5u, 1001u, static_cast<unsigned int>(INT_MAX), 4294967295u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        RandomStream stream(seed);
        for (int i = 0; i < 2000; ++i) {
            // Stops at the first difference, since one draw out of step would make the following
            // ones differ too.
            ASSERT_EQ(stream.next(), std::rand()) << "draw " << i;
        }
    }
}

TEST(RandomStreamTest, BindingSendsTheGamesDrawsToTheStreamAndEnds) {
    RandomUtil::setRandomSeed(42);
    // These two draws are noted first and the generator is then seeded alike again, so the end of
    // the test can tell whether bound draws moved it.
    const int first = std::rand();
    const int second = std::rand();

    RandomUtil::setRandomSeed(42);
    RandomStream outer(7);
    RandomStream expected(7);
    {
        RandomStream::Binding binding(outer);
        EXPECT_EQ(RandomStream::bound(), &outer);
        EXPECT_EQ(RandomUtil::randomInt(1000), expected.next() % 1001);
        {
            RandomStream inner(8);
            RandomStream innerExpected(8);
            // Leaving this scope must bring back the outer binding, whose stream continues where
            // it stopped.
            RandomStream::Binding nested(inner);
            EXPECT_EQ(RandomUtil::randomRangeInt(10, 20), 10 + innerExpected.next() % 11);
        }
        EXPECT_EQ(RandomStream::bound(), &outer);
        EXPECT_EQ(RandomUtil::randomInt(1000), expected.next() % 1001);
    }
    EXPECT_EQ(RandomStream::bound(), nullptr);
    // The C generator did not move meanwhile.
    EXPECT_EQ(std::rand(), first);
    // The upper end is included, so the modulus is INT_MAX - 1 + 1 = INT_MAX.
    EXPECT_EQ(RandomUtil::randomInt(INT_MAX - 1), second % INT_MAX);
}

TEST(RandomStreamTest, ABindingHoldsOnItsOwnThreadOnly) {
    RandomStream stream(3);
    RandomStream::Binding binding(stream);
    // Starts as non-null, so a null afterwards proves that the other thread ran and saw no
    // binding.
    RandomStream* seenElsewhere = &stream;
    std::thread other([&seenElsewhere] { seenElsewhere = RandomStream::bound(); });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(RandomStream::bound(), &stream);
}
