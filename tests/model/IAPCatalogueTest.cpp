// The store's catalogue: the sample file with every group, the build from damaged or
// missing catalogues, the entries, and the products with their prices, rewards and saved form.
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "config/IAPConfig.h"
#include "model/IAPProduct.h"
#include "config/IAPProductCfg.h"
#include "model/IAPPurchasedInfo.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using qorvex::QXCoder;

namespace {

// Null becomes "(null)" and an empty string stays "", so a comparison can tell a missing
// identifier from a blank one, and a failed check prints something readable.
std::string text(const engine::String* value) {
    return value ? value->getString() : "(null)";
}

// Keeps the list's order, which the tests compare. The list and the cast items are dereferenced
// unchecked, so the list must exist and hold nothing but IAPProductCfg entries.
std::vector<std::string> idsOf(const engine::Array* entries) {
    std::vector<std::string> ids;
    for (engine::Object* item : *entries) {
        ids.push_back(text(engine::cast<IAPProductCfg>(item)->getProductId()));
    }
    return ids;
}

// Without a name the group itself is the list, as for "Gems"; with one the group is a dictionary
// and the list lies a level deeper, as for "Coins" and "Discount_0". The result is null when the
// key is missing or holds another kind, and the checks for absent groups depend on that.
engine::Array* groupAt(IAPConfig* config, const char* group, const char* name = nullptr) {
    engine::Object* found = config->getproductCfgDic()->objectForKey(std::string(group));
    if (name) {
        auto* groups = engine::cast<engine::Dictionary>(found);
        found = groups ? groups->objectForKey(std::string(name)) : nullptr;
    }
    return engine::cast<engine::Array>(found);
}

// Writes just these three keys. Prices, flags and the event id stay unset, so an entry made from
// this has their defaults.
engine::Dictionary* productDic(const char* id, int type, int reward) {
    engine::Dictionary* dic = engine::Dictionary::create();
    dic->setObject(engine::String::create(id), "ProductID_iPhone");
    dic->setObject(engine::Integer::create(type), "ProductType");
    dic->setObject(engine::Integer::create(reward), "RewardCount");
    return dic;
}

engine::Array* listOf(std::initializer_list<engine::Object*> items) {
    engine::Array* list = engine::Array::create();
    for (engine::Object* item : items) {
        list->addObject(item);
    }
    return list;
}

class IAPCatalogueTest : public testing::Test {
protected:
    // The level sits on the shared player, which outlasts a single test, and it changes the
    // rewards. Resetting it here also covers a test that a failed ASSERT ended early.
    void TearDown() override { player()->setLevel(1); }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
};

} // namespace

