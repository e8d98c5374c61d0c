// The daily wheel scene pushed over a board: a spin comes to rest on the sector drawn (the
// rest angle read back shows it, well inside its edges) and is paid once; no spin without
// server time; nothing but Claim leaves once it turned; the darkened wheel and its countdown
// while no spin is due; and wheel configurations that would be read out of bounds refused.
#include "lobby/DailySlotsLayer.h"
#include "lobby/ArrowNode.h"
#include "lobby/BonusAlert.h"
#include "lobby/NoConnectAlert.h"
#include "lobby/SectorNode.h"
#include "lobby/TableFrameNode.h"
#include "lobby/TurnTableNode.h"

#include "FeatureStage.h"

#include "kit/RandomUtil.h"
#include "model/GameUserDefine.h"
#include "slots/TurnTable.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "support/TempFolder.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/TransitionFade.h"

#include <cmath>
#include <fstream>
#include <vector>

using lobbytest::FeatureStage;
using lobbytest::kDay;
using lobbytest::kHour;
using lobbytest::kTuesday;
using testsupport::InputDriver;

namespace {

// Tests that go through pushWheel() run the wheel as a scene stacked on m_pScene, so "the wheel
// was left" can be checked as m_pScene being the running scene again.
class DailySlotsLayerTest : public FeatureStage {
protected:
    // The wheel pushed over the board in a 0.5 s fade, as the lobby pushes it.
    DailySlotsLayer* pushWheel() {
        engine::Scene* scene = DailySlotsLayer::scene();
        EXPECT_NE(scene, nullptr);
        // EXPECT_NE records the failure but goes on, so the null scene has to be turned away here
        // before the fade would use it. Callers repeat the check with ASSERT_NE on the returned
        // layer.
        if (!scene) {
            return nullptr;
        }
        director().pushScene(engine::TransitionFade::create(0.5f, scene));
        // The step outlasts the 0.5 s fade by 0.1 s, so the running scene is the wheel's own and
        // no longer the transition. Tests that count seconds from the push have to include these
        // 0.6 s.
        stepSeconds(0.6f);
        EXPECT_EQ(director().getRunningScene(), scene);
        return dynamic_cast<DailySlotsLayer*>(scene->getChildren().front().get());
    }
    // Frames until the wheel reports its end (at most a minute of frames).
    static int framesToRest(DailySlotsLayer* wheel) {
        int frames = 0;
        // The wait ends on isSpinning(), which turns false one frame after the landed state. The
        // cap keeps a wheel that never stops from hanging the run; the checks that follow then
        // fail instead.
        while (wheel->getTurnTable()->isSpinning() && frames < 3600) {
            director().stepFrame(InputDriver::kFrame);
            ++frames;
        }
        return frames;
    }
};

// How far inside its sector the pointer rests, in degrees from the nearer edge.
float depthInSector(float rotation, int sector) {
    // Sector i is centred under the pointer at rotation -24 * i, and adding 12 moves its near edge
    // to 0 and its far edge to 24. Example: rotation -410 and sector 2 give 410 - 48 + 12 = 374,
    // which is 14 after the full turn is taken off, so the nearer edge is 10 degrees away.
    double under = std::fmod(-static_cast<double>(rotation) - 24.0 * sector + 12.0, 360.0);
    // fmod keeps the sign of its first argument, so a negative angle is brought into 0 to 360
    // here. Rotation 0 with sector 1 gives -12, then 348.
    if (under < 0) {
        under += 360.0;
    }
    // The result is 12 at the sector's centre, 0 on an edge and negative when the pointer is in
    // another sector: 348 gives 24 - 348 = -324. One lower bound therefore checks both the right
    // sector and the distance from its edges.
    return static_cast<float>(std::min(under, 24.0 - under));
}

} // namespace

