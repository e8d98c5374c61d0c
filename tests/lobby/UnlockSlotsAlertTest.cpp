// The unlock popup: its message per unlock rule, a paid unlock (once, however fast the taps
// come), a balance too small (nothing taken, nothing opened, the store offered, the popup
// kept), a machine opened meanwhile (nothing taken), and the no-connection popup's buttons.
#include "LobbyFixture.h"

#include "lobby/NoConnectAlert.h"
#include "lobby/SlotsTableViewCell.h"
#include "lobby/UnlockSlotsAlert.h"

#include "game/GameSceneLinks.h"
#include "model/GameUserDefine.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lobbytest;

// A popup that stands for the store.
class StandInStore : public AlertBase {
public:
    static StandInStore* create() {
        StandInStore* store = new StandInStore();
        if (!store->initWithBackgroundNode(engine::Sprite::create())) {
            store->release();
            return nullptr;
        }
        store->createView();
        return engine::autoreleased(store);
    }
};

// The store openings asked for.
class StoreLinks : public GameSceneLinks {
public:
    AlertBase* createStoreAlert(int tabType, int source) override {
        m_opened.emplace_back(tabType, source);
        return StandInStore::create();
    }
    std::vector<std::pair<int, int>> m_opened;
};

class UnlockAlertTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        m_pScene = runEmptyScene();
        engine::NotificationCenter::shared().addObserver(
            m_pScene, "kNotificationUnlockSlots", [this](engine::Object* object) {
                auto* machine = dynamic_cast<engine::Integer*>(object);
                m_unlocked.push_back(machine ? machine->getValue() : -1);
            });
    }
    void TearDown() override {
        engine::NotificationCenter::shared().removeAllObservers(m_pScene);
        GameSceneLinks::setCurrent(m_pPreviousLinks);
        LobbyTest::TearDown();
    }
    // The popup shown over the scene, its pop-in done.
    UnlockSlotsAlert* open(int machine) {
        UnlockSlotsAlert* alert = UnlockSlotsAlert::createWithSlotsType(machine);
        EXPECT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        InputDriver::stepSeconds(1);
        return alert;
    }
    static engine::Node* button(AlertBase* alert, int tag) {
        return alert->getBoardMenu()->getChildByTag(tag);
    }
    bool isOpen() const { return m_pScene->getChildByTag(AlertBase::kTag) != nullptr; }

    engine::Scene* m_pScene = nullptr;
    std::vector<int> m_unlocked;
    GameSceneLinks* m_pPreviousLinks = &GameSceneLinks::current();
};

TEST_F(UnlockAlertTest, TheMessageTellsTheRuleOfTheMachine) {
    struct Case {
        int machine;
        const char* message;
    };
    const Case cases[] = {
        {2, "Reach level 4 to open this machine, or unlock it now for 10 gems."},
        {3, "Reach level 8 to open this machine, or unlock it now for 500000 coins."},
        {1001, "Unlock this machine for 60 gems."},
        // No configuration: nothing to say.
        {77, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnlockSlotsAlert::messageForSlots(c.machine), c.message) << c.machine;
    }
    UnlockSlotsAlert* alert = open(3);
    EXPECT_EQ(alert->getMessage(), cases[1].message);
}

// Exactly the price in gems opens the machine and leaves none; two taps in one frame, and a
// tap during the dismissal, take the price once.
TEST_F(UnlockAlertTest, APaidUnlockChargesOnce) {
    user()->setGemsCount(60);
    UnlockSlotsAlert* alert = open(1001);
    engine::Node* unlock = button(alert, UnlockSlotsAlert::kUnlockButtonTag);
    ASSERT_TRUE(InputDriver::tapNode(unlock));
    ASSERT_TRUE(InputDriver::tapNode(unlock));
    alert->unlockMenuItemAction(unlock);
    InputDriver::stepFrames(6);
    alert->unlockMenuItemAction(unlock);
    EXPECT_EQ(user()->getGemsCount(), 0);
    EXPECT_FALSE(user()->isSlotsLocked(1001));
    EXPECT_EQ(m_unlocked, std::vector<int>{1001});
    EXPECT_TRUE(saved());
    InputDriver::stepSeconds(1);
    EXPECT_FALSE(isOpen());

    // Coins the same way, with enough for two: taken once.
    user()->setCoinsCount(1000000);
    UnlockSlotsAlert* coins = open(3);
    ASSERT_TRUE(InputDriver::tapNode(button(coins, UnlockSlotsAlert::kUnlockButtonTag)));
    coins->unlockMenuItemAction(coins);
    InputDriver::stepFrames(3);
    coins->unlockMenuItemAction(coins);
    EXPECT_EQ(user()->getCoinsCount(), 500000);
    EXPECT_FALSE(user()->isSlotsLocked(3));
    EXPECT_EQ(m_unlocked, (std::vector<int>{1001, 3}));
}

