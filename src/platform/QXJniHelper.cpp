/*
 * Sends each request to a static method of one Java bridge class, through small helpers chosen by
 * signature. A helper builds a QXJniCall for that one call, and where it takes texts it tests the
 * call before making Java strings. Product ids come from QXPlatformSeams, and the rate and support
 * texts from the string table. Nothing is kept between calls.
 */
#include "platform/QXJniHelper.h"

#include "engine/base/String.h"

#include "kit/BuildSettings.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "platform/QXJniCall.h"
#include "platform/QXPlatformSeams.h"

namespace qorvex {

namespace {

// JNI wants slashes here, not dots. Class and methods are looked up by name at run time, so a
// rename on the Java side must be repeated here and is not caught when compiling.
const char* const kBridgeClass = "com/qorvex/Brimvale/QXJniHelper";

void callVoid(const char* method) {
    QXJniCall call(kBridgeClass, method, "()V");
    call.callVoid();
}

void callVoidWithText(const char* method, const char* text) {
    QXJniCall call(kBridgeClass, method, "(Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.text(text));
    }
}

bool callBoolean(const char* method) {
    QXJniCall call(kBridgeClass, method, "()Z");
    // Needs no test of the call: callBoolean itself answers false for an unresolved method, and
    // there are no arguments to make.
    return call.callBoolean();
}

bool callBooleanWithText(const char* method, const char* text) {
    QXJniCall call(kBridgeClass, method, "(Ljava/lang/String;)Z");
    // The test comes first so that no Java string is made for a method that was not found.
    return call && call.callBoolean(call.text(text));
}

// The answer, or null when the method cannot be found.
engine::String* callString(const char* method) {
    QXJniCall call(kBridgeClass, method, "()Ljava/lang/String;");
    // Null stands for a missing method alone; a Java null arrives as an empty string object, so
    // callers can tell the two apart.
    return call ? call.callString() : nullptr;
}

// The answer, or the empty string object when the method cannot be found.
engine::String* callText(const char* method) {
    engine::String* answer = callString(method);
    // Lets callers use the result without a null test, as the support mail does for the app name
    // and version.
    return answer ? answer : engine::String::create("");
}

// The text of the key in the default string table ("" when missing).
std::string localized(const char* key) {
    engine::String* text = QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, nullptr);
    return text ? text->getString() : std::string();
}

} // namespace

void QXJniInitAds() {
    callVoid("initAds");
}

void QXJniPrepareInterstitialAd() {
    callVoid("prepareInterstitialAd");
}

bool QXJniShowInterstitialAd() {
    return callBoolean("showInterstitialAd");
}

void QXJniPrepareVideoAds() {
    callVoid("prepareVideoAds");
}

bool QXJniIsVideoAdAvailable() {
    return callBoolean("isVideoAdAvailable");
}

bool QXJniShowVideoAd() {
    return callBoolean("showVideoAd");
}

void QXJniInitIAP() {
    callVoid("initIAP");
}

void QXJniRequestLocalizedPrice() {
    // An empty catalogue is not held back: Java is still asked, with no ids.
    QXJniRequestLocalizedPrice(QXPlatformSeams::catalogueProductIds());
}

void QXJniRequestLocalizedPrice(const std::vector<std::string>& productIds) {
    QXJniCall call(kBridgeClass, "requestLocalizedPrice", "([Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.texts(productIds));
    }
}

void QXJniPurchaseProduct(IAPProduct* product) {
    const char* productId = QXPlatformSeams::purchasableProductId(product);
    // Null means there is nothing to buy. Any failure report is left to the delegate, so none is
    // made here, where it could reach the game twice.
    if (productId) {
        QXJniPurchaseProductId(productId);
    }
}

void QXJniPurchaseProductId(const char* productId) {
    callVoidWithText("purchaseProduct", productId);
}

engine::String* QXJniGetAppName() {
    return callText("getAppName");
}

engine::String* QXJniGetAppVersion() {
    return callText("getAppVersion");
}

engine::String* QXJniGetAppPackageName() {
    return callText("getAppPackageName");
}

void QXJniShowMoreGamesPage() {
    callVoid("showMoreGamesPage");
}

