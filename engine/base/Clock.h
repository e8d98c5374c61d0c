#pragma once

#include <ctime>

namespace engine {

// Every read of the device time goes through here, so tests can set the time.
// By default it reads the system clock and the system's time zone.
class Clock {
public:
    struct TimeOfDay {
        long long seconds = 0;
        int microseconds = 0;
    };

    // Seconds and microseconds since 1970.
    static TimeOfDay timeOfDay();
    // Whole seconds since 1970.
    static long long seconds();
    // Seconds since 1970 with the microseconds as a fraction.
    static double preciseSeconds();
    // The local calendar of a moment (seconds since 1970).
    static std::tm localTime(long long seconds);
    // The UTC calendar of a moment.
    static std::tm utcTime(long long seconds);
    // The moment of a local calendar, like mktime: fields out of range roll over and the
    // calendar is normalised in place. -1 when it cannot be converted.
    static long long makeLocalTime(std::tm& calendar);

    // Freezes the clock at a moment; `advance` moves a frozen clock.
    static void setTime(long long seconds, int microseconds = 0);
    static void advance(double seconds);
    static void useSystemTime();
    static bool isFrozen();

    // Makes the local calendar a fixed offset from UTC (seconds east), whatever the system says.
    static void setLocalOffset(int secondsEastOfUtc);
    static void useSystemTimeZone();
};

} // namespace engine
