/*
 * Turns the billing service's answers into credited goods, notifications and analytics events. A
 * purchase passes checks of its catalogue entry, transaction identifier and earlier delivery; then
 * it is recorded, credited, saved, announced and reported, in that order. Failures at the first
 * two checks go through purchaseProductFailed, while a repeated delivery ends silently. Price
 * answers also update the state in IAPHelper that holds back a second request. The purchase events
 * are sent only for a product with an analytics name.
 */
#include "model/IAPCallback.h"

#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/IAPHelper.h"
#include "model/IAPInfo.h"
#include "model/IAPProduct.h"
#include "model/IAPPurchasedInfo.h"

#include "kit/QXDate.h"
#include "kit/QXLocalizedString.h"

#include "platform/QXUmengHelper.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

#include <climits>
#include <cmath>
#include <string>

const char* const kNotificationDidUpdateAllLocalizedPrice = "kNotificationDidUpdateAllLocalizedPrice";
const char* const kNotificationUpdateAllLocalizedPriceFailed = "kNotificationUpdateAllLocalizedPriceFailed";
const char* const kNotificationDidPurchaseProduct = "kNotificationDidPurchaseProduct";
const char* const kNotificationPurchaseProductFailed = "kNotificationPurchaseProductFailed";
const char* const kNotificationRestorePurchasedFailed = "kNotificationRestorePurchasedFailed";
const char* const kNotificationDidRestorePurchased = "kNotificationDidRestorePurchased";
const char* const kIAPUserInfoKeyProduct = "kIAPUserInfoKeyProduct";
const char* const kIAPUserInfoKeyErrorMsg = "kIAPUserInfoKeyErrorMsg";
const char* const kIAPUserInfoKeyErrorCode = "kIAPUserInfoKeyErrorCode";

namespace {

void post(const char* name, engine::Object* object = nullptr) {
    engine::NotificationCenter::shared().postNotification(name, object);
}

const char* productTypeName(int productType) {
    switch (productType) {
    case kIAPProductTypeCoins:
        return "BuyCoins";
    case kIAPProductTypeGems:
        return "BuyGems";
    default:
        return "BuyBoosters";
    }
}

// "<analytics name>_$<whole US dollars, rounded up>", and the whole dollars.
std::string productLabel(const engine::String* eventId, const IAPProductCfg* cfg, int* dollars) {
    *dollars = engine::toInt(std::ceil(static_cast<double>(cfg->getPrice(kIAPPriceLocaleUSD))));
    return eventId->getString() + "_$" + std::to_string(*dollars);
}

// The analytics name of a product of the catalogue; null without one.
const engine::String* eventIdOf(IAPProduct* product) {
    // A non-null answer also proves that the product and its catalogue entry are there, so callers
    // use both without another check.
    if (!product || !product->getProductCfg()) {
        return nullptr;
    }
    const engine::String* id = product->getUmengEventId();
    return id && !id->empty() ? id : nullptr;
}

bool hasTransactionId(IAPProduct* product) {
    const IAPPurchasedInfo* info = product->getPurchasedInfo();
    const engine::String* id = info ? info->getTransactionId() : nullptr;
    return id && !id->empty();
}

// The product's identifier names an entry of the game's catalogue.
bool isCatalogueProduct(IAPProduct* product) {
    // An attached entry alone is not enough: its identifier must also be found in the shared
    // catalogue.
    const engine::String* id = product->getProductId();
    return product->getProductCfg() && id && !id->empty() &&
           IAPConfig::sharedIAPConfig()->getProductCfg(id) != nullptr;
}

// "Pay_Coins", "Pay_Gems" or "Pay_Boosters" with the raised purchase counter of the kind.
void reportPurchaseCount(GameUser* player, int productType, engine::Dictionary* attributes) {
    const char* event = nullptr;
    const char* key = nullptr;
    int count = 0;
    if (productType == kIAPProductTypeCoins) {
        // The counter is raised and stored first, so the event carries the number including this
        // purchase: from 0, the first one sends 1.
        count = engine::saturatingIncrement(player->getPayCoinsCount());
        player->setPayCoinsCount(count);
        event = "Pay_Coins";
        key = "PayCoinsCount";
    } else if (productType == kIAPProductTypeGems) {
        count = engine::saturatingIncrement(player->getPayGemsCount());
        player->setPayGemsCount(count);
        event = "Pay_Gems";
        key = "PayGemsCount";
    } else if (productType >= kIAPProductTypeBoosterX2 && productType <= kIAPProductTypeBoosterX10) {
        count = engine::saturatingIncrement(player->getPayBoostersCount());
        player->setPayBoostersCount(count);
        event = "Pay_Boosters";
        key = "PayBoostersCount";
    } else {
        // Other types have no counter and send no second event.
        return;
    }
    // Added to the dictionary handed in, so this event repeats the attributes of "BuyProduct" and
    // adds the count.
    attributes->setObject(engine::String::create(std::to_string(count)), key);
    qorvex::QXUmengHelper::event(event, attributes);
}

void reportPurchase(GameUser* player, IAPProduct* product) {
    const engine::String* eventId = eventIdOf(product);
    if (!eventId) {
        return;
    }
    const IAPProductCfg* cfg = product->getProductCfg();
    const int productType = cfg->getProductType();
    int dollars = 0;
    const std::string label = productLabel(eventId, cfg, &dollars);
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(productTypeName(productType)), "ProductType");
    attributes->setObject(engine::String::create("Level_" + std::to_string(player->getLevel())), "Level");
    attributes->setObject(engine::String::create(label), "ProductID");
    attributes->setObject(engine::String::create(std::to_string(dollars)), "__ct__");
    qorvex::QXUmengHelper::event("BuyProduct", attributes);
    reportPurchaseCount(player, productType, attributes);
}

} // namespace

