// The machine scene's controller played with seeded spins: the status machine, the credit
// and save of each spin, the result cycle with its timings, auto and free spins, stops,
// suspense, popups, double up, entering and leaving.
#include "GameSceneFixture.h"

#include "game/BonusResultNode.h"
#include "game/DoubleUpMenuItem.h"
#include "game/EffectLayer.h"
#include "game/ExpParticleNode.h"
#include "game/GameBottomHubLayer.h"
#include "game/LevelUpAlert.h"
#include "game/PayLineResultNode.h"
#include "game/ScatterResultNode.h"
#include "game/SpecialEffectNode.h"
#include "game/SpinButton.h"
#include "game/SymbolResultNode.h"

#include "kit/AppLifecycle.h"
#include "model/AppSetting.h"
#include "slots/ScatterResult.h"

#include "engine/runtime/MenuItemToggle.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/ParticleSystem.h"

#include <sys/stat.h>

#include <vector>

using namespace gamescene;

namespace {

bool saved() {
    struct stat info {};
    return ::stat(DataSource::userDataPath().c_str(), &info) == 0;
}

long long lines() {
    return DataSource::sharedDataSource()->getGameUser()->getLineCount();
}

// The tiers of the celebration by the win W in line bets and the line count L.
bool isSmall(SpinResult* r) {
    return noReward(r) && r->getWinCount() > 0 && r->getWinCount() < 3 * lines() && !r->isAwesomeWin();
}
bool isBig(SpinResult* r) {
    return noReward(r) && r->getWinCount() >= 3 * lines() && r->getWinCount() < 5 * lines();
}
bool isMega(SpinResult* r) {
    return noReward(r) && r->getWinCount() >= 5 * lines() && r->getWinCount() < 10 * lines();
}
bool isSuper(SpinResult* r) {
    return noReward(r) && r->getWinCount() >= 10 * lines();
}
bool isFiveOfAKind(SpinResult* r) {
    return noReward(r) && r->getWinCount() > 0 && r->getWinCount() < 3 * lines() && r->isAwesomeWin();
}
bool isScatterOnly(SpinResult* r) {
    return r->getScatterResult() && !r->getBonusResult() && r->getScatterResult()->getFreeSpinCount() > 0;
}
bool isBonusOnly(SpinResult* r) {
    return r->getBonusResult() && !r->getScatterResult();
}

template <class T> T* childOf(engine::Node* parent) {
    for (const engine::Ref<engine::Node>& child : parent->getChildren()) {
        if (T* found = dynamic_cast<T*>(child.get())) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// One spin of each kind, manual play on machine 1: what is credited on landing, the status
// and the celebration chosen, and how the result cycle goes on from there.
TEST_F(GameSceneTest, EachKindOfSpinThroughTheStatusMachineAndTheCycle) {
    struct Case {
        const char* name;
        bool (*wanted)(SpinResult*);
        int effect;  // EffectType, 0 none
        bool banner; // the small-win banner
        int reward;  // 0 none, 1 bonus, 2 scatter
        int machine = kSlotsType1;
    };
    const std::vector<Case> cases = {
        {"no win", isLoss, 0, false, 0},
        {"small win", isSmall, 0, true, 0},
        {"big win", isBig, kEffectTypeBigWin, false, 0},
        {"mega win", isMega, kEffectTypeMegaWin, false, 0},
        {"super win", isSuper, kEffectTypeSuperWin, false, 0},
        // Machine 1's lines of five all pay a big win or more.
        {"five of a kind", isFiveOfAKind, kEffectTypeFiveOfAKind, false, 0, kSlotsType2},
        {"scatter free spins", isScatterOnly, 0, false, 2},
        {"bonus", isBonusOnly, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        ASSERT_NE(enter(c.machine), nullptr);
        const unsigned int seed = seedFor(c.wanted);
        ASSERT_NE(seed, 0u);
        const long long before = user()->getCoinsCount();
        const long long bet = user()->getTotalBetCount();
        const long long lineBet = user()->getBetCount();

        withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
        ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
        EXPECT_EQ(user()->getCoinsCount(), before - bet);
        EXPECT_FALSE(saved()) << "saved before the reels landed";
        stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });

        // Landed: credited once and saved, whatever comes next.
        SpinResult* result = user()->getSpinResult();
        const long long won = lineBet * result->getWinCount();
        EXPECT_EQ(user()->getCoinsCount(), before - bet + won);
        EXPECT_EQ(user()->getWinCount(), won);
        EXPECT_TRUE(saved());
        ResultLayer* cycle = m_layer->getResultLayer();
        DoubleUpMenuItem* doubleUp = m_layer->getDoubleUpMenuItem();

        if (c.effect != 0) {
            ASSERT_NE(m_layer->getEffectLayer(), nullptr);
            EXPECT_EQ(m_layer->getEffectLayer()->getType(), c.effect);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusResult);
            EXPECT_FALSE(m_layer->isEffectDone());
            EXPECT_TRUE(doubleUp->isVisible());
            // The celebration's end gives the scene back and moves the cycle on.
            endEffect();
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
            EXPECT_NE(dynamic_cast<SymbolResultNode*>(cycle->getCurrentNode()), nullptr);
        } else if (c.banner) {
            EXPECT_EQ(m_layer->getEffectLayer(), nullptr);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
            EXPECT_FALSE(m_layer->isWinNodeDone());
            EXPECT_TRUE(doubleUp->isVisible());
            // All lines stay on show while the banner runs.
            EXPECT_NE(dynamic_cast<PayLineResultNode*>(cycle->getCurrentNode()), nullptr);
            stepSeconds(1.0f);
            EXPECT_NE(dynamic_cast<PayLineResultNode*>(cycle->getCurrentNode()), nullptr);
            endBanner();
            ASSERT_NE(dynamic_cast<SymbolResultNode*>(cycle->getCurrentNode()), nullptr);
            // Each line 2 s, then finished once and all the lines again.
            const int count = cycle->getQueueCount();
            stepSeconds(2.0f * static_cast<float>(count - 1) - 0.1f);
            EXPECT_FALSE(cycle->isFinish());
            stepSeconds(0.2f);
            EXPECT_TRUE(cycle->isFinish());
            EXPECT_NE(dynamic_cast<PayLineResultNode*>(cycle->getCurrentNode()), nullptr);
        } else if (c.reward == 0) {
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
            EXPECT_EQ(cycle->getQueueCount(), 0);
            EXPECT_TRUE(cycle->isFinish());
            EXPECT_FALSE(doubleUp->isVisible());
        } else if (c.reward == 2) {
            // Scatter: no celebration, 2 s of the scatter, then the free spins are the player's.
            const int freeSpins = result->getScatterResult()->getFreeSpinCount();
            EXPECT_EQ(m_layer->getEffectLayer(), nullptr);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusResult);
            EXPECT_NE(dynamic_cast<ScatterResultNode*>(cycle->getCurrentNode()), nullptr);
            stepSeconds(1.9f);
            EXPECT_EQ(user()->getFreeSpinCount(), 0);
            stepSeconds(0.2f);
            EXPECT_EQ(user()->getFreeSpinCount(), freeSpins);
            SpecialEffectNode* announce = childOf<SpecialEffectNode>(m_layer);
            ASSERT_NE(announce, nullptr);
            EXPECT_EQ(announce->getType(), kSpecialEffectNodeTypeFreeSpins);
            endAnnouncement(announce);
            EXPECT_TRUE(m_layer->isAutoOrFree());
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
            EXPECT_EQ(doubleUp->isVisible(), won > 0);
        } else {
            // Bonus: 2 s of the bonus symbols, the banner, then the machine's game.
            EXPECT_EQ(m_layer->getEffectLayer(), nullptr);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusResult);
            EXPECT_NE(dynamic_cast<BonusResultNode*>(cycle->getCurrentNode()), nullptr);
            stepSeconds(2.1f);
            SpecialEffectNode* announce = childOf<SpecialEffectNode>(m_layer);
            ASSERT_NE(announce, nullptr);
            EXPECT_EQ(announce->getType(), kSpecialEffectNodeTypeBonusGame);
            endAnnouncement(announce);
            EXPECT_EQ(m_links.miniGameSlotsType, c.machine);
            ASSERT_NE(m_links.last, nullptr);
            EXPECT_EQ(m_layer->getMiniGameAlert(), m_links.last.get());
            // The cycle waits for the game; its dismissal ends the spin.
            stepSeconds(5.0f);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusResult);
            m_links.last->dismiss(false);
            EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
            EXPECT_EQ(m_layer->getMiniGameAlert(), nullptr);
        }
    }
}

