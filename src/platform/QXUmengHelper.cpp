/*
 * Passes analytics calls straight to the Java bridge functions and turns the arrival of the online
 * configuration into a notification. updateOnlineConfig only sends the request; code that needs
 * fresh values waits for the notification and then reads them with getConfigParams.
 */
#include "platform/QXUmengHelper.h"

#include "engine/runtime/NotificationCenter.h"

#include "platform/QXJniUmengHelper.h"

namespace qorvex {

const char* const kNotificationUpdateUmengOnlineConfig = "kNotificationUpdateUmengOnlineConfig";

void QXUmengHelper::event(const char* name) {
    QXUmengEvent(name);
}

void QXUmengHelper::event(const char* name, const char* label) {
    QXUmengEventLabel(name, label);
}

void QXUmengHelper::event(const char* name, const engine::Dictionary* attributes) {
    QXUmengEventAttributes(name, attributes);
}

void QXUmengHelper::updateOnlineConfig() {
    QXUmengUpdateOnlineConfig();
}

void QXUmengHelper::didUpdateUmengOnlineConfig() {
    engine::NotificationCenter::shared().postNotification(kNotificationUpdateUmengOnlineConfig);
}

engine::String* QXUmengHelper::getConfigParams(const char* key) {
    return QXUmengGetConfigParams(key);
}

} // namespace qorvex
