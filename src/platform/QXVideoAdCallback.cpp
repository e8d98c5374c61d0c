/*
 * Turns each rewarded-video report into a log line, for some reports analytics events, and a
 * notification. The platform number takes two forms on the way: a readable name for the log and
 * analytics, and the plain number for listeners, who must therefore compare enum values and not
 * names. No state is kept between reports, so their order is not checked.
 */
#include "platform/QXVideoAdCallback.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

#include "kit/LogUtil.h"
#include "platform/QXUmengHelper.h"

namespace qorvex {

const char* const kNotificationVideoAdsCompleted = "kNotificationVideoAdsCompleted";
const char* const kNotificationVideoAdsDidShow = "kNotificationVideoAdsDidShow";
const char* const kNotificationVideoAdsDidDismiss = "kNotificationVideoAdsDidDismiss";
const char* const kNotificationVideoAdsDidCache = "kNotificationVideoAdsDidCache";

namespace {

// The "VideoAdsPlatform" event: {network name: what happened}.
void platformEvent(const engine::String* name, const char* what) {
    // The network is the key and the action the value: a Vungle video that starts gives {"Vungle":
    // "Show"}.
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(what), name->getString());
    QXUmengHelper::event("VideoAdsPlatform", attributes);
}

// The number goes out as it came, even one outside the enum: 9 reaches listeners as an Integer of
// 9, while the log calls it "Other".
void post(const char* notification, QXVideoAdsPlatform platform) {
    engine::NotificationCenter::shared().postNotification(
        notification, engine::Integer::create(static_cast<int>(platform)));
}

} // namespace

engine::String* QXVideoAdCallback::getPlatformName(QXVideoAdsPlatform platform) {
    switch (platform) {
    case kQXVideoAdsPlatformChartboost:
        return engine::String::create("Chartboost");
    case kQXVideoAdsPlatformVungle:
        return engine::String::create("Vungle");
    case kQXVideoAdsPlatformAdColony:
        return engine::String::create("AdColony");
    case kQXVideoAdsPlatformAdmob:
        return engine::String::create("Admob");
    case kQXVideoAdsPlatformMyTarget:
        return engine::String::create("MyTarget");
    case kQXVideoAdsPlatformMobvista:
        return engine::String::create("Mobvista");
    case kQXVideoAdsPlatformAdxmi:
        return engine::String::create("Adxmi");
    case kQXVideoAdsPlatformFacebook:
        return engine::String::create("Facebook");
    // The enum has a fixed underlying type, so it can hold a number without an enumerator, such as
    // 0 or 9. The callers use the result without a null check, so this case must give a string
    // too.
    default:
        return engine::String::create("Other");
    }
}

void QXVideoAdCallback::videoAdsCompleted(QXVideoAdsPlatform platform) {
    engine::String* name = getPlatformName(platform);
    LogUtil::info("VideoAd did completed:%s", name->getCString());
    // One completion is reported under two event names, so their totals must not be added
    // together.
    QXUmengHelper::event("VideoAdsCompleted", name->getCString());
    platformEvent(name, "Completed");
    post(kNotificationVideoAdsCompleted, platform);
}

void QXVideoAdCallback::videoAdsDidShow(QXVideoAdsPlatform platform) {
    engine::String* name = getPlatformName(platform);
    LogUtil::info("VideoAd did show:%s", name->getCString());
    platformEvent(name, "Show");
    post(kNotificationVideoAdsDidShow, platform);
}

void QXVideoAdCallback::videoAdsDidDismiss(QXVideoAdsPlatform platform) {
    LogUtil::info("VideoAd did dismiss:%s", getPlatformName(platform)->getCString());
    post(kNotificationVideoAdsDidDismiss, platform);
}

void QXVideoAdCallback::videoAdsDidCache(QXVideoAdsPlatform platform) {
    LogUtil::info("VideoAd did cache:%s", getPlatformName(platform)->getCString());
    post(kNotificationVideoAdsDidCache, platform);
}

} // namespace qorvex
