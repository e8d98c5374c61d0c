// The boosters alert played with taps: the booster in use on opening, switching one on, over
// another and off with what is announced, cards that only take the focus, buy buttons in
// place of the switches of boosters none are owned of, and the booster spent by the next
// spins.
#include "store/BoostersAlert.h"
#include "store/BoostersToggleMenuItem.h"
#include "store/OnScreen.h"
#include "store/StoreAlert.h"
#include "store/StoreScreenFixture.h"

#include "model/GameUserDefine.h"
#include "ui/QXLabelSpriteFrame.h"
#include "ui/RadioMenu.h"

#include "slots/SlotsDefine.h"

#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::InputDriver;

namespace {

// Every test starts with three of each booster and none in use. The values sent with
// kNotificationUseBoosters are collected in m_posted in order, so a test can check what was
// announced and how often.
class BoostersAlertTest : public testing::Test {
protected:
    void SetUp() override {
        m_screen.start();
        ASSERT_TRUE(m_screen.drawing());
        GameUser* user = m_screen.player();
        user->setBoosterX2Count(3);
        user->setBoosterX3Count(3);
        user->setBoosterX5Count(3);
        user->setBoosterX10Count(3);
        user->setUseBoostersType(kBoostersTypeNone);
        m_pListener = engine::autoreleased(new engine::Object());
        // The observer is added after the booster in use was reset, so m_posted covers the test
        // itself. The listener object serves as the key for removal, and m_pListener holds it
        // until TearDown.
        engine::NotificationCenter::shared().addObserver(
            m_pListener.get(), kNotificationUseBoosters, [this](engine::Object* object) {
                auto* type = dynamic_cast<engine::Integer*>(object);
                // A payload that is not an Integer is recorded as -1 instead of being dropped, so
                // it still shows up when the list is compared.
                m_posted.push_back(type ? type->getValue() : -1);
            });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be removed before the fixture is
        // destroyed. The player is reset next, while the screen that provides it is still running.
        engine::NotificationCenter::shared().removeAllObservers(m_pListener.get());
        m_screen.player()->setUseBoostersType(kBoostersTypeNone);
        m_screen.stop();
    }
    BoostersAlert* open() { return m_screen.show(BoostersAlert::create()); }
    // Gives the faces in the order X2, X3, X5, X10, with 0 for a switch offering use and 1 for the
    // booster in use. The loop relies on these four types having consecutive values.
    static std::vector<unsigned int> faces(BoostersAlert* alert) {
        std::vector<unsigned int> shown;
        for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
            shown.push_back(alert->getSwitch(type)->getSelectedIndex());
        }
        return shown;
    }
    // Cards carry their booster type as the tag, so the result can be compared with the type
    // constants directly.
    static int currentCard(BoostersAlert* alert) {
        return alert->getCardsMenu()->getCurrentMenuItem()->getTag();
    }

    storetest::StoreScreen m_screen;
    engine::Ref<engine::Object> m_pListener;
    std::vector<int> m_posted;
};

TEST_F(BoostersAlertTest, OpensOnTheBoosterInUse) {
    struct Case {
        int inUse;
        int card;
        const char* picture;
        std::vector<unsigned int> faces;
    };
    const Case cases[] = {
        {kBoostersTypeNone, kBoostersTypeX2, "BoostersAlert/X2.png", {0, 0, 0, 0}},
        {kBoostersTypeX5, kBoostersTypeX5, "BoostersAlert/X5.png", {0, 0, 1, 0}},
        {kBoostersTypeX10, kBoostersTypeX10, "BoostersAlert/X10.png", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inUse);
        m_screen.player()->setUseBoostersType(c.inUse);
        BoostersAlert* alert = open();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(currentCard(alert), c.card);
        EXPECT_EQ(alert->getBoosterFrameName(), c.picture);
        EXPECT_EQ(faces(alert), c.faces);
        EXPECT_EQ(alert->getBoosterInUse(), c.inUse);
        EXPECT_FLOAT_EQ(alert->getArrow()->getPositionX(), alert->cardCentreX(c.card)) << "under its card";
        EXPECT_EQ(alert->getCountLabel(c.card)->getString(), std::string("3"));
        alert->dismiss(false);
    }
    // The loop also sets the booster on the player three times, so this shows that
    // setUseBoostersType() alone posts nothing.
    EXPECT_TRUE(m_posted.empty()) << "opening announces nothing";
}

TEST_F(BoostersAlertTest, SwitchesChooseOneBoosterAndAnnounceIt) {
    m_screen.player()->setUseBoostersType(kBoostersTypeX10);
    BoostersAlert* alert = open();
    ASSERT_NE(alert, nullptr);

    // The tap goes to the card, not to its switch. Focus moves to X2 while X10 remains in use,
    // which leaves the next tap to switch from one booster to another.
    ASSERT_TRUE(InputDriver::tapNode(alert->getCardsMenu()->getChildByTag(kBoostersTypeX2)));
    EXPECT_EQ(currentCard(alert), kBoostersTypeX2);
    EXPECT_EQ(m_screen.player()->getUseBoostersType(), kBoostersTypeX10) << "a card only takes the focus";

    ASSERT_TRUE(InputDriver::tapNode(alert->getSwitch(kBoostersTypeX3)));
    EXPECT_EQ(m_screen.player()->getUseBoostersType(), kBoostersTypeX3);
    EXPECT_EQ(faces(alert), (std::vector<unsigned int>{0, 1, 0, 0})) << "X10 back to use";
    EXPECT_EQ(currentCard(alert), kBoostersTypeX3);
    // The arrow slides to the card, so its position is compared only after time has been stepped
    // on.
    InputDriver::stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(alert->getArrow()->getPositionX(), alert->cardCentreX(kBoostersTypeX3));

    ASSERT_TRUE(InputDriver::tapNode(alert->getSwitch(kBoostersTypeX3)));
    EXPECT_EQ(m_screen.player()->getUseBoostersType(), kBoostersTypeNone);
    EXPECT_EQ(faces(alert), (std::vector<unsigned int>{0, 0, 0, 0}));
    // Going from X10 to X3 is announced once, with the new type; there is no separate None for
    // X10. Two switch taps therefore give two entries, and the card tap gives none.
    EXPECT_EQ(m_posted, (std::vector<int>{kBoostersTypeX3, kBoostersTypeNone}));
}