// The expected order is put together from the groups and held against the flat list, so the two
// views of the catalogue must agree. For the sample file that is 6 coin packs, 2 offers, 4 x 3
// booster packs and 5 gem packs, 25 entries.
TEST_F(IAPCatalogueTest, TheSampleCatalogueHoldsEveryGroup) {
    IAPConfig* config = IAPConfig::sharedIAPConfig();
    engine::Array* all = config->getAllProductCfgs();
    ASSERT_NE(config->getproductCfgDic(), nullptr);
    EXPECT_EQ(config->getAllProductCfgs(), all) << "built once";

    engine::Array* coins = groupAt(config, "Coins", "Discount_0");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->count(), 6u);
    engine::Array* gems = groupAt(config, "Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->count(), 5u);

    // The flat order: coin packs, the out-of-coins and first-purchase offers, X2, X3, X5 and
    // X10 packs, gem packs; each entry of its group's kind.
    std::vector<std::string> expected = idsOf(coins);
    // Taken before the offers are appended, so it is 6, the index of the first offer. The offers
    // sit at 6 and 7, and the type check below uses offers + 2 = 8 as the end of the coin entries.
    const std::size_t offers = expected.size();
    expected.push_back("com.qorvex.tavrino.coins_outofcoins_800");
    expected.push_back(qorvex::BuildSettings::current().firstPurchaseProductId);
    for (int type = kIAPProductTypeBoosterX2; type <= kIAPProductTypeBoosterX10; ++type) {
        const std::string name = "Booster_" + std::to_string(type);
        engine::Array* packs = groupAt(config, "Boosters", name.c_str());
        ASSERT_NE(packs, nullptr) << name;
        EXPECT_EQ(packs->count(), 3u) << name;
        for (engine::Object* item : *packs) {
            EXPECT_EQ(engine::cast<IAPProductCfg>(item)->getProductType(), type) << name;
        }
        for (const std::string& id : idsOf(packs)) {
            expected.push_back(id);
        }
    }
    for (const std::string& id : idsOf(gems)) {
        expected.push_back(id);
    }
    EXPECT_EQ(idsOf(all), expected);

    std::set<std::string> distinct;
    for (std::size_t i = 0; i < all->count(); ++i) {
        auto* cfg = engine::cast<IAPProductCfg>(all->objectAtIndex(i));
        const std::string id = text(cfg->getProductId());
        EXPECT_TRUE(distinct.insert(id).second) << "one entry per identifier: " << id;
        EXPECT_FALSE(text(cfg->getUmengEventId()).empty()) << id;
        EXPECT_GT(cfg->getRewardCount(), 0) << id;
        EXPECT_GT(cfg->getPrice(kIAPPriceLocaleUSD), 0.0f) << id;
        // Compares pointers: the lookup must hand back the very entry of the list, not an equal
        // one.
        EXPECT_EQ(config->getProductCfg(cfg->getProductId()), cfg) << id;
        // Indexes 0 to 7 are coins and the last five, 20 to 24, are gems. The boosters in between
        // had their type checked in the group loop above.
        if (i < offers + 2) {
            EXPECT_EQ(cfg->getProductType(), kIAPProductTypeCoins) << id;
        } else if (i >= all->count() - gems->count()) {
            EXPECT_EQ(cfg->getProductType(), kIAPProductTypeGems) << id;
        }
    }
    EXPECT_EQ(config->getProductCfg(std::string("com.qorvex.tavrino.unknown")), nullptr);
    EXPECT_EQ(config->getProductCfg(static_cast<const engine::String*>(nullptr)), nullptr);
}

TEST_F(IAPCatalogueTest, DamagedOrMissingCatalogues) {
    IAPConfig* missing = IAPConfig::createWithCfg(nullptr);
    EXPECT_EQ(missing->getAllProductCfgs()->count(), 0u);
    // Without a catalogue the outer groups still exist, "Coins" and "Boosters" as dictionaries and
    // "Gems" as an empty list. The lists inside, such as "Discount_0", are not made, so a reader
    // of those has to expect null.
    ASSERT_NE(
        engine::cast<engine::Dictionary>(missing->getproductCfgDic()->objectForKey(std::string("Coins"))),
        nullptr);
    ASSERT_NE(
        engine::cast<engine::Dictionary>(missing->getproductCfgDic()->objectForKey(std::string("Boosters"))),
        nullptr);
    ASSERT_NE(groupAt(missing, "Gems"), nullptr);
    EXPECT_EQ(groupAt(missing, "Gems")->count(), 0u);
    EXPECT_EQ(groupAt(missing, "Coins", "Discount_0"), nullptr);

    // Only dictionaries become entries; groups of the wrong kind are skipped.
    engine::Dictionary* coins = engine::Dictionary::create();
    coins->setObject(
        listOf({productDic("c1", 1, 100), engine::String::create("x"), productDic("c2", 1, 200)}),
        "Discount_0");
    // This offer has to be a single dictionary. Wrapped in a list it is skipped, so "o" is absent
    // from the result, while "f" has the right shape and appears.
    coins->setObject(listOf({productDic("o", 1, 5)}), "OutOfCoins");
    coins->setObject(productDic("f", 1, 7), "FirstPurchase");
    engine::Dictionary* boosters = engine::Dictionary::create();
    boosters->setObject(listOf({productDic("b10", 5, 1)}), "Booster_X10");
    // The reverse case: a booster group has to be a list, so this lone dictionary is passed over
    // and "Booster_2" stays null.
    boosters->setObject(productDic("b2", 2, 1), "Booster_X2");
    engine::Dictionary* catalogue = engine::Dictionary::create();
    catalogue->setObject(coins, "Coins");
    catalogue->setObject(boosters, "Boosters");
    catalogue->setObject(productDic("g", 6, 1), "Gems");
    IAPConfig* config = IAPConfig::createWithCfg(catalogue);
    EXPECT_EQ(idsOf(config->getAllProductCfgs()), (std::vector<std::string>{"c1", "c2", "f", "b10"}));
    EXPECT_EQ(idsOf(groupAt(config, "Coins", "Discount_0")), (std::vector<std::string>{"c1", "c2"}));
    // The catalogue's "Booster_X10" is filed under its type number, 5.
    EXPECT_EQ(idsOf(groupAt(config, "Boosters", "Booster_5")), std::vector<std::string>{"b10"});
    EXPECT_EQ(groupAt(config, "Boosters", "Booster_2"), nullptr);
    // A skipped "Gems" leaves an empty list, whereas a skipped booster group leaves no list at
    // all.
    EXPECT_EQ(groupAt(config, "Gems")->count(), 0u);
}