// A bonus game that cannot be opened ends the bonus as if it had been played.
TEST_F(GameSceneTest, ABonusGameThatCannotBeMadeDoesNotStopTheScene) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    m_links.makeMiniGame = false;
    const unsigned int seed = seedFor(isBonusOnly);
    ASSERT_NE(seed, 0u);
    spinAndLand(seed);
    stepSeconds(2.1f);
    SpecialEffectNode* announce = childOf<SpecialEffectNode>(m_layer);
    ASSERT_NE(announce, nullptr);
    endAnnouncement(announce);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    EXPECT_TRUE(m_layer->getResultLayer()->isBonusAndScatterRewardDone());
}

// The result cycle of a scatter is cancelled with the next spin's clearing: no credit.
TEST_F(GameSceneTest, ClearingTheCycleCancelsAPendingScatterCredit) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isScatterOnly);
    ASSERT_NE(seed, 0u);
    spinAndLand(seed);
    stepSeconds(1.0f);
    m_layer->getResultLayer()->hiddenResult();
    stepSeconds(3.0f);
    EXPECT_EQ(user()->getFreeSpinCount(), 0);
    EXPECT_EQ(childOf<SpecialEffectNode>(m_layer), nullptr);
}

// Auto spin re-arms 1 s after the cycle's first pass, 2 s while double up is offered.
TEST_F(GameSceneTest, AutoSpinReArmsAfterOneOrTwoSeconds) {
    struct Case {
        const char* name;
        bool (*wanted)(SpinResult*);
        float delay;
    };
    for (const Case& c : {Case{"loss", isLoss, 1.0f}, Case{"small win", isSmall, 2.0f}}) {
        SCOPED_TRACE(c.name);
        newPlayer();
        ASSERT_NE(enter(kSlotsType1), nullptr);
        const unsigned int seed = seedFor(c.wanted);
        ASSERT_NE(seed, 0u);
        user()->autoSpin(true);
        spinAndLand(seed);
        if (m_layer->getDoubleUpMenuItem()->isVisible()) {
            EXPECT_FALSE(m_layer->isAutoSpinScheduled()) << "armed while the banner runs";
            endBanner();
        }
        ASSERT_TRUE(m_layer->isAutoSpinScheduled());
        stepSeconds(c.delay - 0.1f);
        EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
        stepSeconds(0.2f);
        EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
    }
}

