#pragma once
// A drawing 800 x 480 window (design fit 4) with a running scene, the generated art, and the
// player on a machine with coins to spare; helpers to open a bonus game and read its result.

#include "bonus/MiniGameAlert.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "kit/QXResolutionHelper.h"
#include "slots/Slots.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

class BonusGameFixture : public testing::Test {
protected:
    using InputDriver = testsupport::InputDriver;

    explicit BonusGameFixture(int slotsType) : m_nSlotsType(slotsType) {}

    void SetUp() override {
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        m_pView = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(InputDriver::kFrame);
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        m_pUser->unlockSlots(m_nSlotsType);
        m_pUser->setCurrentSlotsType(m_nSlotsType, true);
        m_pUser->setCoinsCount(1000000);
        m_pUser->setWinCount(0);
        ASSERT_GT(m_pUser->getTotalBetCount(), 0);
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    Slots* slots() const { return m_pUser->getCurrentSlots(); }

    // The machine's game shown over the scene, its show animation over.
    MiniGameAlert* show() {
        MiniGameAlert* game = MiniGameAlert::createWithSlotsType(m_nSlotsType);
        EXPECT_NE(game, nullptr);
        if (game) {
            game->showInNode(m_pScene, true);
            InputDriver::stepSeconds(1);
        }
        return game;
    }
    static bool tapOk(MiniGameAlert* game) {
        return InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert::kOkButtonTag));
    }
    static MiniGameResultAlert* resultOf(MiniGameAlert* game) {
        return dynamic_cast<MiniGameResultAlert*>(game->getChildByTag(AlertBase::kTag));
    }
    // Taps the result's back button; the game is then gone from the scene.
    static void leaveByResult(MiniGameAlert* game) {
        MiniGameResultAlert* result = resultOf(game);
        ASSERT_NE(result, nullptr);
        InputDriver::stepSeconds(1);
        EXPECT_TRUE(
            InputDriver::tapNode(result->getBoardMenu()->getChildByTag(MiniGameResultAlert::kBackButtonTag)));
        InputDriver::stepSeconds(0.5f);
        EXPECT_EQ(game->getParent(), nullptr);
    }
    // Hands the game the back key, as the machine scene does.
    static void takeBackKey(MiniGameAlert* game) {
        game->setLastKeypadDelegate(nullptr);
        game->setKeypadEnabled(true);
    }
    static void shot(const char* fileName) {
        director().stepFrame(InputDriver::kFrame);
        testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }

    int m_nSlotsType;
    GameUser* m_pUser = nullptr;
    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};
