#pragma once

// A drawing 800 x 480 window (design fit 4, landscape) with a running scene and the generated
// art, a new player in an empty save folder, and the clocks frozen: the device clock at a chosen
// moment, the local zone at UTC and the server time known (no offset), unless a test changes them.
#include "app/GameStart.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/SaveFiles.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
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

#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace lobbytest {

constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
// Tuesday 10 March 2026, 00:00:00 UTC.
constexpr long long kTuesday = 1773100800;

// The stage's set-up and tear-down, for fixtures of other bases.
inline void removeSaves();
inline engine::Scene* startStage(engine::Ref<engine::GLView>& view) {
    removeSaves();
    GameStart::resetGame();
    engine::Clock::setLocalOffset(0);
    engine::Clock::setTime(kTuesday + 10 * kHour);
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    view = testsupport::startDrawing(800, 480);
    if (!view) {
        return nullptr;
    }
    engine::Director::shared().reset();
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    engine::AudioEngine::shared().reset();
    engine::FileUtils::shared().addSearchPath(
        testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().stepFrame(testsupport::InputDriver::kFrame);
    return scene;
}
inline void stopStage() {
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    engine::AudioEngine::shared().reset();
    GameStart::resetGame();
    removeSaves();
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusNone);
    qorvex::BuildSettings::restoreDefaults();
    engine::Clock::useSystemTimeZone();
    engine::Clock::useSystemTime();
}

inline void removeSaves() {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::vector<std::string> paths = {DataSource::userDataPath(), DataSource::userDataBackupPath()};
    for (const char* archive : {SaveFiles::kMissions, SaveFiles::kStatistics}) {
        paths.push_back(files.writablePath() + archive);
    }
    for (const std::string& path : paths) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
}

// The local zone of the process for a test, put back afterwards.
class ZoneScope {
public:
    // Whether the system has the zone's data.
    static bool exists(const char* zone) {
        return access((std::string("/usr/share/zoneinfo/") + zone).c_str(), R_OK) == 0;
    }
    explicit ZoneScope(const char* zone) {
        const char* previous = std::getenv("TZ");
        m_bHad = previous != nullptr;
        m_sPrevious = previous ? previous : "";
        setenv("TZ", zone, 1);
        tzset();
        engine::Clock::useSystemTimeZone();
    }
    ~ZoneScope() {
        if (m_bHad) {
            setenv("TZ", m_sPrevious.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_bHad = false;
    std::string m_sPrevious;
};

class FeatureStage : public testing::Test {
protected:
    void SetUp() override {
        m_pScene = startStage(m_pView);
        ASSERT_NE(m_pScene, nullptr);
    }
    void TearDown() override { stopStage(); }

    static void removeSaves() { lobbytest::removeSaves(); }
    static engine::Director& director() { return engine::Director::shared(); }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
    // Steps the director; the frozen clock moves with it.
    static void stepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Clock::advance(testsupport::InputDriver::kFrame);
            director().stepFrame(testsupport::InputDriver::kFrame);
        }
    }
    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(testsupport::InputDriver::kFrame);
        }
    }
    static std::string shot(const char* fileName) {
        director().stepFrame(testsupport::InputDriver::kFrame);
        return testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }

    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

} // namespace lobbytest
