/*
 * Reads one product dictionary into typed fields and keeps the prices in a dictionary keyed by
 * currency number. The product dictionary supplies just the US-dollar price; other currencies come
 * in through setPrice.
 */
#include "config/IAPProductCfg.h"

#include "kit/DictionaryPath.h"
#include "kit/QXNumber.h"

IAPProductCfg* IAPProductCfg::createWithDic(engine::Dictionary* dic) {
    IAPProductCfg* cfg = new IAPProductCfg();
    cfg->initWithDic(dic);
    return engine::autoreleased(cfg);
}

IAPProductCfg* IAPProductCfg::create() {
    return engine::autoreleased(new IAPProductCfg());
}

// The price dictionary exists from construction on, because setPrice and getPrice use it
// unchecked, also on an entry from create().
IAPProductCfg::IAPProductCfg() : m_pPrices(engine::Dictionary::create()) {}

bool IAPProductCfg::initWithDic(engine::Dictionary* dic) {
    m_pProductId = stringAtPath(dic, "ProductID_iPhone", "");
    m_pUmengEventId = stringAtPath(dic, "UmengEventID", "");
    // A missing "ProductType" gives 0 here, whereas an entry from create() keeps the default of 1.
    m_nProductType = intAtPath(dic, "ProductType", 0);
    m_bRemoveAds = boolAtPath(dic, "RemoveAds", false);
    m_bHot = boolAtPath(dic, "Hot", false);
    m_bBestValue = boolAtPath(dic, "BestValue", false);
    m_nBaseCount = intAtPath(dic, "BaseCount", 0);
    m_nBaseDiscount = intAtPath(dic, "BaseDiscount", 0);
    m_nRewardCount = intAtPath(dic, "RewardCount", 0);
    setPrice(floatAtPath(dic, "USDPrice", 0.0f), kIAPPriceLocaleUSD);
    return true;
}

void IAPProductCfg::setPrice(float price, int locale) {
    m_pPrices->setObject(qorvex::QXNumber::create(price), locale);
}

float IAPProductCfg::getPrice(int locale) const {
    const auto* price = engine::cast<qorvex::QXNumber>(m_pPrices->objectForKey(locale));
    return price ? price->floatValue() : 0.0f;
}

engine::String* IAPProductCfg::getPriceString(int locale) const {
    const double price = getPrice(locale);
    // A price of 4.99 under locale 1 reads "$4.99"; a currency without a price reads as 0.00 with
    // its sign.
    return locale == kIAPPriceLocaleCNY ? engine::String::createWithFormat("\u00a5%.2f", price)
                                        : engine::String::createWithFormat("$%.2f", price);
}
