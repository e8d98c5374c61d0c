// The natives of the bridge class, called from Java code (com.qorvex.Brimvale.NativeCalls)
// in a real Java VM, so that each one is bound by the VM to the shared library's export:
// identifiers and language, prices, purchases delivered once, twice and after a restart,
// failed purchases, the video, rate-prompt and online-configuration reports, the texts and
// the music switch.
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPInfo.h"
#include "model/IAPProduct.h"
#include "model/PurchaseFixture.h"

#include "kit/BuildSettings.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"

#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"

#include "support/JvmFixture.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/JniStaticMethod.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

using engine::Jni;
using engine::JniLocalRef;
using engine::JniStaticMethod;
using purchasetest::events;
using purchasetest::Posts;
using testsupport::JavaRecorder;
using testsupport::Jvm;

namespace {

// Drives the natives from Java and checks what they leave behind on the C++ side. The NATIVE macro
// finds a static method of the Java driver class, whose call goes through the VM into the exported
// native; the deliver helpers wrap this for purchases and prices. Results are then read from the
// shared singletons, from the notifications that a Posts object collects, from the analytics lines
// of events() and from the Java calls kept by JavaRecorder. Since that state is shared, the
// fixture starts and ends each test with a new player, and tests clear the recorders before a step
// that must be judged alone.
const char* const kDriver = "com/qorvex/Brimvale/NativeCalls";
// This character lies outside the Basic Multilingual Plane: four bytes in UTF-8, but a surrogate
// pair in a Java string. JNI's own modified UTF-8 encodes it differently, so a text containing it
// shows whether a conversion keeps standard UTF-8 intact in both directions.
const std::string kEmoji = "\xF0\x9F\x8E\xB0"; // U+1F3B0
const char* const kCoins100 = "com.qorvex.tavrino.coins_100";
const char* const kGems10 = "com.qorvex.tavrino.gems_10";

// A Java string (null for a null text), owned until the end of the full expression.
JniLocalRef<jstring> jtext(const char* utf8) {
    JNIEnv* env = Jvm::env();
    return JniLocalRef<jstring>(env, utf8 ? Jni::newString(env, utf8) : nullptr);
}

// A Java array of strings; a null text leaves its element null.
JniLocalRef<jobjectArray> jtexts(const std::vector<const char*>& items) {
    JNIEnv* env = Jvm::env();
    JniLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    // The array starts with null in every element, which is why the loop can simply skip a null
    // text.
    JniLocalRef<jobjectArray> array(
        env, env->NewObjectArray(static_cast<jsize>(items.size()), stringClass.get(), nullptr));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) {
            // The array keeps its own reference to the string, so this local one can go at the end
            // of each round instead of piling up over a long list.
            JniLocalRef<jstring> item = jtext(items[i]);
            env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), item.get());
        }
    }
    return array;
}

// NativeCalls.<name>, which calls the native of the same name.
#define NATIVE(name, signature)                                                                              \
    JniStaticMethod name(kDriver, #name, signature);                                                         \
    ASSERT_TRUE(name) << "NativeCalls." #name signature

// NATIVE declares a local variable named after the native and asserts that the method was found. A
// failing ASSERT returns from the enclosing function, so any function using the macro must return
// void. Here it ends this helper but not the test that called it.
void deliverPurchase(const char* productId, const char* transactionId) {
    NATIVE(didPurchaseProduct, "(Ljava/lang/String;Ljava/lang/String;)V");
    didPurchaseProduct.callVoid(jtext(productId).get(), jtext(transactionId).get());
}

// The two lists may differ in length, as they become two separate Java arrays; the tests use this
// to leave an identifier without a price.
void deliverPrices(const std::vector<const char*>& ids, const std::vector<const char*>& prices) {
    NATIVE(didUpdateAllLocalizedPrice, "([Ljava/lang/String;[Ljava/lang/String;)V");
    didUpdateAllLocalizedPrice.callVoid(jtexts(ids).get(), jtexts(prices).get());
}

// The product is used without a null check, so the identifier must be in the catalogue. A product
// that has no price yet reads as "(none)".
std::string priceOf(const char* productId) {
    engine::String* price = IAPHelper::sharedIAPHelper()->getProduct(productId)->getLocalizedPrice();
    return price ? price->getString() : "(none)";
}

std::string localized(const char* key) {
    return qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, nullptr)->getString();
}

