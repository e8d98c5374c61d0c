#pragma once

namespace engine {
class Array;
}

class IAPProduct;

// The billing service's failure code of a purchase.
enum IAPErrorCode : int {
    kIAPErrorCodeUserCancelled = 0,
    kIAPErrorCodePurchasesDisabled = 1,
    kIAPErrorCodeInvalidProduct = 2,
    kIAPErrorCodeRequestFailed = 3,
    kIAPErrorCodeBillingServiceStarting = 6,
    kIAPErrorCodeBillingServiceFailedToStart = 7,
    kIAPErrorCodeBillingUnavailable = 8,
    kIAPErrorCodeDeveloperError = 9,
    kIAPErrorCodePurchaseError = 10,
    kIAPErrorCodeProductOwned = 11,
    kIAPErrorCodeProductNotOwned = 12,
    kIAPErrorCodeUnknownError = 13,
};

// Posted without object when the prices arrived.
extern const char* const kNotificationDidUpdateAllLocalizedPrice;
// Posted with the failure message as a string object, or without object.
extern const char* const kNotificationUpdateAllLocalizedPriceFailed;
// Posted with the credited IAPProduct.
extern const char* const kNotificationDidPurchaseProduct;
// Posted with a dictionary: kIAPUserInfoKeyProduct (when known), kIAPUserInfoKeyErrorMsg
// (when given) and kIAPUserInfoKeyErrorCode (an integer object) always.
extern const char* const kNotificationPurchaseProductFailed;
extern const char* const kNotificationRestorePurchasedFailed;
// Posted with the array handed in.
extern const char* const kNotificationDidRestorePurchased;
extern const char* const kIAPUserInfoKeyProduct;
extern const char* const kIAPUserInfoKeyErrorMsg;
extern const char* const kIAPUserInfoKeyErrorCode;

// The billing service's answers, as the Java bridge's natives hand them over.
//
// didPurchaseProduct is the one door through which a purchase credits goods. It credits a
// transaction once: the transaction is recorded in the player's purchases and its goods
// credited before the one save that writes both, so a delivery repeated in this run or
// after a restart finds it recorded and credits nothing. A delivery that cannot be a
// purchase of the store (no transaction identifier, or a product the catalogue lacks) is
// reported as a failed purchase and credits nothing.
class IAPCallback {
public:
    IAPCallback() = delete;

    // The bridge has stored the prices in the products.
    static void didUpdateAllLocalizedPrice();
    static void updateAllLocalizedPriceFailed(const char* message);
    // Credits the product's transaction once (see above); true when it was credited now.
    // The product is the catalogue entry's, carrying the transaction's purchase record.
    static bool didPurchaseProduct(IAPProduct* product);
    // Reports a failed purchase: the notification, and the analytics event "BuyProductFail"
    // for a product with an analytics name. The product and the message may be null.
    static void purchaseProductFailed(IAPProduct* product, const char* message, int errorCode);
    static void restorePurchasedFailed(const char* message, int errorCode);
    static void didRestorePurchased(engine::Array* products);
};
