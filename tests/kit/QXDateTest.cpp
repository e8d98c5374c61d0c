/*
 * Checks the arithmetic, calendar fields and saving of QXDate, along with the calendar readers of
 * DateUtil. Both take the current time and the zone from the engine Clock, which the fixture
 * freezes so that exact values can be compared and then returns to the system. The last test works
 * with real time zone data instead, so it sets and restores the TZ variable itself.
 */
#include "kit/QXDate.h"
#include "kit/DateUtil.h"
#include "kit/QXCoder.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

using engine::Clock;
using qorvex::QXCoder;
using qorvex::QXDate;

namespace {

// 2024-04-07 (a Sunday) 09:30:15 UTC.
const long long kSunday = 1712482215;

// A frozen clock in a fixed zone two hours east of UTC.
class QXDateTest : public testing::Test {
protected:
    // The 250000 microseconds put the clock a quarter past the second, so whole and precise
    // readings differ.
    void SetUp() override {
        Clock::setTime(kSunday, 250000);
        Clock::setLocalOffset(2 * 3600);
    }
    void TearDown() override {
        Clock::useSystemTime();
        Clock::useSystemTimeZone();
    }
};

} // namespace

TEST_F(QXDateTest, NowIsWholeOrPreciseSeconds) {
    EXPECT_EQ(QXDate().getSecondsSince1970(), kSunday);
    EXPECT_EQ(QXDate::create()->getSecondsSince1970(), kSunday);
    EXPECT_EQ(QXDate::now(true)->getSecondsSince1970(), kSunday + 0.25);
    EXPECT_EQ(QXDate(true).getSecondsSince1970(), kSunday + 0.25);
    // Counts from the whole second, which gives 90.5 after kSunday and not 90.75.
    EXPECT_EQ(QXDate::createWithSecondsSinceNow(90.5)->getSecondsSince1970(), kSunday + 90.5);
    // A null base date means now here, whereas for timeIntervalSinceDate below it means 1970, so
    // that call returns the date's own seconds.
    EXPECT_EQ(QXDate::createWithSinceDate(nullptr, 60)->getSecondsSince1970(), kSunday + 60);
    QXDate* past = QXDate::createWithSecondsSince1970(1700000000.5);
    EXPECT_EQ(past->getSecondsSince1970(), 1700000000.5);
    EXPECT_EQ(QXDate::createWithSinceDate(past, -0.5)->getSecondsSince1970(), 1700000000.0);
    EXPECT_EQ(past->timeIntervalSinceDate(QXDate::create()), 1700000000.5 - kSunday);
    EXPECT_EQ(past->timeIntervalSinceDate(nullptr), 1700000000.5);
}

TEST_F(QXDateTest, CalendarFieldsAreLocalAndFollowTheSeconds) {
    QXDate date;
    EXPECT_EQ(date.getYear(), 2024);
    EXPECT_EQ(date.getMonth(), 4);
    EXPECT_EQ(date.getDay(), 7);
    EXPECT_EQ(date.getHour(), 11); // 09:30 UTC is 11:30 two hours east
    EXPECT_EQ(date.getMinute(), 30);
    EXPECT_EQ(date.getSecond(), 15);
    // Sunday is 7 in QXDate but 0 in DateUtil, so the two weekday numbers must not be mixed.
    EXPECT_EQ(date.getWeekday(), 7);
    EXPECT_EQ(DateUtil::sharedDateUtil()->getWeekDay(kSunday), 0);

    EXPECT_EQ(date.addSeconds(86400), kSunday + 86400.0);
    EXPECT_EQ(date.getWeekday(), 1); // the calendar was rebuilt: Monday
    EXPECT_EQ(date.getDay(), 8);
}

