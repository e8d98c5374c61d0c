#pragma once

// Shared set-up of the engine runtime tests: a 480 x 800 design on a matching frame, a
// director started afresh for every test, and frames stepped by hand.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtimetest {

const float kFrame = 1.0f / 60.0f;

class RuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = engine::GLView::create();
        m_view->setFrameSize(480, 800);
        m_view->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        director().setOpenGLView(m_view);
        director().reset();
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(kFrame);
        }
    }
    // A scene running from the first frame on.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        step();
        return scene;
    }

    engine::Ref<engine::GLView> m_view;
};

// A layer that writes its lifecycle callbacks to a journal: "name.enter", "name.finished",
// "name.exitStart", "name.exit", "name.cleanup".
class LifecycleProbe : public engine::Layer {
public:
    static LifecycleProbe* create(const std::string& name, std::vector<std::string>* journal) {
        LifecycleProbe* probe = new LifecycleProbe(name, journal);
        probe->init();
        return engine::autoreleased(probe);
    }
    void onEnter() override {
        engine::Layer::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        note("finished");
    }
    void onExitTransitionDidStart() override {
        engine::Layer::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        note("exit");
        engine::Layer::onExit();
    }
    void cleanup() override {
        note("cleanup");
        engine::Layer::cleanup();
    }

private:
    LifecycleProbe(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void note(const char* what) { m_journal->push_back(m_name + "." + what); }
    std::string m_name;
    std::vector<std::string>* m_journal;
};

// A scene holding one probe layer named like the scene.
inline engine::Scene* probeScene(const std::string& name, std::vector<std::string>* journal) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LifecycleProbe::create(name, journal));
    return scene;
}

} // namespace runtimetest
