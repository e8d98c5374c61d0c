#pragma once

namespace qorvex {

// A calendar date and time of day for a local notification.
struct QXNotificationDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// How often a local notification repeats.
enum QXLocalNotificationRepeat : int {
    kQXLocalNotificationRepeatNone = 0,
    kQXLocalNotificationRepeatDay = 1,
    kQXLocalNotificationRepeatWeek = 2,
    kQXLocalNotificationRepeatMonth = 3,
    kQXLocalNotificationRepeatYear = 4,
};

// Local notifications are not offered on this platform: the calls do nothing.
class QXLocalNotification {
public:
    static void cancelAllNotifications();
    static void scheduleNotification(const QXNotificationDate& date, QXLocalNotificationRepeat repeat,
                                     const char* message);
    static void scheduleNotification(double seconds, QXLocalNotificationRepeat repeat, const char* message);
};

} // namespace qorvex