// Too few: nothing taken, nothing opened, no notification; the store opens inside the popup
// on the tab of what is short, and the popup stays for a second try.
TEST_F(UnlockAlertTest, ABalanceTooSmallOpensNothingAndOffersTheStore) {
    StoreLinks links;
    GameSceneLinks::setCurrent(&links);
    struct Case {
        int machine;
        long long coins;
        int gems;
        std::pair<int, int> store;
    };
    for (const Case& c : {Case{1001, 2000000, 59, {3, 7}}, Case{3, 499999, 100, {1, 0}}}) {
        links.m_opened.clear();
        user()->setCoinsCount(c.coins);
        user()->setGemsCount(c.gems);
        UnlockSlotsAlert* alert = open(c.machine);
        ASSERT_TRUE(InputDriver::tapNode(button(alert, UnlockSlotsAlert::kUnlockButtonTag)));
        InputDriver::stepSeconds(1);
        EXPECT_TRUE(user()->isSlotsLocked(c.machine)) << c.machine;
        EXPECT_EQ(user()->getCoinsCount(), c.coins) << c.machine;
        EXPECT_EQ(user()->getGemsCount(), c.gems) << c.machine;
        EXPECT_TRUE(m_unlocked.empty()) << c.machine;
        EXPECT_EQ(links.m_opened, (std::vector<std::pair<int, int>>{c.store})) << c.machine;
        EXPECT_TRUE(isOpen()) << c.machine;
        EXPECT_NE(alert->getChildByTag(AlertBase::kTag), nullptr) << c.machine << ": the store is not inside";
        alert->dismiss(false);
        InputDriver::stepFrames(2);
    }
}

// Opened by level while the popup was up: nothing to pay; the tiles are told.
TEST_F(UnlockAlertTest, AMachineOpenAlreadyIsNotCharged) {
    user()->setGemsCount(100);
    UnlockSlotsAlert* alert = open(2);
    user()->unlockSlots(2);
    alert->unlockMenuItemAction(alert);
    EXPECT_EQ(user()->getGemsCount(), 100);
    EXPECT_EQ(m_unlocked, std::vector<int>{2});
}

TEST_F(UnlockAlertTest, CloseTakesNothing) {
    user()->setGemsCount(100);
    UnlockSlotsAlert* alert = open(2);
    ASSERT_TRUE(InputDriver::tapNode(button(alert, UnlockSlotsAlert::kCloseButtonTag)));
    alert->unlockMenuItemAction(alert);
    InputDriver::stepSeconds(1);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(user()->getGemsCount(), 100);
    EXPECT_TRUE(user()->isSlotsLocked(2));
}

TEST_F(UnlockAlertTest, BothNoConnectionButtonsClose) {
    for (int tag : {NoConnectAlert::kCloseButtonTag, NoConnectAlert::kOkButtonTag}) {
        NoConnectAlert* alert = NoConnectAlert::create();
        ASSERT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        InputDriver::stepSeconds(1);
        ASSERT_TRUE(InputDriver::tapNode(button(alert, tag))) << tag;
        EXPECT_TRUE(alert->isDidDismiss()) << tag;
        InputDriver::stepSeconds(1);
        EXPECT_FALSE(isOpen()) << tag;
    }
}

} // namespace
