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

// Slashes instead of dots: this is the class name form that JNI's FindClass takes.
const char* const kBridge = "com/qorvex/Brimvale/QXJniHelper";
const char* const kAnalytics = "com/qorvex/Brimvale/QXJniUmengHelper";
// Four bytes in UTF-8, but the surrogate pair D83C DFB0 in a Java string, which JNI's modified
// UTF-8 spells in six bytes. Texts carrying it therefore come through unchanged only if the
// conversion treats the two encodings as different.
const char* const kSlotEmoji = "\xF0\x9F\x8E\xB0"; // U+1F3B0, outside the basic plane

// What the C function answered: "-" for none, "true"/"false", "null", or the text in quotes.
enum class ResultKind { None, Bool, Text };
inline std::string none() {
    return "-";
}
// Takes part in overload choice with the text version below: an engine::String* prefers that one,
// but a pointer of an unrelated type would silently convert to bool and land here.
inline std::string result(bool value) {
    return value ? "true" : "false";
}
// The quotes keep a null pointer apart from a string object: null gives the bare word null, an
// empty string gives two quote marks, and a string holding the word null gives it in quotes.
inline std::string result(const engine::String* text) {
    return text ? "\"" + text->getString() + "\"" : "null";
}
inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The text of a key of the default string table.
inline std::string localized(const char* key) {
    // Looked up anew on each call, so the text follows the language set at that moment. A null
    // result turns into an empty string, which means two failed lookups compare equal; tests that
    // rely on a key check separately that its text is not empty.
    engine::String* text = QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, nullptr);
    return text ? text->getString() : std::string();
}

// The builders fill this by position, so a field added, removed or moved here must be changed in
// their brace lists too. The call count comes last with a default, which lets them leave it out.
struct JniCallCase {
    // Serves only as a label in failure traces, so it may carry a suffix such as (true) to tell
    // two cases of the same function apart.
    const char* function;
    const char* javaClass;
    const char* javaMethod;
    // JNI descriptor: argument types in parentheses, then the return type. The method name alone
    // is not enough, since the analytics class has several overloads named event that differ just
    // in this.
    const char* signature;
    // Lets a test pick the text calls, or work out the answer expected after a Java exception,
    // which is not the same as missing for every text call.
    ResultKind kind;
    // Sets the stand-ins' answers.
    std::function<void()> prepare;
    // Makes the C call and describes its answer.
    std::function<std::string()> call;
    // The arguments the Java method saw (see testsupport::JavaValue::describe).
    std::vector<std::string> javaArgs;
    // The answer with the stand-ins, and when the Java method cannot be found.
    std::string answer;
    // Differs between text calls: the app name, version and package name fall back to an empty
    // string object, while the ad kit folder and the config parameter fall back to null.
    std::string missing;
    // Java calls the C call makes in all.
    std::size_t javaCalls = 1;
};

// A call without answer; Java answers nothing.
inline JniCallCase voidCase(const char* function, const char* javaClass, const char* method,
                            const char* signature, std::function<void()> call,
                            std::vector<std::string> javaArgs = {}) {
    // Answer and missing are both "-", so comparing them says nothing about whether Java was
    // reached; for void calls that is shown by the recorded calls and their arguments. The
    // callable is captured by copy because the case outlives this function.
    return {function,
            javaClass,
            method,
            signature,
            ResultKind::None,
            [] {},
            [call] {
                call();
                return none();
            },
            std::move(javaArgs),
            none(),
            none()};
}

// A bool call; the stand-in answers true, a missing method gives false.
inline JniCallCase boolCase(const char* function, const char* method, const char* signature,
                            std::function<bool()> call, std::vector<std::string> javaArgs = {}) {
    return {function,
            kBridge,
            method,
            signature,
            ResultKind::Bool,
            [method] { JavaRecorder::answerBoolean(method, true); },
            [call] { return result(call()); },
            std::move(javaArgs),
            "true",
            "false"};
}

// A text call; the stand-in answers `answer`, a missing method gives `missing`.
inline JniCallCase textCase(const char* function, const char* javaClass, const char* method,
                            const char* signature, std::function<engine::String*()> call,
                            const std::string& answer, const char* missing,
                            std::vector<std::string> javaArgs = {}) {
    return {function,
            javaClass,
            method,
            signature,
            ResultKind::Text,
            [method, answer] { JavaRecorder::answerText(method, answer); },
            [call] { return result(call()); },
            std::move(javaArgs),
            quoted(answer),
            missing};
}

