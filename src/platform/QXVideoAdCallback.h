#pragma once

#include <cstdint>

namespace engine {
class String;
}

namespace qorvex {

// The rewarded-video network that Java names with each video report.
enum QXVideoAdsPlatform : std::int32_t {
    kQXVideoAdsPlatformChartboost = 1,
    kQXVideoAdsPlatformVungle = 2,
    kQXVideoAdsPlatformAdColony = 3,
    kQXVideoAdsPlatformAdmob = 4,
    kQXVideoAdsPlatformMyTarget = 5,
    kQXVideoAdsPlatformMobvista = 6,
    kQXVideoAdsPlatformAdxmi = 7,
    kQXVideoAdsPlatformFacebook = 8,
};

// Posted with an engine::Integer holding the network's QXVideoAdsPlatform value.
extern const char* const kNotificationVideoAdsCompleted;
extern const char* const kNotificationVideoAdsDidShow;
extern const char* const kNotificationVideoAdsDidDismiss;
extern const char* const kNotificationVideoAdsDidCache;

// Java's rewarded-video reports (through the video natives), turned into a log line,
// analytics events and a notification for the screens, in that order.
class QXVideoAdCallback {
public:
    // A new string object with the network's name; "Other" for a number outside the table.
    static engine::String* getPlatformName(QXVideoAdsPlatform platform);

    // Events "VideoAdsCompleted" (label: the name) and "VideoAdsPlatform" ({name: "Completed"}).
    static void videoAdsCompleted(QXVideoAdsPlatform platform);
    // Event "VideoAdsPlatform" ({name: "Show"}).
    static void videoAdsDidShow(QXVideoAdsPlatform platform);
    // No event.
    static void videoAdsDidDismiss(QXVideoAdsPlatform platform);
    // No event.
    static void videoAdsDidCache(QXVideoAdsPlatform platform);
};

} // namespace qorvex
