// The purchase flow against the recording stand-ins of the Java layer: what a credited
// purchase changes, saves, posts and reports to analytics, in which order; the price
// requests; and the purchase requests handed to Java, refused for products that cannot be
// bought.
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/IAPCallback.h"
#include "config/IAPConfig.h"
#include "model/IAPHelper.h"
#include "model/IAPInfo.h"
#include "model/IAPProduct.h"
#include "config/IAPProductCfg.h"
#include "model/IAPPurchasedInfo.h"
#include "model/PurchaseFixture.h"

#include "support/JvmFixture.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using purchasetest::events;
using purchasetest::Posts;
using testsupport::JavaRecorder;

namespace {

// Wednesday 11 March 2026, 12:00:00 UTC.
constexpr long long kWednesdayNoon = 1773230400;
// The names only select which analytics events are compared, so other events do not disturb the
// lists. The expected lists give the order in which the events were reported, not the order of
// these names.
const std::vector<std::string> kPurchaseEvents = {"MonthPaidUser", "WeekPaidUser", "BuyProduct",
                                                  "Pay_Coins",     "Pay_Gems",     "Pay_Boosters"};

// The catalogue product of the identifier carrying the transaction, as the bridge builds it.
IAPProduct* delivered(const char* productId, const char* transactionId) {
    // Each call makes a new product object, so a test that delivers the same transaction twice can
    // do so with different objects. What identifies a delivery is the transaction id set below.
    IAPProduct* product =
        IAPProduct::create(IAPConfig::sharedIAPConfig()->getProductCfg(std::string(productId)));
    IAPPurchasedInfo* purchase = IAPPurchasedInfo::create();
    purchase->setTransactionId(engine::String::create(transactionId));
    product->setPurchasedInfo(purchase);
    return product;
}

// Asked for anew at each use, so that after purchasetest::restart() the tests read the loaded user
// and not the one from before.
GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

class IAPCallbackJvmTest : public testsupport::EnglishJvmTest {
protected:
    // The clock is set before the new player is made. The price-request flag belongs to the shared
    // helper and outlives a test; left true, it would swallow the next request. The recorder is
    // cleared last, so calls made during the set-up are not counted.
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        engine::Clock::setLocalOffset(0);
        engine::Clock::setTime(kWednesdayNoon);
        purchasetest::newPlayer();
        IAPHelper::sharedIAPHelper()->setIsRequestingLocalizedPrice(false);
        JavaRecorder::clear();
    }
    void TearDown() override {
        purchasetest::newPlayer();
        engine::Clock::useSystemTimeZone();
        engine::Clock::useSystemTime();
        testsupport::EnglishJvmTest::TearDown();
    }
};

} // namespace

// The sequence is record, credit, save, then the purchase notification. If the coins were saved
// without the record, the same transaction delivered again after a restart would be credited
// twice.
TEST_F(IAPCallbackJvmTest, ACoinPackIsRecordedAndCreditedInOneSaveBeforeTheStoreHearsOfIt) {
    player()->setLevel(20); // 10 % more coins
    const long long coins = player()->getCoinsCount();
    IAPProduct* product = delivered("com.qorvex.tavrino.coins_100", "GPA.1000-0001");
    std::vector<std::string> seen;
    // The callback runs while the notification is being posted, so it sees the state at that
    // moment. On the coin update it asks whether the transaction is already recorded; on the
    // purchase notification it loads the folder a second time and looks for both the record and
    // the coins there.
    Posts posts({kNotificationUpdateCoins, kNotificationDidPurchaseProduct}, [&](const std::string& name) {
        if (name == kNotificationUpdateCoins) {
            // The credit comes after the record, so the save that writes it writes both.
            seen.push_back(DataSource::sharedDataSource()->getIAPInfo()->isAlreadyGivenReward(product)
                               ? "credited after the record"
                               : "credited before the record");
        } else {
            std::unique_ptr<DataSource> saved = std::make_unique<DataSource>();
            seen.push_back(saved->getIAPInfo()->isAlreadyGivenReward(product) &&
                                   saved->getGameUser()->getCoinsCount() == coins + 110000
                               ? "saved with its record"
                               : "not saved");
        }
    });
    ASSERT_TRUE(IAPCallback::didPurchaseProduct(product));
    // The pack holds 100000 coins, and the 10 % of level 20 makes 110000.
    EXPECT_EQ(player()->getCoinsCount(), coins + 110000);
    EXPECT_EQ(posts.lines(), (std::vector<std::string>{
                                 "kNotificationUpdateCoins: null",
                                 "kNotificationDidPurchaseProduct: product(com.qorvex.tavrino.coins_100)",
                             }));
    // Listeners receive the very object that was passed in, not a copy.
    EXPECT_EQ(posts.object(1), product);
    EXPECT_EQ(seen, (std::vector<std::string>{"credited after the record", "saved with its record"}));
    qorvex::QXDate* paid = DataSource::sharedDataSource()->getIAPInfo()->getLastPaidDate();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->getSecondsSince1970(), static_cast<double>(kWednesdayNoon));

    // The check goes by the transaction id alone: a gem pack with the id of the coin pack is
    // refused too. A refusal, like a null product, returns false and posts nothing, so the list
    // still holds two lines.
    EXPECT_FALSE(IAPCallback::didPurchaseProduct(product)) << "the same transaction again";
    EXPECT_FALSE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.gems_10", "GPA.1000-0001")))
        << "a transaction credits one product";
    EXPECT_EQ(player()->getCoinsCount(), coins + 110000);
    EXPECT_EQ(posts.lines().size(), 2u);
    EXPECT_FALSE(IAPCallback::didPurchaseProduct(nullptr));
}