void IAPCallback::didUpdateAllLocalizedPrice() {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    // Both flags are set before the post, so a listener that asks IAPHelper finds the new state.
    helper->setDidUpdateLocalizedPrice(true);
    helper->setIsRequestingLocalizedPrice(false);
    post(kNotificationDidUpdateAllLocalizedPrice);
}

void IAPCallback::updateAllLocalizedPriceFailed(const char* message) {
    // Only the request flag is cleared, which lets a later request go out; the flag for arrived
    // prices is not touched.
    IAPHelper::sharedIAPHelper()->setIsRequestingLocalizedPrice(false);
    post(kNotificationUpdateAllLocalizedPriceFailed, message ? engine::String::create(message) : nullptr);
}

bool IAPCallback::didPurchaseProduct(IAPProduct* product) {
    if (!product) {
        return false;
    }
    // Only the store's word on a product it sells, with its transaction, buys anything.
    if (!isCatalogueProduct(product)) {
        engine::String* text = qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(
            "InvalidProduct", nullptr);
        // The product is left out: the notification then holds the code and, when found, the text,
        // and no failure event is sent.
        purchaseProductFailed(nullptr, text ? text->getCString() : nullptr, kIAPErrorCodeInvalidProduct);
        return false;
    }
    // Without a transaction identifier a repeated delivery could not be told from a new one. The
    // product is known here, so the failure names it.
    if (!hasTransactionId(product)) {
        purchaseProductFailed(product, nullptr, kIAPErrorCodePurchaseError);
        return false;
    }
    DataSource* data = DataSource::sharedDataSource();
    IAPInfo* purchases = data->getIAPInfo();
    // A repeat is no failure: it returns false without a notification or event.
    if (purchases->isAlreadyGivenReward(product)) {
        return false;
    }
    // Recorded before anything is credited; the credit's save writes both.
    purchases->addPurchasedProduct(product);
    purchases->setLastPaidDate(qorvex::QXDate::now());
    purchases->reportMonthPaidUser();
    purchases->reportWeekPaidUser();

    IAPProductCfg* cfg = product->getProductCfg();
    GameUser* player = data->getGameUser();
    AppInfo* app = data->getAppInfo();
    // A product that does not remove ads leaves the flag as it is, so an earlier removal lasts.
    if (cfg->isRemoveAds() && !app->getDidRemoveAd()) {
        app->setDidRemoveAd(true);
    }
    // The offer's product is compared by identifier text, not by pointer. Neither identifier can
    // be null: getFirstPurchaseProduct finds its product by identifier, and isCatalogueProduct has
    // checked the other. The lookup may find no product, hence the null test.
    IAPProduct* firstPurchase = IAPHelper::sharedIAPHelper()->getFirstPurchaseProduct();
    if (firstPurchase && firstPurchase->getProductId()->getString() == product->getProductId()->getString()) {
        player->markDidFirstPurchase();
    }
    const long long reward = product->getRewardNumber();
    player->chargeProduct(reward, cfg->getProductType());
    // The missions count the coins only once the transaction and its coins are saved: a
    // delivery that did not reach the save comes again, and would be counted again.
    if (cfg->getProductType() == kIAPProductTypeCoins && data->getSaveFailure().empty()) {
        AchievementController::sharedController()->buyCoins(reward);
    }
    // The missions count after the credit's save, so another save follows before listeners are
    // told.
    DataSource::saveDataSource();
    post(kNotificationDidPurchaseProduct, product);
    reportPurchase(player, product);
    return true;
}

void IAPCallback::purchaseProductFailed(IAPProduct* product, const char* message, int errorCode) {
    engine::Dictionary* info = engine::Dictionary::create();
    // Product and message are entered only when present, so a listener must expect either key to
    // be missing.
    if (product) {
        info->setObject(product, kIAPUserInfoKeyProduct);
    }
    if (message) {
        info->setObject(engine::String::create(message), kIAPUserInfoKeyErrorMsg);
    }
    info->setObject(engine::Integer::create(errorCode), kIAPUserInfoKeyErrorCode);
    post(kNotificationPurchaseProductFailed, info);

    // A null product ends here; past this point the product and its entry exist.
    const engine::String* eventId = eventIdOf(product);
    if (!eventId) {
        return;
    }
    const IAPProductCfg* cfg = product->getProductCfg();
    int dollars = 0;
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(productTypeName(cfg->getProductType())), "ProductType");
    attributes->setObject(engine::String::create(productLabel(eventId, cfg, &dollars)), "ProductID");
    // The event's text comes from the game configuration by code, not from the message; a code
    // without a text sends an empty one.
    engine::String* reason = GameConfig::sharedGameConfig()->getIAPErrorCodeMessage(errorCode);
    attributes->setObject(reason ? reason : engine::String::create(""), "ErrorMessage");
    qorvex::QXUmengHelper::event("BuyProductFail", attributes);
}

// Uses the same keys as a failed purchase, but names no product and sends no analytics event.
void IAPCallback::restorePurchasedFailed(const char* message, int errorCode) {
    engine::Dictionary* info = engine::Dictionary::create();
    if (message) {
        info->setObject(engine::String::create(message), kIAPUserInfoKeyErrorMsg);
    }
    info->setObject(engine::Integer::create(errorCode), kIAPUserInfoKeyErrorCode);
    post(kNotificationRestorePurchasedFailed, info);
}

// The array is passed on as it came; nothing is credited here.
void IAPCallback::didRestorePurchased(engine::Array* products) {
    post(kNotificationDidRestorePurchased, products);
}
