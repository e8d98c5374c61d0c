/*
 * Runs two scenes side by side for a set time and then tells the director to finish. After a
 * successful init, begin enters the incoming scene and schedules update, which adds up frame time
 * and passes progress to the subclass hook. Drawing asks the subclass which scene to show.
 */
#include "engine/runtime/TransitionScene.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Timing.h"

#include <algorithm>
#include <cstdio>

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    TransitionScene* transition = new TransitionScene();
    return autoreleasedIf(transition, transition->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        return false;
    }
    m_fDuration = std::max(duration, 0.0f);
    m_pInScene = scene;
    return true;
}

float TransitionScene::getProgress() const {
    if (m_bFinished) {
        return 1.0f;
    }
    // A zero duration would divide by zero, so progress stays 0 until the finished flag makes it
    // 1.
    return m_fDuration > 0.0f ? static_cast<float>(std::min(m_dElapsed / m_fDuration, 1.0)) : 0.0f;
}

void TransitionScene::begin(Scene* outgoing, bool cleanupOutgoing) {
    m_pOutScene = outgoing;
    m_bCleanupOutgoing = cleanupOutgoing;
    m_dElapsed = 0.0;
    m_bFinished = false;
    onEnter();
    onEnterTransitionDidFinish();
    if (m_pOutScene) {
        m_pOutScene->onExitTransitionDidStart();
    }
    m_pInScene->onEnter();
    // Subclasses get their starting state here, before the first timed frame.
    progressDidChange(0.0f);
    scheduleUpdateWithPriority(Scheduler::kSystemPriority);
}

void TransitionScene::update(float dt) {
    if (m_bFinished) {
        return;
    }
    m_dElapsed += dt;
    const bool done = timeReached(m_dElapsed, m_fDuration);
    // The last call passes exactly 1, whatever the quotient gives.
    progressDidChange(done ? 1.0f : getProgress());
    if (done) {
        // Set before the director is called, so getProgress already reads 1 there and a further
        // update does nothing.
        m_bFinished = true;
        Director::shared().finishTransition(this);
    }
}

void TransitionScene::dumpInto(std::string& out, int depth) const {
    Scene::dumpInto(out, depth);
    if (m_pOutScene) {
        m_pOutScene->dumpInto(out, depth + 1);
    }
    m_pInScene->dumpInto(out, depth + 1);
}

std::string TransitionScene::describe() const {
    char text[48];
    std::snprintf(text, sizeof text, "progress=%g", static_cast<double>(getProgress()));
    return text;
}

void TransitionScene::visit() {
    if (!isVisible()) {
        return;
    }
    if (m_pOutScene && drawsOutScene()) {
        m_pOutScene->visit();
    }
    if (m_pInScene && drawsInScene()) {
        m_pInScene->visit();
    }
    Scene::visit();
}

} // namespace engine
