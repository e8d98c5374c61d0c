/*
 * Passes ad calls on to Java, reading the ad-removal state afresh at each interstitial call, so a
 * purchase counts from the next one.
 */
#include "platform/QXAdController.h"

#include "platform/QXJniHelper.h"
#include "platform/QXPlatformSeams.h"

namespace qorvex {

namespace {

bool s_bDidInitAds = false;

} // namespace

void QXAdController::initAds() {
    if (s_bDidInitAds) {
        return;
    }
    // Set before the call, so initialisation is requested once whatever Java does with it.
    s_bDidInitAds = true;
    QXJniInitAds();
}

void QXAdController::prepareInterstitialAd() {
    if (!QXPlatformSeams::didRemoveAd()) {
        QXJniPrepareInterstitialAd();
    }
}

bool QXAdController::showInterstitialAd() {
    return !QXPlatformSeams::didRemoveAd() && QXJniShowInterstitialAd();
}

void QXAdController::prepareVideoAds() {
    QXJniPrepareVideoAds();
}

bool QXAdController::isVideoAdAvailable() {
    return QXJniIsVideoAdAvailable();
}

bool QXAdController::showVideoAd() {
    return QXJniShowVideoAd();
}

} // namespace qorvex
