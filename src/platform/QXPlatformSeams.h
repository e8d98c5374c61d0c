#pragma once

#include <string>
#include <vector>

class IAPProduct;

namespace qorvex {

// What the platform services need from parts of the game that plug in here: the player's
// remove-ads purchase, the product catalogue with its purchase-failure report, and the
// house-ad kit. Each function is the one place its part is reached from the platform. Until
// a part is in the game, its body answers as a game without it (no house-ad kit to start).
class QXPlatformSeams {
public:
    // AppInfo::getDidRemoveAd() of the saved player.
    static bool didRemoveAd();
    // IAPProduct::getProductId() of every product of IAPHelper::getAllProducts() that has
    // one, in catalogue order.
    static std::vector<std::string> catalogueProductIds();
    // The catalogue id to buy the product by; for a product that cannot be bought (null, no
    // catalogue entry, an entry without id) reports IAPCallback::purchaseProductFailed with
    // the text of "InvalidProduct" and code 2, and answers null. The text lives as long as
    // the product.
    static const char* purchasableProductId(IAPProduct* product);
    // QXAdKitHelper::sharedAdKitHelper() (which loads its data file), prepareFeatureGames(),
    // then checkReward().
    static void startHouseAdKit();
};

} // namespace qorvex
