// The daily-spin tile's countdown at chosen clock times (the 16:00 UTC opening, a claim at
// exactly 16:00:00, summer time starting and ending in Berlin), its switch back at 00:00:00,
// and the breakdown alert's rows: the streak day of the visit, the multipliers as texts, and
// amounts that are the credited ones, shown at once.
#include "lobby/BonusAlert.h"
#include "lobby/DailyBonusTitleNode.h"
#include "lobby/PayTableBottom.h"

#include "FeatureStage.h"

#include "slots/TurnTable.h"
#include "ui/AnimateLabel.h"
#include "ui/LayerBoard.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/NotificationCenter.h"

#include <string>

using engine::Clock;
using lobbytest::FeatureStage;
using lobbytest::kDay;
using lobbytest::kHour;
using lobbytest::kTuesday;

namespace {

class DailyBonusTest : public FeatureStage {
protected:
    void SetUp() override {
        FeatureStage::SetUp();
        LayerBoard::loadTextureForKey("LobbyLayer/LobbyLayer");
    }
    // A tile caption in the running scene, with the last claim at `claim`.
    DailyBonusTitleNode* tileAfterClaimAt(long long claim) {
        Clock::setTime(claim);
        EXPECT_TRUE(player()->claimDailyBonus(1000));
        DailyBonusTitleNode* tile = DailyBonusTitleNode::create();
        m_pScene->addChild(tile);
        return tile;
    }
    // "daily bonus", or the countdown text.
    static std::string look(DailyBonusTitleNode* tile) {
        if (tile->getDailyBonusText()->isVisible()) {
            EXPECT_FALSE(tile->getTimeLabel()->isVisible());
            EXPECT_FALSE(tile->getNextSpinText()->isVisible());
            return "daily bonus";
        }
        EXPECT_TRUE(tile->getNextSpinText()->isVisible());
        EXPECT_TRUE(tile->getTimeLabel()->isVisible());
        return tile->getTimeLabel()->getString();
    }
    // The look at a moment, as the tile decides it on a server-time change.
    static std::string lookAt(DailyBonusTitleNode* tile, long long now) {
        Clock::setTime(now);
        engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
        return look(tile);
    }
};

} // namespace

