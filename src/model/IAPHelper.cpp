/*
 * Keeps one IAPProduct for each catalogue entry and passes price and purchase requests to the Java
 * bridge. The products are built on first use, as a list in catalogue order and as an index by
 * store identifier. The lookups by position read the catalogue's groups, then go through that
 * index, so they hand out the same objects as a lookup by identifier.
 */
#include "model/IAPHelper.h"

#include "kit/SharedInstance.h"

#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "model/IAPProduct.h"

#include "kit/BuildSettings.h"

#include "platform/QXJniHelper.h"

#include "engine/base/String.h"

namespace {

// The product's store identifier, or null when it has none (an entry without
// "ProductID_iPhone" reads as the empty text).
const engine::String* storeIdOf(IAPProduct* product) {
    const engine::String* id = product ? product->getProductId() : nullptr;
    return id && !id->empty() ? id : nullptr;
}

qorvex::SharedInstance<IAPHelper> s_helper;

} // namespace

IAPHelper* IAPHelper::sharedIAPHelper() {
    return s_helper.get([] { return new IAPHelper(); });
}

IAPHelper::IAPHelper(IAPConfig* config) : m_pConfig(config) {}

IAPHelper::~IAPHelper() = default;

IAPConfig* IAPHelper::config() {
    // A catalogue given to the constructor wins; otherwise the shared one is asked for at each
    // call.
    return m_pConfig ? m_pConfig.get() : IAPConfig::sharedIAPConfig();
}

void IAPHelper::buildProducts() {
    // A second call keeps the existing products, so pointers handed out earlier still match later
    // lookups. Even a missing catalogue leaves an empty list here, so it is not asked again.
    if (m_pProducts) {
        return;
    }
    engine::Array* entries = config()->getAllProductCfgs();
    m_pProducts = engine::Array::createWithCapacity(entries ? entries->count() : 0);
    m_pProductsById = engine::Dictionary::create();
    if (!entries) {
        return;
    }
    m_pProductsById->reserve(entries->count());
    for (engine::Object* item : *entries) {
        IAPProduct* product = IAPProduct::create();
        product->setProductCfg(engine::cast<IAPProductCfg>(item));
        // An entry without an identifier still joins the list, yet cannot be found by identifier.
        m_pProducts->addObject(product);
        // Two entries of one identifier: the first keeps it, as the catalogue's own lookup does.
        const engine::String* id = storeIdOf(product);
        if (id && !m_pProductsById->objectForKey(id->getString())) {
            m_pProductsById->setObject(product, id->getString());
        }
    }
}

engine::Array* IAPHelper::getAllProducts() {
    buildProducts();
    return m_pProducts;
}

std::vector<std::string> IAPHelper::getAllProductIds() {
    std::vector<std::string> ids;
    engine::Array* products = getAllProducts();
    ids.reserve(products->count());
    for (engine::Object* item : *products) {
        if (const engine::String* id = storeIdOf(engine::cast<IAPProduct>(item))) {
            ids.push_back(id->getString());
        }
    }
    return ids;
}

IAPProduct* IAPHelper::getProduct(const char* productId) {
    if (!productId || !*productId) {
        return nullptr;
    }
    buildProducts();
    return engine::cast<IAPProduct>(m_pProductsById->objectForKey(std::string(productId)));
}

IAPProduct* IAPHelper::getProduct(const engine::String* productId) {
    return productId ? getProduct(productId->getCString()) : nullptr;
}

IAPProduct* IAPHelper::getFirstPurchaseProduct() {
    return getProduct(qorvex::BuildSettings::current().firstPurchaseProductId.c_str());
}

engine::Array* IAPHelper::catalogueGroup(const char* group, const char* name) {
    // With a name the group is a dictionary of arrays, as "Coins" with "Discount_0"; without one
    // the group itself is the array, as "Gems". A missing group gives null.
    buildProducts();
    engine::Dictionary* groups = config()->getproductCfgDic();
    engine::Object* found = groups ? groups->objectForKey(std::string(group)) : nullptr;
    if (name) {
        auto* named = engine::cast<engine::Dictionary>(found);
        found = named ? named->objectForKey(std::string(name)) : nullptr;
    }
    return engine::cast<engine::Array>(found);
}

IAPProduct* IAPHelper::productOfGroupEntry(const engine::Array* group, long long position) {
    // Rejects positions beyond either end, so callers may pass a computed one without checking it.
    if (!group || position < 0 || position >= static_cast<long long>(group->count())) {
        return nullptr;
    }
    auto* cfg = engine::cast<IAPProductCfg>(group->objectAtIndex(static_cast<std::size_t>(position)));
    return cfg ? getProduct(cfg->getProductId()) : nullptr;
}

IAPProduct* IAPHelper::getCoinProduct(int n) {
    const engine::Array* group = catalogueGroup("Coins", "Discount_0");
    // Counts from the end: of 6 entries n = 1 is position 5 and n = 6 position 0, while 0 and 7
    // give null.
    return group ? productOfGroupEntry(group, static_cast<long long>(group->count()) - n) : nullptr;
}

IAPProduct* IAPHelper::getBoosterProduct(int n, int productType) {
    const std::string name = "Booster_" + std::to_string(productType);
    // Counts from the front, unlike coins and gems: n = 1 is position 0. Type 2 reads "Booster_2".
    return productOfGroupEntry(catalogueGroup("Boosters", name.c_str()), static_cast<long long>(n) - 1);
}

IAPProduct* IAPHelper::getGemProduct(int n) {
    const engine::Array* group = catalogueGroup("Gems", nullptr);
    // Counts from the end, as for coins.
    return group ? productOfGroupEntry(group, static_cast<long long>(group->count()) - n) : nullptr;
}

void IAPHelper::requestAllLocalizedPrice() {
    // One request at a time: the flag stays up until IAPCallback takes the answer, good or bad.
    if (m_bRequestingLocalizedPrice) {
        return;
    }
    m_bRequestingLocalizedPrice = true;
    qorvex::QXJniRequestLocalizedPrice(getAllProductIds());
}

void IAPHelper::purchaseProduct(IAPProduct* product) {
    if (product) {
        qorvex::QXJniPurchaseProduct(product);
    }
}
