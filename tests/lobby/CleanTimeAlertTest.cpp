// The mini slots' cool-down offer and pay table: the model's price, one charge per offer,
// the store when gems are short, the panel turning ready after a purchase, and the table's
// cells.
#include "ScreenStage.h"

#include "lobby/CleanTimeAlert.h"
#include "lobby/MiniSlotsNode.h"
#include "lobby/MiniSlotsPayTableAlert.h"

#include "store/StoreAlert.h"

#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/QXLocalizedString.h"
#include "slots/MiniSlots.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"

using testsupport::InputDriver;

namespace {

class CleanTimeAlertTest : public screentest::ScreenStage {
protected:
    // The stage is stepped for a second after showing, before a test taps anything. The check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    CleanTimeAlert* open() {
        CleanTimeAlert* alert = CleanTimeAlert::create();
        EXPECT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        stepSeconds(1.0f);
        return alert;
    }
    // Takes the base type so that it serves both the offer and the pay table.
    static engine::Node* button(AlertBase* alert, int tag) {
        return alert->getBoardMenu()->getChildByTag(tag);
    }
    // A player in the cool-down, an hour before the free spin.
    static void coolingDown(int gems, int cleans) {
        player()->setGemsCount(gems);
        player()->setMiniSlotsCleanCDCount(cleans);
        player()->setMiniSlotsFreeSpinTime(screentest::kMorning + 3600);
    }
};

} // namespace

TEST_F(CleanTimeAlertTest, ThePriceGrowsWithTheDaysCleansUpToFifty) {
    // The expected price is 2 * (cleans + 1), held at 50. With 24 cleans it is 2 * 25 = 50, just
    // at the limit; with 30 it would be 62 and stays 50.
    const int cases[][2] = {{0, 2}, {1, 4}, {24, 50}, {30, 50}};
    for (const auto& c : cases) {
        coolingDown(100, c[0]);
        CleanTimeAlert* alert = CleanTimeAlert::create();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getGemsCost(), c[1]) << c[0];
    }
}

// A second tap, as the offer leaves, takes nothing more; the panel turns ready at its next
// tick and tells the cool-down is over.
TEST_F(CleanTimeAlertTest, BuyingTheEndOfTheCoolDownChargesOnce) {
    // One clean already made sets the price at 4, so 10 gems become 6 and the count goes from 1 to
    // 2.
    coolingDown(10, 1);
    MiniSlotsNode* panel = MiniSlotsNode::create();
    m_pScene->addChild(panel);
    // The panel must start as not ready, or its ready sprite at the end would prove nothing.
    ASSERT_FALSE(panel->getReadySprite()->isVisible());
    int cleaned = 0;
    // Serves only as the identity under which the observer is added and later removed.
    engine::Object owner;
    engine::NotificationCenter::shared().addObserver(&owner, kNotificationCDCleaned,
                                                     [&cleaned](engine::Object*) { ++cleaned; });

    CleanTimeAlert* alert = open();
    // Keeps the alert alive after it leaves its parent, since it is still used and read below.
    engine::Ref<CleanTimeAlert> kept = alert;
    ASSERT_TRUE(InputDriver::tapNode(button(alert, CleanTimeAlert::kCleanTag)));
    EXPECT_EQ(player()->getGemsCount(), 6);
    EXPECT_TRUE(alert->isDidCleanTime());
    EXPECT_TRUE(alert->isDidDismiss());
    EXPECT_TRUE(player()->isMiniSlotsUseGems());
    EXPECT_EQ(player()->getMiniSlotsFreeSpinTime(), -1);
    EXPECT_EQ(player()->getMiniSlotsCleanCDCount(), 2);
    // The direct call goes past the touch handling, so the action itself has to refuse a second
    // charge. The tap after it tries the usual way; whether it lands is not checked, only that the
    // gems stay at 6.
    alert->cleanTimeMenuItemAction(button(alert, CleanTimeAlert::kCleanTag));
    InputDriver::tapNode(button(alert, CleanTimeAlert::kCleanTag));
    EXPECT_EQ(player()->getGemsCount(), 6) << "charged once";
    {
        // A separately built DataSource must show the same purchase, so it is not enough to change
        // the player object in memory.
        DataSource saved;
        EXPECT_EQ(saved.getGameUser()->getGemsCount(), 6);
        EXPECT_TRUE(saved.getGameUser()->isMiniSlotsUseGems());
    }

    // The purchase has changed the player at once, but the alert's removal and the panel's new
    // state are looked at only after time has passed.
    stepSeconds(1.1f);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_TRUE(panel->getReadySprite()->isVisible());
    EXPECT_TRUE(panel->getSpinMenuItem()->isEnabled());
    EXPECT_EQ(cleaned, 1);
    // The observer's lambda refers to the local counter, so it must be gone before the test
    // returns.
    engine::NotificationCenter::shared().removeObserver(&owner, kNotificationCDCleaned);
}

