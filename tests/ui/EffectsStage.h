#pragma once

// Set-up shared by the toolkit's menu and effect tests: a director started afresh on a
// design of the given size with a scene running from the first frame, and a temporary
// resource folder searched first (with the shared objects made anew around each test).
#include "kit/SharedInstance.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Scene.h"

#include "support/InputDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effectsstage {

class StageTest : public testing::Test {
protected:
    void SetUp() override { startStage(480, 800); }
    void TearDown() override {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
    }
    void startStage(int width, int height) {
        m_view = engine::GLView::create();
        m_view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        m_view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                        engine::ResolutionPolicy::ShowAll);
        engine::Director::shared().setOpenGLView(m_view);
        engine::Director::shared().reset();
    }
    // A scene running from the first frame on.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        step();
        return scene;
    }
    static void step(int frames = 1) { testsupport::InputDriver::stepFrames(frames); }

    engine::Ref<engine::GLView> m_view;
};

// A temporary folder searched before the others while it lives.
class ResourceFolder {
public:
    ResourceFolder() : m_paths(engine::FileUtils::shared().searchPaths()) {
        engine::FileUtils::shared().addSearchPath(m_folder.path(), true);
        qorvex::SharedInstances::resetAll();
    }
    ~ResourceFolder() {
        engine::FileUtils::shared().setSearchPaths(m_paths);
        qorvex::SharedInstances::resetAll();
    }
    std::string file(const std::string& name) const { return m_folder.file(name); }
    const std::string& path() const { return m_folder.path(); }

private:
    testsupport::TempFolder m_folder{"resources"};
    std::vector<std::string> m_paths;
};

} // namespace effectsstage