// Looked up at each call, so that tests keep no player pointer across purchasetest::restart().
GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The dictionary may be null, which counts as no purchases.
std::size_t purchasesRecorded() {
    engine::Dictionary* purchases = DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts();
    return purchases ? purchases->count() : 0;
}

// A Posts object made with this list records both outcomes of a purchase, so comparing its lines
// also proves that no other notification of the four was posted.
const std::vector<std::string> kPurchaseNotifications = {kNotificationUpdateCoins, kNotificationUpdateGems,
                                                         kNotificationDidPurchaseProduct,
                                                         kNotificationPurchaseProductFailed};

class QXJniNativesJvmTest : public testsupport::EnglishJvmTest {
protected:
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        purchasetest::newPlayer();
        // The "Congratulations" alert depends on this flag, so it is set here for every test; the
        // test of the other setting turns it off itself.
        IAPHelper::sharedIAPHelper()->setUseSystemPurchaseUI(true);
        // Cleared last, so that Java calls made during the set-up do not count in a test.
        JavaRecorder::clear();
    }
    void TearDown() override {
        purchasetest::newPlayer();
        // The settings are one shared object and a test changes its umengAppKey, which would
        // otherwise carry over into later tests.
        qorvex::BuildSettings::restoreDefaults();
        testsupport::EnglishJvmTest::TearDown();
    }
};

} // namespace

TEST_F(QXJniNativesJvmTest, EveryNativeIsExportedUnderItsJniName) {
    const char* const names[] = {"getCurrentLanguage",
                                 "getUmengAppID",
                                 "getAdmobAppID",
                                 "getAdmobInterstitialMediationID",
                                 "getAdmobRewardedVideoMediationID",
                                 "didPressRateLaterButton",
                                 "didPressRateButton",
                                 "updateAllLocalizedPriceFailed",
                                 "isIAPUseSystemUI",
                                 "didUpdateAllLocalizedPrice",
                                 "isConsumableProduct",
                                 "purchaseProductFailed",
                                 "didUpdateUmengOnlineConfig",
                                 "videoAdsCompleted",
                                 "videoAdsDidDismiss",
                                 "videoAdsDidCache",
                                 "videoAdsDidShow",
                                 "getJniLocalizedString",
                                 "isBackgroundSoundOn",
                                 "didPurchaseProduct"};
    // A null name gives a handle on the running program itself, and a lookup through it also
    // covers the libraries loaded with it. Only symbols in a dynamic symbol table are found, so a
    // native that is compiled but hidden fails here.
    void* library = dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(library, nullptr);
    for (const char* name : names) {
        // JNI's naming rule: "Java_", the package and class with dots turned into underscores,
        // then the method. The VM looks for this name when a native was not registered explicitly,
        // so renaming the package, class or method on one side alone breaks the binding.
        const std::string symbol = std::string("Java_com_qorvex_Brimvale_QXJniHelper_") + name;
        EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
    }
    dlclose(library);
}

TEST_F(QXJniNativesJvmTest, TheLanguageAndTheServiceIdentifiersReachJava) {
    NATIVE(getCurrentLanguage, "()I");
    for (qorvex::QXLanguageType language :
         {qorvex::kQXLanguageEnglish, qorvex::kQXLanguageSimplifiedChinese,
          qorvex::kQXLanguageTraditionalChinese, qorvex::kQXLanguageRussian}) {
        qorvex::QXLanguageHelper::setCurrentLanguage(language);
        // The enum value itself crosses to Java as an int, so Java code depends on the numbers of
        // the enum.
        EXPECT_EQ(getCurrentLanguage.callInt(), static_cast<jint>(language));
    }

    NATIVE(getUmengAppID, "()Ljava/lang/String;");
    NATIVE(getAdmobAppID, "()Ljava/lang/String;");
    NATIVE(getAdmobInterstitialMediationID, "()Ljava/lang/String;");
    NATIVE(getAdmobRewardedVideoMediationID, "()Ljava/lang/String;");
    qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
    EXPECT_EQ(getUmengAppID.callString(), settings.umengAppKey);
    EXPECT_EQ(getAdmobAppID.callString(), settings.admobAppId);
    EXPECT_EQ(getAdmobInterstitialMediationID.callString(), settings.admobInterstitialMediationId);
    EXPECT_EQ(getAdmobRewardedVideoMediationID.callString(), settings.admobRewardedVideoMediationId);
    // settings is a reference to the shared object, so this write is what the next call of the
    // native has to see.
    settings.umengAppKey = "key " + kEmoji;
    EXPECT_EQ(getUmengAppID.callString(), "key " + kEmoji) << "read at each call, intact";
    // The natives above answer from C++ alone, without calling back into Java.
    EXPECT_EQ(JavaRecorder::count(), 0u);
}

