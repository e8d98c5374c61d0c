/*
 * Gives each test a director with a window and a clean archive, and lets it move time forward by
 * exact frames. A test calls start first, then runScene, steps time, and looks for toasts by their
 * tag among the running scene's children. The director and the archive path are shared by the
 * whole process, so both start and stop reset the one and delete the other.
 */
#pragma once

// The stage of the mission tests: no missions archive at the start, a 480 x 800 window
// with a running scene, English texts, and frames stepped by hand.
#include "model/AchievementController.h"
#include "model/AchievementData.h"

#include "lobby/NewMissionsNode.h"

#include "kit/QXLanguageHelper.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Scene.h"

#include <cstdio>
#include <string>
#include <vector>

namespace missiontest {

inline std::string archivePath() {
    return engine::FileUtils::shared().writablePath() + "AchievementData.bin";
}

// Takes the ".bk" companion along with the archive. A file that is not there is no error, as the
// results are ignored.
inline void removeArchive() {
    std::remove(archivePath().c_str());
    std::remove((archivePath() + ".bk").c_str());
}

inline bool archiveExists() {
    std::FILE* file = std::fopen(archivePath().c_str(), "rb");
    if (file) {
        std::fclose(file);
    }
    return file != nullptr;
}

// The IDs of the missions of a list, in order.
inline std::vector<int> ids(const engine::Array* missions) {
    std::vector<int> result;
    for (engine::Object* item : *missions) {
        result.push_back(engine::cast<AchievementData>(item)->getAchievementID());
    }
    return result;
}

class Stage {
public:
    void start() {
        removeArchive();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
        m_pView = engine::GLView::create();
        m_pView->setFrameSize(480, 800);
        m_pView->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        director().setOpenGLView(m_pView);
        director().reset();
    }
    void stop() {
        // The director is reset before the pool is drained, and the archive goes last, so whatever
        // was written up to then is removed too.
        director().reset();
        engine::AutoreleasePool::shared().drain();
        removeArchive();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.5 seconds gives 30.5, cut
    // to 30 frames. Less than half a frame steps nothing.
    static void stepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(1.0f / 60.0f);
        }
    }
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        // One frame has already passed when the test receives the scene.
        director().stepFrame(1.0f / 60.0f);
        return scene;
    }
    // Completion toasts in the running scene.
    static int toastCount() {
        engine::Scene* scene = director().getRunningScene();
        int count = 0;
        if (scene) {
            for (engine::Node* child : scene->getChildrenInDrawOrder()) {
                // Counts direct children only, and all of them with the tag, so it reveals a
                // second toast that toast(), returning one node, would not.
                count += child->getTag() == kNewMissionsNodeTag ? 1 : 0;
            }
        }
        return count;
    }
    static NewMissionsNode* toast() {
        engine::Scene* scene = director().getRunningScene();
        return scene ? engine::cast<NewMissionsNode>(scene->getChildByTag(kNewMissionsNodeTag)) : nullptr;
    }

private:
    engine::Ref<engine::GLView> m_pView;
};

} // namespace missiontest
