#pragma once

#include "engine/base/Object.h"

namespace engine {
class String;
}

// The state of the server-time request. Features that run on server time act only at
// kRequestServerTimeStatusLoaded.
enum RequestServerTimeStatus : int {
    kRequestServerTimeStatusNone = 0,
    kRequestServerTimeStatusRequesting = 1,
    kRequestServerTimeStatusLoaded = 2,
    kRequestServerTimeStatusFailed = 3,
};

// Posted, without object, on every change of the request status.
extern const char* const kNotificationRequetServerTimeStatusUpdated;

// The game's view of server time: the difference between the time server and the device
// clock, so that moving the device clock does not speed up timers once the server time is
// known. Until then the estimate is the device clock plus the last known difference (0).
class DateUtil : public engine::Object {
public:
    static DateUtil* sharedDateUtil();

    virtual RequestServerTimeStatus getRequestServerTimeStatus() { return m_eStatus; }
    virtual void setRequestServerTimeStatus(RequestServerTimeStatus status) { m_eStatus = status; }
    // Server time minus device time, in seconds.
    virtual double gettimeDelay() { return m_dTimeDelay; }

    // Asks the time server unless a request is running.
    void requestServerTimeStamp();
    // Whole seconds since 1970 of the last server time received (0 before any).
    long long getServerTimeStamp() const { return m_lServerTimeStamp; }

    // The device clock in whole seconds since 1970.
    long long getCurrentTimeStamp() const;
    // The estimated server time in seconds since 1970.
    double getCurrentServeTime();

    // Fields of the local calendar of a moment (whole seconds since 1970).
    int getYear(long long time) const;
    int getMonth(long long time) const; // 1 to 12
    int getDay(long long time) const;
    int getHour(long long time) const;
    int getMinute(long long time) const;
    int getSecond(long long time) const;
    int getWeekDay(long long time) const; // Sunday 0 to Saturday 6
    double diffTime(long long a, long long b) const;
    // Not implemented: the text "todo" whatever the arguments.
    engine::String* getDateString(long long time, const char* format) const;

private:
    DateUtil();
    ~DateUtil() override;

    void didLoadServerTime(engine::Object* object);
    void loadServerTimeFailed(engine::Object* object);
    void changeStatus(RequestServerTimeStatus status);

    RequestServerTimeStatus m_eStatus = kRequestServerTimeStatusNone;
    long long m_lServerTimeStamp = 0;
    double m_dTimeDelay = 0.0;
};