// A popup opened from the hubs cancels the pending automatic spin; its dismissal (here the
// back key) arms it again.
TEST_F(GameSceneTest, APopupCancelsAutoSpinAndItsDismissalReArmsIt) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isLoss);
    ASSERT_NE(seed, 0u);
    user()->autoSpin(true);
    spinAndLand(seed);
    ASSERT_TRUE(m_layer->isAutoSpinScheduled());
    m_layer->storeMenuItemAction(nullptr);
    EXPECT_FALSE(m_layer->isAutoSpinScheduled());
    EXPECT_TRUE(m_layer->isAlertShown());
    // Nothing arms it while the popup is up, not even the end of a cycle.
    m_layer->resultLayerDidFinsished(m_layer->getResultLayer());
    stepSeconds(3.0f);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    InputDriver::pressBack();
    stepSeconds(0.6f);
    EXPECT_FALSE(m_layer->isAlertShown());
    EXPECT_TRUE(m_layer->isAutoSpinScheduled());
    stepSeconds(1.1f);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning) << "re-armed for 1 s after the dismissal";
}

// The player's stop: the reels land sooner, auto spin goes off, the face returns to spin.
TEST_F(GameSceneTest, StopDuringTheSpin) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isLoss);
    ASSERT_NE(seed, 0u);
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    const float full = stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });

    user()->autoSpin(true);
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
    m_layer->stopMenuItemAction(nullptr);
    EXPECT_FALSE(user()->isAutoSpin());
    EXPECT_FALSE(m_layer->isAutoOrFree());
    for (int reel = kReelTypeA; reel <= kReelTypeE; ++reel) {
        EXPECT_TRUE(m_layer->getReelSprite(reel)->isPlayerStopped());
    }
    const float stopped =
        stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    EXPECT_LE(stopped, full);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    EXPECT_FALSE(m_layer->isAutoSpinScheduled());
}

