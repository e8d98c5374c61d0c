// The store's products: one per catalogue entry in catalogue order, found by identifier and
// by their places in the store's groups, over a small catalogue written here and over the
// sample one.
#include "model/IAPHelper.h"
#include "config/IAPConfig.h"
#include "model/IAPProduct.h"
#include "config/IAPProductCfg.h"

#include "kit/BuildSettings.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty id leaves the key out altogether instead of storing "". The product made from such an
// entry still reports an empty identifier, not null, which is why the tests can call empty() on
// it.
engine::Dictionary* productDic(const std::string& id, int type) {
    engine::Dictionary* dic = engine::Dictionary::create();
    if (!id.empty()) {
        dic->setObject(engine::String::create(id), "ProductID_iPhone");
    }
    dic->setObject(engine::Integer::create(type), "ProductType");
    return dic;
}

// Numbers from 1, so "coins_" with a count of 6 gives coins_1 to coins_6 in that order.
engine::Array* packs(const std::string& prefix, int count, int type) {
    engine::Array* list = engine::Array::create();
    for (int i = 1; i <= count; ++i) {
        list->addObject(productDic(prefix + std::to_string(i), type));
    }
    return list;
}

// Six coin packs, the two offers, three X5 packs (the middle one without identifier) and
// four gem packs: 15 entries, 14 with identifiers.
engine::Dictionary* catalogue() {
    engine::Dictionary* coins = engine::Dictionary::create();
    coins->setObject(packs("coins_", 6, 1), "Discount_0");
    coins->setObject(productDic("offer_outofcoins", 1), "OutOfCoins");
    coins->setObject(productDic("offer_first", 1), "FirstPurchase");
    engine::Dictionary* boosters = engine::Dictionary::create();
    engine::Array* x5 = packs("x5_", 3, 4);
    // Replacing the middle entry rather than removing it keeps three places in the group, so x5_3
    // must still be found as pack 3 and pack 2 has to come back as nothing.
    x5->replaceObjectAtIndex(1, productDic("", 4));
    boosters->setObject(x5, "Booster_X5");
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(coins, "Coins");
    root->setObject(boosters, "Boosters");
    root->setObject(packs("gems_", 4, 6), "Gems");
    return root;
}

// A null product and a product with a null identifier both read "(none)". A blank identifier would
// read "", so the expectation "(none)" for X5 pack 2 shows that no product was returned.
std::string idOf(IAPProduct* product) {
    return product && product->getProductId() ? product->getProductId()->getString() : "(none)";
}

} // namespace

