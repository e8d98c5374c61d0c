// The machine scene's bars during a free spin, engine side: both bars with every widget, the
// booster badge and the double-up button, the win and coin labels counting and the level bar
// growing, drawn at 800 x 480. Reports the engine's time of a frame (the frame less the time
// inside the GL calls).
#include "SampleData.h"

#include "app/GameStart.h"
#include "game/DoubleUpMenuItem.h"
#include "game/GameBottomHubLayer.h"
#include "game/GameTopHubLayer.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolution.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const float kFrame = 1.0f / 60.0f;
// Ten seconds of game time at 60 frames a second, all run within one pass of the benchmark loop.
const int kFrames = 600;

void BM_HubsDuringAFreeSpin(benchmark::State& state) {
    engine::Director& director = engine::Director::shared();
    engine::Ref<engine::GLView> view = engine::GLView::create();
    view->setFrameSize(800, 480);
    director.setOpenGLView(view);
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
    director.reset();
    // 1280 / 800 and 768 / 480 both give 1.6, so the scale agrees with the 768x1280 art added to
    // the search paths below.
    director.setContentScaleFactor(1.6f);
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.init(800, 480)) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::FileUtils::shared().addSearchPath(std::string(BRIMVALE_RESOURCE_DIR) + "/768x1280", true);
    // Each name loads two sheets: the plain one, and the one whose path the localised strings give
    // for the same key.
    for (const char* sheet : {"Common/Common", "GameLayer/GameLayer"}) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet) + ".plist");
        engine::String* localised = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(sheet);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(localised->getString() + ".plist");
    }
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->unlockSlots(kSlotsType1);
    user->setCurrentSlotsType(kSlotsType1, true);
    user->setCoinsCount(1000000000LL);
    // The same 1000 at which the loop wraps the experience, so the value it sets stays below the
    // level's maximum.
    user->setNextLevelMaxExp(1000);
    // Taken back by freeSpin(-20) once the frames are done.
    user->freeSpin(20);

    engine::Scene* scene = engine::Scene::create();
    GameTopHubLayer* top = GameTopHubLayer::create();
    GameBottomHubLayer* bottom = GameBottomHubLayer::create();
    scene->addChild(top, 20);
    scene->addChild(bottom, 11);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    scene->addChild(menu, 24);
    DoubleUpMenuItem* doubleUp = DoubleUpMenuItem::create();
    doubleUp->setPosition(708.75f, 108.75f);
    menu->addChild(doubleUp);
    director.runWithScene(scene);
    // This first frame is stepped before the booster notification and the status updates, and its
    // cost stays out of the figures.
    director.stepFrame(kFrame);
    engine::NotificationCenter::shared().postNotification(kNotificationUseBoosters,
                                                          engine::Integer::create(kBoostersTypeX5));
    bottom->updateWithStatus(3, true);
    top->updateWithStatus(3, true);

    std::vector<double> engineMicros;
    // One pass gives exactly kFrames entries, so the vector does not reallocate between frames.
    engineMicros.reserve(kFrames);
    long long exp = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // A win and a level step every second and a half.
            if (frame % 90 == 0) {
                // Runs on frames 0, 90 and so on up to 540, seven times in 600 frames. The clock
                // starts only further down, so the direct cost of these calls is not counted, just
                // the work they cause in the steps that follow.
                user->setWinCount(user->getWinCount() + 12345);
                user->setCoinsCount(user->getCoinsCount() + 12345);
                // Goes 37, 74, 111 and reaches 259 at the seventh step; the remainder keeps it
                // from 0 to 999 however many frames are run.
                exp = (exp + 37) % 1000;
                user->setCurrentLevelExp(exp);
                bottom->updateWinLabel(true);
                top->updateMoneyLabel();
                top->updateLevelProgerss();
            }
            // The renderer's GL time is a running total, so a frame's share is the difference
            // between two readings.
            const double glBefore = renderer.getGLSeconds();
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            const auto end = std::chrono::steady_clock::now();
            // Called after the end time is taken: the driver finishes this frame's work here,
            // outside the measured span and before the next frame starts its own.
            glFinish();
            const double gl = (renderer.getGLSeconds() - glBefore) * 1e6;
            // Both terms are in microseconds. A step of 900 with 650 of it inside GL calls counts
            // as 250 for the engine.
            engineMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count() - gl);
        }
    }
    std::sort(engineMicros.begin(), engineMicros.end());
    // With 600 sorted entries the median is entry 300 and the 90th percentile entry 540. Indexing
    // needs at least one entry, which the loop has supplied by now.
    state.counters["engine_median_us"] = engineMicros[engineMicros.size() / 2];
    state.counters["engine_p90_us"] = engineMicros[engineMicros.size() * 9 / 10];
    // Read once after the loop, so unlike the times it is not a median over the frames.
    state.counters["draw_calls"] = renderer.getDrawCalls();
    user->freeSpin(-20);
    director.reset();
    // Drained after the director's reset, so that whatever the reset leaves in the pool is
    // released too.
    engine::AutoreleasePool::shared().drain();
}

// A single pass, since the 600 frames inside it are the sample. The benchmark's own time also
// covers the label updates and glFinish, so the engine's cost is to be read from the counters.
BENCHMARK(BM_HubsDuringAFreeSpin)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The root points at the sample data; the art comes from the search path the case adds itself.
    // Root and writable path are both set before any benchmark runs.
    engine::FileUtils::shared().setResourceRoot(benchdata::sampleDataRoot());
    static benchdata::TempFolder writable("hubs");
    engine::FileUtils::shared().setWritablePath(writable.path());
    GameStart::connectAreas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
