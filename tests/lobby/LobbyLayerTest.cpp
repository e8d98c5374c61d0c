// The lobby scene played with touches: a locked tile's unlock and the way into the machine,
// the way back from a machine, the back key, the play count of the rate prompt, the video
// bonus of a finished video, and the daily-spin tile without server time.
#include "LobbyFixture.h"

#include "lobby/NoConnectAlert.h"
#include "lobby/SlotsTableViewCell.h"
#include "lobby/UnlockSlotsAlert.h"

#include "game/GameLayer.h"
#include "game/GameSceneLinks.h"
#include "model/AppInfo.h"
#include "platform/QXVideoAdCallback.h"
#include "store/StoreAlert.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/TransitionFade.h"

#include <climits>

namespace {

using namespace lobbytest;

class LobbySceneTest : public LobbyTest {
protected:
    static GameLayer* runningMachine() {
        engine::Scene* scene = director().getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (const engine::Ref<engine::Node>& child : scene->getChildren()) {
            if (auto* machine = dynamic_cast<GameLayer*>(child.get())) {
                return machine;
            }
        }
        return nullptr;
    }
    static AlertBase* openAlert() { return runningLobby() ? runningLobby()->getOpenAlert() : nullptr; }
    static AppInfo* appInfo() { return DataSource::sharedDataSource()->getAppInfo(); }
};

// Machine 2 is locked for a new player (level 4, or 10 gems, which a new player has).
TEST_F(LobbySceneTest, ALockedTileUnlocksOnceAndThenEntersItsMachine) {
    openLobby();
    ASSERT_EQ(user()->getGemsCount(), 10);
    InputDriver::tapAt(engine::Point(680, kRowY));
    settle();
    ASSERT_EQ(middleIndex(), static_cast<int>(LobbyLayer::indexOfSlots(2)));
    SlotsTableViewCell* tile = middleCell();
    ASSERT_TRUE(tile->isLockShown());

    InputDriver::tapAt(kMiddle);
    auto* alert = dynamic_cast<UnlockSlotsAlert*>(openAlert());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getSlotsType(), 2);
    // The popup has the back key now.
    EXPECT_FALSE(runningLobby()->isKeypadEnabled());
    InputDriver::stepSeconds(1);
    engine::Node* unlock = alert->getBoardMenu()->getChildByTag(UnlockSlotsAlert::kUnlockButtonTag);
    ASSERT_TRUE(InputDriver::tapNode(unlock));
    InputDriver::tapNode(unlock);
    InputDriver::stepFrames(3);
    InputDriver::tapNode(unlock);
    EXPECT_EQ(user()->getGemsCount(), 0);
    EXPECT_FALSE(user()->isSlotsLocked(2));
    EXPECT_FALSE(tile->isLockShown());
    InputDriver::stepSeconds(1);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_TRUE(runningLobby()->isKeypadEnabled());

    forgetSave();
    InputDriver::tapAt(kMiddle);
    EXPECT_TRUE(saved());
    EXPECT_TRUE(runningLobby()->isDailySlotsBlocked());
    EXPECT_FALSE(runningLobby()->getTableView()->isTouchEnabled());
    InputDriver::stepSeconds(1);
    GameLayer* machine = runningMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getSlotsType(), 2);
    EXPECT_EQ(user()->getGemsCount(), 0);
}

// The machine scene leaves through its link: a lobby from a machine, which keeps the daily
// wheel closed, centres the machine last played and is usable once its fade is over.
TEST_F(LobbySceneTest, LeavingAMachineComesBackToTheLobby) {
    openLobby();
    InputDriver::tapAt(kMiddle);
    InputDriver::stepSeconds(1);
    ASSERT_NE(runningMachine(), nullptr);
    user()->setCurrentSlotsType(1, true);

    engine::Scene* lobby = GameSceneLinks::current().createLobbyScene(kLobbyFromWhereSlots, false);
    ASSERT_NE(lobby, nullptr);
    auto* layer = dynamic_cast<LobbyLayer*>(lobby->getChildByName(LobbyLayer::kName));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFrom(), kLobbyFromWhereSlots);
    EXPECT_FALSE(layer->isInterstitialShown());
    director().replaceScene(engine::TransitionFade::create(0.5f, lobby));
    InputDriver::stepSeconds(0.2f);
    EXPECT_EQ(layer->getFrom(), kLobbyFromWhereSlots);
    InputDriver::stepSeconds(0.5f);
    EXPECT_EQ(runningLobby(), layer);
    EXPECT_EQ(layer->getFrom(), kLobbyFromWhereIdle);
    EXPECT_TRUE(layer->isDailySlotsBlocked());
    EXPECT_TRUE(layer->getTableView()->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_EQ(middleIndex(), static_cast<int>(LobbyLayer::indexOfSlots(1)));
}

