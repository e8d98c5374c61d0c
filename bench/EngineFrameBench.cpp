// Cost of one engine frame (drawing off): a running scene of N nodes (sprites in layers), N / 4 running
// actions of the kinds the screens use, and N / 20 per-frame updates, stepped for 600 frames
// of 1/60 s. Reports the median and the 90th percentile of the frame time; run at N = 2,000
// (the game's busiest screens) and N = 20,000 to see that the cost grows linearly.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/TextureCache.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace engine;

namespace {

const int kFrames = 600;
// Frames of the drawing case (the software rasteriser takes tens of milliseconds a frame).
const int kDrawnFrames = 200;
const float kFrame = 1.0f / 60.0f;

// A node with per-frame work of the usual size (a counter and a position).
class Ticker : public Sprite {
public:
    static Ticker* create() {
        Ticker* ticker = new Ticker();
        ticker->init();
        return autoreleased(ticker);
    }
    void update(float dt) override {
        m_fTime += dt;
        setPositionX(getPositionX() + (m_fTime > 1.0f ? -0.5f : 0.5f));
        if (m_fTime > 2.0f) {
            m_fTime = 0.0f;
        }
    }

private:
    float m_fTime = 0.0f;
};

ActionInterval* loopAction(int kind) {
    switch (kind % 5) {
    case 0:
        return Sequence::create({MoveBy::create(0.5f, Point(20, 0)), MoveBy::create(0.5f, Point(-20, 0))});
    case 1:
        return RotateBy::create(2.0f, 360.0f);
    case 2:
        return Sequence::create(
            {FadeTo::create(0.4f, 100), DelayTime::create(0.2f), FadeTo::create(0.4f, 255)});
    case 3:
        return Sequence::create({EaseSineOut::create(ScaleTo::create(0.3f, 1.2f)),
                                 EaseSineIn::create(ScaleTo::create(0.3f, 1.0f)), CallFunc::create([] {})});
    default:
        return Spawn::create({EaseExponentialOut::create(MoveBy::create(0.7f, Point(0, 5))),
                              TintTo::create(0.7f, 200, 200, 200)});
    }
}

Scene* buildScene(int nodes) {
    const int actions = nodes / 4;
    const int updates = nodes / 20;
    Scene* scene = Scene::create();
    const int layers = 20;
    std::vector<Node*> all;
    for (int l = 0; l < layers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < nodes / layers; ++i) {
            Sprite* sprite = (static_cast<int>(all.size()) < updates) ? Ticker::create() : Sprite::create();
            sprite->setPosition(static_cast<float>(i % 480), static_cast<float>((i * 7) % 800));
            layer->addChild(sprite, i % 3);
            all.push_back(sprite);
        }
    }
    for (int i = 0; i < updates; ++i) {
        all[static_cast<std::size_t>(i)]->scheduleUpdate();
    }
    // Spread the actions over the tree, one per node.
    for (int i = 0; i < actions; ++i) {
        all[static_cast<std::size_t>((i * 4 + 1) % nodes)]->runAction(RepeatForever::create(loopAction(i)));
    }
    return scene;
}

// A fresh director on a view whose design resolution is its frame.
Ref<GLView> startDirector(int width, int height) {
    Ref<GLView> view = GLView::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                  ResolutionPolicy::ShowAll);
    Director::shared().setOpenGLView(view);
    Director::shared().reset();
    return view;
}

void BM_EngineFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = Director::shared();
    Ref<GLView> view = startDirector(480, 800);
    director.runWithScene(buildScene(nodes));
    director.stepFrame(kFrame);

    std::vector<double> micros;
    micros.reserve(kFrames);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["frame_median_us"] = micros[micros.size() / 2];
    state.counters["frame_p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["median_ns_per_node"] = micros[micros.size() / 2] * 1000.0 / nodes;
    state.counters["actions"] = static_cast<double>(director.getActionManager()->runningActionCount());

    director.reset();
    AutoreleasePool::shared().drain();
}

