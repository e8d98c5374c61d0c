/*
 * Ties a store product to its catalogue entry, its reported price and its purchase record. Setting
 * an entry also sets the product id, and a product loaded from a save has only the id, from which
 * getProductCfg() finds the entry on first need. Price, analytics name, reward and consumable flag
 * all go through that lookup.
 */
#include "model/IAPProduct.h"

#include "config/IAPConfig.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "kit/QXCoder.h"

#include <string>

IAPProduct* IAPProduct::create() {
    return engine::autoreleased(new IAPProduct());
}

IAPProduct* IAPProduct::create(IAPProductCfg* cfg) {
    IAPProduct* product = create();
    product->setProductCfg(cfg);
    return product;
}

IAPProduct::IAPProduct() : m_pPurchasedInfo(IAPPurchasedInfo::create()) {}

void IAPProduct::encodeWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeStringForKey(m_pProductId, "productId");
    coder->encodeObjectForKey(m_pPurchasedInfo, "purchasedInfo");
}

engine::Dictionary* IAPProduct::getSavedRecord() {
    IAPPurchasedInfo* info = m_pPurchasedInfo;
    engine::String* transactionId = info ? info->getTransactionId() : nullptr;
    // Compares object identity, not text: an equal id in another String object also causes a new
    // encoding. All three sources are remembered together with the record, so the next call
    // compares against what it was made from.
    if (!m_pSavedRecord || m_pSavedProductId.get() != m_pProductId.get() ||
        m_pSavedPurchasedInfo.get() != info || m_pSavedTransactionId.get() != transactionId) {
        m_pSavedRecord = qorvex::QXCoder::getObjectDictionary(this);
        m_pSavedProductId = m_pProductId;
        m_pSavedPurchasedInfo = info;
        m_pSavedTransactionId = transactionId;
    }
    return m_pSavedRecord;
}

void IAPProduct::initWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_pProductId = coder->decodeStringForKey("productId");
    // A save without this record leaves the present purchase record in place.
    if (qorvex::QXCoder* record = coder->decodeObjectForKey("purchasedInfo")) {
        IAPPurchasedInfo* info = IAPPurchasedInfo::create();
        info->initWithCoder(record);
        m_pPurchasedInfo = info;
    }
}

void IAPProduct::setLocalizedPrice(engine::String* price) {
    if (price == m_pLocalizedPrice.get()) {
        return;
    }
    if (!price) {
        m_pLocalizedPrice = nullptr;
        return;
    }
    std::string text = price->getString();
    const std::string wholeCents = ".00";
    // "$4.00" becomes "$4" and "$4.99" stays whole. The size check comes first because the
    // subtraction would wrap round for texts shorter than three characters.
    if (text.size() >= wholeCents.size() &&
        text.compare(text.size() - wholeCents.size(), wholeCents.size(), wholeCents) == 0) {
        text.erase(text.size() - wholeCents.size());
    }
    m_pLocalizedPrice = engine::String::create(text);
}

IAPProductCfg* IAPProduct::getProductCfg() {
    if (!m_pProductCfg && m_pProductId) {
        m_pProductCfg = IAPConfig::sharedIAPConfig()->getProductCfg(m_pProductId);
    }
    return m_pProductCfg;
}

void IAPProduct::setProductCfg(IAPProductCfg* cfg) {
    // Setting the same entry again keeps the product id as it is, even if setProductId changed it
    // since.
    if (cfg == m_pProductCfg.get()) {
        return;
    }
    m_pProductCfg = cfg;
    m_pProductId = cfg ? cfg->getProductId() : nullptr;
}

IAPProduct* IAPProduct::copyProduct() {
    // The copy takes its id from the entry and starts with an empty purchase record, so no
    // transaction id is carried over.
    IAPProduct* copy = create(getProductCfg());
    copy->m_pLocalizedPrice = m_pLocalizedPrice;
    return copy;
}

engine::String* IAPProduct::getPrice() {
    if (m_pLocalizedPrice) {
        return m_pLocalizedPrice;
    }
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getPriceString(kIAPPriceLocaleUSD) : nullptr;
}

engine::String* IAPProduct::getUmengEventId() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getUmengEventId() : nullptr;
}

long long IAPProduct::getRewardNumber() {
    IAPProductCfg* cfg = getProductCfg();
    if (!cfg) {
        return 0;
    }
    const GameUser* player = DataSource::sharedDataSource()->getGameUser();
    // The addition follows the player's state at the time of the call, so the same product can
    // give another number after a level change.
    switch (cfg->getProductType()) {
    case kIAPProductTypeCoins:
        return player->getCoinsWithLevelAddition(cfg->getRewardCount());
    case kIAPProductTypeGems:
        return player->getGemsWithLevelAddition(cfg->getRewardCount());
    default:
        return cfg->getRewardCount();
    }
}

bool IAPProduct::getIsConsumable() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg && cfg->getIsConsumeable();
}
