/*
 * Puts the game's shared state into a known condition before each test and clears it again
 * afterwards, so that one test's player, clock, sound or scene does not reach the next. Set-up
 * removes the saves and resets the game, fixes language and clock, then opens the window and runs
 * an empty scene to which tests add their own nodes. Almost everything lives in singletons, so the
 * order of the steps matters in both directions. Tests then move the game by stepping frames, and
 * liveSeconds also moves the clock.
 */
#pragma once

// The stage of the lobby screens' tests: a drawing 800 x 480 window (design fit 4) with a
// running scene, the generated art, English texts, server time known on a set clock, and a
// fresh player with no save on disk.
#include "app/GameStart.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"

#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace screentest {

// Tuesday 10 March 2026, 10:00:00 UTC.
constexpr long long kMorning = 1773100800 + 10 * 3600;

// Each save goes together with its ".bk" sibling, so no copy of an earlier player is left to load.
// Also called when nothing has been saved yet.
inline void forgetSaves() {
    engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath()}) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
    const std::string missions = files.writablePath() + "AchievementData.bin";
    files.removeFile(missions);
    files.removeFile(missions + ".bk");
}

class ScreenStage : public testing::Test {
protected:
    void SetUp() override {
        forgetSaves();
        GameStart::resetGame();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
        // With no local offset, local time equals UTC, so kMorning is 10:00 by either reckoning.
        engine::Clock::setLocalOffset(0);
        engine::Clock::setTime(kMorning);
        m_pView = testsupport::startDrawing(800, 480);
        // A failure here skips the test body, but TearDown still runs, with m_pScene null.
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(testsupport::InputDriver::kFrame);
        setServerTime(kRequestServerTimeStatusLoaded);
    }
    void TearDown() override {
        director().reset();
        // Drained once the director has let go of the scene, before the player's data is reset.
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusNone);
        GameStart::resetGame();
        // After the reset, so that a save written at any point up to here goes too.
        forgetSaves();
        qorvex::BuildSettings::restoreDefaults();
        engine::Clock::useSystemTimeZone();
        engine::Clock::useSystemTime();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
    static void stepSeconds(float seconds) { testsupport::InputDriver::stepSeconds(seconds); }
    // Frames of `seconds` with the clock moving along.
    static void liveSeconds(float seconds) {
        // The half rounds to the nearest frame: 0.12 s is 7.2 frames and gives 7. Without it a
        // product just under a whole number would lose a frame.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Clock::advance(testsupport::InputDriver::kFrame);
            director().stepFrame(testsupport::InputDriver::kFrame);
        }
    }
    static void setServerTime(RequestServerTimeStatus status) {
        DateUtil::sharedDateUtil()->setRequestServerTimeStatus(status);
    }
    static std::string shot(const char* fileName) {
        director().stepFrame(testsupport::InputDriver::kFrame);
        return testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }
    // Whether the node's box lies wholly inside the window, so a finger can reach it.
    static bool insideWindow(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0.0f, 0.0f));
        const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
        const engine::Size window = director().getWinSize();
        const float slack = 0.5f;
        // A negative scale can swap the two corners, hence min and max. With the slack, a right
        // edge at 800.4 passes in an 800 wide window and 800.6 fails.
        return std::min(a.x, b.x) >= -slack && std::min(a.y, b.y) >= -slack &&
               std::max(a.x, b.x) <= window.width + slack && std::max(a.y, b.y) <= window.height + slack;
    }
    // The game started again on the same folders: the player as the next run loads it.
    static GameUser* restartedPlayer() {
        DataSource::resetSharedDataSource();
        return player();
    }

    engine::Ref<engine::GLView> m_pView;
    // Not owned: usable only until the director is reset.
    engine::Scene* m_pScene = nullptr;
};

} // namespace screentest
