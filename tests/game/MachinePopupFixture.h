/*
 * Prepares everything a popup over the machine screen needs and gives tests the means to drive and
 * observe it. SetUp removes the save and starts a new game before fitting the resolution, then
 * loads the art, runs an empty scene and sets up the player. Tests put their nodes in m_pScene,
 * move time on with step or stepSeconds, and look at the result through the player, the recorded
 * sounds or a picture. TearDown ends the scene first and removes the save last.
 */
#pragma once

// The machine screen drawn as on an 800 x 480 phone with the generated art: the win
// celebrations' sheets and armatures loaded as the machine scene loads them, a fresh player
// on machine 1 without a save on disk, and the sound calls recorded.
#include "app/GameStart.h"
#include "config/GameConfig.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/SlotsDefine.h"
#include "ui/LayerBoard.h"

#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace machinepopup {

using testsupport::InputDriver;

inline const std::vector<std::string>& armatureFiles() {
    // Built on the first call and shared afterwards, so the returned reference stays good for the
    // whole run.
    static const std::vector<std::string> files = {"Effect/WinEffect/WinEffect.ExportJson",
                                                   "Effect/Bonus_Game/Bonus_Game.ExportJson",
                                                   "Effect/Free_Spin/Free_Spin.ExportJson"};
    return files;
}

class MachinePopupTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_view, nullptr);
        director().reset();
        // Done before the reset, so that no save from an earlier test is on disk when the game
        // starts anew.
        forgetSave();
        // A new game first: it forgets the resolution too.
        GameStart::resetGame();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        GameConfig::sharedGameConfig()->initGameConfig();
        // Clears the recorded calls, so soundsPlayed() starts out empty in each test.
        engine::AudioEngine::shared().reset();
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        for (const char* sheet : {"GameLayer/GameLayer", "GameLayer/EffectWin", "Slots/Slots_1/Symbol"}) {
            LayerBoard::loadTextureForKey(sheet);
        }
        for (const std::string& file : armatureFiles()) {
            // A failure here leaves SetUp at once, and the test body is then not run.
            ASSERT_TRUE(engine::ArmatureDataManager::shared().addArmatureFileInfo(file)) << file;
        }
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        step();
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        m_pUser->setCurrentSlotsType(kSlotsType1, false);
        m_pUser->setCoinsCount(1000000);
        m_pUser->setWinCount(0);
    }
    void TearDown() override {
        // The scene is let go before the pool is drained, so objects released on the way out are
        // freed here and not during the next test. The save is removed last, to catch anything
        // written meanwhile.
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
        forgetSave();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static void step(int frames = 1) { InputDriver::stepFrames(frames); }
    static void stepSeconds(float seconds) { InputDriver::stepSeconds(seconds); }
    static void forgetSave() {
        std::remove(DataSource::userDataPath().c_str());
        std::remove((DataSource::userDataPath() + ".bk").c_str());
    }
    static void shot(const char* fileName) {
        // Draws one more frame so that the picture includes the latest changes.
        step();
        testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }
    // The effect files played so far, in order.
    static std::vector<std::string> soundsPlayed() {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
            // Other kinds of audio call are passed over. The names are copied, so a list taken
            // earlier does not grow as more sounds play.
            if (call.kind == engine::AudioCall::Kind::PlayEffect) {
                names.push_back(call.name);
            }
        }
        return names;
    }

    engine::Ref<engine::GLView> m_view;
    engine::Scene* m_pScene = nullptr;
    GameUser* m_pUser = nullptr;
};

} // namespace machinepopup