// Drives the wheel node alone, without the layer or a draw: the sector is handed to
// spinToSector(), and each one is tried with three seeds because the resting place within a sector
// may vary.
TEST_F(DailySlotsLayerTest, TheWheelComesToRestInsideEachSectorItIsSentTo) {
    for (int sector = 0; sector < TurnTableNode::kSectorCount; ++sector) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "sector " << sector << " seed " << seed);
            // Gives every pair of sector and seed its own random sequence, for example 203 for
            // sector 2 and seed 3, and the same one on each run.
            RandomUtil::setRandomSeed(seed + 100 * sector);
            engine::Ref<TurnTableNode> wheel = TurnTableNode::create();
            m_pScene->addChild(wheel);
            wheel->spinToSector(sector);
            int frames = 0;
            int accelerating = 0;
            while (wheel->getTableState() != kTableStateLanded && frames < 3600) {
                // Counted before the frame is stepped, so this is the number of frames that begin
                // in the accelerating state.
                accelerating += wheel->getTableState() == kTableStateAccelerating ? 1 : 0;
                director().stepFrame(InputDriver::kFrame);
                ++frames;
            }
            ASSERT_EQ(wheel->getTableState(), kTableStateLanded);
            // The same 61 frames are expected for every sector and seed: neither may change the
            // length of the speeding up, only what comes after it.
            EXPECT_EQ(accelerating, 61) << "speed 6.1 ends the speeding up";
            EXPECT_FLOAT_EQ(wheel->getRotation(), wheel->getTargetAngle());
            EXPECT_EQ(TurnTableNode::sectorAtRotation(wheel->getRotation()), sector);
            // The centre is 12 degrees from either edge, so a depth of 2.9 means the wheel rests
            // at most 9.1 degrees off the centre.
            EXPECT_GE(depthInSector(wheel->getRotation(), sector), 2.9f) << "the pointer stays off the edges";
            wheel->removeFromParentAndCleanup(true);
        }
    }
}

