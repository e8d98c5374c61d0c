// The machine screen's busiest frame, engine side: five reels spinning without end (each
// starts again as it lands) with the 30 pay lines of machine 5 shown over them, drawn at
// 800 x 480. Reports the engine's time of a frame (the frame less the time inside the GL
// calls) and the allocations made in frames where every reel is moving: none, but for a
// symbol made while its type's pool is empty (a reel makes at most five of a type).
#include "SampleData.h"

#include "app/GameStart.h"
#include "config/GameConfig.h"
#include "game/PayLineSprite.h"
#include "game/ReelSprite.h"
#include "kit/QXResolution.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts calls to the replaced operator new across the whole program. It is atomic because any
// thread may allocate; direct calls to malloc are not counted.
std::atomic<long> s_allocations{0};

} // namespace

namespace {

void* allocate(std::size_t size) {
    ++s_allocations;
    // A request for zero bytes becomes one, since malloc(0) may return null and operator new must
    // not. A real failure throws, as callers of new expect.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

// Replaces the global operator, so allocations in the engine and the game code are counted without
// changing either.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Memory from allocate() comes from malloc, so every form of delete has to be replaced to hand it
// to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may call this sized form when it knows the object's size. free needs no size, so it
// is ignored.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

const float kFrame = 1.0f / 60.0f;
// Frames in one benchmark iteration: ten seconds of play at 60 frames a second.
const int kFrames = 600;

// Starts each reel again as soon as it lands.
class Spinner : public ReelSpriteDelegate {
public:
    // The count goes up at each landing, which lets the measuring loop tell that a reel stopped
    // and started again during a step.
    void reelSpriteDidStopSpinAction(ReelSprite* reel) override {
        ++landings;
        reel->startSpinAction(false, false);
    }
    long landings = 0;
};

// The symbol frames: one sheet of twelve cells.
void addSymbolSheet() {
    const int w = 135;
    const int h = 102;
    // Four cells across and three down make 540 x 306 pixels, at four bytes each 660,960 bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w * 4 * h * 3 * 4));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>((i * 7) % 251);
    }
    engine::Texture2D* sheet = engine::TextureCache::shared().addImage(
        engine::Image::createWithRgba(w * 4, h * 3, bytes, false), "bench:symbols");
    for (int type = 1; type <= 12; ++type) {
        // Cells are numbered along the rows from the top left. Type 6 gives column 5 % 4 = 1 and
        // row 5 / 4 = 1, so its corner is at (135, 102).
        const engine::Rect cell(static_cast<float>((type - 1) % 4 * w),
                                static_cast<float>((type - 1) / 4 * h), static_cast<float>(w),
                                static_cast<float>(h));
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(sheet, cell),
                                                          "Symbol/Symbol_" + std::to_string(type) + ".png");
    }
}

