#pragma once

#include "kit/QXCoding.h"

#include <ctime>
#include <memory>

namespace qorvex {

// A moment in seconds since 1970 by the device clock, with the fields of its local calendar.
// Saved under the key "seconds". Weekdays run from Monday 1 to Sunday 7.
class QXDate : public QXCoding {
public:
    // Now, in whole seconds.
    QXDate();
    // Now with microseconds when precise, else in whole seconds.
    explicit QXDate(bool precise);

    static QXDate* create(bool precise = false);
    static QXDate* now(bool precise = false);
    // Now (whole seconds) plus the seconds.
    static QXDate* createWithSecondsSinceNow(double seconds);
    static QXDate* createWithSecondsSince1970(double seconds);
    // The date's seconds plus the seconds; a null date means now.
    static QXDate* createWithSinceDate(const QXDate* date, double seconds);

    double getSecondsSince1970() const { return m_dSeconds; }
    // Moves the date; answers the new seconds.
    double addSeconds(double seconds);
    // This date's seconds minus the other's (this date's own seconds when there is none).
    double timeIntervalSinceDate(const QXDate* other) const;

    int getYear() const;
    int getMonth() const; // 1 to 12
    int getDay() const;   // 1 to 31
    int getHour() const;
    int getMinute() const;
    int getSecond() const;
    int getWeekday() const; // Monday 1 to Sunday 7

    // Each changes one field of the local calendar; fields out of range roll over into the
    // larger ones (day 31 of April is the 1st of May). The date becomes whole seconds. A
    // calendar that cannot be converted back leaves the date as it was.
    void setYear(int year);
    void setMonth(int month); // 1 to 12
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    void encodeWithCoder(QXCoder* coder) override;
    // Reads "seconds"; a coder without it keeps the current seconds.
    void initWithCoder(QXCoder* coder) override;

    engine::Object* clone() const override;

private:
    const std::tm& calendar() const;
    void setCalendarField(int std::tm::*field, int value);
    void setSeconds(double seconds);

    double m_dSeconds = 0.0;
    mutable std::unique_ptr<std::tm> m_pCalendar;
};

} // namespace qorvex