TEST(IAPHelperTest, ProductsFollowTheCatalogueAndAreFoundByIdentifier) {
    IAPHelper helper(IAPConfig::createWithCfg(catalogue()));
    engine::Array* products = helper.getAllProducts();
    // 6 coin packs + 2 offers + 3 X5 packs + 4 gem packs. The coins take indexes 0 to 5, the
    // offers 6 and 7, the X5 packs 8 to 10 and the gems 11 to 14, which gives the three places
    // checked below.
    ASSERT_EQ(products->count(), 15u);
    EXPECT_EQ(helper.getAllProducts(), products) << "built once";
    EXPECT_EQ(idOf(engine::cast<IAPProduct>(products->objectAtIndex(0))), "coins_1");
    EXPECT_EQ(idOf(engine::cast<IAPProduct>(products->objectAtIndex(7))), "offer_first");
    EXPECT_EQ(idOf(engine::cast<IAPProduct>(products->objectAtIndex(14))), "gems_4");

    // The identifier list leaves out the blank X5 entry, so it has 14 items for 15 products, and
    // past index 8 its positions no longer match those of the products.
    const std::vector<std::string> ids = helper.getAllProductIds();
    EXPECT_EQ(ids, (std::vector<std::string>{"coins_1", "coins_2", "coins_3", "coins_4", "coins_5", "coins_6",
                                             "offer_outofcoins", "offer_first", "x5_1", "x5_3", "gems_1",
                                             "gems_2", "gems_3", "gems_4"}));
    for (std::size_t i = 0; i < products->count(); ++i) {
        auto* product = engine::cast<IAPProduct>(products->objectAtIndex(i));
        ASSERT_NE(product->getProductCfg(), nullptr);
        // Skips index 9, the X5 pack without identifier, which cannot be looked up. The others
        // must lead back to the same object.
        if (!product->getProductId()->empty()) {
            EXPECT_EQ(helper.getProduct(product->getProductId()), product) << i;
        }
    }
    // The cast picks the C string overload; the loop above uses the one for engine strings.
    EXPECT_EQ(helper.getProduct(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(helper.getProduct(""), nullptr) << "an entry without identifier is not found by the empty one";
    EXPECT_EQ(helper.getProduct("coins_7"), nullptr);
}

TEST(IAPHelperTest, TheStoreFindsPacksByTheirPlaces) {
    IAPHelper helper(IAPConfig::createWithCfg(catalogue()));
    // Places count from 1, in two directions. Coin and gem packs count from the group's end, so
    // coin pack 1 of 6 is index 6 - 1 = 5, coins_6, and gem pack 4 of 4 is index 0. Booster packs
    // count from the start, so pack 3 is index 2. Places outside the group give null.
    struct Case {
        const char* what;
        IAPProduct* product;
        std::string id;
    } cases[] = {
        {"coin pack 1 is the group's last", helper.getCoinProduct(1), "coins_6"},
        {"coin pack 6 is the first", helper.getCoinProduct(6), "coins_1"},
        {"coin pack 0", helper.getCoinProduct(0), "(none)"},
        {"coin pack 7", helper.getCoinProduct(7), "(none)"},
        {"X5 pack 1 is the first", helper.getBoosterProduct(1, 4), "x5_1"},
        {"X5 pack 3", helper.getBoosterProduct(3, 4), "x5_3"},
        {"X5 pack 2 has no identifier", helper.getBoosterProduct(2, 4), "(none)"},
        {"X5 pack 0", helper.getBoosterProduct(0, 4), "(none)"},
        {"X2 packs are none here", helper.getBoosterProduct(1, 2), "(none)"},
        {"no such booster", helper.getBoosterProduct(1, 9), "(none)"},
        {"gem pack 1 is the last", helper.getGemProduct(1), "gems_4"},
        {"gem pack 4 is the first", helper.getGemProduct(4), "gems_1"},
        {"gem pack 5", helper.getGemProduct(5), "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idOf(c.product), c.id) << c.what;
    }
}

TEST(IAPHelperTest, WithoutACatalogueThereAreNoProducts) {
    // A null catalogue must leave a usable helper: its lists are empty rather than null, and the
    // lookups return null.
    IAPHelper helper(IAPConfig::createWithCfg(nullptr));
    EXPECT_EQ(helper.getAllProducts()->count(), 0u);
    EXPECT_TRUE(helper.getAllProductIds().empty());
    EXPECT_EQ(helper.getCoinProduct(1), nullptr);
    EXPECT_EQ(helper.getBoosterProduct(1, 2), nullptr);
    EXPECT_EQ(helper.getGemProduct(1), nullptr);
    EXPECT_EQ(helper.getFirstPurchaseProduct(), nullptr);
}

TEST(IAPHelperTest, TheGamesHelperSellsTheSampleCatalogue) {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    EXPECT_EQ(helper, IAPHelper::sharedIAPHelper());
    // These flags belong to the one shared helper, so the expected values hold as long as nothing
    // earlier in the same process has changed them or asked for prices.
    EXPECT_TRUE(helper->getIsUseSystemPurchaseUI());
    EXPECT_FALSE(helper->getDidUpdateLocalizedPrice());
    EXPECT_FALSE(helper->getIsRequestingLocalizedPrice());
    EXPECT_EQ(helper->getAllProducts()->count(), 25u);
    // The same count as the products, so no entry of the sample catalogue lacks an identifier.
    EXPECT_EQ(helper->getAllProductIds().size(), 25u);
    EXPECT_EQ(idOf(helper->getFirstPurchaseProduct()),
              qorvex::BuildSettings::current().firstPurchaseProductId);
    EXPECT_EQ(idOf(helper->getCoinProduct(1)), "com.qorvex.tavrino.coins_16000");
    EXPECT_EQ(idOf(helper->getBoosterProduct(1, 5)), "com.qorvex.tavrino.boosterx10_2");
    EXPECT_EQ(idOf(helper->getGemProduct(1)), "com.qorvex.tavrino.gems_700");
    EXPECT_EQ(helper->getProduct("com.qorvex.tavrino.gems_55")->getProductCfg()->getRewardCount(), 55);
}
