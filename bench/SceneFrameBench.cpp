// A frame of the whole machine scene during a spin, engine side: machine 1 on the generated
// art at 800 x 480, with both bars, the reels, the pay-line indicators, the result layer and
// the experience comet, spinning free spins one after another. Reports the engine's time of
// a frame (the frame less the time inside the GL calls) over the frames the reels turn.
#include "SampleData.h"

#include "app/GameStart.h"
#include "config/GameConfig.h"
#include "game/GameLayer.h"
#include "kit/QXResolution.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The fixed step given to every frame, whatever the real time it takes: 1200 frames of 1/60 s make
// 20 seconds of game time in one pass of the benchmark loop.
const float kFrame = 1.0f / 60.0f;
const int kFrames = 1200;

void BM_MachineSceneDuringFreeSpins(benchmark::State& state) {
    engine::Director& director = engine::Director::shared();
    engine::Ref<engine::GLView> view = engine::GLView::create();
    view->setFrameSize(800, 480);
    director.setOpenGLView(view);
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
    director.reset();
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.init(800, 480)) {
        state.SkipWithError("no GL context");
        return;
    }
    GameConfig::sharedGameConfig()->initGameConfig();
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->unlockSlots(kSlotsType1);
    user->setCurrentSlotsType(kSlotsType1, true);
    user->setCoinsCount(1000000000LL);
    // Far more free spins than the run can use: even one a frame would take only 1200 of the
    // 100000, so the reels do not stop for want of them.
    user->freeSpin(100000);

    engine::Scene* scene = GameLayer::sceneWithSlotsType(kSlotsType1);
    // The cast finds the layer only as long as it is the scene's first child.
    GameLayer* layer = dynamic_cast<GameLayer*>(scene->getChildren().front().get());
    director.runWithScene(scene);
    // One frame is stepped before the spin starts and outside the loop, so its cost is in no
    // sample.
    director.stepFrame(kFrame);
    layer->spinButtonDidActive(nullptr);

    std::vector<double> engineMicros;
    engineMicros.reserve(kFrames);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // Read before the step, so a frame counts by the state it begins in: the one that ends
            // a spin is sampled, the one that starts it is not.
            const bool spinning = layer->getGameStatus() == kGameLayerStatusSpinning;
            // The renderer's GL time is a running total in seconds, so a frame's share is the
            // difference of two readings, times 1e6 for microseconds. A step of 2500 us with
            // 0.0018 s inside GL gives a sample of 700 us.
            const double glBefore = renderer.getGLSeconds();
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            const auto end = std::chrono::steady_clock::now();
            // Waits for the frame's outstanding GL work after the end time is taken, so that the
            // wait is not in this sample and the work does not run on into the next.
            glFinish();
            const double gl = (renderer.getGLSeconds() - glBefore) * 1e6;
            if (spinning) {
                engineMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count() - gl);
            }
            engine::AutoreleasePool::shared().drain();
        }
    }
    if (engineMicros.empty()) {
        state.SkipWithError("the reels never turned");
        return;
    }
    // Sorted so that the percentiles can be read by index: of 1000 samples the median is element
    // 500 and the 90th percentile element 900.
    std::sort(engineMicros.begin(), engineMicros.end());
    state.counters["spinning_frames"] = static_cast<double>(engineMicros.size());
    state.counters["engine_median_us"] = engineMicros[engineMicros.size() / 2];
    state.counters["engine_p90_us"] = engineMicros[engineMicros.size() * 9 / 10];
    state.counters["draw_calls"] = renderer.getDrawCalls();
    director.reset();
    engine::AutoreleasePool::shared().drain();
}

// One iteration holds all the frames. The time the library prints also covers glFinish and the
// frames without a spin, so the engine's figures are in the counters.
BENCHMARK(BM_MachineSceneDuringFreeSpins)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::FileUtils::shared().setResourceRoot(benchdata::sampleDataRoot());
    engine::FileUtils::shared().addSearchPath(std::string(BRIMVALE_RESOURCE_DIR) + "/480x800", true);
    // Static, so the folder lasts until the program exits and is then removed with whatever was
    // written there.
    static benchdata::TempFolder writable("scene");
    engine::FileUtils::shared().setWritablePath(writable.path());
    GameStart::connectAreas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
