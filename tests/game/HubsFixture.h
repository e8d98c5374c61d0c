/*
 * Gives tests of the machine scene's bars a drawing window, a running scene and a player in a
 * known state, and clears up after each one. SetUp works from the window through the resolution
 * fit and the sheets to the scene, and prepares the player last. That player comes from the shared
 * data source, not from the fixture, so SetUp and TearDown both put its spin modes back and remove
 * the save. Tests add nodes to m_scene, move time on with the step helpers and keep a picture with
 * shot.
 */
#pragma once

// The machine scene's bars and widgets over an empty running scene: an 800 x 480 window of
// the 768x1280 art (design fit 4, content scale 1.6) with the generated sheets loaded, and
// the player on machine 1 with coins to spare.
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/SlotsDefine.h"

#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hubstest {

// Records the calls of a menu target and of a long-press target.
class Recorder : public engine::Object {
public:
    // Senders are kept as bare pointers in the order of the calls: enough to count and compare,
    // but they keep no object alive.
    void tapped(engine::Object* sender) { m_taps.push_back(sender); }
    void held(engine::Object* sender) { m_holds.push_back(sender); }
    std::vector<engine::Object*> m_taps;
    std::vector<engine::Object*> m_holds;
};

class HubsTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_view, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
        director().setContentScaleFactor(1.6f);
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/768x1280", true);
        for (const char* sheet : {"Common/Common", "GameLayer/GameLayer"}) {
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet) + ".plist");
            // The sheet's own name is the lookup key, and the string found is the path of its
            // localised sheet without the extension.
            engine::String* localised =
                qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(sheet);
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(localised->getString() + ".plist");
        }
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
        step();
        forgetSave();
        m_user = DataSource::sharedDataSource()->getGameUser();
        m_user->unlockSlots(kSlotsType1);
        m_user->setCurrentSlotsType(kSlotsType1, true);
        m_user->setCoinsCount(1000000);
        // Set by hand because the shared player may still carry auto spin, free spins, a win or a
        // booster from an earlier test.
        m_user->autoSpin(false);
        m_user->freeSpin(-1000000);
        m_user->setWinCount(0);
        m_user->setUseBoostersType(0);
    }
    void TearDown() override {
        m_user->autoSpin(false);
        m_user->freeSpin(-1000000);
        forgetSave();
        director().reset();
        engine::AutoreleasePool::shared().drain();
    }

    static void forgetSave() {
        // The results are ignored, since there may be no save or backup to remove.
        std::remove(DataSource::userDataPath().c_str());
        std::remove((DataSource::userDataPath() + ".bk").c_str());
    }
    static engine::Director& director() { return engine::Director::shared(); }
    static void step(int frames = 1) { testsupport::InputDriver::stepFrames(frames); }
    static void stepSeconds(float seconds) { testsupport::InputDriver::stepSeconds(seconds); }
    static void shot(const char* fileName) {
        // One frame is drawn first so that the picture holds changes made since the last step.
        step();
        EXPECT_FALSE(testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName).empty());
    }

    engine::Ref<engine::GLView> m_view;
    engine::Scene* m_scene = nullptr;
    GameUser* m_user = nullptr;
};

} // namespace hubstest
