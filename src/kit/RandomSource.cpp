/*
 * Restarts the process-wide C generator from the clock; seedings within the same second give the
 * same sequence.
 */
#include "kit/RandomSource.h"

#include "engine/base/Clock.h"

void RandomSource::seedFromClock() {
    std::srand(static_cast<unsigned int>(engine::Clock::seconds()));
}
