// The video bonus alert with the Java stand-ins: a loaded video is watched through the Java
// layer, whose reports come back through the video natives; a video closed early gives the
// buttons back with no bonus, a video watched to its end is paid on Collect; the analytics
// words of each source; and a load asked of Java while no video is ready.
#include "lobby/VideoBonusAlert.h"

#include "FeatureStageJvmTest.h"

#include "platform/QXVideoAdCallback.h"
#include "support/JvmFixture.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/services/JniStaticMethod.h"

#include <string>
#include <vector>

using engine::JniStaticMethod;
using testsupport::InputDriver;
using testsupport::JavaRecorder;

namespace {

// Plays both sides of the Java layer: JavaRecorder answers what the game asks of Java and records
// the calls, and report() calls back through the natives as Java would. A case sets the answers,
// opens the alert, taps Watch and then reports the events in the order a video sends them. The
// recorder adds up its calls until it is cleared, so a case that loops clears it at the start of
// each round.
const char* const kDriver = "com/qorvex/Brimvale/NativeCalls";

class VideoBonusAlertJvmTest : public lobbytest::FeatureStageJvmTest {
protected:
    // Counts 60 frames to the second and rounds: 0.5 s gives 30.5, cut to 30 frames. Without the
    // added half, a product that lands just under a whole number would lose a frame.
    static void stepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            engine::Director::shared().stepFrame(InputDriver::kFrame);
        }
    }
    VideoBonusAlert* openAlert(int source) {
        VideoBonusAlert* alert = VideoBonusAlert::create(source);
        EXPECT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        // Turned on here so that the cases can see the alert switch the keypad off for the video
        // and on again after it.
        alert->setKeypadEnabled(true);
        stepSeconds(0.5f);
        return alert;
    }
    // Java reports a video event through the native of that name.
    static void report(const char* native) {
        // The signature takes one int and returns nothing, hence the cast of the platform to jint.
        JniStaticMethod method(kDriver, native, "(I)V");
        ASSERT_TRUE(method) << native;
        method.callVoid(static_cast<jint>(qorvex::kQXVideoAdsPlatformAdmob));
    }
    // The words of the "VideoAdsBonus" events sent so far.
    static std::vector<std::string> bonusEvents() {
        std::vector<std::string> words;
        for (const std::string& call : JavaRecorder::joinedCalls("event")) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The prefix with its blank is 14 characters: "VideoAdsBonus [Show] [Show]"
            // leaves "[Show] [Show]".
            if (call.rfind("VideoAdsBonus ", 0) == 0) {
                words.push_back(call.substr(14));
            }
        }
        return words;
    }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
};

} // namespace

