#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// The currency of a price: 0 Chinese yuan, 1 US dollar (any other value shows as dollars).
enum IAPPriceLocale : int {
    kIAPPriceLocaleCNY = 0,
    kIAPPriceLocaleUSD = 1,
};

// One entry of the store's catalogue: the store identifier, the analytics name, the kind and
// amount of goods, the store's marks and the price by currency.
class IAPProductCfg : public engine::Object {
public:
    // An entry read from a product dictionary of the catalogue: "ProductID_iPhone",
    // "UmengEventID", "ProductType", "RemoveAds", "Hot", "BestValue", "BaseCount",
    // "BaseDiscount", "RewardCount" and "USDPrice" (the US-dollar price).
    static IAPProductCfg* createWithDic(engine::Dictionary* dic);
    static IAPProductCfg* create();

    virtual engine::String* getProductId() const { return m_pProductId; }
    virtual void setProductId(engine::String* productId) { m_pProductId = productId; }
    virtual engine::String* getUmengEventId() const { return m_pUmengEventId; }
    virtual void setUmengEventId(engine::String* eventId) { m_pUmengEventId = eventId; }
    // The product can be bought again.
    virtual bool getIsConsumeable() const { return m_bIsConsumeable; }
    virtual void setIsConsumeable(bool consumeable) { m_bIsConsumeable = consumeable; }
    // IAPProductType of the goods.
    virtual int getProductType() const { return m_nProductType; }
    virtual void setProductType(int type) { m_nProductType = type; }
    // Buying it also switches interstitial ads off.
    virtual bool isRemoveAds() const { return m_bRemoveAds; }
    virtual void setRemoveAds(bool removeAds) { m_bRemoveAds = removeAds; }
    virtual void markRemoveAds() { m_bRemoveAds = true; }
    virtual void clearRemoveAds() { m_bRemoveAds = false; }
    virtual bool isHot() const { return m_bHot; }
    virtual void setHot(bool hot) { m_bHot = hot; }
    virtual void markHot() { m_bHot = true; }
    virtual void clearHot() { m_bHot = false; }
    virtual bool isBestValue() const { return m_bBestValue; }
    virtual void setBestValue(bool bestValue) { m_bBestValue = bestValue; }
    virtual void markBestValue() { m_bBestValue = true; }
    virtual void clearBestValue() { m_bBestValue = false; }
    // The amount the store shows as the pack's base, and its discount percent.
    virtual int getBaseCount() const { return m_nBaseCount; }
    virtual void setBaseCount(int count) { m_nBaseCount = count; }
    virtual int getBaseDiscount() const { return m_nBaseDiscount; }
    virtual void setBaseDiscount(int discount) { m_nBaseDiscount = discount; }
    // The goods before the level's purchase factor.
    virtual int getRewardCount() const { return m_nRewardCount; }
    virtual void setRewardCount(int count) { m_nRewardCount = count; }

    void setPrice(float price, int locale);
    // 0 without a price in the currency.
    float getPrice(int locale) const;
    // "¥%.2f" for yuan, "$%.2f" otherwise.
    engine::String* getPriceString(int locale) const;

private:
    IAPProductCfg();
    bool initWithDic(engine::Dictionary* dic);

    engine::Ref<engine::String> m_pProductId;
    engine::Ref<engine::String> m_pUmengEventId;
    bool m_bIsConsumeable = true;
    int m_nProductType = 1;
    bool m_bRemoveAds = false;
    bool m_bHot = false;
    bool m_bBestValue = false;
    int m_nBaseCount = 0;
    int m_nBaseDiscount = 0;
    int m_nRewardCount = 0;
    // IAPPriceLocale -> QXNumber (float).
    engine::Ref<engine::Dictionary> m_pPrices;
};