// The charge is the model's price at the tap, not the one the screen showed.
TEST_F(CleanTimeAlertTest, ThePriceComesFromTheModel) {
    coolingDown(100, 0);
    CleanTimeAlert* alert = open();
    ASSERT_EQ(alert->getGemsCost(), 2);
    // Raising the count to 4 after the offer opened moves the price from 2 to 2 * 5 = 10. The tap
    // must leave 90 gems; charging the shown price would leave 98.
    player()->setMiniSlotsCleanCDCount(4);
    ASSERT_TRUE(InputDriver::tapNode(button(alert, CleanTimeAlert::kCleanTag)));
    EXPECT_EQ(player()->getGemsCount(), 90);
}

// Too few gems: nothing is taken, the offer stays open and the store opens over it.
TEST_F(CleanTimeAlertTest, TooFewGemsOpenTheStoreOverTheOffer) {
    // One gem is just short of the first price of 2.
    coolingDown(1, 0);
    CleanTimeAlert* alert = open();
    ASSERT_TRUE(InputDriver::tapNode(button(alert, CleanTimeAlert::kCleanTag)));
    EXPECT_EQ(player()->getGemsCount(), 1);
    EXPECT_FALSE(alert->isDidCleanTime());
    EXPECT_FALSE(alert->isDidDismiss());
    EXPECT_EQ(player()->getMiniSlotsFreeSpinTime(), screentest::kMorning + 3600);
    // The store is looked for only where a StoreAlert can be created at all; otherwise the checks
    // above are the whole test.
    if (engine::Ref<StoreAlert> probe = StoreAlert::create(3, 8)) {
        StoreAlert* store = nullptr;
        for (engine::Node* child : alert->getChildren()) {
            // Keeps the first child that is a StoreAlert; later children do not replace it.
            store = store ? store : dynamic_cast<StoreAlert*>(child);
        }
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getShowStoreSource(), 8);
        // The store has to remember the offer below it as the earlier keypad delegate.
        EXPECT_EQ(store->getLastKeypadDelegate(), alert);
    }
}

TEST_F(CleanTimeAlertTest, TheEndOfTheCoolDownClosesAnOpenOffer) {
    coolingDown(100, 0);
    CleanTimeAlert* alert = open();
    engine::Ref<CleanTimeAlert> kept = alert;
    // Only the notification is sent and the player is left as set up, so the offer must close by
    // listening to it. Closing this way is no purchase: the gems stay at 100 and the offer does
    // not count as used.
    engine::NotificationCenter::shared().postNotification(kNotificationCDCleaned);
    stepSeconds(1.0f);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_FALSE(alert->isDidCleanTime());
    EXPECT_EQ(player()->getGemsCount(), 100);
}