TEST_F(QXJniNativesJvmTest, PricesArriveForKnownIdentifiersOnlyAndCompletionIsReportedOnce) {
    Posts posts({kNotificationDidUpdateAllLocalizedPrice});
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    // Raised by hand, so that the check below can see the delivery lower it.
    helper->setIsRequestingLocalizedPrice(true);

    // Three identifiers and two prices: the third goes without; an unknown one is passed over.
    deliverPrices({kCoins100, "com.example.unknown", kGems10}, {"$0.99", "$1.99"});
    EXPECT_EQ(priceOf(kCoins100), "$0.99");
    // Prices pair with identifiers by index. "$1.99" is at index 1 with the unknown identifier and
    // is dropped with it; it does not slide on to kGems10 at index 2, which has no partner.
    EXPECT_EQ(priceOf(kGems10), "(none)");
    EXPECT_EQ(posts.lines(), std::vector<std::string>{"kNotificationDidUpdateAllLocalizedPrice: null"});
    EXPECT_TRUE(helper->getDidUpdateLocalizedPrice());
    EXPECT_FALSE(helper->getIsRequestingLocalizedPrice());

    // A null price leaves the price as it was; whole amounts lose their ".00".
    deliverPrices({kCoins100, kGems10, nullptr}, {nullptr, "US$10.00", "$5"});
    // In this second delivery index 0 has a null price and index 2 a null identifier, so only
    // index 1 changes a product: "US$10.00" is stored as "US$10".
    EXPECT_EQ(priceOf(kCoins100), "$0.99");
    EXPECT_EQ(priceOf(kGems10), "US$10");
    EXPECT_EQ(helper->getProduct(kGems10)->getPrice()->getString(), "US$10");

    // Empty and missing lists only report completion.
    posts.clear();
    deliverPrices({}, {});
    NATIVE(didUpdateAllLocalizedPrice, "([Ljava/lang/String;[Ljava/lang/String;)V");
    didUpdateAllLocalizedPrice.callVoid(static_cast<jobjectArray>(nullptr),
                                        static_cast<jobjectArray>(nullptr));
    // One post for the empty arrays and one for the null arrays.
    EXPECT_EQ(posts.lines().size(), 2u);
    EXPECT_EQ(priceOf(kGems10), "US$10");
}

TEST_F(QXJniNativesJvmTest, ALongPriceListLeavesNoLocalReferencesBehind) {
    std::vector<std::string> ids = IAPHelper::sharedIAPHelper()->getAllProductIds();
    std::vector<std::string> prices;
    std::vector<const char*> idTexts;
    std::vector<const char*> priceTexts;
    // With the list read above this makes nine copies of the catalogue, so each identifier occurs
    // nine times, each time with a different price.
    for (int round = 0; round < 8; ++round) {
        for (const std::string& id : IAPHelper::sharedIAPHelper()->getAllProductIds()) {
            ids.push_back(id);
        }
    }
    prices.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        prices.push_back(kEmoji + " " + std::to_string(i));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The pointers are taken only now that both vectors are complete. Growing a vector moves
        // its strings, which can leave earlier c_str() pointers dangling; for the same reason ids
        // and prices must not change before the delivery.
        idTexts.push_back(ids[i].c_str());
        priceTexts.push_back(prices[i].c_str());
    }
    deliverPrices(idTexts, priceTexts);
    // Every price ends in its index. kGems10 is fifth from the end of the catalogue, so its last
    // copy sits at ids.size() - 5 and must have replaced the eight earlier prices. Adding a
    // product behind it in the catalogue shifts this number.
    EXPECT_EQ(priceOf(kGems10), prices.at(ids.size() - 5)) << "the last price of an id wins";
    // Reading an element of a Java string array creates a local reference that lives until the
    // native returns unless it is deleted, so a long list makes a forgotten one add up.
    EXPECT_TRUE(Jvm::jniWarnings().empty());
}