// Drawing on, at 768 x 1280: N sprites of one 256 x 256 sheet (16 frames) in 30 layers, 500
// running actions. The engine's side of a frame (steps, visit, transforms, batching, state
// cache) is the frame's time less the time inside the GL draw calls (engine_*), draw_* is
// its drawing pass alone; the rasteriser's time (GL calls and glFinish) is reported apart.
void BM_EngineFrameDrawing(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = Director::shared();
    Ref<GLView> view = startDirector(768, 1280);
    Renderer& renderer = Renderer::shared();
    if (!renderer.init(768, 1280)) {
        state.SkipWithError("no GL context");
        return;
    }
    Texture2D* sheet = TextureCache::shared().addImage(
        Image::createWithRgba(256, 256, std::vector<unsigned char>(256 * 256 * 4, 200), false),
        "bench:sheet");
    Scene* scene = Scene::create();
    const int layers = 30;
    std::vector<Sprite*> all;
    for (int l = 0; l < layers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < nodes / layers + (l < nodes % layers ? 1 : 0); ++i) {
            const int frame = static_cast<int>(all.size()) % 16;
            Sprite* sprite = Sprite::createWithSpriteFrame(
                SpriteFrame::create(sheet, Rect(frame % 4 * 64.0f, frame / 4 * 64.0f, 64, 64)));
            sprite->setPosition(static_cast<float>((i * 37) % 768),
                                static_cast<float>((i * 53 + l * 11) % 1280));
            sprite->setScale(0.5f);
            layer->addChild(sprite, i % 3);
            all.push_back(sprite);
        }
    }
    for (int i = 0; i < 500; ++i) {
        all[static_cast<std::size_t>((i * 4 + 1) % nodes)]->runAction(RepeatForever::create(loopAction(i)));
    }
    director.runWithScene(scene);
    director.stepFrame(kFrame);

    std::vector<double> engine;
    std::vector<double> drawing;
    std::vector<double> drawingCpu;
    std::vector<double> raster;
    engine.reserve(kDrawnFrames);
    unsigned int calls = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kDrawnFrames; ++frame) {
            const double glBefore = renderer.getGLSeconds();
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            const auto stepped = std::chrono::steady_clock::now();
            glFinish();
            const auto finished = std::chrono::steady_clock::now();
            const double gl = (renderer.getGLSeconds() - glBefore) * 1e6;
            engine.push_back(std::chrono::duration<double, std::micro>(stepped - start).count() - gl);
            drawing.push_back(renderer.getLastDrawSeconds() * 1e6);
            drawingCpu.push_back(renderer.getLastDrawCpuSeconds() * 1e6);
            raster.push_back(std::chrono::duration<double, std::micro>(finished - stepped).count() + gl);
            calls = std::max(calls, renderer.getDrawCalls());
        }
    }
    std::sort(engine.begin(), engine.end());
    std::sort(raster.begin(), raster.end());
    std::sort(drawing.begin(), drawing.end());
    std::sort(drawingCpu.begin(), drawingCpu.end());
    state.counters["engine_median_us"] = engine[engine.size() / 2];
    state.counters["engine_p90_us"] = engine[engine.size() * 9 / 10];
    state.counters["engine_ns_per_sprite"] = engine[engine.size() / 2] * 1000.0 / nodes;
    // The drawing pass alone: visit, transforms, batching and state cache, without the updates.
    state.counters["draw_median_us"] = drawing[drawing.size() / 2];
    state.counters["draw_p90_us"] = drawing[drawing.size() * 9 / 10];
    // The same in the drawing thread's CPU time: on a loaded machine the wall time above also
    // counts the time the thread waited for a core.
    state.counters["draw_cpu_median_us"] = drawingCpu[drawingCpu.size() / 2];
    state.counters["draw_cpu_p90_us"] = drawingCpu[drawingCpu.size() * 9 / 10];
    state.counters["gl_and_raster_median_us"] = raster[raster.size() / 2];
    state.counters["draw_calls"] = calls;

    director.reset();
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
}

// A lost context restored: the context made again, every cached program rebuilt (the three
// of the engine and six of the game's size) and a 1024 x 1024 texture uploaded again
// (restore_ms); programs_rebuild_ms is the programs alone.
void BM_ContextRestore(benchmark::State& state) {
    Renderer& renderer = Renderer::shared();
    if (!renderer.init(768, 1280)) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string fragment =
        "precision lowp float; varying vec4 v_color; varying mediump vec2 v_texCoord;"
        "uniform sampler2D u_texture; uniform vec4 u_extra; void main() {"
        " vec4 c = v_color * texture2D(u_texture, v_texCoord); gl_FragColor = c * u_extra; }";
    for (int i = 0; i < 6; ++i) {
        GLProgramCache::shared().addProgram(
            GLProgram::create(GLProgramCache::kPositionTextureColorVertexSource, fragment),
            "bench:" + std::to_string(i));
    }
    Ref<Texture2D> texture = TextureCache::shared().addImage(
        Image::createWithRgba(1024, 1024, std::vector<unsigned char>(1024 * 1024 * 4, 90), false),
        "bench:big");
    double restore = 0.0;
    double programs = 0.0;
    for (auto _ : state) {
        renderer.loseContext();
        // A second init is a lost context: it rebuilds every program and reloads every texture.
        const auto start = std::chrono::steady_clock::now();
        renderer.init(768, 1280);
        glFinish();
        const auto restored = std::chrono::steady_clock::now();
        GLProgramCache::shared().reloadAllPrograms();
        glFinish();
        restore += std::chrono::duration<double, std::milli>(restored - start).count();
        programs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - restored).count();
    }
    state.counters["restore_ms"] = restore / static_cast<double>(state.iterations());
    state.counters["programs_rebuild_ms"] = programs / static_cast<double>(state.iterations());
    state.counters["programs"] = static_cast<double>(GLProgramCache::shared().keys().size());
    for (int i = 0; i < 6; ++i) {
        GLProgramCache::shared().addProgram(nullptr, "bench:" + std::to_string(i));
    }
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
}

// 100 particle systems of 200 live particles each, stepped (not drawn) one frame at a time.
void BM_ParticleStep(benchmark::State& state) {
    Director& director = Director::shared();
    Ref<GLView> view = startDirector(768, 1280);
    Renderer::shared().loseContext();
    ParticleSystem::setRandomSeed(3);
    Scene* scene = Scene::create();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 100; ++i) {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(200);
        system->setLife(100.0f);
        system->setEmissionRate(1e6f);
        system->setSpeed(50.0f);
        system->setAngleVar(180.0f);
        system->setGravity(Point(0, -10));
        system->setPosition(static_cast<float>(i * 7 % 768), static_cast<float>(i * 13 % 1280));
        scene->addChild(system);
        systems.push_back(system);
    }
    director.runWithScene(scene);
    director.stepFrame(kFrame);
    director.stepFrame(kFrame);
    std::vector<double> micros;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    std::size_t live = 0;
    for (ParticleSystem* system : systems) {
        live += system->getParticleCount();
    }
    state.counters["frame_median_us"] = micros[micros.size() / 2];
    state.counters["particles"] = static_cast<double>(live);
    director.reset();
    AutoreleasePool::shared().drain();
}

} // namespace

BENCHMARK(BM_EngineFrameDrawing)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContextRestore)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleStep)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EngineFrame)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
