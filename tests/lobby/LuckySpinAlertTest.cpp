// The lucky wheel popup: the draw by threshold, the very first spin on 1000 coins, the
// motion's end angle and its last frame, coins short, and the back key during the motion,
// which pays the drawn prize before the popup goes (or nothing was taken).
#include "lobby/LuckySpinAlert.h"
#include "lobby/LuckySpinMenuItem.h"
#include "lobby/RewardNode.h"
#include "lobby/SpinLightNode.h"

#include "FeatureStage.h"

#include "kit/RandomUtil.h"
#include "model/AchievementController.h"
#include "model/GameUserDefine.h"
#include "slots/LuckySpinReward.h"
#include "store/FirstPurchaseAlert.h"
#include "store/OutOfCoinsAlert.h"
#include "store/StoreAlert.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Menu.h"

using lobbytest::FeatureStage;
using testsupport::InputDriver;

namespace {

// Tests open the popup on the stage's scene, tap its real spin button and step frames until the
// motion ends. Prizes, coins and the spin count live in shared singletons, not in the popup, so a
// test that opens several popups carries them from one to the next unless it resets them.
class LuckySpinAlertTest : public FeatureStage {
protected:
    LuckySpinAlert* openAlert() {
        LuckySpinAlert* alert = LuckySpinAlert::create();
        EXPECT_NE(alert, nullptr);
        if (alert) {
            alert->showInNode(m_pScene, true);
            // No lobby hands over the back key here, so the popup is given it directly; pressBack
            // in the later tests depends on this.
            alert->setKeypadEnabled(true);
            stepSeconds(0.6f);
        }
        return alert;
    }
    static int framesToStop(LuckySpinAlert* alert) {
        int frames = 0;
        // The limit of 1800 frames, 30 seconds at 60 a second, turns a wheel that never stops into
        // a failed check instead of a hang.
        while (alert->isSpinning() && frames < 60 * 30) {
            director().stepFrame(InputDriver::kFrame);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(LuckySpinAlertTest, ThePrizeIsTheFirstWhoseWeightsReachTheThreshold) {
    engine::Ref<LuckySpinAlert> alert = LuckySpinAlert::create();
    ASSERT_NE(alert, nullptr);
    const auto& prizes = alert->getPrizes();
    ASSERT_EQ(prizes.size(), 12u);
    int total = 0;
    for (const auto& prize : prizes) {
        total += prize->getProbability();
    }
    // A sum of 100 means that each threshold from 1 to 100 finds a sector.
    EXPECT_EQ(total, 100);
    const struct {
        int threshold;
        int sector;
    } cases[] = {{1, 0},  {15, 0}, {16, 1}, {25, 1},      {26, 2},
                 {30, 3}, {33, 3}, {34, 4}, {99, 11 - 1}, {100, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(LuckySpinAlert::sectorForThreshold(prizes, c.threshold), c.sector) << c.threshold;
    }
    EXPECT_EQ(prizes[11]->getRewardType(), kIAPProductTypeBoosterX10);
    EXPECT_EQ(prizes[3]->getRewardCount(), 1000);
}

TEST_F(LuckySpinAlertTest, TheFirstSpinEverStopsOnAThousandCoins) {
    player()->setCoinsCount(10000);
    LuckySpinAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(AchievementController::sharedController()->getLuckySpinCount(), 0);
    EXPECT_EQ(alert->getLight(0)->isBlinking(), false) << "no blinking before the first spin";
    ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
    EXPECT_EQ(player()->getCoinsCount(), 9500) << "the price is taken at once";
    EXPECT_TRUE(alert->isSpinning());
    EXPECT_FALSE(alert->isEnabled());
    EXPECT_EQ(alert->getPrizeSector(), 3);
    // Sector 3 is centred at 3 * 30 = 90 degrees. Seven full turns are 2520, so a distance of 2600
    // to 2620 ends between 80 and 100, within 10 degrees of that centre.
    EXPECT_GE(alert->getDistance(), 2600.0f);
    EXPECT_LE(alert->getDistance(), 2620.0f);

    const int frames = framesToStop(alert);
    // The motion lasts 0.8 s, the cruise time and 2.857 s together; at 60 frames a second the
    // count may be off by two for rounding.
    EXPECT_NEAR(frames, 60 * (0.8f + alert->getCruiseTime() + 2.857f), 2.0f);
    EXPECT_GE(alert->getWheel()->getRotation(), 80.0f);
    EXPECT_LE(alert->getWheel()->getRotation(), 100.0f);
    // 10000 less the price of 500 plus the prize of 1000.
    EXPECT_EQ(player()->getCoinsCount(), 10500);
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_TRUE(alert->getLight(5)->isBlinking());
    ASSERT_NE(alert->getBackgroundNode()->getChildByTag(LuckySpinAlert::kRewardTag), nullptr)
        << "the prize pops up";
    stepSeconds(2.2f);
    EXPECT_EQ(alert->getBackgroundNode()->getChildByTag(LuckySpinAlert::kRewardTag), nullptr);
    EXPECT_EQ(AchievementController::sharedController()->getLuckySpinCount(), 1);
}

TEST_F(LuckySpinAlertTest, TheWheelTurnsTheWholeDistanceWhateverTheFrameTimes) {
    player()->setCoinsCount(10000);
    for (float dt : {1.0f / 60, 1.0f / 30, 0.1f}) {
        SCOPED_TRACE(dt);
        LuckySpinAlert* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        const float start = alert->getWheel()->getRotation();
        ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
        const float distance = alert->getDistance();
        // The wheel turned in the frames, before its rotation is brought below a turn.
        float turned = 0.0f;
        float last = alert->getWheel()->getRotation();
        while (alert->isSpinning()) {
            director().stepFrame(dt);
            const float now = alert->getWheel()->getRotation();
            // On the frame that ends the spin the rotation is already below a turn, so the
            // difference could be about -2520 degrees. That frame adds 0, and the little it really
            // turned has to fit in the tolerance of 0.5.
            turned += alert->isSpinning() ? now - last : 0.0f;
            last = now;
        }
        EXPECT_NEAR(start + turned, start + distance, 0.5f) << "a frame past the end turns only up to it";
        // The popup goes at once, so the next pass opens its own on a free scene.
        alert->dismiss(false);
    }
}

// Coins short: the first-purchase offer while its window is open, else the out-of-coins
// offer, over the wheel; the wheel stays and nothing is counted.
TEST_F(LuckySpinAlertTest, CoinsShortTheWheelStaysAndACoinOfferOpens) {
    for (bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        // One coin less than the price of 500.
        player()->setCoinsCount(499);
        if (bought) {
            // The second pass keeps the same player; marking the purchase closes the first offer,
            // which leaves the other one.
            player()->markDidFirstPurchase();
        }
        LuckySpinAlert* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
        EXPECT_FALSE(alert->isSpinning());
        EXPECT_EQ(player()->getCoinsCount(), 499);
        EXPECT_EQ(AchievementController::sharedController()->getLuckySpinCount(), 0);
        // The offer is a child of the wheel's popup, not of the scene, so the wheel stays beneath
        // it.
        engine::Node* offer = alert->getChildByTag(AlertBase::kTag);
        ASSERT_NE(offer, nullptr);
        if (bought) {
            EXPECT_NE(dynamic_cast<OutOfCoinsAlert*>(offer), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<FirstPurchaseAlert*>(offer), nullptr);
        }
        EXPECT_FALSE(alert->isKeypadEnabled()) << "the offer holds the back key";
        stepSeconds(1.0f);
        EXPECT_EQ(alert->getWheel()->getRotation(), 0.0f);
        alert->dismiss(false);
    }
}

TEST_F(LuckySpinAlertTest, TheBalanceButtonOpensTheStoresCoins) {
    LuckySpinAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(InputDriver::tapNode(alert->getBoardMenu()->getChildByTag(LuckySpinAlert::kCoinsButtonTag)));
    auto* store = dynamic_cast<StoreAlert*>(alert->getChildByTag(AlertBase::kTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getShowStoreSource(), kShowStoreSourceLuckySpin);
}

// The back key while the wheel turns ends the spin: what it drew is paid, then the popup goes.
TEST_F(LuckySpinAlertTest, TheBackKeyDuringTheMotionPaysWhatTheWheelDrew) {
    const struct {
        int previousSpins;
        float after;
    } cases[] = {{0, 0.1f}, {0, 2.0f}, {5, 1.0f}, {9, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.previousSpins << " spins before, back after " << c.after << " s");
        RandomUtil::setRandomSeed(c.previousSpins + 3);
        // Raising the count by hand makes the coming spin an ordinary one without playing the
        // earlier ones.
        for (int i = 0; i < c.previousSpins; ++i) {
            AchievementController::sharedController()->luckySpin();
        }
        player()->setCoinsCount(2000);
        player()->setBoosterX2Count(0);
        player()->setBoosterX3Count(0);
        player()->setBoosterX5Count(0);
        player()->setBoosterX10Count(0);
        LuckySpinAlert* alert = openAlert();
        // The popup leaves its parent after the back key, and this reference keeps it alive so
        // that its prize, wheel and parent can still be read.
        engine::Ref<LuckySpinAlert> kept(alert);
        ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
        ASSERT_TRUE(alert->isSpinning());
        stepSeconds(c.after);
        ASSERT_TRUE(alert->isSpinning());
        InputDriver::pressBack();
        EXPECT_FALSE(alert->isSpinning());
        const int type = alert->getPrizeType();
        const int count = alert->getPrizeCount();
        switch (type) {
        case kIAPProductTypeCoins:
            // 2000 less the price is 1500, so the fixed first prize of 1000 gives 2500.
            EXPECT_EQ(player()->getCoinsCount(), 1500 + count);
            break;
        case kIAPProductTypeBoosterX2:
            EXPECT_EQ(player()->getBoosterX2Count(), count);
            break;
        case kIAPProductTypeBoosterX3:
            EXPECT_EQ(player()->getBoosterX3Count(), count);
            break;
        case kIAPProductTypeBoosterX5:
            EXPECT_EQ(player()->getBoosterX5Count(), count);
            break;
        default:
            EXPECT_EQ(player()->getBoosterX10Count(), count);
        }
        const long long paid = player()->getCoinsCount();
        const float rotation = alert->getWheel()->getRotation();
        // Twelve sectors of 30 degrees: sector 3 must rest between 79.5 and 100.5, although the
        // motion was cut short.
        EXPECT_NEAR(rotation, 30.0f * static_cast<float>(alert->getPrizeSector()), 10.5f)
            << "it shows the prize";
        stepSeconds(1.0f);
        EXPECT_EQ(alert->getParent(), nullptr) << "the popup went";
        // Long enough for the rest of the motion to have run, so a second payment at its usual end
        // would show in the coins.
        stepSeconds(5.0f);
        EXPECT_EQ(player()->getCoinsCount(), paid) << "paid once";
        // The next case needs its own spin count: without the reset, the second case with 0
        // earlier spins would no longer be the first spin ever.
        GameStart::resetGame();
        removeSaves();
    }
}

TEST_F(LuckySpinAlertTest, TheBackKeyAtRestClosesWithoutCharge) {
    player()->setCoinsCount(2000);
    LuckySpinAlert* alert = openAlert();
    engine::Ref<LuckySpinAlert> kept(alert);
    InputDriver::pressBack();
    stepSeconds(1.0f);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(player()->getCoinsCount(), 2000);
}

TEST_F(LuckySpinAlertTest, ThePrizePopupShowsCoinsOrTheBooster) {
    // The reward node is built without the popup here, so the test loads the texture itself.
    LayerBoard::loadTextureForKey("LobbyLayer/LuckySpinAlert");
    engine::Ref<RewardNode> coins = RewardNode::createWithRewardType(kIAPProductTypeCoins, 5000);
    auto* label = dynamic_cast<QXLabelSpriteFrame*>(coins->getChildByTag(RewardNode::kCountLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "5000");
    engine::Ref<RewardNode> booster = RewardNode::createWithRewardType(kIAPProductTypeBoosterX10, 1);
    EXPECT_EQ(booster->getChildByTag(RewardNode::kCountLabelTag), nullptr);
    EXPECT_EQ(booster->getChildrenCount(), 4u) << "background, shine, booster and its factor";
    // Type 9 is neither coins nor a booster, and such a type gets no picture and no label.
    EXPECT_EQ(RewardNode::createWithRewardType(9, 1)->getChildrenCount(), 2u) << "background and shine only";
}

TEST_F(LuckySpinAlertTest, ShotOfTheWheelWithItsPrize) {
    player()->setCoinsCount(10000);
    LuckySpinAlert* alert = openAlert();
    ASSERT_TRUE(InputDriver::tapNode(alert->getSpinItem()));
    framesToStop(alert);
    // Half a second in, the prize is still up; the test of the first spin finds it gone after 2.2
    // seconds.
    stepSeconds(0.5f);
    EXPECT_FALSE(shot("lucky_spin_prize.png").empty());
}
