/*
 * Checks a clock whose state is static and so shared by the whole process: it can be frozen, moved
 * by hand or given a fixed offset from UTC. One test drives the frozen time and returns to the
 * real one. The other converts moments to calendar fields and back under several offsets, then
 * compares with the C library.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::Clock;

namespace {

// Puts the clock back to the system's after each test.
class ClockTest : public testing::Test {
protected:
    void TearDown() override {
        Clock::useSystemTime();
        Clock::useSystemTimeZone();
    }
};

} // namespace

TEST_F(ClockTest, FrozenClockReadsAndAdvances) {
    Clock::setTime(1700000000, 250000);
    EXPECT_TRUE(Clock::isFrozen());
    EXPECT_EQ(Clock::seconds(), 1700000000);
    EXPECT_EQ(Clock::timeOfDay().microseconds, 250000);
    EXPECT_DOUBLE_EQ(Clock::preciseSeconds(), 1700000000.25);

    // 0.25 + 1.8 = 2.05 s past the start, so the fraction must carry into the seconds: +2 and
    // 50000 microseconds.
    Clock::advance(1.8);
    EXPECT_EQ(Clock::seconds(), 1700000002);
    EXPECT_EQ(Clock::timeOfDay().microseconds, 50000);

    // Before 1970 the microseconds stay within a second.
    Clock::setTime(0);
    Clock::advance(-0.25);
    EXPECT_EQ(Clock::timeOfDay().seconds, -1);
    EXPECT_EQ(Clock::timeOfDay().microseconds, 750000);

    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFrozen());
    long long now = static_cast<long long>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(Clock::seconds()), static_cast<double>(now), 2.0);
}

TEST_F(ClockTest, LocalOffsetShiftsTheCalendar) {
    // Fields follow std::tm: years from 1900, months from 0, Sunday as 0. Five hours behind UTC,
    // moment 0 is 19:00 on Wednesday 31 December 1969, hence 69, 11, 31, 19, 3.
    struct Case {
        int offset;
        int year, month, day, hour, weekday;
    };
    // 1970-01-01 00:00:00 UTC was a Thursday.
    const Case cases[] = {
        {0, 70, 0, 1, 0, 4},
        {8 * 3600, 70, 0, 1, 8, 4},
        {-5 * 3600, 69, 11, 31, 19, 3},
        {14 * 3600, 70, 0, 1, 14, 4},
    };
    for (const Case& c : cases) {
        Clock::setLocalOffset(c.offset);
        std::tm local = Clock::localTime(0);
        EXPECT_EQ(local.tm_year, c.year) << c.offset;
        EXPECT_EQ(local.tm_mon, c.month) << c.offset;
        EXPECT_EQ(local.tm_mday, c.day) << c.offset;
        EXPECT_EQ(local.tm_hour, c.hour) << c.offset;
        EXPECT_EQ(local.tm_wday, c.weekday) << c.offset;
        EXPECT_EQ(local.tm_isdst, 0) << c.offset;
        EXPECT_EQ(local.tm_gmtoff, c.offset) << c.offset;
        EXPECT_EQ(Clock::utcTime(0).tm_hour, 0) << "UTC stays UTC";

        // Back from the calendar, with fields that roll over.
        std::tm back = local;
        EXPECT_EQ(Clock::makeLocalTime(back), 0) << c.offset;
        std::tm rolled = Clock::localTime(1700000000);
        // At offset 0 this gives day 45, hour 47 of November 2023, which must become 16 December,
        // 23 h. makeLocalTime normalises its argument in place, so rolled itself is compared
        // below.
        rolled.tm_mday += 31;
        rolled.tm_hour += 25;
        EXPECT_EQ(Clock::makeLocalTime(rolled), 1700000000LL + 31 * 86400 + 25 * 3600) << c.offset;
        std::tm expected = Clock::localTime(1700000000LL + 31 * 86400 + 25 * 3600);
        EXPECT_EQ(rolled.tm_mon, expected.tm_mon);
        EXPECT_EQ(rolled.tm_mday, expected.tm_mday);
        EXPECT_EQ(rolled.tm_wday, expected.tm_wday);
    }

    Clock::useSystemTimeZone();
    std::tm system{};
    time_t moment = 1700000000;
    // The C library supplies the expected fields, so the check holds in whatever zone the machine
    // uses.
    localtime_r(&moment, &system);
    std::tm ours = Clock::localTime(1700000000);
    EXPECT_EQ(ours.tm_hour, system.tm_hour);
    EXPECT_EQ(ours.tm_mday, system.tm_mday);
    EXPECT_EQ(Clock::makeLocalTime(ours), 1700000000);
}