TEST_F(QXJniNativesJvmTest, AFailedPriceRequestEndsTheRequestAndPassesItsMessageOn) {
    Posts posts({kNotificationUpdateAllLocalizedPriceFailed});
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    helper->setIsRequestingLocalizedPrice(true);
    NATIVE(updateAllLocalizedPriceFailed, "(Ljava/lang/String;)V");
    // The temporary std::string lives until the end of the full expression, so its c_str() is
    // valid for the whole call.
    updateAllLocalizedPriceFailed.callVoid(jtext(("No network " + kEmoji).c_str()).get());
    EXPECT_FALSE(helper->getIsRequestingLocalizedPrice());
    // A missing message must still post the failure, with a null object; otherwise a listener
    // would wait for an answer that never comes.
    updateAllLocalizedPriceFailed.callVoid(static_cast<jstring>(nullptr));
    EXPECT_EQ(posts.lines(),
              (std::vector<std::string>{"kNotificationUpdateAllLocalizedPriceFailed: No network " + kEmoji,
                                        "kNotificationUpdateAllLocalizedPriceFailed: null"}));
}

TEST_F(QXJniNativesJvmTest, APurchaseDeliveredTwiceIsCreditedOnce) {
    Posts posts(kPurchaseNotifications);
    // Taken before the first delivery, so the sums below do not depend on what a new player starts
    // with.
    const long long coins = player()->getCoinsCount();
    deliverPurchase(kCoins100, "GPA.3301-0001");
    deliverPurchase(kCoins100, "GPA.3301-0001");
    EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
    EXPECT_EQ(purchasesRecorded(), 1u);
    // Two lines for two deliveries: the repeat is not only uncredited but silent. The order counts
    // too, as the coins are announced before the purchase.
    EXPECT_EQ(posts.lines(), (std::vector<std::string>{
                                 "kNotificationUpdateCoins: null",
                                 "kNotificationDidPurchaseProduct: product(com.qorvex.tavrino.coins_100)",
                             }));
    // The store's own screens are in use: one "Congratulations" alert.
    std::vector<testsupport::JavaCall> alerts = JavaRecorder::calls("showAlert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].texts(),
              (std::vector<std::string>{localized("Congratulations"), localized("PurchasedSuccessfully"),
                                        localized("OK")}));
    // The comparison above has localized() on its expected side and would also pass if both sides
    // were wrong in the same way; the literal text rules that out.
    EXPECT_EQ(alerts[0].texts().at(0), "Congratulations!");

    // Another transaction of the same product is another purchase.
    deliverPurchase(kCoins100, "GPA.3301-0002");
    // 200000 is the total over both transactions. The same product under a new transaction
    // identifier is credited again, so a repeat is recognised by the transaction and not by the
    // product.
    EXPECT_EQ(player()->getCoinsCount(), coins + 200000);
    EXPECT_EQ(purchasesRecorded(), 2u);
}