// Follows one spin through the whole layer: tap, draw, rest, delayed credit, alert and Claim. The
// sector is noted right after the tap and compared at rest, and the coins are compared with the
// balance from before the push.
TEST_F(DailySlotsLayerTest, ASpinRestsOnTheDrawnSectorAndPaysItsBonusOnce) {
    for (int seed : {7, 21, 1234}) {
        SCOPED_TRACE(seed);
        // Each seed needs a new player. After the previous round's claim no spin would be due, and
        // the streak index expected below would not start from the beginning. The server time
        // status and the seed are set after the reset, before the wheel is built.
        GameStart::resetGame();
        removeSaves();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
        RandomUtil::setRandomSeed(seed);
        const long long coins = player()->getCoinsCount();
        DailySlotsLayer* wheel = pushWheel();
        ASSERT_NE(wheel, nullptr);
        ASSERT_TRUE(wheel->getSpinItem()->isEnabled());
        EXPECT_FALSE(wheel->getOverlay()->isVisible());

        ASSERT_TRUE(InputDriver::tapNode(wheel->getSpinItem()));
        ASSERT_TRUE(wheel->getTurnTable()->isSpinning());
        EXPECT_FALSE(wheel->getBoardMenu()->isEnabled());
        TurnTable* table = TurnTable::getInstance();
        // The sector is already decided when the wheel starts to turn, so it can be read here. The
        // next check ties the two sides together: the coins drawn in TurnTable must be those of
        // the sector the node is heading for.
        const int sector = wheel->getTurnTable()->getSuccessSector()->getIndex();
        EXPECT_EQ(table->getSectorCoins(), table->getRewordCoinsNumberByIndex(sector));

        framesToRest(wheel);
        EXPECT_EQ(TurnTableNode::sectorAtRotation(wheel->getTurnTable()->getRotation()), sector);
        // On the screen: of all the coin labels, the drawn sector's is the nearest the pointer.
        const engine::Point pointer =
            wheel->getPointer()->getParent()->convertToWorldSpace(wheel->getPointer()->getPosition());
        // This search uses world positions only, so it would catch a wheel whose angle formula
        // agrees with itself but whose labels are drawn in other places.
        int nearest = -1;
        float best = 1e9f;
        for (int i = 0; i < TurnTableNode::kSectorCount; ++i) {
            AnimateLabel* label = wheel->getTurnTable()->getSector(i)->getCoinLabel();
            const engine::Point at = label->getParent()->convertToWorldSpace(label->getPosition());
            // The squared distance puts the labels in the same order as the distance itself, so no
            // square root is needed.
            const float distance =
                (at.x - pointer.x) * (at.x - pointer.x) + (at.y - pointer.y) * (at.y - pointer.y);
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        EXPECT_EQ(nearest, sector);
        // A blinking lamp may be in its dark phase on this very frame, so a running action counts
        // as well as being visible.
        EXPECT_EQ(wheel->getTableFrame()->getLamp(0)->isVisible() ||
                      wheel->getTableFrame()->getLamp(0)->numberOfRunningActions() > 0,
                  true)
            << "the lamps blink";
        EXPECT_EQ(player()->getCoinsCount(), coins) << "nothing credited before 2.5 s";
        // The two steps stand on either side of the 2.5 s delay: nothing is credited at 2.4 s, and
        // the sum is there at 2.6 s.
        stepSeconds(2.4f);
        EXPECT_EQ(player()->getCoinsCount(), coins);
        stepSeconds(0.2f);
        EXPECT_EQ(player()->getCoinsCount(), coins + table->getSumBonus());
        EXPECT_EQ(player()->getDailyBonusIndex(), 1);

        BonusAlert* alert = wheel->getBonusAlert();
        ASSERT_EQ(alert->getParent(), wheel);
        stepSeconds(0.5f);
        EXPECT_EQ(alert->getCoinsLabel(BonusAlert::kTotalRow)->getCurrent(), table->getSumBonus());
        // Claim pops the scene that holds the layer; this reference keeps the layer alive until
        // the end of the round.
        engine::Ref<DailySlotsLayer> kept(wheel);
        ASSERT_TRUE(InputDriver::tapNode(alert->getBoardMenu()->getChildByTag(BonusAlert::kClaimButtonTag)));
        stepSeconds(0.6f);
        EXPECT_EQ(director().getRunningScene(), m_pScene) << "Claim pops the wheel";
        EXPECT_EQ(player()->getCoinsCount(), coins + table->getSumBonus()) << "paid once";
        // A second claim on the same draw must return false and leave the balance alone, so the
        // payment does not depend on the button being tapped only once.
        EXPECT_FALSE(table->claimBonus()) << "the draw is spent";
        EXPECT_EQ(player()->getCoinsCount(), coins + table->getSumBonus());
    }
}

// Fixes the order of events frame by frame: landed state, then the reported end with its flash and
// sparkles one frame later, then the credit. The delay is counted from the report, not from the
// landing.
TEST_F(DailySlotsLayerTest, TheSpinEndComesAFrameAfterTheLandingAndTheCreditTwoAndAHalfSecondsLater) {
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    const long long coins = player()->getCoinsCount();
    ASSERT_TRUE(InputDriver::tapNode(wheel->getSpinItem()));
    TurnTableNode* table = wheel->getTurnTable();
    while (table->getTableState() != kTableStateLanded) {
        director().stepFrame(InputDriver::kFrame);
    }
    EXPECT_TRUE(table->isSpinning()) << "landed, not yet reported";
    EXPECT_EQ(wheel->getChildByTag(DailySlotsLayer::kFlashLayerTag), nullptr);
    director().stepFrame(InputDriver::kFrame);
    EXPECT_FALSE(table->isSpinning());
    EXPECT_NE(wheel->getChildByTag(DailySlotsLayer::kFlashLayerTag), nullptr) << "the double flash";
    EXPECT_GT(table->getSuccessSector()->getChildrenCount(), 1u) << "the sparkles";
    // At 60 frames a second, 2.5 s are 150 frames. After 149 the credit must still be missing, and
    // after 151 it must have come, which leaves one frame of tolerance on each side.
    stepFrames(149);
    EXPECT_EQ(player()->getCoinsCount(), coins);
    stepFrames(2);
    EXPECT_GT(player()->getCoinsCount(), coins);
}

// Here the layer is added straight to the board scene, since nothing is popped. Both statuses in
// which no request is running must lead to a new request on the tap.
TEST_F(DailySlotsLayerTest, WithoutServerTimeSpinAsksForItAndNeverTurns) {
    for (RequestServerTimeStatus status : {kRequestServerTimeStatusNone, kRequestServerTimeStatusFailed}) {
        SCOPED_TRACE(status);
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(status);
        engine::Ref<DailySlotsLayer> wheel = DailySlotsLayer::create();
        ASSERT_NE(wheel, nullptr);
        m_pScene->addChild(wheel);
        const long long coins = player()->getCoinsCount();
        // A new player's countdown is 00:00:00: the button opens even before the time is known.
        EXPECT_STREQ(wheel->getTimeLabel()->getString(), "00:00:00");
        ASSERT_TRUE(wheel->getSpinItem()->isEnabled());
        ASSERT_TRUE(InputDriver::tapNode(wheel->getSpinItem()));
        EXPECT_EQ(DateUtil::sharedDateUtil()->getRequestServerTimeStatus(),
                  kRequestServerTimeStatusRequesting);
        EXPECT_NE(dynamic_cast<NoConnectAlert*>(wheel->getChildByTag(AlertBase::kTag)), nullptr)
            << "the no-connection popup says why";
        EXPECT_FALSE(wheel->getTurnTable()->isSpinning());
        EXPECT_EQ(wheel->getTurnTable()->getTableState(), kTableStateIdle);
        // Five seconds give a spin or a credit that was merely delayed time to show itself; the
        // rotation must still be exactly 0.
        stepSeconds(5.0f);
        EXPECT_EQ(wheel->getTurnTable()->getRotation(), 0.0f);
        EXPECT_EQ(player()->getCoinsCount(), coins);
        EXPECT_TRUE(wheel->getBoardMenu()->isEnabled()) << "the player may tap again";
        wheel->removeFromParentAndCleanup(true);
    }
}

TEST_F(DailySlotsLayerTest, OnceTurnedNeitherCloseNorBackLeaves) {
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(InputDriver::tapNode(wheel->getSpinItem()));
    // The tap may miss a disabled button or hit one that does nothing; both are fine. It fails
    // only if the tap was taken and the board is back at once. A slower exit is caught by the
    // check after the next second.
    EXPECT_FALSE(InputDriver::tapNode(wheel->getCloseItem()) && director().getRunningScene() == m_pScene);
    InputDriver::pressBack();
    stepSeconds(1.0f);
    EXPECT_NE(director().getRunningScene(), m_pScene);
    framesToRest(wheel);
    // Three seconds go past the 2.5 s delay, so the bonus alert is up and the back key is now
    // tried against it.
    stepSeconds(3.0f);
    ASSERT_NE(wheel->getBonusAlert()->getParent(), nullptr);
    InputDriver::pressBack();
    stepSeconds(1.0f);
    EXPECT_NE(director().getRunningScene(), m_pScene) << "the alert ignores the back key";
}

// The counterpart of the test above: with no spin started, both ways out work. The second round
// also shows that the wheel can be pushed again after it was popped.
TEST_F(DailySlotsLayerTest, BeforeASpinCloseAndBackPopTheWheel) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        DailySlotsLayer* wheel = pushWheel();
        ASSERT_NE(wheel, nullptr);
        if (back) {
            InputDriver::pressBack();
        } else {
            ASSERT_TRUE(InputDriver::tapNode(wheel->getCloseItem()));
        }
        stepSeconds(0.6f);
        EXPECT_EQ(director().getRunningScene(), m_pScene);
    }
}

