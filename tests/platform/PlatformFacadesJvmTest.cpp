// The analytics, platform and ad facades against the recording stand-ins of the Java layer.
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"
#include "kit/BuildSettings.h"
#include "model/DataSource.h"
#include "platform/NotificationLog.h"
#include "platform/QXAdController.h"
#include "platform/QXGameCommon.h"
#include "platform/QXThirdPartyLib.h"
#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"
#include "support/JvmFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qorvex;
using testsupport::JavaRecorder;

const std::string kEmoji = "\xF0\x9F\x8E\xB0";         // U+1F3B0
// Three bytes a character and inside the basic plane, where standard and modified UTF-8 agree; the
// emoji covers the range where they differ.
const std::string kCoins = "\xE9\x87\x91\xE5\xB8\x81"; // 金币

class PlatformFacadesJvmTest : public testsupport::EnglishJvmTest {
protected:
    void TearDown() override {
        // The settings are shared through BuildSettings::current(), and a test here changes the
        // store host. Undoing it even after a failed check keeps the change out of later tests.
        BuildSettings::restoreDefaults();
        testsupport::EnglishJvmTest::TearDown();
    }
    // Each call's method and arguments, "method(a, b)".
    static std::vector<std::string> journal() {
        // Keeps the order of the calls across all methods, so one comparison checks names,
        // arguments, order and the absence of extra calls. An empty argument leaves a gap, as in
        // showAlert(Title, , OK), and a call without arguments gives initAds().
        std::vector<std::string> lines;
        for (const testsupport::JavaCall& call : JavaRecorder::calls()) {
            std::string line = call.name + "(";
            std::vector<std::string> texts = call.texts();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                line += (i ? ", " : "") + texts[i];
            }
            lines.push_back(line + ")");
        }
        return lines;
    }
};

TEST_F(PlatformFacadesJvmTest, EventsReachJavaWithTheirLabelsAndAttributesIntact) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(kEmoji + " x10"), "Booster");
    attributes->setObject(engine::String::create("1000000"), kCoins);
    QXUmengHelper::event("LaunchGame");
    QXUmengHelper::event("Level", (kCoins + " " + kEmoji).c_str());
    QXUmengHelper::event("Pay_Coins", attributes);
    // The cast picks the overload, as a bare nullptr would fit both the label and the dictionary
    // version. Null attributes reach Java as two empty arrays, and the null label on the next line
    // as an empty text.
    QXUmengHelper::event("RateAlert", static_cast<engine::Dictionary*>(nullptr));
    QXUmengHelper::event("FTUE", static_cast<const char*>(nullptr));
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "event(LaunchGame)",
                             "event(Level, " + kCoins + " " + kEmoji + ")",
                             "event(Pay_Coins, [Booster, " + kCoins + "], [" + kEmoji + " x10, 1000000])",
                             "event(RateAlert, [], [])",
                             "event(FTUE, )",
                         }));
}

TEST_F(PlatformFacadesJvmTest, OnlineConfigurationIsAskedForAndItsArrivalAnnounced) {
    QXUmengHelper::updateOnlineConfig();
    EXPECT_EQ(journal(), std::vector<std::string>{"updateOnlineConfig()"});

    JavaRecorder::clear();
    // Observes from here to the end of the test, after the request above, so what it records comes
    // from the announcement alone.
    platformtest::NotificationLog log({kNotificationUpdateUmengOnlineConfig});
    QXUmengHelper::didUpdateUmengOnlineConfig();
    EXPECT_EQ(log.posts(), std::vector<std::string>{"kNotificationUpdateUmengOnlineConfig:null"});
    EXPECT_EQ(JavaRecorder::count(), 0u) << "and does nothing else";

    JavaRecorder::answerText("getConfigParams", "7 " + kEmoji);
    engine::String* value = QXUmengHelper::getConfigParams("VideoBonusCoins");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "7 " + kEmoji);
    EXPECT_EQ(JavaRecorder::calls("getConfigParams").at(0).texts(),
              std::vector<std::string>{"VideoBonusCoins"});
}

TEST_F(PlatformFacadesJvmTest, PurchaseServiceAndAdsAreStartedOncePerProcess) {
    // Each start is called twice and must reach Java once. The expected journal also needs the
    // first call to get through, so neither service may have been started earlier while that state
    // is kept.
    QXThirdPartyLib::initIAP();
    QXThirdPartyLib::initIAP();
    QXAdController::initAds();
    QXAdController::initAds();
    EXPECT_EQ(journal(), (std::vector<std::string>{"initIAP()", "initAds()"}));
}

