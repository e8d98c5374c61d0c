// The toolkit's effects: the shine program's parameters set once a tick (they must allocate
// nothing), a frame of shining icons drawn, and particle systems made from a kept list.
// Each reports the heap allocations it made per iteration.
#include "ui/ParticleUtil.h"
#include "ui/ShaderEffects.h"
#include "ui/ShineAction.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions. GCC takes the malloc inside the
// replaced new for the library's own and warns at every inlined delete; they do match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

bool startDrawing(int width, int height) {
    static Ref<GLView> view = GLView::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                  ResolutionPolicy::ShowAll);
    Director::shared().setOpenGLView(view);
    Director::shared().reset();
    Renderer& renderer = Renderer::shared();
    return (renderer.isReady() && renderer.getWidth() == width && renderer.getHeight() == height) ||
           renderer.init(width, height);
}

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_SetShine(benchmark::State& state) {
    if (!startDrawing(64, 64) || !ShaderEffects::programForKey(ShaderEffects::kShaderShine)) {
        state.SkipWithError("no GL context");
        return;
    }
    const Color4B clear(255, 255, 255, 0), bright(255, 250, 220, 230);
    float t = 0.0f;
    const long long before = g_allocations;
    for (auto _ : state) {
        ShaderEffects::setShine(96, Point(0, 96), Point(96, 0), clear, bright, clear,
                                Vertex3F(0.35f, 0.5f, 0.65f), t);
        t = t < 1.0f ? t + 0.01f : 0.0f;
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_SetShine);

// N coin icons under repeating shines on a 480 x 800 frame, one frame stepped and drawn.
void BM_ShiningIconsFrame(benchmark::State& state) {
    if (!startDrawing(480, 800)) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<unsigned char> bytes(64 * 64 * 4, 200);
    Texture2D* coin =
        TextureCache::shared().addImage(Image::createWithRgba(64, 64, bytes, false), "bench:coin");
    Scene* scene = Scene::create();
    const Color4B clear(255, 255, 255, 0), bright(255, 250, 220, 230);
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* icon = Sprite::createWithTexture(coin);
        icon->setPosition(40.0f + 80.0f * (i % 6), 60.0f + 90.0f * (i / 6 % 8));
        icon->runAction(RepeatForever::create(
            ShineAction::create(1.0f + 0.1f * (i % 5), clear, bright, clear, Vertex3F(0.35f, 0.5f, 0.65f))));
        scene->addChild(icon);
    }
    Director::shared().runWithScene(scene);
    Director::shared().stepFrame(1.0f / 60.0f);
    for (auto _ : state) {
        Director::shared().stepFrame(1.0f / 60.0f);
    }
    state.counters["draw calls"] = Renderer::shared().getDrawCalls();
    Director::shared().reset();
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_ShiningIconsFrame)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond);

// A request for a type whose list is kept: no file is read, a new system is made.
void BM_ParticleRequest(benchmark::State& state) {
    const std::string folder = std::filesystem::temp_directory_path() / "brimvale_effects_bench/";
    std::filesystem::create_directories(folder + "Particles");
    std::ofstream(folder + "Particles/explode.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><real>200</real><key>particleLifespan</key><real>1</real>"
           "<key>duration</key><real>0.5</real></dict></plist>\n";
    FileUtils::shared().addSearchPath(folder, true);
    if (!ParticleUtil::createWithParticleType(kParticleTypeExplode)) {
        state.SkipWithError("list not read");
        return;
    }
    const long long before = g_allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParticleUtil::createWithParticleType(kParticleTypeExplode));
        AutoreleasePool::shared().drain();
    }
    reportAllocations(state, before);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ParticleRequest);

} // namespace

BENCHMARK_MAIN();