// A claim at 10:00 UTC opens the next spin at 16:00 UTC: the wheel is darkened and counts
// down, then opens by itself when the countdown reaches 00:00:00.
TEST_F(DailySlotsLayerTest, WhileNoSpinIsDueTheWheelIsDarkAndCountsDown) {
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    // The clock is moved after the claim, to three seconds before the opening, so three ticks
    // bring the countdown to its end.
    engine::Clock::setTime(kTuesday + 16 * kHour - 3);
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->getSpinItem()->isEnabled());
    EXPECT_TRUE(wheel->getOverlay()->isVisible());
    EXPECT_TRUE(wheel->getNextSpinText()->isVisible());
    EXPECT_FALSE(wheel->getTitleText()->isVisible());
    EXPECT_STREQ(wheel->getTimeLabel()->getString(), "00:00:03") << "counted when it entered";
    EXPECT_FALSE(wheel->getArrow()->didPlayIn());

    // The 1 s ticks from the entry, while the clock moves on.
    stepSeconds(0.5f);
    EXPECT_STREQ(wheel->getTimeLabel()->getString(), "00:00:02");
    stepSeconds(1.0f);
    EXPECT_STREQ(wheel->getTimeLabel()->getString(), "00:00:01");
    EXPECT_FALSE(wheel->getSpinItem()->isEnabled());
    stepSeconds(1.0f);
    EXPECT_STREQ(wheel->getTimeLabel()->getString(), "00:00:00");
    EXPECT_TRUE(wheel->getSpinItem()->isEnabled());
    EXPECT_FALSE(wheel->getOverlay()->isVisible());
    EXPECT_FALSE(wheel->getTimeLabel()->isVisible());
    EXPECT_TRUE(wheel->getTitleText()->isVisible());
    EXPECT_TRUE(wheel->getArrow()->didPlayIn());
    // Reaching zero must also stop the timer, or it would go on ticking on an open wheel.
    EXPECT_FALSE(wheel->isTimerRunning());
}

