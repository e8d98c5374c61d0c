#pragma once

#include "config/IAPProductCfg.h"
#include "model/IAPPurchasedInfo.h"

#include "kit/QXCoding.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// A product of the store: its catalogue entry, the price the billing service reported in the
// player's currency, and the record of the transaction that bought it. Also the saved form of
// a credited purchase: "productId" (text) and "purchasedInfo" (the record); the entry is found
// again by its id when first needed.
class IAPProduct : public qorvex::QXCoding {
public:
    // A product with an empty purchase record.
    static IAPProduct* create();
    // The same, for the catalogue entry.
    static IAPProduct* create(IAPProductCfg* cfg);

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    void initWithCoder(qorvex::QXCoder* coder) override;
    // The saved record of the product (QXCoder::getObjectDictionary), kept and made again only
    // when the product id, the purchase record or its transaction id is another object (texts
    // do not change in place). Callers only read it.
    engine::Dictionary* getSavedRecord();

    engine::String* getProductId() const { return m_pProductId; }
    void setProductId(engine::String* productId) { m_pProductId = productId; }
    // Null until the billing service reported the prices.
    engine::String* getLocalizedPrice() const { return m_pLocalizedPrice; }
    // Keeps a copy of the text; a copy ending in ".00" loses those three characters.
    void setLocalizedPrice(engine::String* price);
    IAPPurchasedInfo* getPurchasedInfo() const { return m_pPurchasedInfo; }
    void setPurchasedInfo(IAPPurchasedInfo* info) { m_pPurchasedInfo = info; }
    // The catalogue entry: the one set, else looked up by the product id (a miss is looked up
    // again on the next call); null without either.
    IAPProductCfg* getProductCfg();
    // Takes the entry and its product id (a null entry leaves no id).
    void setProductCfg(IAPProductCfg* cfg);

    // A new product (autoreleased) with the same entry and localized price.
    IAPProduct* copyProduct();
    // The localized price when known, else the entry's US-dollar price; null without entry.
    engine::String* getPrice();
    // The entry's analytics name; null without entry.
    engine::String* getUmengEventId();
    // The goods a purchase credits: coins and gems raised exactly by the player's level
    // addition, boosters as the entry says; 0 without entry.
    long long getRewardNumber();
    // False without entry.
    bool getIsConsumable();

private:
    IAPProduct();

    engine::Ref<engine::String> m_pProductId;
    engine::Ref<engine::String> m_pLocalizedPrice;
    engine::Ref<IAPProductCfg> m_pProductCfg;
    engine::Ref<IAPPurchasedInfo> m_pPurchasedInfo;

    // The saved record and what it was made from.
    engine::Ref<engine::Dictionary> m_pSavedRecord;
    engine::Ref<engine::String> m_pSavedProductId;
    engine::Ref<IAPPurchasedInfo> m_pSavedPurchasedInfo;
    engine::Ref<engine::String> m_pSavedTransactionId;
};
