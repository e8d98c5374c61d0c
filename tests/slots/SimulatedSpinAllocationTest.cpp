// Runs in its own program: it replaces operator new to count the allocations of simulated
// spins, which must make none (the batch's tables are made once, whatever its size).
#include "kit/RandomStream.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> s_allocations{0};

void* allocate(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Allocations made by `count` simulated spins of the machine.
long long allocationsOf(Slots* slots, long long count) {
    RandomStream random(11);
    SlotsWinCounters counters;
    const long long before = s_allocations;
    EXPECT_TRUE(slots->simulateSpins(count, slots->getLineCount(), random, counters));
    const long long made = s_allocations - before;
    EXPECT_EQ(counters.m_lPlayCount, count);
    if (count >= 100000) {
        // Long enough for bonus games and free spins among the spins counted.
        EXPECT_GT(counters.m_lBonusCount, 0);
        EXPECT_GT(counters.m_lScatterCount, 0);
    }
    return made;
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(SimulatedSpinAllocationTest, SpinsAllocateNothing) {
    // Every sample machine, each bonus model among them. A first run lets the bonus models
    // make the room of their plays; then a batch allocates what a single spin does (its tables).
    for (int type : {1, 2, 3, 4, 5, 1001}) {
        SCOPED_TRACE(type);
        Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(type);
        ASSERT_NE(slots, nullptr);
        slots->initSlots();
        engine::AutoreleasePool::shared().drain();
        allocationsOf(slots, 200000);
        const long long one = allocationsOf(slots, 1);
        EXPECT_EQ(allocationsOf(slots, 200000), one);
    }
}