TEST_F(QXJniNativesJvmTest, APurchaseDeliveredAgainAfterARestartCreditsNothing) {
    const long long coins = player()->getCoinsCount();
    const int gems = player()->getGemsCount();
    deliverPurchase(kGems10, "GPA.7702-0001");
    ASSERT_EQ(player()->getGemsCount(), gems + 10);

    purchasetest::restart();
    // Listening starts after the restart, so the notifications of the first delivery are not among
    // these lines and an empty list speaks for the repeat alone. The recorder is cleared below for
    // the same reason.
    Posts posts(kPurchaseNotifications);
    EXPECT_EQ(player()->getGemsCount(), gems + 10) << "the credit was saved";
    EXPECT_EQ(purchasesRecorded(), 1u) << "with its transaction";
    JavaRecorder::clear();
    deliverPurchase(kGems10, "GPA.7702-0001");
    EXPECT_EQ(player()->getGemsCount(), gems + 10);
    EXPECT_EQ(player()->getCoinsCount(), coins);
    EXPECT_TRUE(posts.lines().empty());
    EXPECT_TRUE(JavaRecorder::calls("showAlert").empty());

    // Shows that refusing the repeat left the saved record of the transaction in place.
    purchasetest::restart();
    EXPECT_EQ(player()->getGemsCount(), gems + 10);
    deliverPurchase(kGems10, "GPA.7702-0001");
    EXPECT_EQ(player()->getGemsCount(), gems + 10) << "nor after a second restart";
}

TEST_F(QXJniNativesJvmTest, ADeliveryThatIsNoStorePurchaseIsAFailureAndNeverACredit) {
    const std::string invalid = localized("InvalidProduct");
    // There are two kinds of failure. A catalogue product without a transaction is reported with
    // the product and code 10, but no message. A product that is unknown, null or empty is
    // reported with the localized message and code 2, but no product, even though its transaction
    // identifier is filled in.
    const struct Case {
        const char* what;
        const char* productId;
        const char* transactionId;
        std::string failure;
    } cases[] = {
        {"no transaction", kCoins100, nullptr,
         "kNotificationPurchaseProductFailed: kIAPUserInfoKeyProduct=product(com.qorvex.tavrino.coins_100) "
         "kIAPUserInfoKeyErrorCode=10"},
        {"an empty transaction", kCoins100, "",
         "kNotificationPurchaseProductFailed: kIAPUserInfoKeyProduct=product(com.qorvex.tavrino.coins_100) "
         "kIAPUserInfoKeyErrorCode=10"},
        {"an unknown product", "com.example.free_coins", "GPA.0000-0001",
         "kNotificationPurchaseProductFailed: kIAPUserInfoKeyErrorMsg=" + invalid +
             " kIAPUserInfoKeyErrorCode=2"},
        {"no product", nullptr, "GPA.0000-0002",
         "kNotificationPurchaseProductFailed: kIAPUserInfoKeyErrorMsg=" + invalid +
             " kIAPUserInfoKeyErrorCode=2"},
        {"an empty product id", "", "GPA.0000-0003",
         "kNotificationPurchaseProductFailed: kIAPUserInfoKeyErrorMsg=" + invalid +
             " kIAPUserInfoKeyErrorCode=2"},
    };
    // Pins the text itself, so the expected failures cannot match on an empty or untranslated
    // message.
    EXPECT_EQ(invalid, "This product is not available.");
    const long long coins = player()->getCoinsCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so its lines belong to that case alone.
        Posts posts(kPurchaseNotifications);
        JavaRecorder::clear();
        // A refused delivery must not be remembered as already handled: the second and third are
        // reported just like the first, unlike the repeat of a credited purchase, which is silent.
        for (int delivery = 0; delivery < 3; ++delivery) {
            deliverPurchase(c.productId, c.transactionId);
        }
        EXPECT_EQ(player()->getCoinsCount(), coins);
        EXPECT_EQ(purchasesRecorded(), 0u);
        // Round brackets choose the constructor that makes three copies of the one failure line.
        EXPECT_EQ(posts.lines(), std::vector<std::string>(3, c.failure));
        EXPECT_TRUE(JavaRecorder::calls("showAlert").empty());
        // The analytics must not count a refused delivery as a sale either.
        EXPECT_TRUE(events({"BuyProduct", "Pay_Coins", "WeekPaidUser", "MonthPaidUser"}).empty());
    }
    // The fixture begins with a new player, so a file at this path could only come from a refused
    // delivery that saved the game.
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(DataSource::userDataPath())) << "nothing saved";
}