TEST_F(IAPCallbackJvmTest, BoughtCoinsCountForTheMissionsOnlyOnceThePurchaseIsSaved) {
    // Counting first could complete a mission and write the missions' archive ahead of the
    // player's, so a purchase lost in a crash would count again when it is delivered again.
    AchievementController* missions = AchievementController::sharedController();
    // The missions controller is shared and is not part of the player's data, so its count is set
    // to 0 here and again at the end.
    missions->setBuyCoinCount(0);
    // The start value of -1 cannot be a count. If the coin update were never posted, the check for
    // 0 below would fail instead of passing by accident.
    long long countedAtCredit = -1;
    Posts posts({kNotificationUpdateCoins},
                [&](const std::string&) { countedAtCredit = missions->getBuyCoinCount(); });
    ASSERT_TRUE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.coins_100", "GPA.5000-0001")));
    EXPECT_EQ(countedAtCredit, 0) << "counted before the credit";
    const long long once = missions->getBuyCoinCount();
    EXPECT_GT(once, 0);

    // The player's save fails (a folder stands where its backup goes): the purchase is not
    // on disk and comes again, so it is not counted yet.
    const std::string backup = DataSource::userDataPath() + ".bk";
    // The first purchase may have left a backup file here, and mkdir fails if the name is taken.
    // The folder then makes the save fail on disk, without touching the code under test.
    std::remove(backup.c_str());
    ASSERT_EQ(::mkdir(backup.c_str(), 0755), 0);
    // The call still returns true because the coins were credited in memory; the failed save shows
    // only in the missing mission count and in getSaveFailure(). These checks are EXPECT and not
    // ASSERT, so a failure among them does not skip the rmdir below and leave the folder blocking
    // later saves.
    EXPECT_TRUE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.coins_100", "GPA.5000-0002")));
    EXPECT_EQ(missions->getBuyCoinCount(), once);
    EXPECT_FALSE(DataSource::sharedDataSource()->getSaveFailure().empty());
    ASSERT_EQ(::rmdir(backup.c_str()), 0);
    missions->setBuyCoinCount(0);
}

TEST_F(IAPCallbackJvmTest, PurchaseEventsCarryTheKindTheLevelAndTheWholeDollars) {
    player()->setLevel(20);
    // The first purchase reports the paid user of the month and of the week before the purchase
    // itself. The last value of BuyProduct is the price in whole dollars, and Pay_Coins adds the
    // running number of coin purchases, here 1.
    ASSERT_TRUE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.coins_600", "GPA.2000-0001")));
    EXPECT_EQ(events(kPurchaseEvents),
              (std::vector<std::string>{
                  "MonthPaidUser",
                  "WeekPaidUser",
                  "BuyProduct [ProductType, Level, ProductID, __ct__] [BuyCoins, Level_20, Coins_600K_$5, 5]",
                  "Pay_Coins [ProductType, Level, ProductID, __ct__, PayCoinsCount] "
                  "[BuyCoins, Level_20, Coins_600K_$5, 5, 1]",
              }));
    EXPECT_EQ(player()->getPayCoinsCount(), 1);

    // The second purchase of the week and month reports no paid user again.
    JavaRecorder::clear();
    // One hour later is Wednesday 13:00, still the same week and month, so only the two purchase
    // events remain and the running number becomes 2.
    engine::Clock::advance(3600);
    ASSERT_TRUE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.coins_100", "GPA.2000-0002")));
    EXPECT_EQ(events(kPurchaseEvents),
              (std::vector<std::string>{
                  "BuyProduct [ProductType, Level, ProductID, __ct__] [BuyCoins, Level_20, Coins_100K_$1, 1]",
                  "Pay_Coins [ProductType, Level, ProductID, __ct__, PayCoinsCount] "
                  "[BuyCoins, Level_20, Coins_100K_$1, 1, 2]",
              }));

    // The counter is saved with the next save.
    player()->chargeProduct(0, kIAPProductTypeCoins);
    purchasetest::restart();
    EXPECT_EQ(player()->getPayCoinsCount(), 2);
}