TEST_F(DailyBonusTest, TheTileCountsDownToTheNext1600Utc) {
    const struct {
        long long claim;
        long long now;
        const char* look;
    } cases[] = {
        {kTuesday + 10 * kHour, kTuesday + 10 * kHour, "06:00:00"},
        {kTuesday + 10 * kHour, kTuesday + 15 * kHour + 59 * 60 + 59, "00:00:01"},
        {kTuesday + 10 * kHour, kTuesday + 16 * kHour, "daily bonus"},
        {kTuesday + 15 * kHour + 59 * 60 + 59, kTuesday + 15 * kHour + 59 * 60 + 59, "00:00:01"},
        // A claim at exactly 16:00:00 opens the next day's spin, not the one just taken.
        {kTuesday + 16 * kHour, kTuesday + 16 * kHour, "24:00:00"},
        {kTuesday + 16 * kHour, kTuesday + 16 * kHour + 1, "23:59:59"},
        {kTuesday + 16 * kHour, kTuesday + kDay + 16 * kHour - 1, "00:00:01"},
        {kTuesday + 16 * kHour, kTuesday + kDay + 16 * kHour, "daily bonus"},
        {kTuesday + 23 * kHour, kTuesday + 23 * kHour + 1, "16:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "claim " << c.claim - kTuesday << " now " << c.now - kTuesday);
        GameStart::resetGame();
        removeSaves();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
        DailyBonusTitleNode* tile = tileAfterClaimAt(c.claim);
        EXPECT_EQ(lookAt(tile, c.now), c.look);
        tile->removeFromParentAndCleanup(true);
    }
}

TEST_F(DailyBonusTest, WithoutServerTimeTheTileShowsTheDailyBonus) {
    DailyBonusTitleNode* tile = tileAfterClaimAt(kTuesday + 10 * kHour);
    EXPECT_EQ(look(tile), "06:00:00");
    for (RequestServerTimeStatus status :
         {kRequestServerTimeStatusRequesting, kRequestServerTimeStatusFailed}) {
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(status);
        engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
        EXPECT_EQ(look(tile), "daily bonus") << status;
        EXPECT_FALSE(tile->isCountingDown());
    }
}

TEST_F(DailyBonusTest, TheCountdownSwitchesTheTileBackByItself) {
    DailyBonusTitleNode* tile = tileAfterClaimAt(kTuesday + 10 * kHour);
    EXPECT_EQ(lookAt(tile, kTuesday + 16 * kHour - 2), "00:00:02");
    stepSeconds(1.0f);
    EXPECT_EQ(look(tile), "00:00:01");
    stepSeconds(1.0f);
    EXPECT_EQ(look(tile), "daily bonus") << "no server-time notification needed";
    EXPECT_STREQ(tile->getTimeLabel()->getString(), "00:00:00");
    EXPECT_FALSE(tile->isCountingDown());

    // Leaving the scene stops the countdown; entering decides again.
    const engine::Ref<DailyBonusTitleNode> kept(tile);
    tile->removeFromParentAndCleanup(false);
    Clock::setTime(kTuesday + 17 * kHour);
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    m_pScene->addChild(tile);
    EXPECT_EQ(look(tile), "23:00:00");
}

// Summer time begins in Berlin at 01:00 UTC on 29 March 2026 and ends at 01:00 UTC on
// 25 October 2026: the countdown runs on through the hour that is skipped or repeated, and
// the spin opens at 16:00 UTC, whatever the local clock says.
TEST_F(DailyBonusTest, TheCountdownRunsEvenlyAcrossASummerTimeChange) {
    if (!lobbytest::ZoneScope::exists("Europe/Berlin")) {
        GTEST_SKIP() << "no time zone data";
    }
    lobbytest::ZoneScope berlin("Europe/Berlin");
    const long long springChange = 1774746000;
    const long long autumnChange = 1792890000;
    for (long long change : {springChange, autumnChange}) {
        SCOPED_TRACE(change);
        GameStart::resetGame();
        removeSaves();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
        // Saturday 20:00 UTC.
        DailyBonusTitleNode* tile = tileAfterClaimAt(change - 5 * kHour);
        EXPECT_EQ(player()->getDailyBonusNextTime(), change + 15 * kHour) << "Sunday 16:00 UTC";
        EXPECT_EQ(lookAt(tile, change - 5 * kHour), "20:00:00");
        EXPECT_EQ(lookAt(tile, change - 1), "15:00:01");
        EXPECT_EQ(lookAt(tile, change), "15:00:00");
        EXPECT_EQ(lookAt(tile, change + 1), "14:59:59");
        EXPECT_EQ(lookAt(tile, change + 15 * kHour - 1), "00:00:01");
        EXPECT_EQ(lookAt(tile, change + 15 * kHour), "daily bonus");
        ASSERT_TRUE(player()->claimDailyBonus(1000));
        EXPECT_EQ(player()->getDailyBonusIndex(), 2) << "the next day, not a day skipped";
        EXPECT_EQ(lookAt(tile, change + 15 * kHour), "24:00:00");
        tile->removeFromParentAndCleanup(true);
    }
}

TEST_F(DailyBonusTest, TheAlertShowsTheVisitsStreakAndTheMultipliersAsTexts) {
    LayerBoard::loadTextureForKey("DailySlotsLayer/DailySlotsAlert");
    const struct {
        int index;
        int level;
        const char* streak;
        const char* levelText;
        int day;
    } cases[] = {
        {0, 1, "1.0", "0%", 1},       {1, 30, "1.2", "30%", 2},    {5, 70, "2.0", "70%", 6},
        {30, 100, "2.5", "100%", 31}, {-1, 250, "1.0", "100%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        player()->setDailyBonusIndex(c.index);
        player()->setLevel(c.level);
        engine::Ref<BonusAlert> alert = BonusAlert::create(true);
        ASSERT_NE(alert, nullptr);
        EXPECT_STREQ(alert->getMultiplierLabel(BonusAlert::kStreakRow)->getString(), c.streak);
        EXPECT_STREQ(alert->getMultiplierLabel(BonusAlert::kLevelRow)->getString(), c.levelText);
        EXPECT_STREQ(alert->getStreakDayLabel()->getString(), std::to_string(c.day).c_str());
        EXPECT_STREQ(alert->getLevelLabel()->getString(), std::to_string(c.level).c_str());
    }
}

TEST_F(DailyBonusTest, TheAlertKeepsTheStreakDayOfTheVisitAndShowsTheCreditedAmountsAtOnce) {
    LayerBoard::loadTextureForKey("DailySlotsLayer/DailySlotsAlert");
    // A streak missed for more than a day is broken when the visit checks it (index -1), so
    // the row shows 0 and keeps it after the claim has started the streak again.
    player()->setDailyBonusIndex(4);
    player()->setDailyBonusTime(kTuesday - 3 * kDay);
    player()->setDailyBonusNextTime(kTuesday - 2 * kDay - 8 * kHour);
    player()->setLevel(40);
    ASSERT_TRUE(player()->checkDailyBonus());
    engine::Ref<BonusAlert> alert = BonusAlert::create(true);
    EXPECT_STREQ(alert->getStreakDayLabel()->getString(), "0");

    TurnTable* table = TurnTable::getInstance();
    table->spin();
    const long long coins = player()->getCoinsCount();
    ASSERT_TRUE(table->claimBonus());
    EXPECT_EQ(player()->getCoinsCount(), coins + table->getSumBonus());
    EXPECT_EQ(player()->getDailyBonusIndex(), 0);

    alert->showInNode(m_pScene, true);
    EXPECT_STREQ(alert->getStreakDayLabel()->getString(), "0") << "not the value after the claim";
    for (int row : {BonusAlert::kStreakRow, BonusAlert::kLevelRow, BonusAlert::kTotalRow}) {
        EXPECT_FALSE(alert->getCoinsLabel(row)->isCounting()) << row;
    }
    EXPECT_EQ(alert->getCoinsLabel(BonusAlert::kStreakRow)->getCurrent(), table->getConsDayBonus());
    EXPECT_EQ(alert->getCoinsLabel(BonusAlert::kLevelRow)->getCurrent(), table->getLevelBonus());
    EXPECT_EQ(alert->getCoinsLabel(BonusAlert::kTotalRow)->getCurrent(), table->getSumBonus());
    EXPECT_EQ(table->getSumBonus(), table->getConsDayBonus() + table->getLevelBonus())
        << "the sector's coins are not added twice";
    EXPECT_EQ(alert->getCoinsLabel(3), nullptr);
}

// The paid-spin bar: its button waits, showing the countdown, until the free spin is due.
TEST_F(DailyBonusTest, ThePaidSpinBarCountsDownWithTheServerTime) {
    LayerBoard::loadTextureForKey("DailySlotsLayer/DailySlots");
    Clock::setTime(kTuesday + 16 * kHour - 3 * kHour);
    ASSERT_TRUE(player()->claimDailyBonus(1000));
    Clock::setTime(kTuesday + 16 * kHour - 2);
    PayTableBottom* bar = PayTableBottom::create();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->getPosition().y, 0.0f) << "below the screen until shown";
    m_pScene->addChild(bar);
    EXPECT_FALSE(bar->getPayItem()->isEnabled());
    EXPECT_STREQ(bar->getTimeLabel()->getString(), "00:00:02");

    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusFailed);
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
    stepSeconds(1.5f);
    EXPECT_STREQ(bar->getTimeLabel()->getString(), "00:00:02") << "stopped without server time";

    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    engine::NotificationCenter::shared().postNotification(kNotificationRequetServerTimeStatusUpdated);
    EXPECT_FALSE(bar->getPayItem()->isEnabled());
    stepSeconds(1.0f);
    EXPECT_TRUE(bar->getPayItem()->isEnabled());
    EXPECT_STREQ(bar->getTimeLabel()->getString(), "00:00:00");
    bar->showSelf();
    stepSeconds(0.4f);
    EXPECT_EQ(bar->getPosition(), engine::Point(0.0f, 0.0f));
}
