package com.qorvex.Brimvale;

import com.qorvex.Brimvale.harness.Recorder;

/**
 * Stand-in for the app's bridge class: every method records its call and answers what the
 * test set (see Recorder). Natives of the game are declared here as in the app.
 */
public final class QXJniHelper {
    private QXJniHelper() {}

    // Ads.

    public static void initAds() { Recorder.call("initAds"); }

    public static void prepareInterstitialAd() { Recorder.call("prepareInterstitialAd"); }

    public static boolean showInterstitialAd() { return Recorder.callBoolean("showInterstitialAd"); }

    public static void prepareVideoAds() { Recorder.call("prepareVideoAds"); }

    public static boolean isVideoAdAvailable() { return Recorder.callBoolean("isVideoAdAvailable"); }

    public static boolean showVideoAd() { return Recorder.callBoolean("showVideoAd"); }

    // Billing.

    public static void initIAP() { Recorder.call("initIAP"); }

    public static void requestLocalizedPrice(String[] productIds) {
        Recorder.call("requestLocalizedPrice", (Object) productIds);
    }

    public static void purchaseProduct(String productId) { Recorder.call("purchaseProduct", productId); }

    // The app.

    public static String getAppName() { return Recorder.callString("getAppName"); }

    public static String getAppVersion() { return Recorder.callString("getAppVersion"); }

    public static String getAppPackageName() { return Recorder.callString("getAppPackageName"); }

    public static void showMoreGamesPage() { Recorder.call("showMoreGamesPage"); }

    public static void showAlertRate(String message, String rate, String later) {
        Recorder.call("showAlertRate", message, rate, later);
    }

    public static void openRateUrl() { Recorder.call("openRateUrl"); }

    public static void openSupportMail(String recipient, String subject, String text, String button) {
        Recorder.call("openSupportMail", recipient, subject, text, button);
    }

    public static void gameExit() { Recorder.call("gameExit"); }

    public static void showAlert(String title, String message, String button) {
        Recorder.call("showAlert", title, message, button);
    }

    public static void umengReportEvent(String text) { Recorder.call("umengReportEvent", text); }

    public static void showWaitingScreen(String text) { Recorder.call("showWaitingScreen", text); }

    public static void dismissWaitingScreen() { Recorder.call("dismissWaitingScreen"); }

    public static boolean isTraditionalChineseLanguage() {
        return Recorder.callBoolean("isTraditionalChineseLanguage");
    }

    public static void idleTimerDisabled(boolean disabled) { Recorder.call("idleTimerDisabled", disabled); }

    public static boolean isUMPPrivacyOptionsRequired() {
        return Recorder.callBoolean("isUMPPrivacyOptionsRequired");
    }

    public static void showUMPPrivacyOptionsForm() { Recorder.call("showUMPPrivacyOptionsForm"); }

    // Other apps and pages.

    public static boolean isInstalledApp(String appId) { return Recorder.callBoolean("isInstalledApp", appId); }

    public static void openUrl(String url) { Recorder.call("openUrl", url); }

    public static void openUrlByPackageName(String packageName) {
        Recorder.call("openUrlByPackageName", packageName);
    }

    public static boolean launchLocalGame(String packageName) {
        return Recorder.callBoolean("launchLocalGame", packageName);
    }

    public static void openAppStore(String appId) { Recorder.call("openAppStore", appId); }

    // Files.

    public static String getQXAdKitFolderPath() { return Recorder.callString("getQXAdKitFolderPath"); }

    public static void deleteFile(String path) { Recorder.call("deleteFile", path); }

    public static boolean keyedArchiverCopyFile(String source, String destination) {
        return Recorder.callBoolean("keyedArchiverCopyFile", source, destination);
    }

    // Natives of the game (the shared library), as the app declares them.

    public static native int getCurrentLanguage();

    public static native String getUmengAppID();

    public static native String getAdmobAppID();

    public static native String getAdmobInterstitialMediationID();

    public static native String getAdmobRewardedVideoMediationID();

    public static native void didPressRateLaterButton();

    public static native void didPressRateButton();

    public static native void updateAllLocalizedPriceFailed(String message);

    public static native boolean isIAPUseSystemUI();

    public static native void didUpdateAllLocalizedPrice(String[] productIds, String[] prices);

    public static native boolean isConsumableProduct(String productId);

    public static native void purchaseProductFailed(String productId, String message, int code);

    public static native void didUpdateUmengOnlineConfig();

    public static native void videoAdsCompleted(int network);

    public static native void videoAdsDidDismiss(int network);

    public static native void videoAdsDidCache(int network);

    public static native void videoAdsDidShow(int network);

    public static native String getJniLocalizedString(String key, String table);

    public static native boolean isBackgroundSoundOn();

    public static native void didPurchaseProduct(String productId, String transactionId);
}
