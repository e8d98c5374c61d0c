#pragma once

#include <string>
#include <vector>

namespace engine {
class String;
}

class IAPProduct;

namespace qorvex {

// Calls into the app's bridge class "com/qorvex/Brimvale/QXJniHelper", one function per
// static Java method, each made as a QXJniCall. When the method cannot be found the call is
// skipped and the function answers its default: false, an empty string object (app name,
// version and package name) or null (the house-ad folder). Texts are UTF-8; a null text
// reaches Java as "". String objects are handed out autoreleased.
//
// Java names that differ from the function names: QXJniShowRateAlert calls "showAlertRate",
// QXJniAppliationIdelTimer calls "idleTimerDisabled".

// Ads.
void QXJniInitAds();
void QXJniPrepareInterstitialAd();
bool QXJniShowInterstitialAd();
void QXJniPrepareVideoAds();
bool QXJniIsVideoAdAvailable();
bool QXJniShowVideoAd();

// Billing. The prices come back through the natives didUpdateAllLocalizedPrice or
// updateAllLocalizedPriceFailed, a purchase through didPurchaseProduct or purchaseProductFailed.
void QXJniInitIAP();
// Asks for the prices of every catalogue product that has an id, in catalogue order.
void QXJniRequestLocalizedPrice();
// Asks for the prices of exactly these products, in this order.
void QXJniRequestLocalizedPrice(const std::vector<std::string>& productIds);
// Buys the product by its catalogue id. A product that cannot be bought (none, no catalogue
// entry, or an entry without id) is reported as failed with the invalid-product code and
// Java is not called.
void QXJniPurchaseProduct(IAPProduct* product);
// Hands the product id to Java's purchase; nothing is reported when the method is missing.
void QXJniPurchaseProductId(const char* productId);

// The app.
engine::String* QXJniGetAppName();
engine::String* QXJniGetAppVersion();
engine::String* QXJniGetAppPackageName();
void QXJniShowMoreGamesPage();
// The rate dialog with the texts of "RateMessage", "Rate" and "RateLater".
void QXJniShowRateAlert();
void QXJniOpenRateUrl();
// Mail to the support address with the subject "<app name> <for Android> V<version> <Support>".
void QXJniOpenSupportMail();
void QXJniGameExit();
void QXJniShowAlert(const char* title, const char* message, const char* button);
void QXJniUmengReportEvent(const char* text);
void QXJniShowWaitingScreen(const char* text);
void QXJniDismissWaitingScreen();
bool QXJniIsTraditionalChineseLanguage();
// True keeps the screen awake; false gives the idle timer back.
void QXJniAppliationIdelTimer(bool disabled);
bool QXJniIsUMPPrivacyOptionsRequired();
void QXJniShowUMPPrivacyOptionsForm();

// Other apps and pages.
bool QXJniIsInstalledApp(const char* appId);
void QXJniOpenUrl(const char* url);
void QXJniOpenUrlByPackageName(const char* packageName);
bool QXJniLaunchLocalGame(const char* packageName);
void QXJniOpenAppStore(const char* appId);

// Files.
// Null when the method is missing; empty when Java answers null.
engine::String* QXJniGetQXAdKitFolderPath();
void QXJniDeleteFile(const char* path);
// False at once, without calling Java, when either path is null.
bool QXJniKeyedArchiverCopyFile(const char* source, const char* destination);

} // namespace qorvex
