/*
 * Draws integers and floats from RandomSource, after first seeding it once through this class's
 * own flag. Range calls sort their two ends, then scale or reduce one draw into the half-open
 * range between them, so callers may pass the ends in either order.
 */
#include "kit/QXRandomHelper.h"

#include "kit/RandomSource.h"

#include "engine/base/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qorvex {

namespace {

bool s_bInitialized = false;

// The value, below `high` even when rounding reached it.
float belowHigh(float value, float low, float high) {
    // Rounding can land on the excluded end: with low 1 and high 2, a fraction of 0.99999994 sums
    // to exactly 2, and the nearest float below 2 is returned instead.
    return low < high && value >= high ? std::nextafter(high, low) : value;
}

} // namespace

bool QXRandomHelper::initialize() {
    RandomSource::seedFromClockOnce(s_bInitialized);
    return true;
}

bool QXRandomHelper::randomBool() {
    initialize();
    return RandomSource::fraction() >= 0.5f;
}

float QXRandomHelper::random0_1() {
    initialize();
    return RandomSource::fraction();
}

float QXRandomHelper::randomPercent() {
    initialize();
    return belowHigh(RandomSource::fraction() * 100.0f, 0.0f, 100.0f);
}

int QXRandomHelper::randomIntBetween(int a, int b) {
    initialize();
    long long low = std::min(a, b);
    long long high = std::max(a, b);
    // An empty span would make the modulo below divide by zero.
    if (low == high) {
        return static_cast<int>(low);
    }
    // Ends 7 and 3 with a draw of 10 give 3 + 10 % 4 = 5. The span is long long because INT_MIN to
    // INT_MAX does not fit an int.
    return static_cast<int>(low + RandomSource::draw() % (high - low));
}

int QXRandomHelper::randomIntRange(int centre, int radius) {
    return randomIntBetween(engine::clampToInt(static_cast<long long>(centre) - radius),
                            engine::clampToInt(static_cast<long long>(centre) + radius));
}

int QXRandomHelper::randomInt(int n) {
    return n > 0 ? randomIntBetween(0, n) : randomIntBetween(n, 0);
}

float QXRandomHelper::randomFloatBetween(float a, float b) {
    initialize();
    float low = std::min(a, b);
    float high = std::max(a, b);
    float span = high - low;
    if (span == 0.0f) {
        return low;
    }
    return belowHigh(low + RandomSource::fraction() * span, low, high);
}

float QXRandomHelper::randomFloatRange(float centre, float radius) {
    return randomFloatBetween(centre - radius, centre + radius);
}

float QXRandomHelper::randomFloat(float x) {
    return randomFloatBetween(0.0f, x);
}

} // namespace qorvex
