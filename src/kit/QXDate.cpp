/*
 * Keeps a moment as one double of seconds since 1970 and works out the local calendar from it only
 * when a calendar field is asked for. The factories start from the current time and then set or
 * shift the seconds, and the field setters go from seconds to calendar and back again. Changes to
 * an existing date pass through setSeconds, which drops the cached calendar; writing m_dSeconds
 * directly would leave the getters answering for the old moment.
 */
#include "kit/QXDate.h"

#include "kit/QXCoder.h"

#include "engine/base/Clock.h"

#include <cmath>

namespace qorvex {

namespace {

const char* const kSecondsKey = "seconds";

double nowSeconds(bool precise) {
    return precise ? engine::Clock::preciseSeconds() : static_cast<double>(engine::Clock::seconds());
}

// Whole seconds of a moment, for the calendar conversions (out-of-range values saturate).
long long wholeSeconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    // The limit lies just under 2^63 (about 9.22e18), because converting a double that does not
    // fit a long long is undefined. The final cast cuts towards zero: 1.9 gives 1 and -1.9 gives
    // -1.
    const double limit = 9.0e18;
    if (seconds >= limit) {
        return static_cast<long long>(limit);
    }
    if (seconds <= -limit) {
        return -static_cast<long long>(limit);
    }
    return static_cast<long long>(seconds);
}

} // namespace

QXDate::QXDate() : m_dSeconds(nowSeconds(false)) {}

QXDate::QXDate(bool precise) : m_dSeconds(nowSeconds(precise)) {}

QXDate* QXDate::create(bool precise) {
    return engine::autoreleased(new QXDate(precise));
}

QXDate* QXDate::now(bool precise) {
    return create(precise);
}

QXDate* QXDate::createWithSecondsSinceNow(double seconds) {
    QXDate* date = create(false);
    date->addSeconds(seconds);
    return date;
}

QXDate* QXDate::createWithSecondsSince1970(double seconds) {
    QXDate* date = create(false);
    date->setSeconds(seconds);
    return date;
}

QXDate* QXDate::createWithSinceDate(const QXDate* date, double seconds) {
    QXDate* result = create(false);
    if (date) {
        result->setSeconds(date->m_dSeconds);
    }
    result->addSeconds(seconds);
    return result;
}

double QXDate::addSeconds(double seconds) {
    setSeconds(m_dSeconds + seconds);
    return m_dSeconds;
}

double QXDate::timeIntervalSinceDate(const QXDate* other) const {
    return other ? m_dSeconds - other->m_dSeconds : m_dSeconds;
}

// Const, yet fills the mutable cache on the first call after a change. The reference is good only
// until the next setSeconds, which frees the struct.
const std::tm& QXDate::calendar() const {
    if (!m_pCalendar) {
        m_pCalendar.reset(new std::tm(engine::Clock::localTime(wholeSeconds(m_dSeconds))));
    }
    return *m_pCalendar;
}

int QXDate::getYear() const {
    return calendar().tm_year + 1900;
}
int QXDate::getMonth() const {
    return calendar().tm_mon + 1;
}
int QXDate::getDay() const {
    return calendar().tm_mday;
}
int QXDate::getHour() const {
    return calendar().tm_hour;
}
int QXDate::getMinute() const {
    return calendar().tm_min;
}
int QXDate::getSecond() const {
    return calendar().tm_sec;
}
int QXDate::getWeekday() const {
    int weekday = calendar().tm_wday; // Sunday 0
    return weekday == 0 ? 7 : weekday;
}

// Works on a copy, since setSeconds frees the cached calendar. setMonth(2) on 31 January 2023
// leaves 31 February here, which comes back as 3 March.
void QXDate::setCalendarField(int std::tm::*field, int value) {
    std::tm changed = calendar();
    changed.*field = value;
    // A negative tm_isdst leaves daylight saving to be worked out afresh, as the new field may
    // move the date across a change of clocks.
    changed.tm_isdst = -1;
    long long seconds = engine::Clock::makeLocalTime(changed);
    if (seconds == -1) {
        return;
    }
    setSeconds(static_cast<double>(seconds));
}

void QXDate::setYear(int year) {
    setCalendarField(&std::tm::tm_year, year - 1900);
}
void QXDate::setMonth(int month) {
    setCalendarField(&std::tm::tm_mon, month - 1);
}
void QXDate::setDay(int day) {
    setCalendarField(&std::tm::tm_mday, day);
}
void QXDate::setHour(int hour) {
    setCalendarField(&std::tm::tm_hour, hour);
}
void QXDate::setMinute(int minute) {
    setCalendarField(&std::tm::tm_min, minute);
}
void QXDate::setSecond(int second) {
    setCalendarField(&std::tm::tm_sec, second);
}

void QXDate::setSeconds(double seconds) {
    m_dSeconds = seconds;
    m_pCalendar.reset();
}

void QXDate::encodeWithCoder(QXCoder* coder) {
    if (coder) {
        coder->encodeDoubleForKey(m_dSeconds, kSecondsKey);
    }
}

void QXDate::initWithCoder(QXCoder* coder) {
    if (coder) {
        setSeconds(coder->decodeDoubleForKey(kSecondsKey, m_dSeconds));
    }
}

engine::Object* QXDate::clone() const {
    return createWithSecondsSince1970(m_dSeconds);
}

} // namespace qorvex