void BM_ReelsSpinningWithThirtyLines(benchmark::State& state) {
    engine::Director& director = engine::Director::shared();
    engine::Ref<engine::GLView> view = engine::GLView::create();
    view->setFrameSize(800, 480);
    director.setOpenGLView(view);
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
    director.reset();
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.init(800, 480)) {
        state.SkipWithError("no GL context");
        return;
    }
    GameConfig* config = GameConfig::sharedGameConfig();
    config->initGameConfig();
    addSymbolSheet();
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->unlockSlots(kSlotsType5);
    user->setCurrentSlotsType(kSlotsType5, true);
    user->setCoinsCount(1000000000LL);
    user->spin();

    engine::Scene* scene = engine::Scene::create();
    const engine::Point points[5] = {config->getReelSpritePosition_A(), config->getReelSpritePosition_B(),
                                     config->getReelSpritePosition_C(), config->getReelSpritePosition_D(),
                                     config->getReelSpritePosition_E()};
    // The reels are given the address of this local object, so it has to live as long as they can
    // report a landing. The director is reset before the function returns.
    Spinner spinner;
    std::vector<ReelSprite*> reels;
    for (int i = 0; i < 5; ++i) {
        // Reel types start at 1 while the positions start at 0, so type 1 takes the first point.
        ReelSprite* reel = ReelSprite::createWithReelType(i + 1);
        reel->setAnchorPoint(engine::Point(0.5f, 0.0f));
        reel->setPosition(points[i]);
        reel->setDelegate(&spinner);
        scene->addChild(reel, 1);
        reels.push_back(reel);
    }
    for (int line = 1; line <= 30; ++line) {
        PayLineSprite* sprite = PayLineSprite::createWithPayLineType(line);
        sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
        scene->addChild(sprite, 2);
    }
    director.runWithScene(scene);
    director.stepFrame(kFrame);
    for (ReelSprite* reel : reels) {
        reel->startSpinAction(false, false);
    }
    // Every pool filled once.
    for (int i = 0; i < 1200; ++i) {
        // 1,200 steps are 20 seconds of play. They run before the measured loop, so the symbols
        // made during them do not count as allocations there.
        director.stepFrame(kFrame);
    }

    std::vector<double> engineMicros;
    engineMicros.reserve(kFrames);
    long movingFrames = 0;
    long movingAllocations = 0;
    long steadyFrames = 0;
    long steadyAllocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            bool moving = true;
            for (ReelSprite* reel : reels) {
                // The status is read before the step: one idle or stopping reel is enough to keep
                // the frame out of the moving figures.
                moving = moving && reel->getReelStatus() != kReelStatusIdle &&
                         reel->getReelStatus() != kReelStatusStopping;
            }
            const long landings = spinner.landings;
            int ownedBefore = 0;
            for (ReelSprite* reel : reels) {
                ownedBefore += reel->getOwnedSymbolCount();
            }
            const double glBefore = renderer.getGLSeconds();
            // Read after the symbol counts and just before the clock, so the bookkeeping around
            // the step is not counted.
            const long allocationsBefore = s_allocations.load();
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            const auto end = std::chrono::steady_clock::now();
            const long allocations = s_allocations.load() - allocationsBefore;
            // Waits for the frame's GL work to complete, so that it does not run on into the next
            // frame's time. It comes after the end time and the allocation count are taken, so it
            // affects neither.
            glFinish();
            const double gl = (renderer.getGLSeconds() - glBefore) * 1e6;
            // The step's time less the GL time, in microseconds: a step of 900 with 250 in GL is
            // recorded as 650.
            engineMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count() - gl);
            int ownedAfter = 0;
            for (ReelSprite* reel : reels) {
                ownedAfter += reel->getOwnedSymbolCount();
            }
            // A reel can land and start again within the step, which the earlier status check
            // cannot see. Comparing the landings leaves such frames out.
            if (moving && landings == spinner.landings) {
                ++movingFrames;
                movingAllocations += allocations;
                // A pool that is empty makes a new symbol (at most five of a type a reel).
                if (ownedAfter == ownedBefore) {
                    // Steady frames are the moving frames in which the reels' symbol total stayed
                    // the same, so their allocations do not come from growing a pool.
                    ++steadyFrames;
                    steadyAllocations += allocations;
                }
            }
        }
    }
    // The two figures below are picked by position, so the times must be in order: with 600
    // frames, the median is entry 300 and the 90th percentile entry 540.
    std::sort(engineMicros.begin(), engineMicros.end());
    state.counters["engine_median_us"] = engineMicros[engineMicros.size() / 2];
    state.counters["engine_p90_us"] = engineMicros[engineMicros.size() * 9 / 10];
    state.counters["moving_frames"] = static_cast<double>(movingFrames);
    // With no moving frame at all, this reports 0 instead of dividing by zero.
    state.counters["allocs_per_moving_frame"] =
        movingFrames ? static_cast<double>(movingAllocations) / static_cast<double>(movingFrames) : 0.0;
    state.counters["allocs_per_frame_no_new_symbol"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["draw_calls"] = renderer.getDrawCalls();
    director.reset();
    engine::AutoreleasePool::shared().drain();
}

// A single iteration already holds 600 frames, so the time printed in milliseconds is for all of
// them together; the counters give the figures for one frame.
BENCHMARK(BM_ReelsSpinningWithThirtyLines)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::FileUtils::shared().setResourceRoot(benchdata::sampleDataRoot());
    // Static, so the folder lasts until the program exits and is there for the whole benchmark
    // run. The paths are set before anything loads the configuration or the user.
    static benchdata::TempFolder writable("reels");
    engine::FileUtils::shared().setWritablePath(writable.path());
    GameStart::connectAreas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