// Two scatters or bonuses on reels A to C spin D and E longer with the looping sound and
// two particle laps; on A to D, E alone. The sound stops once E has landed.
TEST_F(GameSceneTest, SuspenseRules) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    Slots* slots = user()->getCurrentSlots();
    const int count = user()->getLineCount();
    struct Case {
        const char* name;
        bool first;
    };
    for (const Case& c : {Case{"reels A to C", true}, Case{"reels A to D", false}}) {
        SCOPED_TRACE(c.name);
        const unsigned int seed = seedFor([&](SpinResult*) {
            const bool first = slots->checkExtraReelSpin_1(count);
            return c.first ? first : !first && slots->checkExtraReelSpin_2(count);
        });
        ASSERT_NE(seed, 0u);
        withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
        EXPECT_EQ(m_layer->isFirstSuspense(), c.first);
        EXPECT_EQ(m_layer->isSecondSuspense(), !c.first);
        EXPECT_EQ(m_layer->getReelSprite(kReelTypeD)->isExtraSpin(), c.first);
        EXPECT_TRUE(m_layer->getReelSprite(kReelTypeE)->isExtraSpin());
        EXPECT_FALSE(m_layer->getReelSprite(kReelTypeC)->isExtraSpin());

        const int startsAfter = c.first ? kReelTypeC : kReelTypeD;
        stepUntil([&]() { return m_layer->getReelSprite(startsAfter)->getReelStatus() == kReelStatusIdle; });
        EXPECT_NE(m_layer->getReelSprite(kReelTypeE)->getReelStatus(), kReelStatusIdle);
        const unsigned int sound = m_layer->getSuspenseSoundId();
        ASSERT_NE(sound, 0u);
        EXPECT_EQ(engine::AudioEngine::shared().effectState(sound),
                  engine::AudioEngine::EffectState::Playing);
        EXPECT_EQ(m_layer->getSuspenseParticle(kReelTypeD) != nullptr, c.first);
        EXPECT_NE(m_layer->getSuspenseParticle(kReelTypeE), nullptr);

        stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
        EXPECT_EQ(m_layer->getSuspenseSoundId(), 0u);
        EXPECT_EQ(engine::AudioEngine::shared().effectState(sound), engine::AudioEngine::EffectState::None);
        EXPECT_EQ(m_layer->getSuspenseParticle(kReelTypeE), nullptr);
        // Whatever the spin showed, the scene is handed back before the next case.
        endEffect();
        endBanner();
        m_layer->getResultLayer()->hiddenResult();
        m_layer->updateGameStatus(kGameLayerStatusIdle);
    }
}

