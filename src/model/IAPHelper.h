#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class String;
}

class IAPConfig;
class IAPProduct;

// The game's side of in-app purchases: one IAPProduct per catalogue entry (in catalogue
// order, built on first use), the lookups of the store screens, and the requests handed to
// the billing service through the Java bridge. The answers come back through IAPCallback.
//
//     IAPHelper* iap = IAPHelper::sharedIAPHelper();
//     if (!iap->getDidUpdateLocalizedPrice()) {
//         iap->requestAllLocalizedPrice();
//     }
//     iap->purchaseProduct(iap->getCoinProduct(1));
class IAPHelper {
public:
    // The game's instance, over the game's catalogue.
    static IAPHelper* sharedIAPHelper();

    // Over the catalogue given (tests and tools), or the game's when it is null.
    explicit IAPHelper(IAPConfig* config = nullptr);
    virtual ~IAPHelper();
    IAPHelper(const IAPHelper&) = delete;
    IAPHelper& operator=(const IAPHelper&) = delete;

    // The platform shows its own purchase screens (and the game a "Congratulations" alert
    // after each credited purchase). True at start.
    bool getIsUseSystemPurchaseUI() const { return m_bUseSystemPurchaseUI; }
    void setUseSystemPurchaseUI(bool use) { m_bUseSystemPurchaseUI = use; }
    // A price request is under way: from requestAllLocalizedPrice() to its answer.
    bool getIsRequestingLocalizedPrice() const { return m_bRequestingLocalizedPrice; }
    void setIsRequestingLocalizedPrice(bool requesting) { m_bRequestingLocalizedPrice = requesting; }
    // The prices arrived once in this run.
    bool getDidUpdateLocalizedPrice() const { return m_bDidUpdateLocalizedPrice; }
    void setDidUpdateLocalizedPrice(bool did) { m_bDidUpdateLocalizedPrice = did; }

    // One product per catalogue entry, in catalogue order.
    engine::Array* getAllProducts();
    // The store identifiers of the products that have one, in catalogue order.
    std::vector<std::string> getAllProductIds();
    // The product of the store identifier; null for null, the empty text and unknown ids.
    IAPProduct* getProduct(const char* productId);
    IAPProduct* getProduct(const engine::String* productId);
    // The first-purchase offer.
    IAPProduct* getFirstPurchaseProduct();
    // Coin pack n of the store, 1 being the group's last entry and its count the first.
    IAPProduct* getCoinProduct(int n);
    // Pack n (from 1, in file order) of the booster kind (IAPProductType 2 to 5).
    IAPProduct* getBoosterProduct(int n, int productType);
    // Gem pack n, 1 being the group's last entry.
    IAPProduct* getGemProduct(int n);
    // Each position lookup answers null for a position outside its group.

    // Asks the billing service for the prices of every product, unless a request is under way.
    void requestAllLocalizedPrice();
    // Starts the platform purchase of the product; a product that cannot be bought is
    // reported failed at once (IAPCallback::purchaseProductFailed, invalid product).
    void purchaseProduct(IAPProduct* product);
    // Restoring is not offered: nothing.
    void restorePurchased() {}

private:
    IAPConfig* config();
    void buildProducts();
    // The product of the group's entry at the position (from 0); null outside it.
    IAPProduct* productOfGroupEntry(const engine::Array* group, long long position);
    engine::Array* catalogueGroup(const char* group, const char* name);

    engine::Ref<IAPConfig> m_pConfig;
    bool m_bUseSystemPurchaseUI = true;
    bool m_bDidUpdateLocalizedPrice = false;
    bool m_bRequestingLocalizedPrice = false;
    engine::Ref<engine::Array> m_pProducts;
    engine::Ref<engine::Dictionary> m_pProductsById;
};
