#pragma once

namespace engine {
class Array;
class String;
} // namespace engine

namespace qorvex {

// Posted with the array of units paid for (also an empty or null one).
extern const char* const kNotificationDidReceivePointUnitsFromWall;
// Posted with a QXNumber of the points paid.
extern const char* const kNotificationDidReceivePointsFromWall;

// Where offer-wall points come from; the game itself passes only 0, its own featured games.
typedef int QXAdPlatform;
enum { kQXAdPlatformQorvex = 0 };

// Credits points as coins to the player: the game's wiring registers it at start-up. Until
// one is registered, points are not credited, nor their event sent or their alert shown, and
// QXAdKitHelper::check() leaves the clicked games waiting.
class QXPointWallDelegate {
public:
    virtual ~QXPointWallDelegate() = default;
    virtual void creditPointWallCoins(long long coins) { (void)coins; }
};

// Pays house-ad points as coins.
class QXPointWallHandler {
public:
    QXPointWallHandler() = delete;

    // Held without a reference; null unregisters.
    static void setDelegate(QXPointWallDelegate* delegate);
    static QXPointWallDelegate* getDelegate();

    // Pays the summed points of the units (each taken within 0 to 1000, so a damaged or
    // hostile record pays no more than a game can be worth): the whole coins are credited,
    // "PointWall" is sent with the platform's name and the reward alert is shown, when the
    // sum is above 0. Posts kNotificationDidReceivePointUnitsFromWall in every case.
    static void didRecievePoint(engine::Array* units, QXAdPlatform platform);
    // Pays a number of points the same way; nothing for a number of 0 or below.
    static void didRecievePoints(int points, QXAdPlatform platform);

    // The platform's name in the "PointWall" event ("" for an unknown one).
    static const char* getPlatformName(QXAdPlatform platform);
};

} // namespace qorvex
