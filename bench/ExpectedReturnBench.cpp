// The expected-return tools on the 30-line sample machine (1001): the simulation through
// Slots::debugSpin, which releases each spin's objects itself, next to plain spins with the
// pool drained every 256 spins, and the exact figures of the machine.
#include "SampleData.h"

#include "kit/RandomUtil.h"
#include "slots/Slots.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kMachine = 1001;
constexpr int kBatch = 10000;

Slots* machine() {
    static Slots* slots = benchdata::loadSampleMachine(kMachine);
    return slots;
}

// Batches of 10,000 simulated spins, as the rtp command runs them.
void BM_DebugSpin(benchmark::State& state) {
    Slots* slots = machine();
    RandomUtil::setRandomSeed(1);
    engine::Log::Sink previous = engine::Log::setSink([](const std::string&) {});
    for (auto _ : state) {
        engine::AutoreleasePool::shared().drain();
        benchmark::DoNotOptimize(slots->debugSpin(kBatch, false));
    }
    engine::AutoreleasePool::shared().drain();
    engine::Log::setSink(previous);
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBatch, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DebugSpin)->Unit(benchmark::kMillisecond);

void BM_SpinsDrainedEvery256(benchmark::State& state) {
    Slots* slots = machine();
    RandomUtil::setRandomSeed(1);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(slots->spin(slots->getLineCount(), -1, -1, -1, -1, -1));
            if ((i & 255) == 255) {
                engine::AutoreleasePool::shared().drain();
            }
        }
        engine::AutoreleasePool::shared().drain();
    }
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBatch, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpinsDrainedEvery256)->Unit(benchmark::kMillisecond);

// Every exact figure: the line, scatter and bonus counts over 79 million stop combinations.
void BM_ExactReturn(benchmark::State& state) {
    Slots* slots = machine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(slots->getSlotsExpectedReturn(false));
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_ExactReturn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
