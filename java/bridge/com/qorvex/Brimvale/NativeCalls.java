package com.qorvex.Brimvale;

/**
 * Calls the game's natives from Java code, the way the app's billing, ad and dialog code
 * does, so that each call goes through the VM's binding of the native to the shared library.
 * The tests call these methods through JNI; each forwards its arguments unchanged.
 */
public final class NativeCalls {
    private NativeCalls() {}

    public static int getCurrentLanguage() { return QXJniHelper.getCurrentLanguage(); }

    public static String getUmengAppID() { return QXJniHelper.getUmengAppID(); }

    public static String getAdmobAppID() { return QXJniHelper.getAdmobAppID(); }

    public static String getAdmobInterstitialMediationID() {
        return QXJniHelper.getAdmobInterstitialMediationID();
    }

    public static String getAdmobRewardedVideoMediationID() {
        return QXJniHelper.getAdmobRewardedVideoMediationID();
    }

    public static void didPressRateLaterButton() { QXJniHelper.didPressRateLaterButton(); }

    public static void didPressRateButton() { QXJniHelper.didPressRateButton(); }

    public static void updateAllLocalizedPriceFailed(String message) {
        QXJniHelper.updateAllLocalizedPriceFailed(message);
    }

    public static boolean isIAPUseSystemUI() { return QXJniHelper.isIAPUseSystemUI(); }

    public static void didUpdateAllLocalizedPrice(String[] productIds, String[] prices) {
        QXJniHelper.didUpdateAllLocalizedPrice(productIds, prices);
    }

    public static boolean isConsumableProduct(String productId) {
        return QXJniHelper.isConsumableProduct(productId);
    }

    public static void purchaseProductFailed(String productId, String message, int code) {
        QXJniHelper.purchaseProductFailed(productId, message, code);
    }

    public static void didUpdateUmengOnlineConfig() { QXJniHelper.didUpdateUmengOnlineConfig(); }

    public static void videoAdsCompleted(int network) { QXJniHelper.videoAdsCompleted(network); }

    public static void videoAdsDidDismiss(int network) { QXJniHelper.videoAdsDidDismiss(network); }

    public static void videoAdsDidCache(int network) { QXJniHelper.videoAdsDidCache(network); }

    public static void videoAdsDidShow(int network) { QXJniHelper.videoAdsDidShow(network); }

    public static String getJniLocalizedString(String key, String table) {
        return QXJniHelper.getJniLocalizedString(key, table);
    }

    public static boolean isBackgroundSoundOn() { return QXJniHelper.isBackgroundSoundOn(); }

    public static void didPurchaseProduct(String productId, String transactionId) {
        QXJniHelper.didPurchaseProduct(productId, transactionId);
    }
}