// Going to the background mid-spin stops the suspense loop and credits and saves the staked
// spin at once; the landing later credits nothing more.
TEST_F(GameSceneTest, BackgroundingMidSpinCreditsAndSaves) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    Slots* slots = user()->getCurrentSlots();
    const int count = user()->getLineCount();
    const unsigned int seed =
        seedFor([&](SpinResult* r) { return isSmall(r) && slots->checkExtraReelSpin_1(count); });
    ASSERT_NE(seed, 0u);
    const long long before = user()->getCoinsCount();
    const long long bet = user()->getTotalBetCount();
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    stepUntil([this]() { return m_layer->getSuspenseSoundId() != 0; });
    const unsigned int sound = m_layer->getSuspenseSoundId();
    ASSERT_NE(sound, 0u);
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);

    engine::NotificationCenter::shared().postNotification(kNotificationDidEnterBackground);
    EXPECT_EQ(engine::AudioEngine::shared().effectState(sound), engine::AudioEngine::EffectState::None);
    const long long credited = before - bet + user()->getBetCount() * user()->getSpinResult()->getWinCount();
    EXPECT_EQ(user()->getCoinsCount(), credited);
    EXPECT_TRUE(saved());

    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    EXPECT_EQ(user()->getCoinsCount(), credited);
    EXPECT_GT(user()->getWinCount(), 0);
}

// A scene replaced while its reels turn credits and saves the spin on the way out.
TEST_F(GameSceneTest, QuittingMidSpinCreditsAndSaves) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isSmall);
    ASSERT_NE(seed, 0u);
    const long long before = user()->getCoinsCount();
    const long long bet = user()->getTotalBetCount();
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    const long long credited = before - bet + user()->getBetCount() * user()->getSpinResult()->getWinCount();
    director().replaceScene(engine::Scene::create());
    InputDriver::stepFrames(2);
    EXPECT_EQ(user()->getCoinsCount(), credited);
    EXPECT_TRUE(saved());
    director().reset();
    GameStart::resetGame();
    startGame();
    EXPECT_EQ(user()->getCoinsCount(), credited) << "the save holds the credited spin";
}

// A spin that raises the level shows the level-up alert before it is credited; an alert
// that cannot be made ends the spin as if it had been closed.
TEST_F(GameSceneTest, LevelUpComesFirstThenTheCredit) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isSmall);
    ASSERT_NE(seed, 0u);
    user()->setCurrentLevelExp(user()->getNextLevelMaxExp() - 1);
    const int level = user()->getLevel();
    const long long before = user()->getCoinsCount();
    const long long bet = user()->getTotalBetCount();
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    const long long win = user()->getBetCount() * user()->getSpinResult()->getWinCount();
    stepUntil([this]() {
        return m_layer->getGameStatus() != kGameLayerStatusSpinning ||
               childOf<LevelUpAlert>(m_layer) != nullptr;
    });
    EXPECT_EQ(user()->getLevel(), level + 1);
    EXPECT_FALSE(user()->isLevelUp()) << "the level-up is presented once";
    if (LevelUpAlert* alert = childOf<LevelUpAlert>(m_layer)) {
        EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
        EXPECT_LT(user()->getCoinsCount() - (before - bet), win) << "credited before the alert went";
        alert->dismiss(false);
        EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    } else {
        EXPECT_NE(m_layer->getGameStatus(), kGameLayerStatusSpinning) << "stuck without its alert";
    }
    EXPECT_GE(user()->getCoinsCount(), before - bet + win);
    EXPECT_TRUE(saved());
}

// The level-up alert's Play leaves for another machine: the spin is credited first.
TEST_F(GameSceneTest, LeavingThroughTheLevelUpAlertCreditsThePendingSpin) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isSmall);
    ASSERT_NE(seed, 0u);
    const long long before = user()->getCoinsCount();
    const long long bet = user()->getTotalBetCount();
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    ASSERT_TRUE(m_layer->hasPendingSpin());
    const long long win = user()->getBetCount() * user()->getSpinResult()->getWinCount();
    m_layer->levelUpAlertWillLeave(nullptr);
    EXPECT_FALSE(m_layer->hasPendingSpin());
    EXPECT_EQ(user()->getCoinsCount(), before - bet + win);
    EXPECT_TRUE(saved());
    // The landing credits nothing more.
    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    EXPECT_EQ(user()->getCoinsCount(), before - bet + win);
}

