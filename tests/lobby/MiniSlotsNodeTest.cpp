// The lobby's mini slots: the free spin and its cool-down on server time, the coins credited
// and saved at the draw, the reels landing on the draw in their order, the states of the
// server-time request and the daily reset of the paid cleans.
#include "ScreenStage.h"

#include "lobby/MiniSlotsNode.h"

#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "slots/MiniSlots.h"

#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Touch.h"

#include <cmath>

using screentest::kMorning;

namespace {

// Records the finish callback's coins.
class FinishRecorder : public engine::Object {
public:
    // Counts each report and keeps its amount. An argument that is not an Integer is recorded as
    // -1, so a report of the wrong type cannot pass for a coin amount.
    void didFinish(engine::Object* coins) {
        ++calls;
        last = engine::cast<engine::Integer>(coins) ? engine::cast<engine::Integer>(coins)->getValue() : -1;
    }
    int calls = 0;
    int last = -1;
};

class MiniSlotsNodeTest : public screentest::ScreenStage {
protected:
    // Every panel made here reports to the same m_recorder, so its counts run on across all panels
    // of one test.
    MiniSlotsNode* addPanel() {
        MiniSlotsNode* panel = MiniSlotsNode::create();
        EXPECT_NE(panel, nullptr);
        panel->setPosition(120, 300);
        m_pScene->addChild(panel);
        panel->setDidFinishCallBack(&m_recorder, engine::objectSelector(&FinishRecorder::didFinish));
        return panel;
    }
    static int period() { return MiniSlots::sharedMiniSlots()->getFreeSpinTime(); }
    // The table holds thousands of coins, so a table value of 50000 is 50000000 coins. The value
    // is widened to long long before it is multiplied, so the product cannot overflow an int.
    static long long coinsOf(int result) {
        return static_cast<long long>(MiniSlots::sharedMiniSlots()->getCoinsReward(result)) * 1000;
    }
    // A label without text gives an empty string here, because building a std::string from a null
    // pointer is undefined.
    static std::string timeText(MiniSlotsNode* panel) {
        const char* text = panel->getTimeLabel()->getString();
        return text ? text : "";
    }
    // Ready means all four signs at once: the ready sprite shows, the spin can be tapped, the paid
    // clean cannot, and the flash hangs on the spin button. A panel that switched only part of
    // them fails.
    static bool isReady(MiniSlotsNode* panel) {
        return panel->getReadySprite()->isVisible() && panel->getSpinMenuItem()->isEnabled() &&
               !panel->getCleanTimeMenuItem()->isEnabled() &&
               panel->getSpinMenuItem()->getChildByTag(MiniSlotsNode::kSpinFlashTag) != nullptr;
    }
    // Handed out by address as the callback target and used as the observer key, so it belongs to
    // the fixture and outlives the calls made during a test.
    FinishRecorder m_recorder;
};

} // namespace

TEST_F(MiniSlotsNodeTest, ANewPanelShowsSevensAndIsReadyForItsFreeSpin) {
    MiniSlotsNode* panel = addPanel();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->getReel(i)->getShownDigit(), 7) << i;
        EXPECT_EQ(panel->getReel(i)->getReelStatus(), kMiniSlotsReelIdle);
    }
    EXPECT_TRUE(isReady(panel));
    // A full bar means that nothing is left to wait for; the cool-down test sees it near 0 right
    // after a spin.
    EXPECT_FLOAT_EQ(panel->getProgressBar()->getPercentage(), 100.0f);
}

