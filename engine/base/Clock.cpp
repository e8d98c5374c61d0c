/*
 * Answers time and calendar queries from one process-wide state that can replace the system clock,
 * the system time zone, or both independently. The second and fraction readers go through
 * timeOfDay, so freezing the clock affects them together. The state has no lock, so changing it
 * while another thread reads the time is a data race.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {

struct ClockState {
    bool frozen = false;
    long long microsecondsSince1970 = 0;
    bool fixedZone = false;
    int offsetSeconds = 0;
};

ClockState& state() {
    static ClockState clockState;
    return clockState;
}

} // namespace

Clock::TimeOfDay Clock::timeOfDay() {
    TimeOfDay now;
    if (state().frozen) {
        long long micro = state().microsecondsSince1970;
        long long secondsPart = micro / 1000000;
        long long rest = micro % 1000000;
        // Division truncates toward zero, so a moment before 1970 leaves a negative remainder. For
        // -1500000 microseconds the parts are -1 and -500000, which become -2 seconds and 500000
        // microseconds, keeping the fraction within 0 to 999999.
        if (rest < 0) {
            rest += 1000000;
            secondsPart -= 1;
        }
        now.seconds = secondsPart;
        now.microseconds = static_cast<int>(rest);
        return now;
    }
    timeval value{};
    gettimeofday(&value, nullptr);
    now.seconds = static_cast<long long>(value.tv_sec);
    now.microseconds = static_cast<int>(value.tv_usec);
    return now;
}

long long Clock::seconds() { return timeOfDay().seconds; }

double Clock::preciseSeconds() {
    TimeOfDay now = timeOfDay();
    return static_cast<double>(now.seconds) + static_cast<double>(now.microseconds) / 1000000.0;
}

std::tm Clock::localTime(long long seconds) {
    std::tm calendar{};
    if (state().fixedZone) {
        // Shifting the moment and reading it as UTC gives the local fields. With an offset of
        // 3600, moment 0 reads as 01:00:00 on 1 January 1970.
        time_t shifted = static_cast<time_t>(seconds + state().offsetSeconds);
        gmtime_r(&shifted, &calendar);
        calendar.tm_isdst = 0;
        calendar.tm_gmtoff = state().offsetSeconds;
        return calendar;
    }
    time_t moment = static_cast<time_t>(seconds);
    localtime_r(&moment, &calendar);
    return calendar;
}

std::tm Clock::utcTime(long long seconds) {
    std::tm calendar{};
    time_t moment = static_cast<time_t>(seconds);
    gmtime_r(&moment, &calendar);
    return calendar;
}

long long Clock::makeLocalTime(std::tm& calendar) {
    if (state().fixedZone) {
        calendar.tm_isdst = 0;
        time_t asUtc = timegm(&calendar);
        if (asUtc == static_cast<time_t>(-1)) {
            return -1;
        }
        long long moment = static_cast<long long>(asUtc) - state().offsetSeconds;
        // timegm treats the fields as UTC, so the offset is taken off to get the real moment, and
        // the calendar is then rebuilt from it to carry the fixed offset again. With an offset of
        // 3600, 01:00:00 on 1 January 1970 gives 3600 - 3600 = 0.
        calendar = localTime(moment);
        return moment;
    }
    time_t moment = mktime(&calendar);
    return moment == static_cast<time_t>(-1) ? -1 : static_cast<long long>(moment);
}

void Clock::setTime(long long seconds, int microseconds) {
    state().frozen = true;
    state().microsecondsSince1970 = seconds * 1000000 + microseconds;
}

void Clock::advance(double seconds) {
    // A running clock is first frozen at the present, so the step starts from now and not from an
    // earlier frozen moment. The clock stays frozen afterwards.
    if (!state().frozen) {
        TimeOfDay now = timeOfDay();
        setTime(now.seconds, now.microseconds);
    }
    // Rounding matters because many decimal fractions are inexact in binary, and plain truncation
    // could lose a microsecond on each step.
    state().microsecondsSince1970 += static_cast<long long>(std::llround(seconds * 1000000.0));
}

void Clock::useSystemTime() { state().frozen = false; }

bool Clock::isFrozen() { return state().frozen; }

void Clock::setLocalOffset(int secondsEastOfUtc) {
    state().fixedZone = true;
    state().offsetSeconds = secondsEastOfUtc;
}

void Clock::useSystemTimeZone() { state().fixedZone = false; }

} // namespace engine
