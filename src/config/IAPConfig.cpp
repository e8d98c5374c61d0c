/*
 * Turns the catalogue dictionary into a flat list and a grouped dictionary. Packs sit in both as
 * the same IAPProductCfg objects, while the two single coin offers go only into the flat list. The
 * shared instance is filled when the flat list is first asked for; createWithCfg builds at once.
 * Lookups by identifier scan the flat list and so trigger the build as well.
 */
#include "config/IAPConfig.h"

#include "kit/SharedInstance.h"

#include "config/GameConfig.h"
#include "config/IAPProductCfg.h"

namespace {

// Booster groups of the file and of the grouped dictionary, by IAPProductType 2 to 5.
const char* const kBoosterGroups[][2] = {{"Booster_X2", "Booster_2"},
                                         {"Booster_X3", "Booster_3"},
                                         {"Booster_X5", "Booster_4"},
                                         {"Booster_X10", "Booster_5"}};

// A null dictionary gives null, which lets build run on a missing catalogue with its sections
// skipped.
template <class T> T* entryOf(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? engine::cast<T>(dictionary->objectForKey(std::string(key))) : nullptr;
}

// Every dictionary of the list as an entry of the flat list and of the group.
engine::Array* groupOf(const engine::Array* list, engine::Array* all) {
    engine::Array* group = engine::Array::create();
    for (engine::Object* item : *list) {
        if (auto* dic = engine::cast<engine::Dictionary>(item)) {
            IAPProductCfg* cfg = IAPProductCfg::createWithDic(dic);
            all->addObject(cfg);
            group->addObject(cfg);
        }
    }
    return group;
}

qorvex::SharedInstance<IAPConfig> s_config;

} // namespace

IAPConfig* IAPConfig::sharedIAPConfig() {
    return s_config.get([] { return new IAPConfig(); });
}

IAPConfig* IAPConfig::createWithCfg(engine::Dictionary* catalogue) {
    IAPConfig* config = new IAPConfig();
    config->build(catalogue);
    return engine::autoreleased(config);
}

engine::Array* IAPConfig::getAllProductCfgs() {
    // The list pointer doubles as the "built" mark: build sets it even for a null catalogue, so an
    // empty result is not built again.
    if (!m_pProductCfgs) {
        build(GameConfig::sharedGameConfig()->getIAPProductCfg());
    }
    return m_pProductCfgs;
}

IAPProductCfg* IAPConfig::getProductCfg(const engine::String* productId) {
    return productId ? getProductCfg(productId->getString()) : nullptr;
}

IAPProductCfg* IAPConfig::getProductCfg(const std::string& productId) {
    // Goes through the getter because the member is null until the first build.
    for (engine::Object* item : *getAllProductCfgs()) {
        auto* cfg = engine::cast<IAPProductCfg>(item);
        if (cfg && cfg->getProductId() && cfg->getProductId()->getString() == productId) {
            return cfg;
        }
    }
    return nullptr;
}

// The order of the sections fixes the order of the flat list, and with it which entry a lookup
// finds when an identifier occurs twice.
void IAPConfig::build(engine::Dictionary* catalogue) {
    m_pProductCfgDic = engine::Dictionary::create();
    m_pProductCfgs = engine::Array::create();
    engine::Array* all = m_pProductCfgs;

    engine::Dictionary* coinGroups = engine::Dictionary::create();
    m_pProductCfgDic->setObject(coinGroups, "Coins");
    if (auto* coins = entryOf<engine::Dictionary>(catalogue, "Coins")) {
        if (auto* packs = entryOf<engine::Array>(coins, "Discount_0")) {
            coinGroups->setObject(groupOf(packs, all), "Discount_0");
        }
        // Each offer is a single dictionary, not an array of packs, and gets no group.
        for (const char* offer : {"OutOfCoins", "FirstPurchase"}) {
            if (auto* dic = entryOf<engine::Dictionary>(coins, offer)) {
                all->addObject(IAPProductCfg::createWithDic(dic));
            }
        }
    }

    engine::Dictionary* boosterGroups = engine::Dictionary::create();
    m_pProductCfgDic->setObject(boosterGroups, "Boosters");
    if (auto* boosters = entryOf<engine::Dictionary>(catalogue, "Boosters")) {
        for (const auto& names : kBoosterGroups) {
            // The first name is the key read, the second the key written: packs under "Booster_X5"
            // end up under "Booster_4". A group the catalogue lacks gets no key at all.
            if (auto* packs = entryOf<engine::Array>(boosters, names[0])) {
                boosterGroups->setObject(groupOf(packs, all), names[1]);
            }
        }
    }

    auto* gems = entryOf<engine::Array>(catalogue, "Gems");
    m_pProductCfgDic->setObject(gems ? groupOf(gems, all) : engine::Array::create(), "Gems");
}
