#pragma once

// Every call into the app's Java classes, as one table shared by the JVM test with the
// recording stand-ins and the one whose class path has no bridge class.
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/BuildSettings.h"
#include "kit/QXLocalizedString.h"
#include "platform/QXJniHelper.h"
#include "platform/QXJniUmengHelper.h"
#include "support/JvmFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace jnicalls {

using namespace qorvex;
using testsupport::JavaRecorder;

const char* const kBridge = "com/qorvex/Brimvale/QXJniHelper";
const char* const kAnalytics = "com/qorvex/Brimvale/QXJniUmengHelper";
const char* const kSlotEmoji = "\xF0\x9F\x8E\xB0"; // U+1F3B0, outside the basic plane

// What the C function answered: "-" for none, "true"/"false", "null", or the text in quotes.
enum class ResultKind { None, Bool, Text };
inline std::string none() {
    return "-";
}
inline std::string result(bool value) {
    return value ? "true" : "false";
}
inline std::string result(const engine::String* text) {
    return text ? "\"" + text->getString() + "\"" : "null";
}
inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The text of a key of the default string table.
inline std::string localized(const char* key) {
    engine::String* text = QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, nullptr);
    return text ? text->getString() : std::string();
}

struct JniCallCase {
    const char* function;
    const char* javaClass;
    const char* javaMethod;
    const char* signature;
    ResultKind kind;
    // Sets the stand-ins' answers.
    std::function<void()> prepare;
    // Makes the C call and describes its answer.
    std::function<std::string()> call;
    // The arguments the Java method saw (see testsupport::JavaValue::describe).
    std::vector<std::string> javaArgs;
    // The answer with the stand-ins, and when the Java method cannot be found.
    std::string answer;
    std::string missing;
    // Java calls the C call makes in all.
    std::size_t javaCalls = 1;
};

inline std::function<void()> answerTrue(const char* method) {
    return [method] { JavaRecorder::answerBoolean(method, true); };
}
inline std::function<void()> answerText(const char* method, std::string text) {
    return [method, text] { JavaRecorder::answerText(method, text); };
}