// Numbers arrive as strings, integers or doubles and flags as Bool, Integer or the string "1", and
// the getters must convert them all. The count "600000" reads as 600000, and the discount 20.0 as
// the whole number 20.
TEST_F(IAPCatalogueTest, AnEntryReadsItsKeysWhateverTheirKind) {
    engine::Dictionary* dic = engine::Dictionary::create();
    dic->setObject(engine::String::create("com.qorvex.tavrino.coins_600"), "ProductID_iPhone");
    dic->setObject(engine::String::create("Coins_600K"), "UmengEventID");
    dic->setObject(engine::String::create("1"), "ProductType");
    dic->setObject(engine::Bool::create(true), "RemoveAds");
    dic->setObject(engine::Integer::create(1), "Hot");
    dic->setObject(engine::String::create("1"), "BestValue");
    dic->setObject(engine::Integer::create(500000), "BaseCount");
    dic->setObject(engine::Double::create(20.0), "BaseDiscount");
    dic->setObject(engine::String::create("600000"), "RewardCount");
    dic->setObject(engine::Double::create(4.99), "USDPrice");
    IAPProductCfg* cfg = IAPProductCfg::createWithDic(dic);
    EXPECT_EQ(text(cfg->getProductId()), "com.qorvex.tavrino.coins_600");
    EXPECT_EQ(text(cfg->getUmengEventId()), "Coins_600K");
    EXPECT_EQ(cfg->getProductType(), kIAPProductTypeCoins);
    EXPECT_TRUE(cfg->isRemoveAds());
    EXPECT_TRUE(cfg->isHot());
    EXPECT_TRUE(cfg->isBestValue());
    EXPECT_TRUE(cfg->getIsConsumeable());
    EXPECT_EQ(cfg->getBaseCount(), 500000);
    EXPECT_EQ(cfg->getBaseDiscount(), 20);
    EXPECT_EQ(cfg->getRewardCount(), 600000);
    // 4.99 has no exact binary form and passes from double to float, so the check allows a few
    // units in the last place.
    EXPECT_FLOAT_EQ(cfg->getPrice(kIAPPriceLocaleUSD), 4.99f);
    EXPECT_EQ(cfg->getPrice(kIAPPriceLocaleCNY), 0.0f);
    EXPECT_EQ(text(cfg->getPriceString(kIAPPriceLocaleUSD)), "$4.99");
    EXPECT_EQ(text(cfg->getPriceString(kIAPPriceLocaleCNY)), "\u00a50.00");
    // An unknown locale borrows the dollar sign but not the dollar price: the entry costs 4.99 in
    // dollars, yet this reads "$0.00".
    EXPECT_EQ(text(cfg->getPriceString(7)), "$0.00") << "shown as dollars, with its own price";
    cfg->setPrice(30.0f, kIAPPriceLocaleCNY);
    EXPECT_EQ(text(cfg->getPriceString(kIAPPriceLocaleCNY)), "\u00a530.00");

    // An entry read from an empty dictionary differs from a newly created one: identifier "" and
    // type 0, against null and kIAPProductTypeCoins. Code that looks for a missing identifier has
    // to handle both forms.
    IAPProductCfg* empty = IAPProductCfg::createWithDic(engine::Dictionary::create());
    EXPECT_EQ(text(empty->getProductId()), "");
    EXPECT_EQ(empty->getProductType(), 0) << "the catalogue's default";
    EXPECT_FALSE(empty->isRemoveAds());
    EXPECT_EQ(empty->getRewardCount(), 0);
    EXPECT_EQ(IAPProductCfg::create()->getProductType(), kIAPProductTypeCoins) << "a new entry's";
    EXPECT_EQ(IAPProductCfg::create()->getProductId(), nullptr);
}

