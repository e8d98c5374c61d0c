/*
 * Carries calls from the app's Java side into the game and hands simple answers back. Each native
 * turns its Java arguments into C++ values, then asks or tells one of the shared objects, the
 * build settings or a static callback class. The small helpers at the top do the repeated
 * conversions and the null checks. No state is kept between calls, but purchases, prices and
 * rating answers change the shared player and catalogue. The exported names must match the Java
 * class, its package and its methods exactly, or the VM cannot find them.
 */
#include "app/QXJniNatives.h"

#include "config/IAPConfig.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"
#include "model/IAPPurchasedInfo.h"

#include "kit/BuildSettings.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"

#include "platform/QXJniHelper.h"
#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"

#include "engine/base/String.h"
#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/JniText.h"

#include <string>

using engine::Jni;
using engine::JniLocalRef;
using engine::JniText;

namespace {

jstring javaString(JNIEnv* env, const std::string& text) {
    return Jni::newString(env, text);
}

// The text of the key in the table (null: the default table); "" when missing.
std::string localized(const char* key, const char* table = nullptr) {
    // A null key is answered before the string table is touched.
    if (!key) {
        return std::string();
    }
    engine::String* text =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, table);
    // The text is copied into the result, so callers do not depend on how long the engine's string
    // lives.
    return text ? text->getString() : std::string();
}

// A null array counts as empty; JNI does not allow GetArrayLength on null.
jsize lengthOf(JNIEnv* env, jobjectArray array) {
    return array ? env->GetArrayLength(array) : 0;
}

// Looked up at each use rather than kept, since the shared objects can be freed and made again.
// The first use in a process may load the save.
GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