void QXJniShowRateAlert() {
    // The signature lists three strings and no result. The compiler does not compare it with the
    // arguments below, so their number, types and order must be kept in step by hand.
    QXJniCall call(kBridgeClass, "showAlertRate",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.text(localized("RateMessage")), call.text(localized("Rate")),
                      call.text(localized("RateLater")));
    }
}

void QXJniOpenRateUrl() {
    callVoid("openRateUrl");
}

void QXJniOpenSupportMail() {
    QXJniCall call(kBridgeClass, "openSupportMail",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // Leaving here spares the two further Java calls and the text lookups that the mail needs.
    if (!call) {
        return;
    }
    QXLanguageType language = QXLanguageHelper::getCurrentLanguage();
    bool chinese = language == kQXLanguageSimplifiedChinese || language == kQXLanguageTraditionalChinese;
    // Each of these is a complete Java call of its own, made while the outer one waits with its
    // method already resolved. The texts are copied out of the autoreleased string objects.
    std::string appName = QXJniGetAppName()->getString();
    std::string appVersion = QXJniGetAppVersion()->getString();
    // With name "Foo", version "1.2" and the support text "Help", this gives "Foo for Android V1.2
    // Help", or "Foo Android V1.2 Help" in either Chinese. If Java gives no name or version, their
    // places stay empty: " for Android V Help".
    std::string subject = appName + " " + (chinese ? "Android" : "for Android") + " V" + appVersion + " " +
                          localized("Support");
    call.callVoid(call.text(BuildSettings::current().supportEmail), call.text(subject),
                  call.text(localized("SupportMessage")), call.text(localized("Send")));
}

void QXJniGameExit() {
    callVoid("gameExit");
}

void QXJniShowAlert(const char* title, const char* message, const char* button) {
    QXJniCall call(kBridgeClass, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.text(title), call.text(message), call.text(button));
    }
}

void QXJniUmengReportEvent(const char* text) {
    callVoidWithText("umengReportEvent", text);
}

void QXJniShowWaitingScreen(const char* text) {
    callVoidWithText("showWaitingScreen", text);
}

void QXJniDismissWaitingScreen() {
    callVoid("dismissWaitingScreen");
}

bool QXJniIsTraditionalChineseLanguage() {
    return callBoolean("isTraditionalChineseLanguage");
}

void QXJniAppliationIdelTimer(bool disabled) {
    QXJniCall call(kBridgeClass, "idleTimerDisabled", "(Z)V");
    // The flag is a plain value that creates no Java object, so there is nothing to hold back when
    // the method is missing.
    call.callVoid(QXJniCall::flag(disabled));
}

bool QXJniIsUMPPrivacyOptionsRequired() {
    return callBoolean("isUMPPrivacyOptionsRequired");
}

void QXJniShowUMPPrivacyOptionsForm() {
    callVoid("showUMPPrivacyOptionsForm");
}

bool QXJniIsInstalledApp(const char* appId) {
    return callBooleanWithText("isInstalledApp", appId);
}

void QXJniOpenUrl(const char* url) {
    callVoidWithText("openUrl", url);
}

void QXJniOpenUrlByPackageName(const char* packageName) {
    callVoidWithText("openUrlByPackageName", packageName);
}

bool QXJniLaunchLocalGame(const char* packageName) {
    return callBooleanWithText("launchLocalGame", packageName);
}

void QXJniOpenAppStore(const char* appId) {
    callVoidWithText("openAppStore", appId);
}

engine::String* QXJniGetQXAdKitFolderPath() {
    // Uses callString and not callText, because the caller must be able to see null for a missing
    // method.
    return callString("getQXAdKitFolderPath");
}

void QXJniDeleteFile(const char* path) {
    callVoidWithText("deleteFile", path);
}

bool QXJniKeyedArchiverCopyFile(const char* source, const char* destination) {
    // text() would turn a null path into "", and Java would then be asked to copy from or to an
    // empty path.
    if (!source || !destination) {
        return false;
    }
    QXJniCall call(kBridgeClass, "keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z");
    return call && call.callBoolean(call.text(source), call.text(destination));
}

} // namespace qorvex