// Just the last three characters count. "$10.00" ends in ".00" and becomes "$10", while the euro
// price ends in its currency sign and stays whole. The empty string is shorter than the suffix and
// must come back unchanged.
TEST_F(IAPCatalogueTest, LocalizedPricesLoseOnlyAFinalDotZeroZero) {
    const std::pair<const char*, const char*> prices[] = {
        {"$0.99", "$0.99"}, {"$10.00", "$10"}, {"10.00 \u20ac", "10.00 \u20ac"}, {".00", ""}, {"", ""}};
    for (const auto& [reported, kept] : prices) {
        IAPProduct* product = IAPProduct::create();
        engine::String* price = engine::String::create(reported);
        product->setLocalizedPrice(price);
        EXPECT_EQ(text(product->getLocalizedPrice()), kept) << reported;
        EXPECT_NE(product->getLocalizedPrice(), price) << "a copy is kept";
    }
}

TEST_F(IAPCatalogueTest, AProductFindsItsEntryByIdentifier) {
    IAPProduct* product = IAPProduct::create();
    product->setProductId(engine::String::create("com.qorvex.tavrino.coins_600"));
    ASSERT_NE(product->getProductCfg(), nullptr);
    EXPECT_EQ(product->getProductCfg(),
              IAPConfig::sharedIAPConfig()->getProductCfg(std::string("com.qorvex.tavrino.coins_600")));
    EXPECT_EQ(text(product->getPrice()), "$4.99") << "the US-dollar price until the store reports one";
    EXPECT_EQ(text(product->getUmengEventId()), "Coins_600K");
    EXPECT_TRUE(product->getIsConsumable());
    product->setLocalizedPrice(engine::String::create("4,99 \u20ac"));
    EXPECT_EQ(text(product->getPrice()), "4,99 \u20ac");

    // The copy is a separate object with its own identifier and store price, but it shares the
    // catalogue entry, so a change to that entry shows in both.
    IAPProduct* copy = product->copyProduct();
    EXPECT_NE(copy, product);
    EXPECT_EQ(copy->getProductCfg(), product->getProductCfg());
    EXPECT_EQ(text(copy->getLocalizedPrice()), "4,99 \u20ac");
    EXPECT_EQ(text(copy->getProductId()), "com.qorvex.tavrino.coins_600");

    // An identifier the catalogue lacks.
    IAPProduct* unknown = IAPProduct::create();
    unknown->setProductId(engine::String::create("com.qorvex.tavrino.unknown"));
    // Without an entry the derived values fall back to zero, null or false instead of failing.
    // Callers therefore have to check the price and the event id for null.
    EXPECT_EQ(unknown->getProductCfg(), nullptr);
    EXPECT_EQ(unknown->getRewardNumber(), 0);
    EXPECT_EQ(unknown->getUmengEventId(), nullptr);
    EXPECT_EQ(unknown->getPrice(), nullptr);
    EXPECT_FALSE(unknown->getIsConsumable());

    // An entry set takes its identifier; none drops it.
    IAPProductCfg* cfg = IAPProductCfg::createWithDic(productDic("own", 1, 10));
    IAPProduct* own = IAPProduct::create(cfg);
    EXPECT_EQ(own->getProductCfg(), cfg);
    EXPECT_EQ(text(own->getProductId()), "own");
    own->setProductCfg(nullptr);
    EXPECT_EQ(own->getProductId(), nullptr);
    EXPECT_EQ(own->getProductCfg(), nullptr);
}

