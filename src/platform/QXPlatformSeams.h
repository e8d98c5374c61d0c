#pragma once

#include <string>
#include <vector>

class IAPProduct;

namespace qorvex {

// What the platform services need from parts of the game above them: the player's
// remove-ads purchase and the product catalogue with its purchase-failure report. Each
// function is the one place its part is reached from the platform; it asks the registered
// delegate, which the app registers at start (app/GameStart). Without one, each answers as a
// game without that part: ads not removed, no products, nothing to buy.
class QXPlatformSeams {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual bool didRemoveAd() { return false; }
        virtual std::vector<std::string> catalogueProductIds() { return {}; }
        virtual const char* purchasableProductId(IAPProduct* product) {
            (void)product;
            return nullptr;
        }
    };
    // Not owned; null restores the empty delegate.
    static void setDelegate(Delegate* delegate);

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
};

} // namespace qorvex
