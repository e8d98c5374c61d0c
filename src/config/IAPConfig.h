#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <string>

class IAPProductCfg;

// The store's catalogue from "GameCfg/IAPProductCfg.plist", built once on first use: a flat
// list of every entry (coin packs, the out-of-coins offer, the first-purchase offer, the X2,
// X3, X5 and X10 booster packs, gem packs, in this order) and the groups the store screens
// index: {"Coins": {"Discount_0": [coin packs]}, "Boosters": {"Booster_2" ... "Booster_5":
// [packs]}, "Gems": [gem packs]} (a booster group's number is its IAPProductType). Without a
// catalogue file the groups exist and are empty.
class IAPConfig : public engine::Object {
public:
    // The game's catalogue (not built until asked).
    static IAPConfig* sharedIAPConfig();
    // A separate catalogue built now from the dictionary (may be null: empty). For tests and tools.
    static IAPConfig* createWithCfg(engine::Dictionary* catalogue);

    // The grouped dictionary; null before the first build.
    virtual engine::Dictionary* getproductCfgDic() const { return m_pProductCfgDic; }
    // The flat list, built from the game's catalogue on the first call.
    engine::Array* getAllProductCfgs();
    // The first entry of the flat list with the store identifier; null for null and for an
    // identifier the catalogue lacks.
    IAPProductCfg* getProductCfg(const engine::String* productId);
    IAPProductCfg* getProductCfg(const std::string& productId);

private:
    IAPConfig() = default;
    void build(engine::Dictionary* catalogue);

    engine::Ref<engine::Dictionary> m_pProductCfgDic;
    engine::Ref<engine::Array> m_pProductCfgs;
};
