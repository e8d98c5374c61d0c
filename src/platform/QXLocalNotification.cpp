/*
 * Empty bodies for cancelling and for both ways of scheduling; no request is stored, so cancelling
 * has nothing to undo.
 */
#include "platform/QXLocalNotification.h"

namespace qorvex {

void QXLocalNotification::cancelAllNotifications() {}

void QXLocalNotification::scheduleNotification(const QXNotificationDate&, QXLocalNotificationRepeat,
                                               const char*) {}

void QXLocalNotification::scheduleNotification(double, QXLocalNotificationRepeat, const char*) {}

} // namespace qorvex
