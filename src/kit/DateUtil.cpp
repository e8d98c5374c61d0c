/*
 * Keeps the offset between server time and the device clock, and estimates server time by adding
 * it to later clock readings. A request is only started here; its outcome comes back as a
 * notification to one of the two handlers registered in the constructor. Both handlers go through
 * changeStatus, which tells the rest of the game. The calendar getters split whatever moment they
 * are given and don't apply the offset.
 */
#include "kit/DateUtil.h"

#include "kit/SharedInstance.h"

#include "kit/BuildSettings.h"
#include "kit/QXDate.h"
#include "kit/QXDateKitHelper.h"

#include "engine/base/Clock.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

using qorvex::QXDate;
using qorvex::QXDateKitHelper;

const char* const kNotificationRequetServerTimeStatusUpdated = "kNotificationRequetServerTimeStatusUpdated";

namespace {

qorvex::SharedInstance<DateUtil> s_dateUtil;

} // namespace

DateUtil* DateUtil::sharedDateUtil() {
    return s_dateUtil.get([] { return new DateUtil(); });
}

DateUtil::DateUtil() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, engine::objectSelector(&DateUtil::didLoadServerTime),
                       qorvex::kNotificationQXDateKitDidLoadServerTime);
    center.addObserver(this, engine::objectSelector(&DateUtil::loadServerTimeFailed),
                       qorvex::kNotificationQXDateKitLoadServerTimeFailed);
}

DateUtil::~DateUtil() {
    // Undoes both registrations of the constructor; a notification added there needs its removal
    // here, or the centre could call a destroyed object.
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.removeObserver(this, qorvex::kNotificationQXDateKitDidLoadServerTime);
    center.removeObserver(this, qorvex::kNotificationQXDateKitLoadServerTimeFailed);
}

void DateUtil::requestServerTimeStamp() {
    // A call during a running request posts nothing. After a success or a failure a new request
    // may start, and the old offset stays in use until a new time arrives.
    if (m_eStatus == kRequestServerTimeStatusRequesting) {
        return;
    }
    // Set before the helper is called, so that an outcome delivered during that call is not
    // overwritten with Requesting.
    m_eStatus = kRequestServerTimeStatusRequesting;
    QXDateKitHelper::sharedDateKitHelper()->requestServerTime(
        qorvex::BuildSettings::current().serverTimeTimeoutSeconds);
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
}

void DateUtil::didLoadServerTime(engine::Object* object) {
    QXDate* date = engine::cast<QXDate>(object);
    if (!date) {
        return;
    }
    m_lServerTimeStamp = engine::toInt64(date->getSecondsSince1970());
    QXDate now;
    // Server minus device: a server time of 1000 against a device time of 940 stores 60, and a
    // device clock of 950 later reads as 1010.
    m_dTimeDelay = date->timeIntervalSinceDate(&now);
    // Comes last, because observers are told inside this call and may read the new offset at once.
    changeStatus(kRequestServerTimeStatusLoaded);
}

void DateUtil::loadServerTimeFailed(engine::Object*) {
    // The time stamp and the offset are left alone, so estimates continue from the last known
    // difference.
    changeStatus(kRequestServerTimeStatusFailed);
}

void DateUtil::changeStatus(RequestServerTimeStatus status) {
    m_eStatus = status;
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
}

long long DateUtil::getCurrentTimeStamp() const {
    return engine::Clock::seconds();
}

double DateUtil::getCurrentServeTime() {
    return static_cast<double>(getCurrentTimeStamp()) + gettimeDelay();
}

int DateUtil::getYear(long long time) const {
    // The calendar structure counts years from 1900 and, for getMonth below, months from 0.
    return engine::Clock::localTime(time).tm_year + 1900;
}
int DateUtil::getMonth(long long time) const {
    return engine::Clock::localTime(time).tm_mon + 1;
}
int DateUtil::getDay(long long time) const {
    return engine::Clock::localTime(time).tm_mday;
}
int DateUtil::getHour(long long time) const {
    return engine::Clock::localTime(time).tm_hour;
}
int DateUtil::getMinute(long long time) const {
    return engine::Clock::localTime(time).tm_min;
}
int DateUtil::getSecond(long long time) const {
    return engine::Clock::localTime(time).tm_sec;
}
int DateUtil::getWeekDay(long long time) const {
    return engine::Clock::localTime(time).tm_wday;
}

double DateUtil::diffTime(long long a, long long b) const {
    // Positive when `a` is the later moment. Converting before subtracting avoids integer overflow
    // for far-apart values.
    return static_cast<double>(a) - static_cast<double>(b);
}

engine::String* DateUtil::getDateString(long long, const char*) const {
    return engine::String::create("todo");
}