jboolean javaBoolean(bool value) {
    return value ? JNI_TRUE : JNI_FALSE;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getCurrentLanguage(JNIEnv*, jclass) {
    // Java receives the enumerator's bare number, so a change to the order or values of the
    // language enum must be matched on the Java side.
    return static_cast<jint>(qorvex::QXLanguageHelper::getCurrentLanguage());
}

JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getUmengAppID(JNIEnv* env, jclass) {
    return javaString(env, qorvex::BuildSettings::current().umengAppKey);
}

JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobAppID(JNIEnv* env, jclass) {
    return javaString(env, qorvex::BuildSettings::current().admobAppId);
}

JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobInterstitialMediationID(JNIEnv* env,
                                                                                               jclass) {
    return javaString(env, qorvex::BuildSettings::current().admobInterstitialMediationId);
}

JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobRewardedVideoMediationID(JNIEnv* env,
                                                                                                jclass) {
    return javaString(env, qorvex::BuildSettings::current().admobRewardedVideoMediationId);
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPressRateLaterButton(JNIEnv*, jclass) {
    player()->rateAlertDidCancel();
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPressRateButton(JNIEnv*, jclass) {
    player()->rateAlertDidRate();
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_updateAllLocalizedPriceFailed(JNIEnv* env, jclass,
                                                                                          jstring message) {
    JniText text(env, message);
    // The pointer belongs to the local text, so the callback must copy the message if it needs it
    // after returning.
    IAPCallback::updateAllLocalizedPriceFailed(text.c_str());
}

JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isIAPUseSystemUI(JNIEnv*, jclass) {
    return javaBoolean(IAPHelper::sharedIAPHelper()->getIsUseSystemPurchaseUI());
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didUpdateAllLocalizedPrice(
    JNIEnv* env, jclass, jobjectArray productIds, jobjectArray prices) {
    const jsize idCount = lengthOf(env, productIds);
    const jsize priceCount = lengthOf(env, prices);
    // Ids and prices are paired by position and the shorter list sets the limit: with 5 ids and 3
    // prices, the first 3 pairs are handled and the last 2 ids keep their prices. If either array
    // is null the count is 0 and the loop is skipped.
    const jsize count = idCount < priceCount ? idCount : priceCount;
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    for (jsize i = 0; i < count; ++i) {
        // One pair of references at a time: a long list stays within the native's frame.
        JniLocalRef<jstring> idObject(env, static_cast<jstring>(env->GetObjectArrayElement(productIds, i)));
        JniLocalRef<jstring> priceObject(env, static_cast<jstring>(env->GetObjectArrayElement(prices, i)));
        // Declared after the references they read, so at the end of each round the texts are
        // destroyed first, while those references are still held.
        JniText id(env, idObject.get());
        JniText price(env, priceObject.get());
        IAPProduct* product = helper->getProduct(id.c_str());
        // An id the helper does not know is skipped, and the rest of the list goes on.
        if (product && !price.isNull()) {
            product->setLocalizedPrice(engine::String::create(price.str()));
        }
    }
    // Told once, after the whole list, so listeners find the new prices in place. It is also told
    // when no pair was stored.
    IAPCallback::didUpdateAllLocalizedPrice();
}

JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isConsumableProduct(JNIEnv* env, jclass,
                                                                                    jstring productId) {
    JniText id(env, productId);
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getProduct(id.c_str());
    // The null test comes first, so an unknown id gives false without touching a product.
    return javaBoolean(product && product->getIsConsumable());
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_purchaseProductFailed(JNIEnv* env, jclass,
                                                                                  jstring productId,
                                                                                  jstring message,
                                                                                  jint code) {
    JniText id(env, productId);
    JniText text(env, message);
    // The id itself is not passed on: for an unknown product the callback has only the message and
    // the code to go by.
    IAPCallback::purchaseProductFailed(IAPHelper::sharedIAPHelper()->getProduct(id.c_str()), text.c_str(),
                                       static_cast<int>(code));
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didUpdateUmengOnlineConfig(JNIEnv*, jclass) {
    qorvex::QXUmengHelper::didUpdateUmengOnlineConfig();
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsCompleted(JNIEnv*, jclass, jint network) {
    // The network number is cast without a check, here and in the three natives below, so the
    // numbers used in Java must equal the values of QXVideoAdsPlatform.
    qorvex::QXVideoAdCallback::videoAdsCompleted(static_cast<qorvex::QXVideoAdsPlatform>(network));
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidDismiss(JNIEnv*, jclass,
                                                                               jint network) {
    qorvex::QXVideoAdCallback::videoAdsDidDismiss(static_cast<qorvex::QXVideoAdsPlatform>(network));
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidCache(JNIEnv*, jclass, jint network) {
    qorvex::QXVideoAdCallback::videoAdsDidCache(static_cast<qorvex::QXVideoAdsPlatform>(network));
}

JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidShow(JNIEnv*, jclass, jint network) {
    qorvex::QXVideoAdCallback::videoAdsDidShow(static_cast<qorvex::QXVideoAdsPlatform>(network));
}

JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getJniLocalizedString(JNIEnv* env, jclass,
                                                                                     jstring key,
                                                                                     jstring table) {
    JniText keyText(env, key);
    JniText tableText(env, table);
    // A null table asks for the default one, and a null key or a missing entry gives Java an empty
    // string.
    return javaString(env, localized(keyText.c_str(), tableText.c_str()));
}

JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isBackgroundSoundOn(JNIEnv*, jclass) {
    // The same switch that GameSound is given at start, so Java and the game agree on whether
    // music may play.
    return javaBoolean(DataSource::sharedDataSource()->getAppSetting()->getIsBackgroundSoundOn());
}

// Builds a new product from the configuration instead of taking the helper's one, so the purchase
// details are attached to this purchase's own object and not to the one that lists prices.
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPurchaseProduct(JNIEnv* env, jclass,
                                                                               jstring productId,
                                                                               jstring transactionId) {
    JniText id(env, productId);
    JniText transaction(env, transactionId);
    // The id is tested for null before it is used as a string; with a null id the product is made
    // from a null configuration.
    IAPProduct* product =
        IAPProduct::create(id.c_str() ? IAPConfig::sharedIAPConfig()->getProductCfg(id.str()) : nullptr);
    IAPPurchasedInfo* purchase = IAPPurchasedInfo::create();
    purchase->setTransactionId(engine::String::create(transaction.str()));
    // The purchase must be attached before the callback runs, because the product is the
    // callback's only argument and so the only way to the transaction id.
    product->setPurchasedInfo(purchase);
    // The order of the two tests matters. The callback does the crediting and must run for every
    // purchase; with the operands swapped it would be skipped whenever the system purchase screens
    // are off. The alert needs both: a true answer from the callback and those screens in use.
    if (IAPCallback::didPurchaseProduct(product) &&
        IAPHelper::sharedIAPHelper()->getIsUseSystemPurchaseUI()) {
        // The three texts are temporaries that live until this statement ends, so their pointers
        // hold for the length of the call and no longer.
        qorvex::QXJniShowAlert(localized("Congratulations").c_str(),
                               localized("PurchasedSuccessfully").c_str(), localized("OK").c_str());
    }
}

} // extern "C"