TEST_F(PlatformFacadesJvmTest, AdsReachJavaAndPassItsAnswersOn) {
    // The saved player says whether ads were removed; loading it asks Java for the version.
    DataSource::sharedDataSource();
    // Removes the version request made by loading the player, which would otherwise head the
    // journal compared below.
    JavaRecorder::clear();
    JavaRecorder::answerBoolean("showInterstitialAd", true);
    JavaRecorder::answerBoolean("isVideoAdAvailable", true);
    QXAdController::prepareInterstitialAd();
    EXPECT_TRUE(QXAdController::showInterstitialAd());
    QXAdController::prepareVideoAds();
    EXPECT_TRUE(QXAdController::isVideoAdAvailable());
    // No answer was set for this method, so it gives false, while the two answers set above come
    // back as true. The journal still lists it, which shows that the false came from Java and not
    // from a skipped call.
    EXPECT_FALSE(QXAdController::showVideoAd());
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"prepareInterstitialAd()", "showInterstitialAd()",
                                        "prepareVideoAds()", "isVideoAdAvailable()", "showVideoAd()"}));
}

TEST_F(PlatformFacadesJvmTest, VideoReportsLogSendTheirEventsAndThenPostTheNetwork) {
    // One row per report: the events Java must receive, in order, and the one notification with
    // the network's number. The value 9 matches no named network, so its events say Other while
    // the notification still carries 9.
    struct Case {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> events;
        std::string post;
    } cases[] = {
        {"completed, unknown network",
         [] { QXVideoAdCallback::videoAdsCompleted(static_cast<QXVideoAdsPlatform>(9)); },
         {"event(VideoAdsCompleted, Other)", "event(VideoAdsPlatform, [Other], [Completed])"},
         "kNotificationVideoAdsCompleted:9"},
        {"completed",
         [] { QXVideoAdCallback::videoAdsCompleted(kQXVideoAdsPlatformChartboost); },
         {"event(VideoAdsCompleted, Chartboost)", "event(VideoAdsPlatform, [Chartboost], [Completed])"},
         "kNotificationVideoAdsCompleted:1"},
        {"show",
         [] { QXVideoAdCallback::videoAdsDidShow(kQXVideoAdsPlatformMyTarget); },
         {"event(VideoAdsPlatform, [MyTarget], [Show])"},
         "kNotificationVideoAdsDidShow:5"},
        {"dismiss",
         [] { QXVideoAdCallback::videoAdsDidDismiss(kQXVideoAdsPlatformVungle); },
         {},
         "kNotificationVideoAdsDidDismiss:2"},
        {"cache",
         [] { QXVideoAdCallback::videoAdsDidCache(kQXVideoAdsPlatformAdColony); },
         {},
         "kNotificationVideoAdsDidCache:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JavaRecorder::clear();
        // Declared before the log because the log's callback writes to it by reference; locals are
        // destroyed in reverse order, so the observers go first.
        std::vector<std::string> eventsAtPost;
        // Watches all four names, so a report that also posted one of the others would fail. The
        // callback copies the journal during delivery, which is what proves that the events had
        // gone out by then.
        platformtest::NotificationLog log({kNotificationVideoAdsCompleted, kNotificationVideoAdsDidShow,
                                           kNotificationVideoAdsDidDismiss, kNotificationVideoAdsDidCache},
                                          [&] { eventsAtPost = journal(); });
        c.report();
        // Also needed for the dismiss and cache rows: they expect no events, and an empty snapshot
        // alone could mean that the callback never ran.
        EXPECT_EQ(log.posts(), std::vector<std::string>{c.post});
        EXPECT_EQ(eventsAtPost, c.events) << "the events go before the notification";
        // Compared again after the report has returned, to catch events sent after the
        // notification.
        EXPECT_EQ(journal(), c.events);
    }
}

TEST_F(PlatformFacadesJvmTest, AppUrlIsTheStorePageOfThePackage) {
    // Changes the shared settings in place; TearDown puts the default back.
    BuildSettings::current().storeHost = "https://store.example";
    JavaRecorder::answerText("getAppPackageName", "com.qorvex.brimvale");
    EXPECT_EQ(QXGameCommon::getAppUrl()->getString(),
              "https://store.example/store/apps/details?id=com.qorvex.brimvale");
    // A null from Java arrives as an empty string object, so the address keeps its form and simply
    // ends after id=.
    JavaRecorder::answerNull("getAppPackageName");
    EXPECT_EQ(QXGameCommon::getAppUrl()->getString(), "https://store.example/store/apps/details?id=");
}

TEST_F(PlatformFacadesJvmTest, ThePrivacyAnswerIsAskedForOnceAndKept) {
    JavaRecorder::answerBoolean("isUMPPrivacyOptionsRequired", true);
    EXPECT_TRUE(QXGameCommon::isUMPPrivacyOptionsRequired());
    JavaRecorder::answerBoolean("isUMPPrivacyOptionsRequired", false);
    EXPECT_TRUE(QXGameCommon::isUMPPrivacyOptionsRequired());
    EXPECT_EQ(JavaRecorder::calls("isUMPPrivacyOptionsRequired").size(), 1u);
    QXGameCommon::showUMPPrivacyOptionsForm();
    EXPECT_EQ(JavaRecorder::calls("showUMPPrivacyOptionsForm").size(), 1u);
}

TEST_F(PlatformFacadesJvmTest, GameExitTellsJavaAndEndsTheDirector) {
    engine::Director& director = engine::Director::shared();
    // The director is shared, so it is reset here to start from a known state and again at the
    // end, so that an ended director is not left to later tests.
    director.reset();
    director.runWithScene(engine::Scene::create());
    director.stepFrame(1.0f / 60);
    QXGameCommon::gameExit();
    EXPECT_EQ(journal(), std::vector<std::string>{"gameExit()"});
    // The end is checked after one more frame. The test makes no claim about hasEnded() straight
    // after gameExit().
    director.stepFrame(1.0f / 60);
    EXPECT_TRUE(director.hasEnded());
    director.reset();
}

TEST_F(PlatformFacadesJvmTest, EachAppServiceReachesItsJavaMethod) {
    JavaRecorder::answerText("getAppName", "Brimvale " + kEmoji);
    JavaRecorder::answerText("getAppVersion", "2.4.1");
    JavaRecorder::answerText("getAppPackageName", "com.qorvex.brimvale");
    JavaRecorder::answerBoolean("isInstalledApp", true);
    JavaRecorder::answerBoolean("launchLocalGame", true);
    JavaRecorder::answerBoolean("isTraditionalChineseLanguage", true);
    // The first group covers the calls that return something. Their prepared answers are non-empty
    // texts and true, so a value that comes back unchanged shows that the facade passed it on.
    EXPECT_EQ(QXGameCommon::getAppName()->getString(), "Brimvale " + kEmoji);
    EXPECT_EQ(QXGameCommon::getAppVersion()->getString(), "2.4.1");
    EXPECT_EQ(QXGameCommon::getPackageName()->getString(), "com.qorvex.brimvale");
    EXPECT_TRUE(QXGameCommon::isInstalledApp("com.example.slots"));
    EXPECT_TRUE(QXGameCommon::launchLocalGame("com.example.slots"));
    EXPECT_TRUE(QXGameCommon::isTraditionalChineseLanguage());
    // Drops the calls recorded so far, so the journal below holds the calls without an answer and
    // nothing else.
    JavaRecorder::clear();

    QXGameCommon::showMoreGamesPage();
    QXGameCommon::openRateUrl();
    // The null in the middle must arrive as an empty text in its own place and not shift the
    // button text forward.
    QXGameCommon::showAlert("Title", nullptr, "OK");
    QXGameCommon::appliationIdelTimer(true);
    QXGameCommon::appliationIdelTimer(false);
    QXGameCommon::openUrlByPackageName("com.example.slots");
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"showMoreGamesPage()", "openRateUrl()", "showAlert(Title, , OK)",
                                        "idleTimerDisabled(true)", "idleTimerDisabled(false)",
                                        "openUrlByPackageName(com.example.slots)"}));

    JavaRecorder::clear();
    QXGameCommon::showRateAlert();
    QXGameCommon::showGameSupport();
    // Only the names are compared here, because the arguments are localised texts. The order
    // matters: the support mail asks for the app name and version first, as its subject is built
    // from them.
    std::vector<std::string> names;
    for (const testsupport::JavaCall& call : JavaRecorder::calls()) {
        names.push_back(call.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"showAlertRate", "getAppName", "getAppVersion", "openSupportMail"}));
    // Compared with the setting itself and not with a literal, so the test holds whatever address
    // the build uses.
    EXPECT_EQ(JavaRecorder::calls("openSupportMail").at(0).texts().at(0),
              BuildSettings::current().supportEmail);
}

} // namespace