TEST_F(QXJniNativesJvmTest, TheCongratulationsAlertShowsOnlyWithTheStoresOwnScreens) {
    NATIVE(isIAPUseSystemUI, "()Z");
    EXPECT_TRUE(isIAPUseSystemUI.callBoolean());
    IAPHelper::sharedIAPHelper()->setUseSystemPurchaseUI(false);
    EXPECT_FALSE(isIAPUseSystemUI.callBoolean());
    const long long coins = player()->getCoinsCount();
    deliverPurchase(kCoins100, "GPA.5501-0001");
    // The flag decides about the alert only; the credit is the same with either setting.
    EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
    EXPECT_TRUE(JavaRecorder::calls("showAlert").empty());
}

TEST_F(QXJniNativesJvmTest, AFailedPurchaseIsReportedWithItsProductWhenTheCatalogueHasIt) {
    Posts posts({kNotificationPurchaseProductFailed});
    NATIVE(purchaseProductFailed, "(Ljava/lang/String;Ljava/lang/String;I)V");
    // Code 0 stands for a cancelled purchase, as the analytics line below names it; the text
    // "Cancelled" is free and goes into the notification only.
    purchaseProductFailed.callVoid(jtext(kCoins100).get(), jtext("Cancelled").get(), static_cast<jint>(0));
    purchaseProductFailed.callVoid(jtext("com.example.unknown").get(), static_cast<jstring>(nullptr),
                                   static_cast<jint>(8));
    // Entries without a value are left out: the second line has neither a product, since the
    // catalogue does not know it, nor a message, since Java passed null. Its code 8 is still
    // passed on.
    EXPECT_EQ(posts.lines(), (std::vector<std::string>{
                                 "kNotificationPurchaseProductFailed: "
                                 "kIAPUserInfoKeyProduct=product(com.qorvex.tavrino.coins_100) "
                                 "kIAPUserInfoKeyErrorMsg=Cancelled kIAPUserInfoKeyErrorCode=0",
                                 "kNotificationPurchaseProductFailed: kIAPUserInfoKeyErrorCode=8",
                             }));
    // Compares pointers, so the notification has to carry the catalogue's own object and not a
    // copy. The test for null keeps a missing post from crashing the run.
    EXPECT_EQ(posts.object(0) ? engine::cast<engine::Dictionary>(posts.object(0))
                                    ->objectForKey(std::string(kIAPUserInfoKeyProduct))
                              : nullptr,
              IAPHelper::sharedIAPHelper()->getProduct(kCoins100))
        << "the store's own product";
    // The analytics line uses its own name for the product and takes the error text from code 0,
    // not from the message that Java sent. The second failure leaves no line at all.
    EXPECT_EQ(events(), std::vector<std::string>{"BuyProductFail [ProductType, ProductID, ErrorMessage] "
                                                 "[BuyCoins, Coins_100K_$1, ErrorCodeUserCancel]"})
        << "only a catalogue product is reported to analytics";
}

TEST_F(QXJniNativesJvmTest, OnlyACatalogueProductIsConsumable) {
    NATIVE(isConsumableProduct, "(Ljava/lang/String;)Z");
    EXPECT_TRUE(isConsumableProduct.callBoolean(jtext(kGems10).get()));
    EXPECT_FALSE(isConsumableProduct.callBoolean(jtext("com.example.unknown").get()));
    EXPECT_FALSE(isConsumableProduct.callBoolean(jtext("").get()));
    // Null, empty and unknown identifiers all get the same answer, so Java may ask about any text
    // without checking it first.
    EXPECT_FALSE(isConsumableProduct.callBoolean(static_cast<jstring>(nullptr)));
}

