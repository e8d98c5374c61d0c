#pragma once

namespace qorvex {

// Interstitial and rewarded-video ads through the app's Java layer. Interstitials are left
// out once the player has bought the removal of ads; rewarded videos never are.
class QXAdController {
public:
    // On the first call of the process only.
    static void initAds();
    static void prepareInterstitialAd();
    // Whether an interstitial was shown; false without asking Java when ads were removed.
    static bool showInterstitialAd();
    static void prepareVideoAds();
    static bool isVideoAdAvailable();
    // Whether showing started; the outcome arrives through QXVideoAdCallback.
    static bool showVideoAd();
};

} // namespace qorvex