// The back key leaves to the lobby at idle only, and leaving saves with auto spin off.
TEST_F(GameSceneTest, BackKeyOnlyWhenIdleAndLeavingSaves) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    stepSeconds(0.1f);
    const unsigned int seed = seedFor(isBonusOnly);
    ASSERT_NE(seed, 0u);
    user()->autoSpin(true);
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    InputDriver::pressBack();
    EXPECT_EQ(m_links.lobbyFromWhere, 0) << "left while the reels spin";
    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusResult);
    InputDriver::pressBack();
    EXPECT_EQ(m_links.lobbyFromWhere, 0) << "left while the result is presented";
    m_layer->getResultLayer()->hiddenResult();
    m_layer->updateGameStatus(kGameLayerStatusIdle);
    removeSaves();
    InputDriver::pressBack();
    EXPECT_EQ(m_links.lobbyFromWhere, 2);
    EXPECT_FALSE(user()->isAutoSpin());
    EXPECT_TRUE(saved());
    stepSeconds(1.0f);
    EXPECT_EQ(director().getRunningScene(), m_links.lobby.get());
}

// Free spins play to their end by themselves, staking nothing, and then the scene rests.
// The reels draw their passing symbols from the same stream, so a play is searched for
// whose three spins all lose.
TEST_F(GameSceneTest, FreeSpinsPlayToTheirEnd) {
    bool played = false;
    for (unsigned int seed = 1; seed <= 40 && !played; ++seed) {
        newPlayer();
        ASSERT_NE(enter(kSlotsType1), nullptr);
        user()->freeSpin(3);
        const long long coins = user()->getCoinsCount();
        RandomStream stream(seed);
        RandomStream::Binding binding(stream);
        int spins = 0;
        bool losses = true;
        m_layer->spinButtonDidActive(nullptr);
        EXPECT_TRUE(m_layer->isAutoOrFree());
        for (float t = 0.0f; t < 15.0f && losses; t += InputDriver::kFrame) {
            const int status = m_layer->getGameStatus();
            InputDriver::stepFrames(1);
            if (status != kGameLayerStatusSpinning && m_layer->getGameStatus() == kGameLayerStatusSpinning) {
                ++spins;
            }
            if (status == kGameLayerStatusSpinning && m_layer->getGameStatus() != kGameLayerStatusSpinning) {
                losses = user()->getWinCount() == 0 && user()->getSpinResult() &&
                         noReward(user()->getSpinResult());
            }
        }
        if (!losses) {
            continue;
        }
        played = true;
        EXPECT_EQ(spins, 2) << "after the first, two spins by themselves";
        EXPECT_EQ(user()->getFreeSpinCount(), 0);
        EXPECT_EQ(user()->getCoinsCount(), coins);
        EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
        EXPECT_FALSE(m_layer->isAutoSpinScheduled());
        EXPECT_FALSE(m_layer->isAutoOrFree());
    }
    EXPECT_TRUE(played);
}

// A spin started while the small-win banner runs hides the banner for good: the free spins
// that follow continue by themselves.
TEST_F(GameSceneTest, ABannerCutShortByASpinDoesNotHoldUpFreeSpins) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int small = seedFor(isSmall);
    const unsigned int loss = seedFor(isLoss);
    ASSERT_NE(small, 0u);
    ASSERT_NE(loss, 0u);
    spinAndLand(small);
    ASSERT_FALSE(m_layer->isWinNodeDone());
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    // Free spins come and the player spins at once, over the banner.
    user()->freeSpin(2);
    spinAndLand(loss);
    EXPECT_TRUE(m_layer->isWinNodeDone());
    EXPECT_TRUE(m_layer->isAutoSpinScheduled()) << "the next free spin never comes";
}

// A spin refused for lack of coins opens the offer, switches auto spin off and leaves the
// scene idle.
TEST_F(GameSceneTest, ASpinWithTooFewCoinsIsRefused) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    user()->setCoinsCount(0);
    user()->autoSpin(true);
    m_layer->spinButtonDidActive(nullptr);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    EXPECT_FALSE(user()->isAutoSpin());
    EXPECT_FALSE(m_layer->isAutoOrFree());
    EXPECT_TRUE(m_links.outOfCoinsSource == 1 || m_links.firstPurchaseSource == 2);
    ASSERT_NE(m_links.last, nullptr);
    EXPECT_EQ(m_links.last->getParent(), m_layer);
    EXPECT_EQ(user()->getCoinsCount(), 0);
}

