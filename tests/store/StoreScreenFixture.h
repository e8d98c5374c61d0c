#pragma once

// Screens on the generated art: an 800 x 480 frame (design fit 4) of the 480x800 art, the
// director started afresh,
// a scene to open them in, and a player with known coins and gems.
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "kit/QXResolutionHelper.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <string>

namespace storetest {

class StoreScreen {
public:
    static constexpr long long kCoins = 5000;
    static constexpr int kGems = 7;

    void start() {
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        m_pView = testsupport::startDrawing(800, 480);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(testsupport::InputDriver::kFrame);
        GameUser* user = player();
        user->setCoinsCount(kCoins);
        user->setGemsCount(kGems);
    }
    void stop() {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }
    bool drawing() const { return m_pView; }
    engine::Scene* scene() const { return m_pScene; }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
    static engine::Director& director() { return engine::Director::shared(); }
    // Shows the popup in the scene and lets it settle.
    template <class Alert> Alert* show(Alert* alert) {
        if (alert) {
            alert->showInNode(m_pScene, true);
            testsupport::InputDriver::stepSeconds(1);
        }
        return alert;
    }
    // Draws a frame and writes it to the shots folder.
    static bool shot(const std::string& name) {
        director().stepFrame(testsupport::InputDriver::kFrame);
        return !testsupport::saveShot(engine::Renderer::shared().readPixels(), name).empty();
    }

private:
    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

} // namespace storetest