// Walks one open wheel through the statuses requesting, failed and loaded. The status is set
// before each notification is posted, because the wheel decides its look from the status when the
// notification arrives.
TEST_F(DailySlotsLayerTest, AServerTimeArrivingWhileOpenChangesTheLook) {
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusRequesting);
    ASSERT_TRUE(DataSource::sharedDataSource() != nullptr);
    player()->setDailyBonusIndex(2);
    // Noon is two hours after the stage's clock of 10:00, which gives the 02:00:00 expected once
    // the time is known. With a spin still to come, the button stays closed in all three statuses,
    // unlike that of a new player, whose countdown is zero.
    player()->setDailyBonusNextTime(kTuesday + 12 * kHour);
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->getSpinItem()->isEnabled()) << "closed until the time is known";

    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusFailed);
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
    EXPECT_FALSE(wheel->getSpinItem()->isEnabled());

    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
    EXPECT_FALSE(wheel->getSpinItem()->isEnabled());
    EXPECT_STREQ(wheel->getTimeLabel()->getString(), "02:00:00");
    EXPECT_TRUE(wheel->isTimerRunning());
}

namespace {

// The entries are strings, the form in which the wheel's plist holds its numbers, so the check has
// to parse them.
engine::Array* numbers(const std::vector<const char*>& texts) {
    engine::Array* list = engine::Array::create();
    for (const char* text : texts) {
        list->addObject(engine::String::create(text));
    }
    return list;
}

// A null list leaves its key out altogether, which is how the cases without coins or without
// weights are made.
engine::Dictionary* wheelCfg(engine::Array* coins, engine::Array* weights) {
    engine::Dictionary* free = engine::Dictionary::create();
    if (coins) {
        free->setObject(coins, "NumbersInSector");
    }
    if (weights) {
        free->setObject(weights, "Distribution");
    }
    engine::Dictionary* cfg = engine::Dictionary::create();
    cfg->setObject(free, "Free");
    return cfg;
}

// All entries share one pointer to the text, so overwriting an element replaces that entry alone.
std::vector<const char*> repeated(const char* text, int count) {
    return std::vector<const char*>(static_cast<std::size_t>(count), text);
}

} // namespace

// The refused cases each break one rule of an otherwise good wheel. The twelve and sixteen sector
// cases keep both lists equally long, so it is the count that is refused there and not a mismatch.
TEST(DailyWheelCfg, OnlyFifteenGoodSectorsAreShown) {
    std::vector<const char*> badWeight = repeated("5", 15);
    badWeight[7] = "-1";
    std::vector<const char*> nanWeight = repeated("5", 15);
    // A text of "nan" parses to a value for which "less than zero" is false, so a check for
    // negative weights alone would let it through.
    nanWeight[3] = "nan";
    std::vector<const char*> negativeCoins = repeated("1000", 15);
    // Index 14 is the last of the fifteen, so the check has to read the list to its end.
    negativeCoins[14] = "-1000";
    const struct {
        const char* name;
        engine::Dictionary* cfg;
        bool usable;
    } cases[] = {
        {"fifteen", wheelCfg(numbers(repeated("1000", 15)), numbers(repeated("5", 15))), true},
        {"one weight of zero", wheelCfg(numbers(repeated("1000", 15)), numbers([] {
                                            std::vector<const char*> w = repeated("5", 15);
                                            // A single zero is allowed because the total stays
                                            // above zero: 14 weights of 5 make 70. Only a wheel
                                            // whose weights are all zero has nothing to draw.
                                            w[2] = "0";
                                            return w;
                                        }())),
         true},
        {"twelve sectors", wheelCfg(numbers(repeated("1000", 12)), numbers(repeated("5", 12))), false},
        {"sixteen sectors", wheelCfg(numbers(repeated("1000", 16)), numbers(repeated("5", 16))), false},
        {"fourteen weights", wheelCfg(numbers(repeated("1000", 15)), numbers(repeated("5", 14))), false},
        {"a negative weight", wheelCfg(numbers(repeated("1000", 15)), numbers(badWeight)), false},
        {"a weight that is no number", wheelCfg(numbers(repeated("1000", 15)), numbers(nanWeight)), false},
        {"no weight above zero", wheelCfg(numbers(repeated("1000", 15)), numbers(repeated("0", 15))), false},
        {"negative coins", wheelCfg(numbers(negativeCoins), numbers(repeated("5", 15))), false},
        {"no weights", wheelCfg(numbers(repeated("1000", 15)), nullptr), false},
        {"no coins", wheelCfg(nullptr, numbers(repeated("5", 15))), false},
        {"no file", nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurnTableNode::isUsableCfg(c.cfg), c.usable) << c.name;
    }
}

