#pragma once

#include "kit/RandomStream.h"

#include <cstdlib>

// The C generator (srand/rand) that RandomUtil and qorvex::QXRandomHelper draw from, or the
// stream bound to the calling thread (RandomStream::Binding). Each of them keeps its own flag
// of whether it has seeded the C generator. Ends: fraction() includes 0 and excludes 1.
class RandomSource {
public:
    // rand(), or the next number of the thread's bound stream.
    static int draw() {
        RandomStream* stream = RandomStream::bound();
        return stream ? stream->next() : std::rand();
    }
    // Seeds from the clock (whole seconds).
    static void seedFromClock();
    // Seeds from the clock unless `seeded`, which is then set. Nothing while a stream is bound:
    // the draws do not come from the C generator then, and the threads that simulate with
    // streams share neither the flag nor the generator.
    static void seedFromClockOnce(bool& seeded) {
        if (!seeded && !RandomStream::bound()) {
            seedFromClock();
            seeded = true;
        }
    }
    // draw() x 2^-31 in float, kept below 1 (the float of a draw rounds up to 2^31 near the top).
    static float fraction() {
        float value = static_cast<float>(draw()) * 0x1p-31f;
        return value < 1.0f ? value : 0x1.fffffep-1f;
    }
};