// The info text takes the price as its one integer; a translation that asks for other
// arguments is shown as it stands instead of being handed to printf.
TEST_F(CleanTimeAlertTest, TheInfoTextOnlyTakesThePrice) {
    coolingDown(100, 0);
    struct Case {
        const char* text;
        const char* shown;
    };
    // With no cleans the price is 2, which fills the first text. "%lld" is refused too, as it asks
    // for a wider integer than the int passed, and "%n" would make printf write through an
    // argument.
    const Case cases[] = {
        {"Skip the wait for %d gems?", "Skip the wait for 2 gems?"},
        {"Skip %s for %d gems %n", "Skip %s for %d gems %n"},
        {"Only %lld gems", "Only %lld gems"},
        {"No number", "No number"},
    };
    // The test relies on this being the same table the alert reads its text from, so that
    // replacing an entry changes the next alert.
    engine::Dictionary* table =
        qorvex::QXLocalizedString::sharedInstance()->loadLocalziedStringFile("GameText");
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases) {
        table->setObject(engine::String::create(c.text), "CleanTimeAlert.info");
        // A new alert is made for each text, after the entry is replaced; its label is read
        // without showing it.
        CleanTimeAlert* alert = CleanTimeAlert::create();
        ASSERT_NE(alert, nullptr);
        auto* info =
            dynamic_cast<QXLabelBMFont*>(alert->getBackgroundNode()->getChildByTag(CleanTimeAlert::kInfoTag));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(std::string(info->getString()), c.shown) << c.text;
    }
}

// Ten cells, 000 to 999, each with its table value.
TEST_F(CleanTimeAlertTest, ThePayTableShowsEveryTripleWithItsValue) {
    MiniSlotsPayTableAlert* table = MiniSlotsPayTableAlert::create();
    ASSERT_NE(table, nullptr);
    engine::Ref<MiniSlotsPayTableAlert> kept = table;
    table->showInNode(m_pScene, true);
    stepSeconds(1.0f);
    // The digit picks the cell by its tag, the text by repetition and the value by digit * 111:
    // for 7 that is "777" and the reward of 777. For 0 the label must still read "000", although
    // the number is just 0.
    for (int digit = 0; digit < 10; ++digit) {
        engine::Node* cell =
            table->getBackgroundNode()->getChildByTag(MiniSlotsPayTableAlert::kCellTag + digit);
        ASSERT_NE(cell, nullptr) << digit;
        auto* triple =
            dynamic_cast<QXLabelSpriteFrame*>(cell->getChildByTag(MiniSlotsPayTableAlert::kTripleLabelTag));
        ASSERT_NE(triple, nullptr);
        EXPECT_EQ(std::string(triple->getString()), std::string(3, static_cast<char>('0' + digit)));
        // The reward label lies one level deeper than the triple, inside a child of the cell, so
        // each child is searched for it and the first match is kept.
        QXLabelSpriteFrame* reward = nullptr;
        for (engine::Node* child : cell->getChildren()) {
            if (!reward && child->getChildByTag(MiniSlotsPayTableAlert::kRewardLabelTag)) {
                reward = dynamic_cast<QXLabelSpriteFrame*>(
                    child->getChildByTag(MiniSlotsPayTableAlert::kRewardLabelTag));
            }
        }
        ASSERT_NE(reward, nullptr);
        // The expected value is asked from the model, so the test follows a change of the rewards
        // and fails only if the table shows something else.
        EXPECT_EQ(std::string(reward->getString()),
                  std::to_string(MiniSlots::sharedMiniSlots()->getCoinsReward(digit * 111)));
    }
    EXPECT_TRUE(insideWindow(table->getBackgroundNode()));
    EXPECT_TRUE(insideWindow(button(table, MiniSlotsPayTableAlert::kCloseTag)));
    EXPECT_FALSE(shot("lobby_mini_slots_pay_table.png").empty());
    ASSERT_TRUE(InputDriver::tapNode(button(table, MiniSlotsPayTableAlert::kCloseTag)));
    stepSeconds(1.0f);
    EXPECT_EQ(table->getParent(), nullptr);
}

// The offer fits the screen with both its buttons in reach.
TEST_F(CleanTimeAlertTest, TheOfferFitsTheScreen) {
    coolingDown(100, 0);
    CleanTimeAlert* alert = open();
    engine::Ref<CleanTimeAlert> kept = alert;
    EXPECT_TRUE(insideWindow(alert->getBackgroundNode()));
    // The buttons are checked apart from the background because a child node can reach beyond its
    // parent's bounds.
    for (int tag : {CleanTimeAlert::kCloseTag, CleanTimeAlert::kCleanTag}) {
        ASSERT_NE(button(alert, tag), nullptr) << tag;
        EXPECT_TRUE(insideWindow(button(alert, tag))) << tag;
    }
    EXPECT_FALSE(shot("lobby_clean_time_offer.png").empty());
}