// The coins are the player's once the spin is drawn: a game stopped while the reels turn
// shows them at the next start, and the reels' end credits nothing more.
TEST_F(MiniSlotsNodeTest, TheSpinIsCreditedAndSavedAtTheDrawAndOnlyShownByTheReels) {
    MiniSlotsNode* panel = addPanel();
    const long long before = player()->getCoinsCount();
    // Set beforehand so that the false expected after the draw proves that spin() cleared the
    // flag.
    player()->setMiniSlotsUseGems(true);
    panel->spin();
    ASSERT_TRUE(panel->isSpinning());
    // The test does not choose the draw. It takes the result that the panel reports and works out
    // the expected coins from the table, so it holds for whatever was drawn.
    const int result = panel->getSpinResult();
    const long long coins = coinsOf(result);
    EXPECT_EQ(panel->getSpinCoins(), coins);
    EXPECT_EQ(player()->getCoinsCount(), before + coins) << "credited at the draw";
    EXPECT_FALSE(player()->isMiniSlotsUseGems());
    // The cool-down runs from the draw, not from the end of the reels, so the next free spin is
    // exactly one period after kMorning.
    EXPECT_EQ(player()->getMiniSlotsFreeSpinTime(), kMorning + period());
    EXPECT_FALSE(panel->getSpinMenuItem()->isEnabled());
    EXPECT_FALSE(panel->getPayTableMenuItem()->isEnabled());
    EXPECT_EQ(panel->getSpinMenuItem()->getChildByTag(MiniSlotsNode::kSpinFlashTag), nullptr);

    {
        // What a restart now, mid-spin, would load.
        DataSource saved;
        // A second DataSource reads what was stored while the reels still turn. These checks hold
        // only if spin() saved the coins, the time and the cleared flag itself, without waiting
        // for the reels.
        EXPECT_EQ(saved.getGameUser()->getCoinsCount(), before + coins);
        EXPECT_EQ(saved.getGameUser()->getMiniSlotsFreeSpinTime(), kMorning + period());
        EXPECT_FALSE(saved.getGameUser()->isMiniSlotsUseGems());
    }

    // Two seconds outlast the last reel, which stops by 1.65 s.
    stepSeconds(2.0f);
    EXPECT_FALSE(panel->isSpinning());
    EXPECT_EQ(m_recorder.calls, 1);
    EXPECT_EQ(m_recorder.last, coins);
    EXPECT_EQ(player()->getCoinsCount(), before + coins) << "the reels' end credits nothing";
    EXPECT_TRUE(panel->getSpinMenuItem()->isEnabled());
    EXPECT_TRUE(panel->getPayTableMenuItem()->isEnabled());
}

TEST_F(MiniSlotsNodeTest, TheReelsLandOnTheDrawRightFirstAndOnlyTheThirdStopReports) {
    MiniSlotsNode* panel = addPanel();
    panel->spin();
    const int result = panel->getSpinResult();
    // Splits the result into hundreds, tens and units, left to right: 123 gives 1, 2, 3 and 5
    // gives 0, 0, 5.
    const int digits[3] = {result / 100, result / 10 % 10, result % 10};
    struct Moment {
        float at;
        bool spinning[3];
    };
    // Each pair of neighbouring moments brackets one stop: reel 2 between 0.75 and 0.85 s, reel 1
    // by 1.25 s and reel 0 by 1.65 s.
    const Moment moments[] = {
        {0.75f, {true, true, true}},
        {0.85f, {true, true, false}},
        {1.25f, {true, false, false}},
        {1.65f, {false, false, false}},
    };
    float now = 0.0f;
    for (const Moment& moment : moments) {
        // The moments count from the start of the spin, so only the difference is stepped: 0.75,
        // then 0.1, 0.4 and 0.4 s.
        stepSeconds(moment.at - now);
        now = moment.at;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->getReel(i)->getReelStatus() == kMiniSlotsReelSpinning, moment.spinning[i])
                << "reel " << i << " at " << moment.at;
        }
        // Reel 0 is the last to stop, so the callback count must stay 0 while it turns and be 1
        // afterwards.
        EXPECT_EQ(m_recorder.calls, moment.spinning[0] ? 0 : 1) << moment.at;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->getReel(i)->getShownDigit(), digits[i]) << i;
        // A landed reel keeps just the drawn symbol, with its strip back at the origin; leftover
        // symbols or an offset would show here.
        EXPECT_EQ(panel->getReel(i)->getStripSymbols()->count(), 1u);
        EXPECT_EQ(panel->getReel(i)->getStrip()->getPosition(), engine::Point(0, 0));
    }
}