// Double up pushes its scene and rests auto spin; coming back re-arms it.
TEST_F(GameSceneTest, DoubleUpAndBack) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isSmall);
    ASSERT_NE(seed, 0u);
    user()->autoSpin(true);
    spinAndLand(seed);
    ASSERT_TRUE(m_layer->getDoubleUpMenuItem()->isVisible());
    m_layer->doubleUpMenuItemAction(nullptr);
    EXPECT_TRUE(m_layer->isInDoubleUp());
    EXPECT_FALSE(m_layer->getDoubleUpMenuItem()->isVisible());
    EXPECT_TRUE(m_layer->isWinNodeDone());
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    stepSeconds(1.0f);
    EXPECT_NE(director().getRunningScene(), m_layer->getParent());
    m_layer->resultLayerDidFinsished(m_layer->getResultLayer());
    EXPECT_FALSE(m_layer->isAutoSpinScheduled()) << "armed during double up";
    director().popScene();
    stepSeconds(0.1f);
    EXPECT_FALSE(m_layer->isInDoubleUp());
    EXPECT_TRUE(m_layer->isAutoSpinScheduled());
}

// Entering a machine resets the player's state and, on machines 1 to 3 outside free play,
// lowers a bet above a tenth of the coins, never below the lowest step and never by wrapping
// to the highest.
TEST_F(GameSceneTest, EnteringResetsThePlayerAndLowersAShortBalancesBet) {
    struct Case {
        const char* name;
        int machine;
        long long coins;
        int freeSpins;
        bool lowered;
    };
    const std::vector<Case> cases = {
        {"machine 1, short", kSlotsType1, 5000, 0, true},
        {"machine 3, nothing left", kSlotsType3, 0, 0, true},
        {"machine 4, short", kSlotsType4, 5000, 0, false},
        {"machine 2, free spins left", kSlotsType2, 5000, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        GameUser* player = user();
        player->setLevel(60);
        player->unlockSlots(c.machine);
        player->setCurrentSlotsType(c.machine, false);
        player->maxBet();
        player->freeSpin(c.freeSpins);
        player->setUseBoostersType(2);
        player->autoSpin(true);
        player->setWinCount(77);
        player->setCoinsCount(c.coins);
        const int index = player->getBetIndex();
        const long long bet = player->getTotalBetCount();
        ASSERT_GT(index, 0);
        ASSERT_NE(enter(c.machine), nullptr);
        EXPECT_EQ(player->getUseBoostersType(), 0);
        EXPECT_FALSE(player->isAutoSpin());
        EXPECT_EQ(player->getWinCount(), 0);
        EXPECT_EQ(player->getLastSlotsType(), c.machine);
        EXPECT_LE(player->getBetIndex(), index) << "the bet wrapped to the highest";
        if (c.lowered) {
            EXPECT_LT(player->getTotalBetCount(), bet);
            EXPECT_TRUE(player->getTotalBetCount() <= c.coins / 10 || player->getBetIndex() == 0);
        } else {
            EXPECT_EQ(player->getBetIndex(), index);
        }
    }
}

namespace {

// The spin button's face item, or null while the button is a stand-in without one.
engine::Node* spinFace(GameLayer* layer) {
    SpinButton* button = layer->getBottomHub() ? layer->getBottomHub()->getSpinMenuItem() : nullptr;
    return button ? button->getFaceItem() : nullptr;
}

SpinButton* spinButton(GameLayer* layer) {
    return layer->getBottomHub()->getSpinMenuItem();
}

} // namespace

// Taps on the spin button: a spin, then a stop while the reels turn; the face then shows
// spin and the button stays off until the scene is idle again. The scene goes by the face
// it set, not by the toggle's index, which the tap has already moved on.
TEST_F(GameSceneTest, TapsOnTheSpinButtonSpinAndStop) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    engine::Node* face = spinFace(m_layer);
    if (!face) {
        GTEST_SKIP() << "the spin button has no face yet";
    }
    stepSeconds(0.5f);
    const unsigned int seed = seedFor(isLoss);
    ASSERT_NE(seed, 0u);
    withSeed(seed, [face]() { EXPECT_TRUE(InputDriver::tapNode(face)); });
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
    EXPECT_EQ(spinButton(m_layer)->getButtonState(), SpinButton::kButtomStateStop);
    InputDriver::stepFrames(3);
    EXPECT_TRUE(InputDriver::tapNode(face));
    EXPECT_TRUE(m_layer->getReelSprite(kReelTypeE)->isPlayerStopped());
    EXPECT_FALSE(spinButton(m_layer)->isSpinButtonEnable());
    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusIdle);
    EXPECT_TRUE(spinButton(m_layer)->isSpinButtonEnable());
    EXPECT_EQ(spinButton(m_layer)->getButtonState(), SpinButton::kButtomStateSpin);
}