TEST_F(QXJniNativesJvmTest, VideoReportsReachTheVideoCallbackWithTheirNetwork) {
    Posts posts({qorvex::kNotificationVideoAdsCompleted, qorvex::kNotificationVideoAdsDidDismiss,
                 qorvex::kNotificationVideoAdsDidCache, qorvex::kNotificationVideoAdsDidShow});
    NATIVE(videoAdsCompleted, "(I)V");
    NATIVE(videoAdsDidDismiss, "(I)V");
    NATIVE(videoAdsDidCache, "(I)V");
    NATIVE(videoAdsDidShow, "(I)V");
    videoAdsDidCache.callVoid(static_cast<jint>(qorvex::kQXVideoAdsPlatformAdmob));
    videoAdsDidShow.callVoid(static_cast<jint>(qorvex::kQXVideoAdsPlatformVungle));
    videoAdsCompleted.callVoid(static_cast<jint>(qorvex::kQXVideoAdsPlatformVungle));
    // 42 is not a known network. The number is still passed on as it came, so a listener must be
    // ready for values outside the enum.
    videoAdsDidDismiss.callVoid(static_cast<jint>(42));
    EXPECT_EQ(posts.lines(), (std::vector<std::string>{
                                 "kNotificationVideoAdsDidCache: 4",
                                 "kNotificationVideoAdsDidShow: 2",
                                 "kNotificationVideoAdsCompleted: 2",
                                 "kNotificationVideoAdsDidDismiss: 42",
                             }));
    // Four reports give three lines: showing a video logs one, completing it logs two, and caching
    // and dismissing log none.
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "VideoAdsPlatform [Vungle] [Show]",
                            "VideoAdsCompleted Vungle",
                            "VideoAdsPlatform [Vungle] [Completed]",
                        }));
}

TEST_F(QXJniNativesJvmTest, TheRateButtonsReachThePlayer) {
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    // Any count other than zero will do; it makes the reset to 0 visible below.
    app->setPlayGameTimes(3);
    NATIVE(didPressRateLaterButton, "()V");
    didPressRateLaterButton.callVoid();
    // "Later" moves the next prompt to 10 plays and restarts the count, so the player is not asked
    // again at once.
    EXPECT_EQ(app->getShowRatePlayTimes(), 10);
    EXPECT_EQ(app->getPlayGameTimes(), 0);
    EXPECT_FALSE(app->getDidRate());

    NATIVE(didPressRateButton, "()V");
    // The level becomes part of the analytics line, here "Level_7".
    player()->setLevel(7);
    didPressRateButton.callVoid();
    EXPECT_TRUE(app->getDidRate());
    EXPECT_EQ(events(), std::vector<std::string>{"RateAlert [DidRate] [Level_7]"});
    purchasetest::restart();
    // The AppInfo is fetched again instead of using app, because the pointer dates from before the
    // restart and the saved value is what matters.
    EXPECT_TRUE(DataSource::sharedDataSource()->getAppInfo()->getDidRate()) << "saved";
}

TEST_F(QXJniNativesJvmTest, OnlineConfigurationTextsAndTheMusicSwitch) {
    Posts posts({qorvex::kNotificationUpdateUmengOnlineConfig});
    NATIVE(didUpdateUmengOnlineConfig, "()V");
    didUpdateUmengOnlineConfig.callVoid();
    EXPECT_EQ(posts.lines(), std::vector<std::string>{"kNotificationUpdateUmengOnlineConfig: null"});

    NATIVE(getJniLocalizedString, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    // "OK" is found without a table name, and a table can also be named. An unknown key, an
    // unknown table or a null key gives an empty text, not the key itself.
    const struct {
        const char* key;
        const char* table;
        std::string text;
    } texts[] = {
        {"OK", nullptr, "OK"},
        {"Congratulations", "QXLocalizedText", "Congratulations!"},
        {"AchievementLuckSpinTitle", "AchievementText", "Lucky Wheel"},
        {"NoSuchKey", nullptr, ""},
        {"OK", "NoSuchTable", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : texts) {
        std::string answer;
        // This form of callString reports separately whether a string came back, since a null
        // result and an empty string would look the same in answer.
        EXPECT_TRUE(getJniLocalizedString.callString(answer, jtext(c.key).get(), jtext(c.table).get()))
            << "a string, never null";
        EXPECT_EQ(answer, c.text) << (c.key ? c.key : "null");
    }

    NATIVE(isBackgroundSoundOn, "()Z");
    AppSetting* settings = DataSource::sharedDataSource()->getAppSetting();
    EXPECT_TRUE(isBackgroundSoundOn.callBoolean());
    // Changed directly in the settings, with no notice to Java, so the native has to read the
    // switch at each call.
    settings->setIsBackgroundSoundOn(false);
    EXPECT_FALSE(isBackgroundSoundOn.callBoolean());
}