// The countdown reads the server time (device clock plus the server's offset) every second;
// the spin is refused until the free spin time, which itself counts as due.
TEST_F(MiniSlotsNodeTest, TheCoolDownCountsDownOnServerTimeAndEndsExactlyAtTheFreeSpinTime) {
    MiniSlotsNode* panel = addPanel();
    panel->spin();
    stepSeconds(2.0f);
    // Stepping runs the timers but leaves the clock where setTime put it, so two seconds later the
    // label still shows the whole period of three hours.
    EXPECT_EQ(timeText(panel), "03:00:00");
    EXPECT_NEAR(panel->getProgressBar()->getPercentage(), 0.0f, 0.01f);

    // 3600 + 3540 + 58 is 7198 s into a period of 10800 s. That leaves 3602 s, shown as 01:00:02,
    // with the bar at about 66.65 percent.
    engine::Clock::setTime(kMorning + 3600 + 59 * 60 + 58);
    stepSeconds(1.0f);
    EXPECT_EQ(timeText(panel), "01:00:02");
    EXPECT_NEAR(panel->getProgressBar()->getPercentage(), 100.0f - 3602.0f / period() * 100.0f, 0.01f);
    EXPECT_TRUE(panel->getCleanTimeMenuItem()->isEnabled());
    EXPECT_FALSE(panel->getReadySprite()->isVisible());

    const long long before = player()->getCoinsCount();
    // The button is enabled again once the reels stop, even during the cool-down, so spin() has to
    // check the time itself. With 3602 s left it must neither turn the reels nor touch the coins.
    panel->spin();
    EXPECT_FALSE(panel->isSpinning()) << "not due yet";
    EXPECT_EQ(player()->getCoinsCount(), before);

    int cleaned = 0;
    // The lambda refers to a local variable, so the observer has to be removed before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early.
    engine::NotificationCenter::shared().addObserver(&m_recorder, kNotificationCDCleaned,
                                                     [&cleaned](engine::Object*) { ++cleaned; });
    // Puts the clock exactly on the due time, with 0 s left, to pin the boundary: the tick must
    // treat it as over and so must spin().
    engine::Clock::setTime(player()->getMiniSlotsFreeSpinTime());
    stepSeconds(1.0f);
    EXPECT_TRUE(isReady(panel));
    EXPECT_EQ(cleaned, 1);
    // A tick still running would announce the clean again within these two seconds.
    stepSeconds(2.0f);
    EXPECT_EQ(cleaned, 1) << "the tick stopped";
    panel->spin();
    EXPECT_TRUE(panel->isSpinning()) << "due at exactly the free spin time";
    engine::NotificationCenter::shared().removeObserver(&m_recorder, kNotificationCDCleaned);
}

TEST_F(MiniSlotsNodeTest, WithoutServerTimeThePanelWaitsAndRefusesToSpin) {
    // Set before the panel is made, so that it starts out in the waiting state.
    setServerTime(kRequestServerTimeStatusRequesting);
    MiniSlotsNode* panel = addPanel();
    QXLabelBMFont* info = panel->getInfoLabel();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_STREQ(info->getString(), "Connecting");
    stepSeconds(1.0f);
    EXPECT_STREQ(info->getString(), "Connecting. .");
    EXPECT_FALSE(panel->getSpinMenuItem()->isEnabled());
    EXPECT_FALSE(panel->getCleanTimeMenuItem()->isEnabled());
    panel->spin();
    EXPECT_FALSE(panel->isSpinning());

    setServerTime(kRequestServerTimeStatusFailed);
    // The test calls the panel's status handler itself after each change of status, so the panel
    // takes up the new state at once.
    panel->requetServerTimeStatusUpdated(nullptr);
    EXPECT_STRNE(info->getString(), "Connecting");
    stepSeconds(1.0f);
    // Copied into a string, because the label's own pointer need not stay valid or keep this text
    // when the text changes.
    const std::string failed = info->getString();
    stepSeconds(1.0f);
    EXPECT_EQ(failed, info->getString()) << "no tip timer after a failure";

    // A touch away from the panel is claimed but asks nothing.
    EXPECT_TRUE(panel->onTouchBegan(engine::Touch::create(1, engine::Point(5, 5))));
    // The panel stands at (120, 300), far from the touch at (5, 5). The status staying Failed
    // shows that the touch started no new request.
    EXPECT_EQ(DateUtil::sharedDateUtil()->getRequestServerTimeStatus(), kRequestServerTimeStatusFailed);

    // The same panel has to recover from the failure: the info text goes and the free spin is
    // offered.
    setServerTime(kRequestServerTimeStatusLoaded);
    panel->requetServerTimeStatusUpdated(nullptr);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(isReady(panel));
}