TEST_F(VideoBonusAlertJvmTest, AVideoWatchedToItsEndIsPaidOnCollect) {
    const struct {
        int source;
        std::vector<std::string> events;
    } cases[] = {
        {kVideoBonusAlertSourceLobby, {"[Show] [Show]", "[Watch] [Watch]", "[Claim] [Claim]"}},
        {kVideoBonusAlertSourceCleanCD,
         {"[Show_CleanCD] [Show_CleanCD]", "[CleanCD] [CleanCD]", "[Claim_CleanCD] [Claim_CleanCD]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Without this the second source would find the first one's events and its showVideoAd
        // call in the counts below.
        JavaRecorder::clear();
        JavaRecorder::answerBoolean("isVideoAdAvailable", true);
        JavaRecorder::answerBoolean("showVideoAd", true);
        // Collect raises the count, so each round starts again from an open day and no cool-down.
        player()->setVideoAdsBonusCount(0);
        player()->setVideoAdsCDTime(-1);
        const long long coins = player()->getCoinsCount();
        VideoBonusAlert* alert = openAlert(c.source);
        // Holds the alert past its own closing, so that getParent() at the end reads a live
        // object.
        engine::Ref<VideoBonusAlert> kept(alert);
        ASSERT_TRUE(alert->getWatchItem()->isVisible());
        ASSERT_TRUE(alert->getWatchItem()->isEnabled());
        EXPECT_FALSE(alert->isWaitingForVideo());

        ASSERT_TRUE(InputDriver::tapNode(alert->getWatchItem()));
        EXPECT_EQ(JavaRecorder::calls("showVideoAd").size(), 1u);
        EXPECT_FALSE(alert->isEnabled()) << "no taps while the video plays";
        EXPECT_FALSE(alert->isKeypadEnabled());
        report("videoAdsDidShow");
        // The completion comes before the dismissal: the first earns the bonus, the second gives
        // the taps back and must leave the bonus earned.
        report("videoAdsCompleted");
        report("videoAdsDidDismiss");
        EXPECT_TRUE(alert->isEnabled());
        EXPECT_TRUE(alert->isGetBonus());
        EXPECT_EQ(player()->getCoinsCount(), coins);
        // Collect stays closed while the claim movement plays; one second is enough for it to end.
        stepSeconds(1.0f);
        ASSERT_TRUE(alert->getCollectItem()->isEnabled());
        ASSERT_TRUE(InputDriver::tapNode(alert->getCollectItem()));
        EXPECT_EQ(player()->getCoinsCount(), coins + 100000);
        EXPECT_EQ(bonusEvents(), c.events);
        // The alert closes itself two seconds after Collect, and the extra half second covers its
        // way out.
        stepSeconds(2.5f);
        EXPECT_EQ(alert->getParent(), nullptr);
    }
}

TEST_F(VideoBonusAlertJvmTest, AVideoClosedEarlyLeavesTheAlertAsItWas) {
    JavaRecorder::answerBoolean("isVideoAdAvailable", true);
    JavaRecorder::answerBoolean("showVideoAd", true);
    const long long coins = player()->getCoinsCount();
    VideoBonusAlert* alert = openAlert(kVideoBonusAlertSourceLobby);
    ASSERT_TRUE(InputDriver::tapNode(alert->getWatchItem()));
    ASSERT_FALSE(alert->isEnabled());
    // A dismissal with no completion before it is what marks a video closed early.
    report("videoAdsDidDismiss");
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_TRUE(alert->isKeypadEnabled());
    EXPECT_FALSE(alert->isGetBonus());
    EXPECT_TRUE(alert->getWatchItem()->isVisible());
    EXPECT_FALSE(alert->getCollectItem()->isVisible());
    EXPECT_EQ(player()->getCoinsCount(), coins);
}

TEST_F(VideoBonusAlertJvmTest, WithoutAVideoOneIsLoadedAndItsArrivalOffersIt) {
    JavaRecorder::answerBoolean("isVideoAdAvailable", false);
    JavaRecorder::answerBoolean("showVideoAd", false);
    VideoBonusAlert* alert = openAlert(kVideoBonusAlertSourceLobby);
    EXPECT_TRUE(alert->getLoadingPanel()->isVisible());
    EXPECT_FALSE(alert->getWatchItem()->isVisible());
    EXPECT_EQ(JavaRecorder::calls("prepareVideoAds").size(), 1u);

    // The answer changes before the report, so a refresh that asks Java again finds the video.
    JavaRecorder::answerBoolean("isVideoAdAvailable", true);
    report("videoAdsDidCache");
    EXPECT_FALSE(alert->isWaitingForVideo());
    EXPECT_TRUE(alert->getWatchItem()->isVisible());
    EXPECT_FALSE(alert->getLoadingPanel()->isVisible());

    // The video went again before the tap: Watch asks for another.
    JavaRecorder::answerBoolean("isVideoAdAvailable", false);
    ASSERT_TRUE(InputDriver::tapNode(alert->getWatchItem()));
    EXPECT_TRUE(alert->getLoadingPanel()->isVisible());
    // One request came from the opening and one from this tap. No video took the screen, so the
    // alert stays open to taps.
    EXPECT_EQ(JavaRecorder::calls("prepareVideoAds").size(), 2u);
    EXPECT_TRUE(alert->isEnabled());
}