// Carries the refusal through a real file: TurnTable reads twelve sectors without complaint, and
// it is the layer that declines to open, giving null from both create() and scene().
TEST_F(DailySlotsLayerTest, AWheelFileOfTwelveSectorsDoesNotOpen) {
    EXPECT_TRUE(DailySlotsLayer::isWheelUsable()) << "the sample wheel";
    testsupport::TempFolder folder("wheel");
    // An output stream does not create missing folders, so the folder has to exist before the file
    // is written.
    engine::FileUtils::shared().createDirectory(folder.file("GameCfg"));
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it. Its twelve weights are all 1, which leaves the count as the only
    // fault.
    std::ofstream(folder.file("GameCfg/TurnTable.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Free</key><dict>"
           "<key>NumbersInSector</key><array>"
        << "<string>1</string><string>2</string><string>3</string><string>4</string><string>5</string>"
           "<string>6</string><string>7</string><string>8</string><string>9</string><string>10</string>"
           "<string>11</string><string>12</string></array><key>Distribution</key><array>"
           "<string>1</string><string>1</string><string>1</string><string>1</string><string>1</string>"
           "<string>1</string><string>1</string><string>1</string><string>1</string><string>1</string>"
           "<string>1</string><string>1</string></array></dict></dict></plist>\n";
    const std::vector<std::string> paths = engine::FileUtils::shared().searchPaths();
    // The folder goes in front of the other search paths so that its file is found instead of the
    // sample wheel. The reset then makes TurnTable load again.
    engine::FileUtils::shared().addSearchPath(folder.path(), true);
    GameStart::resetGame();
    EXPECT_EQ(TurnTable::getInstance()->getSectorCount(), 12);
    EXPECT_FALSE(DailySlotsLayer::isWheelUsable());
    EXPECT_EQ(DailySlotsLayer::create(), nullptr);
    EXPECT_EQ(DailySlotsLayer::scene(), nullptr);
    // The paths and the loaded table outlive this test, so both are put back; otherwise later
    // tests would meet the twelve-sector wheel.
    engine::FileUtils::shared().setSearchPaths(paths);
    GameStart::resetGame();
}

TEST_F(DailySlotsLayerTest, ShotOfTheWheelAtRestAndTheBonusAlert) {
    RandomUtil::setRandomSeed(5);
    // Level and streak are above their starting values, at which the alert would show 0% and 1.0.
    player()->setLevel(25);
    player()->setDailyBonusIndex(3);
    player()->setDailyBonusTime(kTuesday - kDay + 17 * kHour);
    // This is 16:00 on Monday, 18 hours before the stage's clock, so a spin is due and the button
    // can be tapped.
    player()->setDailyBonusNextTime(kTuesday - 8 * kHour);
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(InputDriver::tapNode(wheel->getSpinItem()));
    framesToRest(wheel);
    // The first picture is taken 0.3 s after the rest, well before the alert; the second at 3.3 s,
    // after the credit at 2.5 s.
    stepSeconds(0.3f);
    EXPECT_FALSE(shot("daily_wheel_landed.png").empty());
    stepSeconds(3.0f);
    ASSERT_NE(wheel->getBonusAlert()->getParent(), nullptr);
    EXPECT_FALSE(shot("daily_bonus_alert.png").empty());
}

TEST_F(DailySlotsLayerTest, ShotOfTheDarkenedWheelCountingDown) {
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    DailySlotsLayer* wheel = pushWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(wheel->getOverlay()->isVisible());
    // Only a non-empty result from shot() is checked; the picture itself is not compared with
    // anything.
    EXPECT_FALSE(shot("daily_wheel_countdown.png").empty());
}