// The paid cleans of a day are forgotten on the first update of a later local day.
TEST_F(MiniSlotsNodeTest, ThePaidCleansResetOnALaterCalendarDay) {
    // kMorning is taken as ten in the morning, so going back ten hours and forward a day gives the
    // next midnight.
    const long long midnight = kMorning - 10 * 3600 + 86400;
    struct Case {
        long long cleanedAt;
        long long now;
        int count;
    };
    // The date decides, not the time passed. Two minutes across midnight forget the cleans, while
    // 86339 s within one day keep them. A time of -1 means no clean is recorded, and the count
    // stays at 4.
    const Case cases[] = {
        {midnight - 60, midnight + 60, 0},
        {midnight - 60, midnight - 30, 4},
        {midnight + 60, midnight + 86399, 4},
        {-1, midnight, 4},
    };
    for (const Case& c : cases) {
        player()->setMiniSlotsCleanCDCount(4);
        player()->setMiniSlotsCleanCDTime(c.cleanedAt);
        engine::Clock::setTime(c.now);
        // Made after the clock and the player's data are set, because the reset happens while the
        // panel is created and added.
        MiniSlotsNode* panel = addPanel();
        EXPECT_EQ(player()->getMiniSlotsCleanCDCount(), c.count) << c.cleanedAt << " " << c.now;
        // A reset also puts the clean time back to -1; without a reset the time stays as it was.
        EXPECT_EQ(player()->getMiniSlotsCleanCDTime(), c.count == 0 ? -1 : c.cleanedAt);
        panel->removeFromParentAndCleanup(true);
    }
}

TEST_F(MiniSlotsNodeTest, TheSpinEventNamesTriplesAndRangesOfTheTableValue) {
    struct Case {
        int result;
        int value;
        const char* expected;
    };
    // Three equal digits are named by the result whatever its value, so 0 gives 000. Other results
    // are named by the value in steps of a hundred whose upper end is included: 100 falls in
    // 0-100, 150 in 101-200. The last range ends at 999, so 1000 gives an empty name.
    const Case cases[] = {
        {444, 50000, "444"}, {0, 50000, "000"},     {123, 150, "101-200"}, {123, 100, "0-100"},
        {5, 0, "0-100"},     {901, 901, "901-999"}, {950, 999, "901-999"}, {951, 1000, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiniSlotsNode::rewardEventValue(c.result, c.value), c.expected)
            << c.result << " " << c.value;
    }
}

TEST_F(MiniSlotsNodeTest, ShotMidSpin) {
    MiniSlotsNode* panel = addPanel();
    // The content size does not include the scale, so half the drawn width is 0.9 times the
    // content width.
    panel->setScale(1.8f);
    // Bottom centre, where the lobby keeps it.
    panel->setPosition(400.0f - panel->getContentSize().width * 0.9f, 40.0f);
    panel->spin();
    // Half a second is before the first stop, so all three reels are still turning in the picture.
    stepSeconds(0.5f);
    EXPECT_FALSE(shot("lobby_mini_slots_mid_spin.png").empty());
}