TEST_F(QXDateTest, SettingAFieldRollsOverAndDropsTheFraction) {
    QXDate date(true);
    // The 31st of April becomes May 1, which is 24 days after April 7, and the quarter second is
    // gone.
    date.setDay(31); // April has 30 days
    EXPECT_EQ(date.getMonth(), 5);
    EXPECT_EQ(date.getDay(), 1);
    EXPECT_EQ(date.getHour(), 11);
    EXPECT_EQ(date.getMinute(), 30);
    EXPECT_EQ(date.getSecondsSince1970(), kSunday + 24 * 86400.0);

    // Month 13 of 2024 is January 2025. Later, second -1 of 2023-01-01 00:00 steps back to
    // 2022-12-31 23:59:59, which changes all the larger fields.
    date.setMonth(13);
    EXPECT_EQ(date.getYear(), 2025);
    EXPECT_EQ(date.getMonth(), 1);
    date.setYear(2023);
    date.setHour(0);
    date.setMinute(0);
    date.setSecond(-1);
    EXPECT_EQ(date.getYear(), 2022);
    EXPECT_EQ(date.getMonth(), 12);
    EXPECT_EQ(date.getDay(), 31);
    EXPECT_EQ(date.getHour(), 23);
    EXPECT_EQ(date.getSecond(), 59);
}

TEST_F(QXDateTest, CodesItsSecondsAndKeepsThemWhenTheKeyIsMissing) {
    QXDate* saved = QXDate::createWithSecondsSince1970(1700000000.5);
    QXCoder* coder = QXCoder::create();
    saved->encodeWithCoder(coder);
    EXPECT_EQ(coder->getEncodeDic()->count(), 1u);
    EXPECT_EQ(coder->decodeDoubleForKey("seconds"), 1700000000.5);

    QXDate loaded;
    // The calendar is read before loading, so the 15 below shows that initWithCoder discards
    // fields worked out earlier.
    EXPECT_EQ(loaded.getDay(), 7);
    loaded.initWithCoder(coder);
    EXPECT_EQ(loaded.getSecondsSince1970(), 1700000000.5);
    EXPECT_EQ(loaded.getDay(), 15); // 2023-11-14 22:13:20 UTC, past midnight two hours east

    QXDate untouched;
    // An empty coder and a null one both leave the date as it was.
    untouched.initWithCoder(QXCoder::create());
    EXPECT_EQ(untouched.getSecondsSince1970(), kSunday);
    untouched.initWithCoder(nullptr);
    untouched.encodeWithCoder(nullptr);
    EXPECT_EQ(untouched.getSecondsSince1970(), kSunday);
}

TEST_F(QXDateTest, DateUtilReadsTheLocalCalendarOfWholeSeconds) {
    DateUtil* util = DateUtil::sharedDateUtil();
    EXPECT_EQ(util->getCurrentTimeStamp(), kSunday);
    EXPECT_EQ(util->getYear(kSunday), 2024);
    EXPECT_EQ(util->getMonth(kSunday), 4);
    EXPECT_EQ(util->getDay(kSunday), 7);
    EXPECT_EQ(util->getHour(kSunday), 11);
    EXPECT_EQ(util->getMinute(kSunday), 30);
    EXPECT_EQ(util->getSecond(kSunday), 15);
    // Six days after Sunday is Saturday, number 6, the end of a week that starts at 0.
    EXPECT_EQ(util->getWeekDay(kSunday + 6 * 86400), 6);
    EXPECT_EQ(util->diffTime(10, 25), -15.0);
    EXPECT_EQ(util->getDateString(kSunday, "%Y")->getString(), "todo");
}

TEST(QXDateZone, SettingAFieldAcrossSummerTimeKeepsTheTimeOfDay) {
    if (access("/usr/share/zoneinfo/Europe/Berlin", R_OK) != 0) {
        GTEST_SKIP() << "no time zone data";
    }
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv points to; afterwards previous only
    // tells whether TZ was set.
    const std::string kept = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over a changed TZ on tzset, so the call follows the change here and
    // again after the restore.
    tzset();
    Clock::useSystemTimeZone();
    Clock::setTime(1709283600); // 2024-03-01 10:00 in Berlin, winter time

    QXDate date;
    ASSERT_EQ(date.getHour(), 10);
    // Berlin moves from UTC+1 to UTC+2 in between. 10:00 on July 1 is 08:00 UTC, so the date
    // advances 122 days less one hour; adding whole days would give 11:00.
    date.setMonth(7);
    EXPECT_EQ(date.getMonth(), 7);
    EXPECT_EQ(date.getDay(), 1);
    EXPECT_EQ(date.getHour(), 10);

    Clock::useSystemTime();
    // A variable that was unset is removed again, since an empty TZ means something different to
    // the C library.
    if (previous) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
