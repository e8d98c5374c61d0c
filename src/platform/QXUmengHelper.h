#pragma once

namespace engine {
class Dictionary;
class String;
} // namespace engine

namespace qorvex {

// Posted, without object, when the analytics service's online configuration has arrived.
extern const char* const kNotificationUpdateUmengOnlineConfig;

// The one door for analytics events: each is handed to the Java analytics class at once,
// with no queue or retry; when Java lacks the method the event is lost.
//
//     QXUmengHelper::event("LaunchGame");
//     QXUmengHelper::event("Level", "12");
//     engine::Dictionary* attributes = engine::Dictionary::create();
//     attributes->setObject(engine::String::create("Completed"), "Vungle");
//     QXUmengHelper::event("VideoAdsPlatform", attributes);
class QXUmengHelper {
public:
    static void event(const char* name);
    static void event(const char* name, const char* label);
    // Text keys to string objects, sent in the dictionary's key order; null sends no attributes.
    static void event(const char* name, const engine::Dictionary* attributes);

    // Asks Java to refresh the online configuration; Java answers through the native
    // didUpdateUmengOnlineConfig.
    static void updateOnlineConfig();
    // Posts kNotificationUpdateUmengOnlineConfig.
    static void didUpdateUmengOnlineConfig();
    // The online-configuration value of the key, as Java gives it (null when Java lacks the method).
    static engine::String* getConfigParams(const char* key);
};

} // namespace qorvex
