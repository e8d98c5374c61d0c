// Cost of one engine frame: a running scene of N nodes (sprites in layers), N / 4 running
// actions of the kinds the screens use, and N / 20 per-frame updates, stepped for 600 frames
// of 1/60 s. Reports the median and the 90th percentile of the frame time; run at N = 2,000
// (the game's busiest screens) and N = 20,000 to see that the cost grows linearly.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace engine;

namespace {

const int kFrames = 600;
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

void BM_EngineFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = Director::shared();
    Ref<GLView> view = GLView::create();
    view->setFrameSize(480, 800);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    director.setOpenGLView(view);
    director.reset();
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

} // namespace

BENCHMARK(BM_EngineFrame)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