// Holding the spin button starts auto spin: the face turns to stop-auto while the reels spin
// and the spins follow one another by themselves; a tap on stop-auto ends it.
TEST_F(GameSceneTest, ALongPressStartsAutoSpin) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    engine::Node* face = spinFace(m_layer);
    if (!face) {
        GTEST_SKIP() << "the spin button has no face yet";
    }
    stepSeconds(0.5f);
    const unsigned int seed = seedFor(isLoss);
    ASSERT_NE(seed, 0u);
    withSeed(seed, [face]() { InputDriver::longPress(InputDriver::centreOf(face), 1.2f); });
    EXPECT_TRUE(user()->isAutoSpin());
    EXPECT_TRUE(m_layer->isAutoOrFree());
    ASSERT_NE(m_layer->getGameStatus(), kGameLayerStatusIdle);
    EXPECT_EQ(spinButton(m_layer)->getButtonState(), SpinButton::kButtomStateStopAutoSpin);
    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    endEffect();
    endBanner();
    stepUntil([this]() { return m_layer->getGameStatus() == kGameLayerStatusSpinning; }, 4.0f);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning) << "the next spin did not come";
    EXPECT_TRUE(InputDriver::tapNode(face));
    EXPECT_FALSE(user()->isAutoSpin());
}

// A downward swipe anywhere spins.
TEST_F(GameSceneTest, ASwipeDownSpins) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    if (!spinFace(m_layer)) {
        GTEST_SKIP() << "the spin button has no face yet";
    }
    stepSeconds(0.5f);
    InputDriver::drag(engine::Point(400.0f, 400.0f), engine::Point(400.0f, 200.0f), 5);
    EXPECT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
}

// Each spin flies the experience comet to the level bar in 1 s; it bursts there for 3 s,
// and a spin before it arrives sends a new one at once.
TEST_F(GameSceneTest, TheExperienceCometFliesOnEachSpin) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    ExpParticleNode* comet = m_layer->getExpParticleNode();
    ASSERT_NE(comet, nullptr);
    const unsigned int seed = seedFor(isLoss);
    ASSERT_NE(seed, 0u);
    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    ASSERT_NE(comet->getComet(), nullptr);
    EXPECT_EQ(comet->getComet()->getPosition(), comet->getStartPoint());
    stepSeconds(0.9f);
    EXPECT_EQ(comet->getExplosion(), nullptr);
    stepSeconds(0.2f);
    ASSERT_NE(comet->getExplosion(), nullptr);
    EXPECT_EQ(comet->getExplosion()->getPosition(), comet->getEndPoint());
    stepSeconds(3.0f);
    EXPECT_EQ(comet->getComet(), nullptr);
    EXPECT_EQ(comet->getExplosion(), nullptr);
    EXPECT_EQ(comet->getChildrenCount(), 0u);
}
