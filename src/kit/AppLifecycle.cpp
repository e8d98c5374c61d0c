/*
 * Defines each lifecycle event name once, so that posters and listeners share the same strings.
 */
#include "kit/AppLifecycle.h"

const char* const kNotificationDidEnterBackground = "kNotificationDidEnterBackground";
const char* const kNotificationWillEnterForeground = "kNotificationWillEnterForeground";
const char* const kEventComeToForeground = "event_come_to_foreground";
