/*
 * Turns raw draws into fractions, ranges and coin flips. Each drawing method first makes sure the
 * C generator is seeded, then takes one number from RandomSource, which is the thread's bound
 * stream if there is one. The two round methods only work out their limits and leave the draw to
 * the range methods.
 */
#include "kit/RandomUtil.h"

#include "kit/RandomSource.h"

#include "engine/base/Numeric.h"

#include <cmath>
#include <cstdlib>

namespace {

// Set by the first unbound draw or by setRandomSeed, so a chosen seed is not replaced by the clock
// later.
bool s_bSeeded = false;

// The value, moved off the far end of a draw from `start` towards `end` when rounding hit it.
float awayFromEnd(float value, float start, float end) {
    if ((start < end && value >= end) || (start > end && value <= end)) {
        // Rounding can land a product or sum exactly on the excluded end; this steps to the
        // nearest float on the start side.
        return std::nextafter(end, start);
    }
    return value;
}

} // namespace

bool RandomUtil::lazyInitialize() {
    RandomSource::seedFromClockOnce(s_bSeeded);
    return true;
}

void RandomUtil::setRandomSeed(int seed) {
    if (seed < 0) {
        RandomSource::seedFromClock();
    } else {
        std::srand(static_cast<unsigned int>(seed));
    }
    s_bSeeded = true;
}

bool RandomUtil::alternative() {
    lazyInitialize();
    return RandomSource::draw() % 10 > 4;
}

float RandomUtil::randomPercent() {
    lazyInitialize();
    return RandomSource::fraction();
}

float RandomUtil::randomFloat(float x) {
    lazyInitialize();
    return awayFromEnd(RandomSource::fraction() * x, 0.0f, x);
}

int RandomUtil::randomInt(int n) {
    lazyInitialize();
    long long draw = RandomSource::draw();
    if (n >= 0) {
        // Widened to long long because n + 1 would overflow for the largest int.
        return static_cast<int>(draw % (static_cast<long long>(n) + 1));
    }
    // For n = -3 the remainder of 4 is 0 to 3, negated to give 0 down to -3.
    return static_cast<int>(-(draw % (1 - static_cast<long long>(n))));
}

float RandomUtil::randomRangeFloat(float a, float b) {
    lazyInitialize();
    return awayFromEnd(std::fma(RandomSource::fraction(), b - a, a), a, b);
}

float RandomUtil::randomRoundFloat(float centre, float radius) {
    return randomRangeFloat(centre - radius, centre + radius);
}

int RandomUtil::randomRangeInt(int a, int b) {
    lazyInitialize();
    long long draw = RandomSource::draw();
    long long low = a;
    long long high = b;
    if (low <= high) {
        return static_cast<int>(low + draw % (high - low + 1));
    }
    // Reversed ends count down from a: for 5 and 2, 5 minus a remainder of 4 gives 5 to 2.
    return static_cast<int>(low - draw % (low - high + 1));
}

int RandomUtil::randomRoundInt(int centre, int radius) {
    // The sums are made in long long and clamped afterwards, since centre ± radius may leave the
    // int range.
    long long low = static_cast<long long>(centre) - radius;
    long long high = static_cast<long long>(centre) + radius;
    return randomRangeInt(engine::clampToInt(low), engine::clampToInt(high));
}
