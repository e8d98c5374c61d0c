#pragma once

// The natives of the app's bridge class "com/qorvex/Brimvale/QXJniHelper", exported from the
// shared library under their JNI names. Java calls them on the GL thread; each converts its
// arguments and runs one operation of the game at once:
//
//   getCurrentLanguage                    QXLanguageHelper::getCurrentLanguage()
//   getUmengAppID, getAdmobAppID,         the analytics app key and the ad network's ids
//   getAdmobInterstitialMediationID,      (BuildSettings)
//   getAdmobRewardedVideoMediationID
//   didPressRateLaterButton               GameUser::rateAlertDidCancel()
//   didPressRateButton                    GameUser::rateAlertDidRate()
//   updateAllLocalizedPriceFailed         IAPCallback::updateAllLocalizedPriceFailed
//   isIAPUseSystemUI                      IAPHelper::getIsUseSystemPurchaseUI()
//   didUpdateAllLocalizedPrice            stores the prices of known products (a null price
//                                         leaves one as it was), then IAPCallback
//   isConsumableProduct                   IAPProduct::getIsConsumable(); false for unknown ids
//   purchaseProductFailed                 IAPCallback::purchaseProductFailed (null product
//                                         for an id outside the catalogue)
//   didUpdateUmengOnlineConfig            QXUmengHelper::didUpdateUmengOnlineConfig()
//   videoAdsCompleted, videoAdsDidDismiss, QXVideoAdCallback
//   videoAdsDidCache, videoAdsDidShow
//   getJniLocalizedString                 QXLocalizedString::getLocalizedStringFromFile
//   isBackgroundSoundOn                   the player's music switch
//   didPurchaseProduct                    IAPCallback::didPurchaseProduct with the catalogue
//                                         product and the transaction; the "Congratulations"
//                                         alert after a credit while the store's own purchase
//                                         screens are in use
//
// A null Java string reaches the game as a null text (a null transaction id as "").

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getCurrentLanguage(JNIEnv* env, jclass type);
JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getUmengAppID(JNIEnv* env, jclass type);
JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobAppID(JNIEnv* env, jclass type);
JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobInterstitialMediationID(JNIEnv* env,
                                                                                               jclass type);
JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getAdmobRewardedVideoMediationID(JNIEnv* env,
                                                                                                jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPressRateLaterButton(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPressRateButton(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_updateAllLocalizedPriceFailed(JNIEnv* env,
                                                                                          jclass type,
                                                                                          jstring message);
JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isIAPUseSystemUI(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didUpdateAllLocalizedPrice(
    JNIEnv* env, jclass type, jobjectArray productIds, jobjectArray prices);
JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isConsumableProduct(JNIEnv* env, jclass type,
                                                                                    jstring productId);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_purchaseProductFailed(JNIEnv* env, jclass type,
                                                                                  jstring productId,
                                                                                  jstring message, jint code);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didUpdateUmengOnlineConfig(JNIEnv* env,
                                                                                       jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsCompleted(JNIEnv* env, jclass type,
                                                                              jint network);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidDismiss(JNIEnv* env, jclass type,
                                                                               jint network);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidCache(JNIEnv* env, jclass type,
                                                                             jint network);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_videoAdsDidShow(JNIEnv* env, jclass type,
                                                                            jint network);
JNIEXPORT jstring JNICALL Java_com_qorvex_Brimvale_QXJniHelper_getJniLocalizedString(JNIEnv* env, jclass type,
                                                                                     jstring key,
                                                                                     jstring table);
JNIEXPORT jboolean JNICALL Java_com_qorvex_Brimvale_QXJniHelper_isBackgroundSoundOn(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_Brimvale_QXJniHelper_didPurchaseProduct(JNIEnv* env, jclass type,
                                                                               jstring productId,
                                                                               jstring transactionId);

} // extern "C"
