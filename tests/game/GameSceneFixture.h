#pragma once

// The machine scene on a drawing 800 x 480 window with the generated art: a new player with
// coins to spare, spins drawn from seeded streams chosen by what they show, and scene links
// whose popups and scenes the tests can see.
#include "app/GameStart.h"

#include "config/GameConfig.h"

#include "game/GameLayer.h"
#include "game/GameSceneLinks.h"
#include "game/ReelSprite.h"
#include "game/ResultLayer.h"
#include "game/SpecialEffectNode.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/SpinResult.h"
#include "ui/AlertBase.h"

#include "kit/QXResolutionHelper.h"
#include "kit/RandomStream.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gamescene {

using testsupport::InputDriver;

// A popup with nothing on it.
class PlainAlert : public AlertBase {
public:
    static PlainAlert* create() {
        PlainAlert* alert = new PlainAlert();
        const bool made = alert->initWithBackgroundNode(engine::Node::create()) && alert->createView();
        return engine::autoreleasedIf(alert, made);
    }
};

// Every popup a plain one the test can find; the lobby and double up plain scenes.
class RecordingLinks : public GameSceneLinks {
public:
    AlertBase* createStoreAlert(int tabType, int source) override {
        (void)tabType;
        (void)source;
        return keep(PlainAlert::create());
    }
    AlertBase* createBoostersAlert() override { return keep(PlainAlert::create()); }
    AlertBase* createSettingsAlert() override { return keep(PlainAlert::create()); }
    AlertBase* createMiniGameAlert(int slotsType) override {
        miniGameSlotsType = slotsType;
        return makeMiniGame ? keep(PlainAlert::create()) : nullptr;
    }
    AlertBase* createOutOfCoinsAlert(int source) override {
        outOfCoinsSource = source;
        return keep(PlainAlert::create());
    }
    AlertBase* createFirstPurchaseAlert(int source) override {
        firstPurchaseSource = source;
        return keep(PlainAlert::create());
    }
    engine::Scene* createDoubleUpScene() override { return engine::Scene::create(); }
    engine::Scene* createLobbyScene(int fromWhere, bool interstitialShown) override {
        (void)interstitialShown;
        lobbyFromWhere = fromWhere;
        lobby = engine::Scene::create();
        return lobby;
    }

    AlertBase* keep(AlertBase* alert) {
        last = alert;
        return alert;
    }

    bool makeMiniGame = true;
    int miniGameSlotsType = 0;
    int outOfCoinsSource = -1;
    int firstPurchaseSource = -1;
    int lobbyFromWhere = 0;
    engine::Ref<AlertBase> last;
    engine::Ref<engine::Scene> lobby;
};

class GameSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The 768 x 1280 art fitted to an 800 x 480 window (design fit 4).
        m_view = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_view, nullptr);
        director().reset();
        engine::AudioEngine::shared().reset();
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        removeSaves();
        GameStart::resetGame();
        startGame();
        m_previousLinks = &GameSceneLinks::current();
        GameSceneLinks::setCurrent(&m_links);
        user()->setCoinsCount(100000000LL);
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        GameSceneLinks::setCurrent(m_previousLinks);
        engine::AudioEngine::shared().reset();
        removeSaves();
        GameStart::resetGame();
    }

    // The shared instances the game makes at start: the screen's fit, then the layout.
    static void startGame() {
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
        GameConfig::sharedGameConfig()->initGameConfig();
    }
    // A new player on a scene-less director, the saves gone.
    void newPlayer() {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        m_layer = nullptr;
        removeSaves();
        GameStart::resetGame();
        startGame();
        user()->setCoinsCount(100000000LL);
    }
    static void removeSaves() {
        engine::FileUtils& files = engine::FileUtils::shared();
        for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath()}) {
            files.removeFile(path);
            files.removeFile(path + ".bk");
        }
    }
    static engine::Director& director() { return engine::Director::shared(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static void stepSeconds(float seconds) { InputDriver::stepSeconds(seconds); }

    // Enters the machine as the running scene.
    GameLayer* enter(int machine) {
        user()->unlockSlots(machine);
        engine::Scene* scene = GameLayer::sceneWithSlotsType(machine);
        if (director().getRunningScene()) {
            director().replaceScene(scene);
        } else {
            director().runWithScene(scene);
        }
        InputDriver::stepFrames(2);
        m_layer = scene->getChildren().empty() ? nullptr
                                               : dynamic_cast<GameLayer*>(scene->getChildren().front().get());
        return m_layer;
    }

    // The first seed whose spin on the current machine shows what `wanted` looks for; 0 when
    // none of the first `tries` does.
    static unsigned int seedFor(const std::function<bool(SpinResult*)>& wanted, unsigned int tries = 200000) {
        Slots* slots = user()->getCurrentSlots();
        const int lines = user()->getLineCount();
        for (unsigned int seed = 1; seed <= tries; ++seed) {
            RandomStream stream(seed);
            RandomStream::Binding binding(stream);
            engine::AutoreleasePool::shared().drain();
            if (wanted(slots->spin(lines, -1, -1, -1, -1, -1))) {
                return seed;
            }
        }
        return 0;
    }

    // Runs `start` (which spins) with the draws of the seed.
    static void withSeed(unsigned int seed, const std::function<void()>& start) {
        RandomStream stream(seed);
        RandomStream::Binding binding(stream);
        start();
    }

    // Steps frames until `done` holds or the time has gone; the seconds stepped.
    static float stepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        float elapsed = 0.0f;
        while (!done() && elapsed < seconds) {
            InputDriver::stepFrames(1);
            elapsed += InputDriver::kFrame;
        }
        return elapsed;
    }

    // Spins with the seed through the scene's own spin entry and waits for the reels to land.
    void spinAndLand(unsigned int seed) {
        withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
        ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
        stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
        ASSERT_NE(m_layer->getGameStatus(), kGameLayerStatusSpinning) << "the reels never landed";
    }

    // The celebrations as they come: a finished one has ended by itself; one that never ends
    // (a stand-in while the effects are not built) is ended the way the real one ends.
    void endEffect() {
        stepUntil([this]() { return m_layer->isEffectDone(); }, 12.0f);
        if (!m_layer->isEffectDone()) {
            m_layer->effectLayerDidFinished();
        }
    }
    void endBanner() {
        stepUntil([this]() { return m_layer->isWinNodeDone(); }, 2.0f);
        if (!m_layer->isWinNodeDone()) {
            m_layer->winNodeDidFinished();
        }
    }
    void endAnnouncement(SpecialEffectNode* node) {
        engine::Ref<SpecialEffectNode> held = node;
        stepUntil([&held]() { return held->getParent() == nullptr; }, 5.0f);
        if (held->getParent()) {
            m_layer->specialEffectNodeDidFinish(held);
            held->removeFromParentAndCleanup(true);
        }
    }

    engine::Ref<engine::GLView> m_view;
    RecordingLinks m_links;
    GameSceneLinks* m_previousLinks = nullptr;
    GameLayer* m_layer = nullptr;
};

// What a spin shows, by the line count L: the tiers of the celebration.
inline bool noReward(SpinResult* r) {
    return !r->getBonusResult() && !r->getScatterResult();
}
inline bool isLoss(SpinResult* r) {
    return noReward(r) && r->getWinCount() <= 0;
}

} // namespace gamescene