TEST_F(BoostersAlertTest, ABoosterNoneAreOwnedOfIsBoughtNotSwitchedOn) {
    m_screen.player()->setBoosterX5Count(0);
    BoostersAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    // The switch exists even with a count of 0 and is only hidden, while a buy button is made just
    // for a booster none are owned of: X2, with three, has none.
    BoostersToggleMenuItem* hidden = alert->getSwitch(kBoostersTypeX5);
    engine::MenuItem* buy = alert->getBuyButton(kBoostersTypeX5);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(alert->getBuyButton(kBoostersTypeX2), nullptr);

    // The action is called directly because a tap would not exercise a hidden item. It must leave
    // the player, the face and the announcements as they were.
    alert->useMenuItemAction(hidden);
    EXPECT_EQ(m_screen.player()->getUseBoostersType(), kBoostersTypeNone) << "a hidden switch never acts";
    EXPECT_EQ(hidden->getSelectedIndex(), BoostersToggleMenuItem::kUseFace);
    EXPECT_TRUE(m_posted.empty());

    ASSERT_TRUE(InputDriver::tapNode(buy));
    InputDriver::stepSeconds(1);
    // The store opens as a child of the boosters alert, so it is looked for there by the common
    // alert tag. The cast also makes sure that it is the store and not another alert.
    auto* store = dynamic_cast<StoreAlert*>(alert->getChildByTag(AlertBase::kTag));
    ASSERT_NE(store, nullptr) << "the store over the alert";
    EXPECT_EQ(store->getCurrentTab(), kStoreAlertTabTypeBoosters);
    EXPECT_EQ(store->getCurrentBoostersType(), kBoostersTypeX5);
    EXPECT_EQ(store->getShowStoreSource(), kShowStoreSourceBoosters);
    EXPECT_EQ(currentCard(alert), kBoostersTypeX5);
    EXPECT_EQ(m_screen.player()->getUseBoostersType(), kBoostersTypeNone);

    // Bought: the switch takes the buy button's place.
    m_screen.player()->setBoosterX5Count(5);
    engine::NotificationCenter::shared().postNotification(kNotificationUpdateBoosters);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_FALSE(buy->isVisible());
    EXPECT_EQ(alert->getCountLabel(kBoostersTypeX5)->getString(), std::string("5"));
}

TEST_F(BoostersAlertTest, TheBoosterSwitchedOnIsSpentByTheNextSpins) {
    GameUser* user = m_screen.player();
    user->setCurrentSlotsType(kSlotsType1, false);
    // Enough coins are given for the three spins, so that the booster counts are what the test
    // measures.
    user->setCoinsCount(1000000);
    user->setBoosterX2Count(2);
    BoostersAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(InputDriver::tapNode(alert->getSwitch(kBoostersTypeX2)));
    ASSERT_EQ(user->getUseBoostersType(), kBoostersTypeX2);
    InputDriver::tapNode(alert->getBoardMenu()->getChildren().at(0).get());
    InputDriver::stepSeconds(1);

    // A spin and its result belong together as one round. Two rounds take the count from 2 to 1 to
    // 0, and X2 stays in use as long as one is left.
    user->spin();
    user->updateSpinResult(true);
    EXPECT_EQ(user->getBoosterX2Count(), 1);
    EXPECT_EQ(user->getUseBoostersType(), kBoostersTypeX2);
    user->spin();
    user->updateSpinResult(true);
    EXPECT_EQ(user->getBoosterX2Count(), 0);
    EXPECT_EQ(user->getUseBoostersType(), kBoostersTypeNone) << "the last one switches it off";
    // The second entry comes from the spin that used the last booster, not from a tap: running out
    // is announced like switching off by hand.
    EXPECT_EQ(m_posted, (std::vector<int>{kBoostersTypeX2, kBoostersTypeNone}));
    user->spin();
    EXPECT_EQ(user->getBoosterX3Count(), 3) << "nothing else is spent";
}

TEST_F(BoostersAlertTest, Shot) {
    // No X10 and X3 in use put a buy button, an active switch and idle switches in one picture, so
    // the reach check and the shot cover each of these states.
    m_screen.player()->setBoosterX10Count(0);
    m_screen.player()->setUseBoostersType(kBoostersTypeX3);
    BoostersAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(storetest::offScreen(alert), "") << "the cards, switches, buy and add buttons are reachable";
    EXPECT_TRUE(storetest::StoreScreen::shot("boosters_alert.png"));
}

} // namespace
