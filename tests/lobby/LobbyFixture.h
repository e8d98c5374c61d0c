#pragma once

// The lobby on the 800 x 480 screen (design fit 4: cells 240 wide, margin 40) with the
// generated art, a new player each test, and no save on disk before or after.
#include "app/GameStart.h"
#include "lobby/LobbyLayer.h"
#include "lobby/SlotsTableView.h"

#include "config/GameConfig.h"
#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace lobbytest {

using testsupport::InputDriver;

constexpr float kCell = 240;
constexpr float kMargin = 40;
// A point on the carousel's row, and the middle tile's centre.
constexpr float kRowY = 250;
const engine::Point kMiddle(400, kRowY);

inline bool saved() {
    struct stat info {};
    return ::stat(DataSource::userDataPath().c_str(), &info) == 0;
}

inline void forgetSave() {
    std::remove(DataSource::userDataPath().c_str());
    std::remove((DataSource::userDataPath() + ".bk").c_str());
    std::remove(DataSource::userDataBackupPath().c_str());
}

class LobbyTest : public testing::Test {
protected:
    void SetUp() override {
        // Outside services at a closed port of this machine.
        qorvex::BuildSettings::current().useClosedPort();
        GameStart::resetGame();
        forgetSave();
        m_pView = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        GameConfig::sharedGameConfig()->initGameConfig();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusFailed);
        LobbyLayer::setFirstLobbyEntry(false);
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
        forgetSave();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    // A lobby entered as from the splash (or from), its entering transition done.
    LobbyLayer* openLobby(LobbyFromWhere from = kLobbyFromWhereSplash) {
        director().runWithScene(LobbyLayer::scene(from, false));
        InputDriver::stepFrames(2);
        return runningLobby();
    }
    // A plain running scene, for pieces of the lobby on their own.
    static engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        InputDriver::stepFrames(1);
        return scene;
    }
    static LobbyLayer* runningLobby() {
        engine::Scene* scene = director().getRunningScene();
        return scene ? dynamic_cast<LobbyLayer*>(scene->getChildByName(LobbyLayer::kName)) : nullptr;
    }
    static SlotsTableView* table() {
        LobbyLayer* lobby = runningLobby();
        return lobby ? lobby->getTableView() : nullptr;
    }
    // The index of the tile in the middle at rest.
    static int middleIndex() {
        return static_cast<int>(std::lround((kMargin - table()->getContentOffset().x) / kCell)) + 1;
    }
    static SlotsTableViewCell* middleCell() {
        return table()->cellAtIndex(static_cast<unsigned int>(middleIndex()));
    }
    // Lets an animated scroll come to rest.
    static void settle() { InputDriver::stepSeconds(1.5f); }
    static void shot(const char* fileName) {
        director().stepFrame(InputDriver::kFrame);
        testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }

    engine::Ref<engine::GLView> m_pView;
};

} // namespace lobbytest
