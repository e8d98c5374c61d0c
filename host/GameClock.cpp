/*
 * Turns calendar texts into seconds since 1970 and back, and drives the engine's clock for the
 * host. It keeps no time of its own: start, advance and now all work on engine::Clock.
 */
#include "GameClock.h"

#include "engine/base/Clock.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a date of the Gregorian calendar.
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 the year is 1969,
    // era 4, year of era 369 and day 306, so 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

bool GameClock::parse(const std::string& text, long long& seconds) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char rest = 0;
    // The length is tested first, so the fixed positions exist. The extra %c would make the count
    // 7 if anything followed the seconds.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &rest) != 6) {
        return false;
    }
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. 2024-02-29 passes, 2023-02-29 does not. On
    // failure the caller's seconds stay unchanged.
    if (year < 1970 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    seconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
              hour * 3600 + minute * 60 + second;
    return true;
}

std::string GameClock::format(long long seconds) {
    const std::tm calendar = engine::Clock::utcTime(seconds);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", calendar.tm_year + 1900,
                  calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
    return text;
}

void GameClock::start(long long seconds) {
    if (seconds < 0) {
        seconds = engine::Clock::timeOfDay().seconds;
    }
    engine::Clock::setTime(seconds);
    engine::Clock::setLocalOffset(0);
}

void GameClock::advance(double seconds) {
    engine::Clock::advance(seconds);
}

long long GameClock::now() {
    return engine::Clock::seconds();
}