// Coins and gems take the level's extra percent exactly: 100,000 coins at 5 % are 105,000
// and 120 gems at 15 % are 138 (single precision gives 104,999 and 137).
TEST_F(IAPCatalogueTest, RewardsTakeTheLevelAdditionExactly) {
    struct Case {
        const char* id;
        int level;
        long long reward;
    };
    // The percentage depends on level and kind. At level 50 coins_100 goes from 100,000 to
    // 120,000, which is 20 %, while gems_120 gains 15 %. Booster packs gain nothing: the pack of 8
    // stays at 8.
    const Case cases[] = {
        {"com.qorvex.tavrino.coins_100", 1, 100000},  {"com.qorvex.tavrino.coins_100", 10, 105000},
        {"com.qorvex.tavrino.coins_100", 50, 120000}, {"com.qorvex.tavrino.coins_10500", 80, 13650000},
        {"com.qorvex.tavrino.gems_120", 1, 120},      {"com.qorvex.tavrino.gems_120", 50, 138},
        {"com.qorvex.tavrino.boosterx5_8", 50, 8},    {"com.qorvex.tavrino.boosterx2_5", 80, 5}};
    for (const Case& c : cases) {
        // The reward depends on the shared player's level, so the level has to be set before
        // getRewardNumber is called.
        player()->setLevel(c.level);
        IAPProduct* product =
            IAPProduct::create(IAPConfig::sharedIAPConfig()->getProductCfg(std::string(c.id)));
        ASSERT_NE(product->getProductCfg(), nullptr) << c.id;
        EXPECT_EQ(product->getRewardNumber(), c.reward) << c.id << " at level " << c.level;
    }
}

TEST_F(IAPCatalogueTest, ACreditedPurchaseSavesItsIdAndTransaction) {
    IAPProduct* product = IAPProduct::create(
        IAPConfig::sharedIAPConfig()->getProductCfg(std::string("com.qorvex.tavrino.gems_55")));
    // Set so that the price's absence from the saved keys and from the loaded product proves
    // something.
    product->setLocalizedPrice(engine::String::create("$4.99"));
    product->getPurchasedInfo()->setTransactionId(engine::String::create("GPA.3312-0001"));
    engine::Dictionary* record = QXCoder::getObjectDictionary(product);
    // The saved fields lie one level down, under "CodingValue". The load below starts from this
    // inner dictionary, not from the whole record.
    auto* keys = engine::cast<engine::Dictionary>(record->objectForKey(std::string("CodingValue")));
    ASSERT_NE(keys, nullptr);
    std::vector<std::string> written;
    for (const engine::Dictionary::Entry& entry : *keys) {
        written.push_back(entry.stringKey);
    }
    // The exact comparison makes an additional saved key fail here, and a changed order too.
    EXPECT_EQ(written, (std::vector<std::string>{"productId", "purchasedInfo"}));

    IAPProduct* loaded = IAPProduct::create();
    loaded->initWithCoder(QXCoder::getDecodeObject(QXCoder::getEncodeDictionary(keys)));
    EXPECT_EQ(text(loaded->getProductId()), "com.qorvex.tavrino.gems_55");
    ASSERT_NE(loaded->getPurchasedInfo(), nullptr);
    EXPECT_EQ(text(loaded->getPurchasedInfo()->getTransactionId()), "GPA.3312-0001");
    EXPECT_EQ(loaded->getLocalizedPrice(), nullptr) << "prices are not saved";
    EXPECT_EQ(loaded->getProductCfg(), product->getProductCfg()) << "found again by its id";

    IAPProduct* bare = IAPProduct::create();
    // An empty save leaves the identifier null but still provides a purchase info object, so its
    // transaction id can be read without a null check on the object.
    bare->initWithCoder(QXCoder::create());
    EXPECT_EQ(bare->getProductId(), nullptr);
    ASSERT_NE(bare->getPurchasedInfo(), nullptr);
    EXPECT_EQ(bare->getPurchasedInfo()->getTransactionId(), nullptr);
}
