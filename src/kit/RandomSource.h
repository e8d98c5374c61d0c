#pragma once

#include <cstdlib>

// The C generator (srand/rand) that RandomUtil and qorvex::QXRandomHelper draw from. Each of
// them keeps its own flag of whether it has seeded the generator. Ends: fraction() includes 0
// and excludes 1.
class RandomSource {
public:
    // Seeds from the clock (whole seconds).
    static void seedFromClock();
    // Seeds from the clock unless `seeded`, which is then set.
    static void seedFromClockOnce(bool& seeded) {
        if (!seeded) {
            seedFromClock();
            seeded = true;
        }
    }
    // rand() x 2^-31 in float, kept below 1 (the float of rand() rounds up to 2^31 near the top).
    static float fraction() {
        float value = static_cast<float>(std::rand()) * 0x1p-31f;
        return value < 1.0f ? value : 0x1.fffffep-1f;
    }
};