// Run with the English string table.
inline std::vector<JniCallCase> allCalls() {
    // Held as std::string so that it can be joined to literals with +. The lambdas below take it
    // by copy, since they run after this function has returned and a reference would dangle.
    const std::string emoji = kSlotEmoji;
    const std::string appName = "Brimvale " + emoji;
    // In these descriptors V is void, Z is boolean, L up to the semicolon names a class, and a
    // leading [ marks an array.
    const char* text = "(Ljava/lang/String;)V";
    const char* textToBool = "(Ljava/lang/String;)Z";
    const char* textAnswer = "()Ljava/lang/String;";
    const char* threeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const char* fourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // The event name, then the keys and the values as two arrays matched by position.
    const char* attributes = "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";

    // Java receives the address, the finished subject, the message and one more localised text.
    // The subject is put together on the C side, here as the app name, "for Android", V2.4.1 and
    // the localised word for support, and that wording holds for English but not for Chinese.
    JniCallCase supportMail = voidCase(
        "QXJniOpenSupportMail", kBridge, "openSupportMail", fourTexts, QXJniOpenSupportMail,
        {BuildSettings::current().supportEmail, appName + " for Android V2.4.1 " + localized("Support"),
         localized("SupportMessage"), localized("Send")});
    // Replaces the empty preparation from voidCase. The call asks Java for the name and the
    // version before it sends the mail, and without these answers both would be missing from the
    // subject.
    supportMail.prepare = [appName] {
        JavaRecorder::answerText("getAppName", appName);
        JavaRecorder::answerText("getAppVersion", "2.4.1");
    };
    supportMail.javaCalls = 3; // the app name, the version, the mail

    // clang-format off
    return {
        voidCase("QXJniInitAds", kBridge, "initAds", "()V", QXJniInitAds),
        voidCase("QXJniPrepareInterstitialAd", kBridge, "prepareInterstitialAd", "()V", QXJniPrepareInterstitialAd),
        boolCase("QXJniShowInterstitialAd", "showInterstitialAd", "()Z", QXJniShowInterstitialAd),
        voidCase("QXJniPrepareVideoAds", kBridge, "prepareVideoAds", "()V", QXJniPrepareVideoAds),
        boolCase("QXJniIsVideoAdAvailable", "isVideoAdAvailable", "()Z", QXJniIsVideoAdAvailable),
        boolCase("QXJniShowVideoAd", "showVideoAd", "()Z", QXJniShowVideoAd),
        voidCase("QXJniInitIAP", kBridge, "initIAP", "()V", QXJniInitIAP),
        textCase("QXJniGetAppName", kBridge, "getAppName", textAnswer, QXJniGetAppName, appName, "\"\""),
        textCase("QXJniGetAppVersion", kBridge, "getAppVersion", textAnswer, QXJniGetAppVersion, "2.4.1", "\"\""),
        textCase("QXJniGetAppPackageName", kBridge, "getAppPackageName", textAnswer, QXJniGetAppPackageName,
                 "com.qorvex.brimvale", "\"\""),
        voidCase("QXJniShowMoreGamesPage", kBridge, "showMoreGamesPage", "()V", QXJniShowMoreGamesPage),
        voidCase("QXJniShowRateAlert", kBridge, "showAlertRate", threeTexts, QXJniShowRateAlert,
                 {localized("RateMessage"), localized("Rate"), localized("RateLater")}),
        voidCase("QXJniOpenRateUrl", kBridge, "openRateUrl", "()V", QXJniOpenRateUrl),
        supportMail,
        voidCase("QXJniGameExit", kBridge, "gameExit", "()V", QXJniGameExit),
        voidCase("QXJniRequestLocalizedPrice", kBridge, "requestLocalizedPrice", "([Ljava/lang/String;)V",
                 [emoji] { QXJniRequestLocalizedPrice(std::vector<std::string>{"coins_1", "gems_" + emoji, ""}); },
                 {"[coins_1, gems_" + emoji + ", ]"}),
        voidCase("QXJniPurchaseProduct", kBridge, "purchaseProduct", text,
                 [emoji] { QXJniPurchaseProductId(("coins_" + emoji).c_str()); }, {"coins_" + emoji}),
        voidCase("QXJniShowAlert", kBridge, "showAlert", threeTexts,
                 [emoji] { QXJniShowAlert(nullptr, ("Purchased " + emoji).c_str(), nullptr); },
                 {"", "Purchased " + emoji, ""}),
        voidCase("QXJniUmengReportEvent", kBridge, "umengReportEvent", text,
                 [] { QXJniUmengReportEvent("report"); }, {"report"}),
        voidCase("QXJniShowWaitingScreen", kBridge, "showWaitingScreen", text,
                 [] { QXJniShowWaitingScreen("\xE8\xBD\xBD\xE5\x85\xA5..."); }, {"\xE8\xBD\xBD\xE5\x85\xA5..."}),
        voidCase("QXJniDismissWaitingScreen", kBridge, "dismissWaitingScreen", "()V", QXJniDismissWaitingScreen),
        boolCase("QXJniIsInstalledApp", "isInstalledApp", textToBool,
                 [] { return QXJniIsInstalledApp("com.example.other"); }, {"com.example.other"}),
        voidCase("QXJniOpenUrl", kBridge, "openUrl", text,
                 [] { QXJniOpenUrl("https://example.com/terms?a=1&b=%20"); }, {"https://example.com/terms?a=1&b=%20"}),
        voidCase("QXJniOpenUrlByPackageName", kBridge, "openUrlByPackageName", text,
                 [] { QXJniOpenUrlByPackageName("com.example.other"); }, {"com.example.other"}),
        boolCase("QXJniLaunchLocalGame", "launchLocalGame", textToBool,
                 [] { return QXJniLaunchLocalGame(nullptr); }, {""}),
        voidCase("QXJniOpenAppStore", kBridge, "openAppStore", text,
                 [] { QXJniOpenAppStore("com.example.other"); }, {"com.example.other"}),
        textCase("QXJniGetQXAdKitFolderPath", kBridge, "getQXAdKitFolderPath", textAnswer, QXJniGetQXAdKitFolderPath,
                 "/sdcard/qxadkit/" + emoji, "null"),
        voidCase("QXJniDeleteFile", kBridge, "deleteFile", text,
                 [] { QXJniDeleteFile("/sdcard/qxadkit/icon.png"); }, {"/sdcard/qxadkit/icon.png"}),
        boolCase("QXJniIsTraditionalChineseLanguage", "isTraditionalChineseLanguage", "()Z",
                 QXJniIsTraditionalChineseLanguage),
        voidCase("QXJniAppliationIdelTimer(true)", kBridge, "idleTimerDisabled", "(Z)V",
                 [] { QXJniAppliationIdelTimer(true); }, {"true"}),
        voidCase("QXJniAppliationIdelTimer(false)", kBridge, "idleTimerDisabled", "(Z)V",
                 [] { QXJniAppliationIdelTimer(false); }, {"false"}),
        boolCase("QXJniKeyedArchiverCopyFile", "keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z",
                 [] { return QXJniKeyedArchiverCopyFile("/data/userdata.bin.bk", "/data/userdata.bin"); },
                 {"/data/userdata.bin.bk", "/data/userdata.bin"}),
        boolCase("QXJniIsUMPPrivacyOptionsRequired", "isUMPPrivacyOptionsRequired", "()Z",
                 QXJniIsUMPPrivacyOptionsRequired),
        voidCase("QXJniShowUMPPrivacyOptionsForm", kBridge, "showUMPPrivacyOptionsForm", "()V",
                 QXJniShowUMPPrivacyOptionsForm),

        voidCase("QXUmengEvent", kAnalytics, "event", text, [] { QXUmengEvent("LaunchGame"); }, {"LaunchGame"}),
        voidCase("QXUmengEventLabel", kAnalytics, "event", "(Ljava/lang/String;Ljava/lang/String;)V",
                 [emoji] { QXUmengEventLabel("Level", ("12 " + emoji).c_str()); }, {"Level", "12 " + emoji}),
        voidCase("QXUmengEventAttributes", kAnalytics, "event", attributes,
                 [emoji] {
                     // Built inside the lambda, so a case that is run many times makes a new
                     // dictionary each time instead of holding on to one.
                     engine::Dictionary* values = engine::Dictionary::create();
                     // The object comes first and the key second. Java must see the keys in the
                     // order they were set, with coins_1 at the place of Product and the emoji at
                     // the place of Amount.
                     values->setObject(engine::String::create("coins_1"), "Product");
                     values->setObject(engine::String::create(emoji), "Amount");
                     QXUmengEventAttributes("BuyProduct", values);
                 },
                 {"BuyProduct", "[Product, Amount]", "[coins_1, " + emoji + "]"}),
        voidCase("QXUmengEventAttributes(null)", kAnalytics, "event", attributes,
                 [] { QXUmengEventAttributes("RateAlert", nullptr); }, {"RateAlert", "[]", "[]"}),
        voidCase("QXUmengUpdateOnlineConfig", kAnalytics, "updateOnlineConfig", "()V", QXUmengUpdateOnlineConfig),
        textCase("QXUmengGetConfigParams", kAnalytics, "getConfigParams", "(Ljava/lang/String;)Ljava/lang/String;",
                 [] { return QXUmengGetConfigParams("VideoBonus"); }, "500 " + emoji, "null", {"VideoBonus"}),
    };
    // clang-format on
}

} // namespace jnicalls