TEST_F(LobbySceneTest, TheBackKeySavesAndQuitsUnlessAPopupTakesIt) {
    openLobby();
    // Opening the lobby may save (the first-purchase offer's window opens with it).
    forgetSave();
    InputDriver::tapAt(engine::Point(680, kRowY));
    settle();
    InputDriver::tapAt(kMiddle);
    ASSERT_NE(openAlert(), nullptr);
    InputDriver::stepSeconds(1);
    InputDriver::pressBack();
    InputDriver::stepSeconds(1);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_FALSE(saved());

    InputDriver::pressBack();
    EXPECT_TRUE(saved());
    InputDriver::stepFrames(1);
    EXPECT_TRUE(director().hasEnded());
}

// Each entry counts one play, except the first after launch, one with the daily bonus due or
// one right after an interstitial; the largest count stops counting.
TEST_F(LobbySceneTest, EntriesCountPlaysForTheRatePrompt) {
    struct Case {
        bool first;
        bool interstitial;
        int before;
        int after;
    };
    const Case cases[] = {
        {true, false, 3, 3},
        {false, false, 3, 4},
        {false, true, 3, 3},
        {false, false, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        LobbyLayer::setFirstLobbyEntry(c.first);
        appInfo()->setPlayGameTimes(c.before);
        director().runWithScene(LobbyLayer::scene(kLobbyFromWhereSlots, c.interstitial));
        InputDriver::stepFrames(2);
        EXPECT_EQ(appInfo()->getPlayGameTimes(), c.after)
            << c.before << (c.first ? " first" : "") << (c.interstitial ? " interstitial" : "");
        EXPECT_FALSE(LobbyLayer::isFirstLobbyEntry());
        director().reset();
    }
}

// A video that ended with no popup open pays the video bonus once.
TEST_F(LobbySceneTest, AFinishedVideoPaysTheBonusWhenNoPopupIsOpen) {
    openLobby();
    const long long coins = user()->getCoinsCount();
    qorvex::QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
    EXPECT_EQ(user()->getVideoAdsBonusCount(), 1);
    EXPECT_GT(user()->getCoinsCount(), coins);

    // With a popup open, the popup collects it.
    runningLobby()->showAlert(NoConnectAlert::create());
    const long long after = user()->getCoinsCount();
    user()->setVideoAdsCDTime(-1);
    qorvex::QXVideoAdCallback::videoAdsCompleted(qorvex::kQXVideoAdsPlatformAdmob);
    EXPECT_EQ(user()->getVideoAdsBonusCount(), 1);
    EXPECT_EQ(user()->getCoinsCount(), after);
}

// Without server time the daily-spin tile asks for it again and says there is no connection.
TEST_F(LobbySceneTest, TheDailySpinTileWithoutServerTimeShowsNoConnection) {
    openLobby();
    for (int i = 0; i < 2; ++i) {
        InputDriver::tapAt(engine::Point(120, kRowY));
        settle();
    }
    ASSERT_EQ(middleIndex(), 2);
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusFailed);
    InputDriver::tapAt(kMiddle);
    EXPECT_NE(dynamic_cast<NoConnectAlert*>(openAlert()), nullptr);
    EXPECT_EQ(DateUtil::sharedDateUtil()->getRequestServerTimeStatus(), kRequestServerTimeStatusRequesting);
    EXPECT_FALSE(runningLobby()->isDailySlotsBlocked());
}

} // namespace

namespace {

using namespace lobbytest;

// The rate tile marks the player as having rated, once, and saves it.
TEST_F(LobbySceneTest, TheRateTileRecordsTheRating) {
    openLobby();
    for (int i = 0; i < 3; ++i) {
        InputDriver::tapAt(engine::Point(120, kRowY));
        settle();
    }
    ASSERT_EQ(middleIndex(), 1);
    ASSERT_FALSE(appInfo()->getDidRate());
    InputDriver::tapAt(kMiddle);
    EXPECT_TRUE(appInfo()->getDidRate());
    EXPECT_TRUE(saved());
    EXPECT_EQ(openAlert(), nullptr);
}

} // namespace

namespace {

using namespace lobbytest;

// The balances on the top bar open the store on their tab, with the lobby's sources.
TEST_F(LobbySceneTest, TheBalancesOpenTheStore) {
    struct Case {
        int tag;
        int tab;
        int source;
    };
    for (const Case& c : {Case{LobbyLayer::kCoinsNodeTag, 1, kShowStoreSourceLobby},
                          Case{LobbyLayer::kGemsNodeTag, 3, kShowStoreSourceLobbyGems}}) {
        openLobby();
        engine::Node* balance = runningLobby()->getBoardMenu()->getChildByTag(c.tag);
        ASSERT_NE(balance, nullptr) << c.tag;
        ASSERT_TRUE(InputDriver::tapNode(balance)) << c.tag;
        auto* store = dynamic_cast<StoreAlert*>(openAlert());
        ASSERT_NE(store, nullptr) << c.tag;
        EXPECT_EQ(store->getCurrentTab(), c.tab);
        EXPECT_EQ(store->getShowStoreSource(), c.source);
        EXPECT_EQ(store->getAlertDelegate(), runningLobby());
        director().reset();
    }
}

} // namespace
