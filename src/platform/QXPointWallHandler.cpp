/*
 * Turns points reported by an ad platform into coins for the player. Both receiving functions pay
 * through the delegate, then post a notification. The delegate is the shared state and has to be
 * set before points arrive, as the payment step does nothing without it.
 */
#include "platform/QXPointWallHandler.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXNumber.h"
#include "kit/TextKeys.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXGameCommon.h"
#include "platform/QXPointWallUnit.h"
#include "platform/QXUmengHelper.h"

#include "engine/base/Array.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

namespace qorvex {

const char* const kNotificationDidReceivePointUnitsFromWall = "kNotificationDidReceivePointUnitsFromWall";
const char* const kNotificationDidReceivePointsFromWall = "kNotificationDidReceivePointsFromWall";

namespace {

QXPointWallDelegate* s_pDelegate = nullptr;

const char* text(const TextKey& key) {
    engine::String* value = localizedText(key);
    // The pointer belongs to the string object, so it is for immediate use. A missing text becomes
    // "" because a null must not reach %s.
    return value ? value->getCString() : "";
}

// Credits the coins, sends the event and shows the reward alert.
void pay(int coins, QXAdPlatform platform) {
    // With nobody to credit the coins, neither the event nor the alert may announce a reward.
    if (!s_pDelegate) {
        return;
    }
    s_pDelegate->creditPointWallCoins(coins);
    QXUmengHelper::event("PointWall", QXPointWallHandler::getPlatformName(platform));
    QXLanguageType language = QXLanguageHelper::getCurrentLanguage();
    // Languages 2 and 3 are written without spaces: for 50 coins between texts A and B they get
    // "A50B", the others "A 50 B".
    const char* format = language == 2 || language == 3 ? "%s%d%s" : "%s %d %s";
    engine::String* message = engine::String::createWithFormat(format, text(DefaultText::kEarnPointMessage),
                                                               coins, text(DefaultText::kQXPointWallSuffix));
    QXGameCommon::showAlert(text(DefaultText::kCongratulations), message->getCString(),
                            text(DefaultText::kOK));
}

} // namespace

void QXPointWallHandler::setDelegate(QXPointWallDelegate* delegate) {
    s_pDelegate = delegate;
}

QXPointWallDelegate* QXPointWallHandler::getDelegate() {
    return s_pDelegate;
}

void QXPointWallHandler::didRecievePoint(engine::Array* units, QXAdPlatform platform) {
    float sum = 0.0f;
    if (units) {
        for (engine::Object* element : *units) {
            if (auto* unit = engine::cast<QXPointWallUnit>(element)) {
                // The bound is applied to each unit before adding, not to the sum; elements of
                // another type are skipped.
                sum += QXAdKitInput::boundedPoints(unit->getPoints());
            }
        }
    }
    if (sum > 0.0f) {
        pay(engine::toInt(sum), platform);
    }
    // Posted even when nothing was paid or the list is null, so observers must accept a null list.
    engine::NotificationCenter::shared().postNotification(kNotificationDidReceivePointUnitsFromWall, units);
}

void QXPointWallHandler::didRecievePoints(int points, QXAdPlatform platform) {
    // Here zero or less ends the call without a notification, unlike in didRecievePoint.
    if (points <= 0) {
        return;
    }
    pay(points, platform);
    engine::NotificationCenter::shared().postNotification(kNotificationDidReceivePointsFromWall,
                                                          QXNumber::create(points));
}

const char* QXPointWallHandler::getPlatformName(QXAdPlatform platform) {
    switch (platform) {
    case 0:
        return "Qorvex";
    case 1:
        return "Admob";
    case 2:
        return "YouMi";
    case 3:
        return "Waps";
    case 4:
        return "LiMei";
    case 5:
        return "Tapjoy";
    // These three share a name, so their events cannot be told apart.
    case 6:
    case 7:
    case 8:
        return "Chartboost";
    default:
        // An unknown platform is still paid, with an empty event label.
        return "";
    }
}

} // namespace qorvex
