package com.qorvex.Brimvale;

import com.qorvex.Brimvale.harness.Recorder;

/**
 * Stand-in for the app's bridge class: every method records its call and answers what the
 * test set (see Recorder). Natives of the game are declared here as in the app.
 */
public final class QXJniHelper {
    private QXJniHelper() {}

    public static void initAds() { Recorder.call("initAds"); }

    public static boolean showInterstitialAd() { return Recorder.callBoolean("showInterstitialAd"); }

    public static String getAppName() { return Recorder.callString("getAppName"); }

    public static void showAlert(String title, String message, String button) {
        Recorder.call("showAlert", title, message, button);
    }
}