// Run with the English string table.
inline std::vector<JniCallCase> allCalls() {
    const std::string emoji = kSlotEmoji;
    const std::string appName = "Brimvale " + emoji;
    auto noAnswer = [] {};
    auto voidCall = [](void (*function)()) {
        return [function] {
            function();
            return none();
        };
    };
    auto boolCall = [](bool (*function)()) { return [function] { return result(function()); }; };
    auto textCall = [](engine::String* (*function)()) { return [function] { return result(function()); }; };
    const char* threeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    std::vector<JniCallCase> cases = {
        {"QXJniInitAds",
         kBridge,
         "initAds",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniInitAds),
         {},
         "-",
         "-"},
        {"QXJniPrepareInterstitialAd",
         kBridge,
         "prepareInterstitialAd",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniPrepareInterstitialAd),
         {},
         "-",
         "-"},
        {"QXJniShowInterstitialAd",
         kBridge,
         "showInterstitialAd",
         "()Z",
         ResultKind::Bool,
         answerTrue("showInterstitialAd"),
         boolCall(QXJniShowInterstitialAd),
         {},
         "true",
         "false"},
        {"QXJniPrepareVideoAds",
         kBridge,
         "prepareVideoAds",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniPrepareVideoAds),
         {},
         "-",
         "-"},
        {"QXJniIsVideoAdAvailable",
         kBridge,
         "isVideoAdAvailable",
         "()Z",
         ResultKind::Bool,
         answerTrue("isVideoAdAvailable"),
         boolCall(QXJniIsVideoAdAvailable),
         {},
         "true",
         "false"},
        {"QXJniShowVideoAd",
         kBridge,
         "showVideoAd",
         "()Z",
         ResultKind::Bool,
         answerTrue("showVideoAd"),
         boolCall(QXJniShowVideoAd),
         {},
         "true",
         "false"},
        {"QXJniInitIAP",
         kBridge,
         "initIAP",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniInitIAP),
         {},
         "-",
         "-"},
        {"QXJniGetAppName",
         kBridge,
         "getAppName",
         "()Ljava/lang/String;",
         ResultKind::Text,
         answerText("getAppName", appName),
         textCall(QXJniGetAppName),
         {},
         quoted(appName),
         "\"\""},
        {"QXJniGetAppVersion",
         kBridge,
         "getAppVersion",
         "()Ljava/lang/String;",
         ResultKind::Text,
         answerText("getAppVersion", "2.4.1"),
         textCall(QXJniGetAppVersion),
         {},
         "\"2.4.1\"",
         "\"\""},
        {"QXJniGetAppPackageName",
         kBridge,
         "getAppPackageName",
         "()Ljava/lang/String;",
         ResultKind::Text,
         answerText("getAppPackageName", "com.qorvex.brimvale"),
         textCall(QXJniGetAppPackageName),
         {},
         "\"com.qorvex.brimvale\"",
         "\"\""},
        {"QXJniShowMoreGamesPage",
         kBridge,
         "showMoreGamesPage",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniShowMoreGamesPage),
         {},
         "-",
         "-"},
        {"QXJniShowRateAlert",
         kBridge,
         "showAlertRate",
         threeTexts,
         ResultKind::None,
         noAnswer,
         voidCall(QXJniShowRateAlert),
         {localized("RateMessage"), localized("Rate"), localized("RateLater")},
         "-",
         "-"},
        {"QXJniOpenRateUrl",
         kBridge,
         "openRateUrl",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniOpenRateUrl),
         {},
         "-",
         "-"},
        {"QXJniOpenSupportMail",
         kBridge,
         "openSupportMail",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         ResultKind::None,
         [appName] {
             JavaRecorder::answerText("getAppName", appName);
             JavaRecorder::answerText("getAppVersion", "2.4.1");
         },
         voidCall(QXJniOpenSupportMail),
         {BuildSettings::current().supportEmail, appName + " for Android V2.4.1 " + localized("Support"),
          localized("SupportMessage"), localized("Send")},
         "-",
         "-",
         3},
        {"QXJniGameExit",
         kBridge,
         "gameExit",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniGameExit),
         {},
         "-",
         "-"},
        {"QXJniRequestLocalizedPrice",
         kBridge,
         "requestLocalizedPrice",
         "([Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [emoji] {
             QXJniRequestLocalizedPrice(std::vector<std::string>{"coins_1", "gems_" + emoji, ""});
             return none();
         },
         {"[coins_1, gems_" + emoji + ", ]"},
         "-",
         "-"},
        {"QXJniPurchaseProduct",
         kBridge,
         "purchaseProduct",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [emoji] {
             QXJniPurchaseProductId(("coins_" + emoji).c_str());
             return none();
         },
         {"coins_" + emoji},
         "-",
         "-"},
        {"QXJniShowAlert",
         kBridge,
         "showAlert",
         threeTexts,
         ResultKind::None,
         noAnswer,
         [emoji] {
             QXJniShowAlert(nullptr, ("Purchased " + emoji).c_str(), nullptr);
             return none();
         },
         {"", "Purchased " + emoji, ""},
         "-",
         "-"},
        {"QXJniUmengReportEvent",
         kBridge,
         "umengReportEvent",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniUmengReportEvent("report");
             return none();
         },
         {"report"},
         "-",
         "-"},
        {"QXJniShowWaitingScreen",
         kBridge,
         "showWaitingScreen",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniShowWaitingScreen("\xE8\xBD\xBD\xE5\x85\xA5..."); // 载入...
             return none();
         },
         {"\xE8\xBD\xBD\xE5\x85\xA5..."},
         "-",
         "-"},
        {"QXJniDismissWaitingScreen",
         kBridge,
         "dismissWaitingScreen",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniDismissWaitingScreen),
         {},
         "-",
         "-"},
        {"QXJniIsInstalledApp",
         kBridge,
         "isInstalledApp",
         "(Ljava/lang/String;)Z",
         ResultKind::Bool,
         answerTrue("isInstalledApp"),
         [] { return result(QXJniIsInstalledApp("com.example.other")); },
         {"com.example.other"},
         "true",
         "false"},
        {"QXJniOpenUrl",
         kBridge,
         "openUrl",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniOpenUrl("https://example.com/terms?a=1&b=%20");
             return none();
         },
         {"https://example.com/terms?a=1&b=%20"},
         "-",
         "-"},
        {"QXJniOpenUrlByPackageName",
         kBridge,
         "openUrlByPackageName",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniOpenUrlByPackageName("com.example.other");
             return none();
         },
         {"com.example.other"},
         "-",
         "-"},
        {"QXJniLaunchLocalGame",
         kBridge,
         "launchLocalGame",
         "(Ljava/lang/String;)Z",
         ResultKind::Bool,
         answerTrue("launchLocalGame"),
         [] { return result(QXJniLaunchLocalGame(nullptr)); },
         {""},
         "true",
         "false"},
        {"QXJniOpenAppStore",
         kBridge,
         "openAppStore",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniOpenAppStore("com.example.other");
             return none();
         },
         {"com.example.other"},
         "-",
         "-"},
        {"QXJniGetQXAdKitFolderPath",
         kBridge,
         "getQXAdKitFolderPath",
         "()Ljava/lang/String;",
         ResultKind::Text,
         answerText("getQXAdKitFolderPath", "/sdcard/qxadkit/" + emoji),
         textCall(QXJniGetQXAdKitFolderPath),
         {},
         quoted("/sdcard/qxadkit/" + emoji),
         "null"},
        {"QXJniDeleteFile",
         kBridge,
         "deleteFile",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniDeleteFile("/sdcard/qxadkit/icon.png");
             return none();
         },
         {"/sdcard/qxadkit/icon.png"},
         "-",
         "-"},
        {"QXJniIsTraditionalChineseLanguage",
         kBridge,
         "isTraditionalChineseLanguage",
         "()Z",
         ResultKind::Bool,
         answerTrue("isTraditionalChineseLanguage"),
         boolCall(QXJniIsTraditionalChineseLanguage),
         {},
         "true",
         "false"},
        {"QXJniAppliationIdelTimer(true)",
         kBridge,
         "idleTimerDisabled",
         "(Z)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniAppliationIdelTimer(true);
             return none();
         },
         {"true"},
         "-",
         "-"},
        {"QXJniAppliationIdelTimer(false)",
         kBridge,
         "idleTimerDisabled",
         "(Z)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXJniAppliationIdelTimer(false);
             return none();
         },
         {"false"},
         "-",
         "-"},
        {"QXJniKeyedArchiverCopyFile",
         kBridge,
         "keyedArchiverCopyFile",
         "(Ljava/lang/String;Ljava/lang/String;)Z",
         ResultKind::Bool,
         answerTrue("keyedArchiverCopyFile"),
         [] { return result(QXJniKeyedArchiverCopyFile("/data/userdata.bin.bk", "/data/userdata.bin")); },
         {"/data/userdata.bin.bk", "/data/userdata.bin"},
         "true",
         "false"},
        {"QXJniIsUMPPrivacyOptionsRequired",
         kBridge,
         "isUMPPrivacyOptionsRequired",
         "()Z",
         ResultKind::Bool,
         answerTrue("isUMPPrivacyOptionsRequired"),
         boolCall(QXJniIsUMPPrivacyOptionsRequired),
         {},
         "true",
         "false"},
        {"QXJniShowUMPPrivacyOptionsForm",
         kBridge,
         "showUMPPrivacyOptionsForm",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXJniShowUMPPrivacyOptionsForm),
         {},
         "-",
         "-"},

        {"QXUmengEvent",
         kAnalytics,
         "event",
         "(Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXUmengEvent("LaunchGame");
             return none();
         },
         {"LaunchGame"},
         "-",
         "-"},
        {"QXUmengEventLabel",
         kAnalytics,
         "event",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [emoji] {
             QXUmengEventLabel("Level", ("12 " + emoji).c_str());
             return none();
         },
         {"Level", "12 " + emoji},
         "-",
         "-"},
        {"QXUmengEventAttributes",
         kAnalytics,
         "event",
         "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [emoji] {
             engine::Dictionary* attributes = engine::Dictionary::create();
             attributes->setObject(engine::String::create("coins_1"), "Product");
             attributes->setObject(engine::String::create(emoji), "Amount");
             QXUmengEventAttributes("BuyProduct", attributes);
             return none();
         },
         {"BuyProduct", "[Product, Amount]", "[coins_1, " + emoji + "]"},
         "-",
         "-"},
        {"QXUmengEventAttributes(null)",
         kAnalytics,
         "event",
         "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         ResultKind::None,
         noAnswer,
         [] {
             QXUmengEventAttributes("RateAlert", nullptr);
             return none();
         },
         {"RateAlert", "[]", "[]"},
         "-",
         "-"},
        {"QXUmengUpdateOnlineConfig",
         kAnalytics,
         "updateOnlineConfig",
         "()V",
         ResultKind::None,
         noAnswer,
         voidCall(QXUmengUpdateOnlineConfig),
         {},
         "-",
         "-"},
        {"QXUmengGetConfigParams",
         kAnalytics,
         "getConfigParams",
         "(Ljava/lang/String;)Ljava/lang/String;",
         ResultKind::Text,
         answerText("getConfigParams", "500 " + emoji),
         [] { return result(QXUmengGetConfigParams("VideoBonus")); },
         {"VideoBonus"},
         quoted("500 " + emoji),
         "null"},
    };
    return cases;
}

} // namespace jnicalls
