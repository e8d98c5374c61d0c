// Cost of scrolling a table of 1,000 rows (44-point rows in a 480 x 396 view, nine rows in
// view plus one in part), 600 frames per iteration, once its cells exist:
//   BM_TableDrag: a finger held down and moved 6 points every frame, down 300 frames and
//     back up 300 (the moves handed to the dispatcher in vectors made once);
//   BM_TableFling: a flick every 60 frames, the list running on its deceleration and
//     spring-backs in between;
//   BM_TableOffset: the offset set every frame, 12 points further each time;
//   BM_TableDragDrawn: the drag with the frames drawn through GL (clipped to the view):
//     "engine_median_us" is a frame less the time inside the GL calls, "raster_median_us"
//     the GL calls and the rasteriser (glFinish).
// Goals: "frame" (the engine's side of a frame: the touch handling, the director's step and
// the table's refresh) under 0.1 ms, and "allocs" (heap allocations per frame) 0 for the
// scrolling itself. The touch dispatcher makes two vectors per touch event, so a drag shows
// 2 a frame and a flick's touches about 0.45; the offsets alone show 0.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include "ui/QXTableLayer.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TouchDispatcher.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

unsigned long long g_uAllocations = 0;

} // namespace

// Every allocation of the program is counted; the replaced operators pair malloc with free,
// which the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_uAllocations;
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using qorvex::QXTableLayer;
using qorvex::QXTableLayerCell;

const int kFrames = 600;
const float kFrame = 1.0f / 60.0f;

class Rows : public qorvex::QXTableLayerDataSource {
public:
    unsigned int tableLayerNumberOfRows(QXTableLayer*) override { return 1000; }
    QXTableLayerCell* tableLayerCellForRow(QXTableLayer* table, unsigned int row) override {
        QXTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("cellIdentifier");
        if (!cell) {
            cell = QXTableLayerCell::create("cellIdentifier");
            cell->addChild(engine::LayerColor::create(engine::Color4B(40, 80, 160, 255), 480, 42), 0, 1);
            cell->setSelectedBGNode(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
        }
        cell->getChildByTag(1)->setOpacity(static_cast<engine::Byte>(128 + row % 128));
        return cell;
    }
};

struct Screen {
    Screen() {
        view = engine::GLView::create();
        view->setFrameSize(480, 800);
        view->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        engine::Director::shared().setOpenGLView(view);
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        table = QXTableLayer::create(engine::Size(480, 396), &rows);
        table->setPosition(engine::Point(0, 200));
        scene->addChild(table);
        step(2);
    }
    ~Screen() {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
    }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::shared().stepFrame(kFrame);
        }
    }

    Rows rows;
    engine::Ref<engine::GLView> view;
    engine::Ref<engine::Scene> scene;
    engine::Ref<QXTableLayer> table;
};

void report(benchmark::State& state, unsigned long long allocations) {
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
}

void BM_TableDrag(benchmark::State& state) {
    Screen screen;
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    const std::vector<int> ids{1};
    std::vector<engine::Point> points{engine::Point(240, 300)};
    touches->touchesBegan(ids, points);
    // One pass first, so every cell and buffer exists.
    auto pass = [&]() {
        for (int frame = 0; frame < kFrames; ++frame) {
            points[0].y += frame < kFrames / 2 ? 6.0f : -6.0f;
            touches->touchesMoved(ids, points);
            Screen::step(1);
        }
    };
    pass();
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long before = g_uAllocations;
        pass();
        allocations += g_uAllocations - before;
    }
    touches->touchesEnded(ids, points);
    report(state, allocations);
}
BENCHMARK(BM_TableDrag)->Unit(benchmark::kMillisecond);

void BM_TableFling(benchmark::State& state) {
    Screen screen;
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    const std::vector<int> ids{1};
    std::vector<engine::Point> points{engine::Point(240, 300)};
    int flick = 0;
    auto pass = [&]() {
        for (int frame = 0; frame < kFrames; frame += 60) {
            // Up the list for five flicks, then down for five.
            const float dy = (flick++ / 5) % 2 == 0 ? 30.0f : -30.0f;
            points[0] = engine::Point(240, 300);
            touches->touchesBegan(ids, points);
            for (int move = 0; move < 4; ++move) {
                points[0].y += dy;
                touches->touchesMoved(ids, points);
                Screen::step(1);
            }
            touches->touchesEnded(ids, points);
            Screen::step(56);
        }
    };
    pass();
    pass();
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long before = g_uAllocations;
        pass();
        allocations += g_uAllocations - before;
    }
    report(state, allocations);
}
BENCHMARK(BM_TableFling)->Unit(benchmark::kMillisecond);

void BM_TableOffset(benchmark::State& state) {
    Screen screen;
    const float top = screen.table->getContentOffset().y;
    auto pass = [&]() {
        for (int frame = 0; frame < kFrames; ++frame) {
            screen.table->setContentOffset(engine::Point(0, top + 12.0f * static_cast<float>(frame)), false);
            Screen::step(1);
        }
    };
    pass();
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long before = g_uAllocations;
        pass();
        allocations += g_uAllocations - before;
    }
    report(state, allocations);
}
BENCHMARK(BM_TableOffset)->Unit(benchmark::kMillisecond);

void BM_TableDragDrawn(benchmark::State& state) {
    Screen screen;
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.init(480, 800)) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    const std::vector<int> ids{1};
    std::vector<engine::Point> points{engine::Point(240, 300)};
    touches->touchesBegan(ids, points);
    std::vector<double> engineSide;
    std::vector<double> raster;
    engineSide.reserve(kFrames);
    raster.reserve(kFrames);
    auto pass = [&](bool timed) {
        for (int frame = 0; frame < kFrames; ++frame) {
            points[0].y += frame < kFrames / 2 ? 6.0f : -6.0f;
            const double glBefore = renderer.getGLSeconds();
            const auto start = std::chrono::steady_clock::now();
            touches->touchesMoved(ids, points);
            Screen::step(1);
            const auto stepped = std::chrono::steady_clock::now();
            glFinish();
            const auto finished = std::chrono::steady_clock::now();
            if (timed) {
                const double gl = (renderer.getGLSeconds() - glBefore) * 1e6;
                engineSide.push_back(std::chrono::duration<double, std::micro>(stepped - start).count() - gl);
                raster.push_back(std::chrono::duration<double, std::micro>(finished - stepped).count() + gl);
            }
        }
    };
    pass(false);
    unsigned long long allocations = 0;
    for (auto _ : state) {
        engineSide.clear();
        raster.clear();
        const unsigned long long before = g_uAllocations;
        pass(true);
        allocations += g_uAllocations - before;
    }
    touches->touchesEnded(ids, points);
    std::sort(engineSide.begin(), engineSide.end());
    std::sort(raster.begin(), raster.end());
    report(state, allocations);
    state.counters["engine_median_us"] = engineSide[engineSide.size() / 2];
    state.counters["engine_p90_us"] = engineSide[engineSide.size() * 9 / 10];
    state.counters["raster_median_us"] = raster[raster.size() / 2];
    state.counters["draw_calls"] = renderer.getDrawCalls();
}
BENCHMARK(BM_TableDragDrawn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