TEST_F(IAPCallbackJvmTest, GemAndBoosterPacksCreditTheirKind) {
    player()->setLevel(20); // 5 % more gems; boosters as listed
    const int gems = player()->getGemsCount();
    const int boosters = player()->getBoosterX5Count();
    const long long coins = player()->getCoinsCount();
    // The coin update is listened for as well, although none is expected: a gem or booster pack
    // that also touched the coins would show up as an extra line.
    Posts posts({kNotificationUpdateCoins, kNotificationUpdateGems, kNotificationUpdateBoosters});
    ASSERT_TRUE(IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.gems_55", "GPA.3000-0001")));
    ASSERT_TRUE(
        IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.boosterx5_20", "GPA.3000-0002")));
    // 55 x 1.05 is 57.75 and the fraction is dropped, so 57 gems are added. The 20 boosters are
    // not raised, although the level is the same.
    EXPECT_EQ(player()->getGemsCount(), gems + 57) << "55 x 1.05, rounded down";
    EXPECT_EQ(player()->getBoosterX5Count(), boosters + 20);
    EXPECT_EQ(player()->getCoinsCount(), coins);
    EXPECT_EQ(posts.lines(), (std::vector<std::string>{"kNotificationUpdateGems: null",
                                                       "kNotificationUpdateBoosters: null"}));
    // Each kind keeps its own running number, so both Pay events end in 1 and the coin number
    // stays 0. The BuyProduct event comes before the Pay event of the same purchase.
    EXPECT_EQ(
        events({"BuyProduct", "Pay_Gems", "Pay_Boosters"}),
        (std::vector<std::string>{
            "BuyProduct [ProductType, Level, ProductID, __ct__] [BuyGems, Level_20, Gems_55_$5, 5]",
            "Pay_Gems [ProductType, Level, ProductID, __ct__, PayGemsCount] [BuyGems, Level_20, Gems_55_$5, "
            "5, 1]",
            "BuyProduct [ProductType, Level, ProductID, __ct__] [BuyBoosters, Level_20, BoosterX5_20_$5, 5]",
            "Pay_Boosters [ProductType, Level, ProductID, __ct__, PayBoostersCount] "
            "[BuyBoosters, Level_20, BoosterX5_20_$5, 5, 1]",
        }));
    EXPECT_EQ(player()->getPayCoinsCount(), 0);
}

TEST_F(IAPCallbackJvmTest, TheFirstPurchaseOfferClosesForGoodAndRemoveAdsIsSetOnce) {
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    // Not every purchase ends the offer or the ads: this booster pack leaves both as they were,
    // while the coin pack after it changes both.
    ASSERT_TRUE(
        IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.boosterx2_5", "GPA.4000-0001")));
    EXPECT_FALSE(app->getDidRemoveAd()) << "the booster packs keep the ads";
    EXPECT_FALSE(player()->isDidFirstPurchase());
    EXPECT_TRUE(player()->isFirstPurchaseEnabled());

    ASSERT_TRUE(
        IAPCallback::didPurchaseProduct(delivered("com.qorvex.tavrino.coins_10500", "GPA.4000-0002")));
    EXPECT_TRUE(player()->isDidFirstPurchase());
    EXPECT_TRUE(app->getDidRemoveAd());
    EXPECT_FALSE(player()->isFirstPurchaseEnabled());
    // After the restart the app info is fetched again, because the pointer in app was taken from
    // the data source in use before it.
    purchasetest::restart();
    EXPECT_TRUE(player()->isDidFirstPurchase());
    EXPECT_TRUE(DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd());
}

TEST_F(IAPCallbackJvmTest, PricesAreAskedForOnceAtATimeInCatalogueOrder) {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    // The second call finds the first still unanswered and sends nothing, so Java sees one call.
    // That call carries all identifiers as one list argument.
    helper->requestAllLocalizedPrice();
    helper->requestAllLocalizedPrice();
    std::vector<testsupport::JavaCall> requests = JavaRecorder::calls("requestLocalizedPrice");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].args.size(), 1u);
    std::vector<std::string> ids;
    for (const testsupport::JavaValue& id : requests[0].args[0].items) {
        ids.push_back(id.text);
    }
    EXPECT_EQ(ids, helper->getAllProductIds());
    EXPECT_EQ(ids.size(), 25u);
    EXPECT_EQ(ids.front(), "com.qorvex.tavrino.coins_100");
    EXPECT_EQ(ids.back(), "com.qorvex.tavrino.gems_700");
    // The flag stays set until Java answers. Success and failure must both clear it, otherwise no
    // price would be requested again.
    EXPECT_TRUE(helper->getIsRequestingLocalizedPrice());

    IAPCallback::updateAllLocalizedPriceFailed("offline");
    helper->requestAllLocalizedPrice();
    IAPCallback::didUpdateAllLocalizedPrice();
    helper->requestAllLocalizedPrice();
    // The three calls are the first one, the one after the failure and the one after the success.
    // The last answer below ends the third request, so the shared helper is left free.
    EXPECT_EQ(JavaRecorder::calls("requestLocalizedPrice").size(), 3u) << "each answer ends the request";
    IAPCallback::didUpdateAllLocalizedPrice();

    // A catalogue of twelve products, one without identifier: eleven identifiers, in order.
    engine::Dictionary* catalogue = engine::Dictionary::create();
    engine::Array* gems = engine::Array::create();
    for (int i = 1; i <= 12; ++i) {
        engine::Dictionary* entry = engine::Dictionary::create();
        // The fifth entry gets no identifier and has to be skipped without leaving a gap or an
        // empty string in the list.
        if (i != 5) {
            entry->setObject(engine::String::create("gems_" + std::to_string(i)), "ProductID_iPhone");
        }
        gems->addObject(entry);
    }
    catalogue->setObject(gems, "Gems");
    // A separate helper with its own catalogue, so neither the shared products nor the shared
    // request flag play a part.
    IAPHelper twelve(IAPConfig::createWithCfg(catalogue));
    JavaRecorder::clear();
    twelve.requestAllLocalizedPrice();
    // In the expected text gems_10 follows gems_9. Sorting by name would put it right after
    // gems_1, so this shows that the order of the catalogue is kept.
    EXPECT_EQ(
        JavaRecorder::calls("requestLocalizedPrice").at(0).texts(),
        std::vector<std::string>{"[gems_1, gems_2, gems_3, gems_4, gems_6, gems_7, gems_8, gems_9, gems_10, "
                                 "gems_11, gems_12]"});
}

TEST_F(IAPCallbackJvmTest, APurchaseGoesToJavaByCatalogueIdAndAProductThatCannotBeBoughtFailsAtOnce) {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    Posts posts({kNotificationPurchaseProductFailed});
    // A product that can be bought is handed over by its identifier alone, and nothing is posted
    // at this point.
    helper->purchaseProduct(helper->getCoinProduct(1));
    EXPECT_EQ(JavaRecorder::calls("purchaseProduct").at(0).texts(),
              std::vector<std::string>{"com.qorvex.tavrino.coins_16000"});
    EXPECT_TRUE(posts.lines().empty());

    JavaRecorder::clear();
    // Two ways to lack an identifier: the first product has no configuration at all, the second
    // has one without an id. Both must fail with the same message and code.
    IAPProduct* none = IAPProduct::create();
    IAPProduct* withoutId = IAPProduct::create(IAPProductCfg::create());
    helper->purchaseProduct(none);
    helper->purchaseProduct(withoutId);
    // A null product is ignored without a post, so three calls give only two lines below.
    helper->purchaseProduct(nullptr);
    const std::string invalid =
        "kIAPUserInfoKeyErrorMsg=This product is not available. kIAPUserInfoKeyErrorCode=2";
    EXPECT_EQ(posts.lines(),
              (std::vector<std::string>{
                  "kNotificationPurchaseProductFailed: kIAPUserInfoKeyProduct=product() " + invalid,
                  "kNotificationPurchaseProductFailed: kIAPUserInfoKeyProduct=product() " + invalid,
              }));
    EXPECT_TRUE(JavaRecorder::calls("purchaseProduct").empty());
    // Called without names, unlike in the other tests, so no event of any kind may have been
    // reported.
    EXPECT_TRUE(events().empty()) << "no analytics name, no event";
}
