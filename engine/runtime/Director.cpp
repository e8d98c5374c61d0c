/*
 * Runs the game frame by frame and moves scenes on and off a stack. Calls such as replaceScene and
 * pushScene only edit the stack and note a pending scene; the next animating stepFrame has
 * applyNextScene put it in place and send the exit and enter callbacks. While a transition runs,
 * m_pRunningScene holds the transition itself, until finishTransition puts the incoming scene
 * there and in any stack slot the transition had. end only raises a flag that stepFrame turns into
 * a purge, whereas reset purges at once.
 */
#include "engine/runtime/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/TransitionFade.h"

#include <algorithm>

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes may still reach the scheduler while the process ends.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : m_pScheduler(Scheduler::create()), m_pActionManager(ActionManager::create()),
      m_pTouchDispatcher(TouchDispatcher::create()), m_pKeypadDispatcher(KeypadDispatcher::create()) {}

Scene* Director::getRunningScene() const {
    if (TransitionScene* transition = getRunningTransition()) {
        return transition->getInScene();
    }
    return m_pRunningScene;
}

TransitionScene* Director::getRunningTransition() const {
    return cast<TransitionScene>(m_pRunningScene.get());
}

Point Director::convertToGL(const Point& uiPoint) const {
    // With a height of 320, y 20 becomes 300; the same flip turns 300 back into 20.
    return Point(uiPoint.x, getWinSize().height - uiPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const {
    return Point(glPoint.x, getWinSize().height - glPoint.y);
}

void Director::setOpenGLView(GLView* view) {
    m_pView = view;
    if (m_pView) {
        // Hands over a factor set before the view existed, so the two setters can be called in
        // either order.
        m_pView->setContentScaleFactor(m_fContentScaleFactor);
    }
}

Size Director::getWinSize() const {
    return m_pView ? m_pView->getDesignResolutionSize() : Size();
}

Size Director::getWinSizeInPixels() const {
    const Size size = getWinSize();
    return Size(size.width * m_fContentScaleFactor, size.height * m_fContentScaleFactor);
}

Size Director::getVisibleSize() const {
    return m_pView ? m_pView->getVisibleSize() : Size();
}

Point Director::getVisibleOrigin() const {
    return m_pView ? m_pView->getVisibleOrigin() : Point();
}

void Director::setContentScaleFactor(float factor) {
    // Negated so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0f)) {
        return;
    }
    m_fContentScaleFactor = factor;
    if (m_pView) {
        m_pView->setContentScaleFactor(factor);
    }
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    m_dAnimationInterval = seconds;
    if (Application* application = Application::shared()) {
        application->setAnimationInterval(seconds);
    }
}

void Director::stepFrame(float dt) {
    // Checked outside the animation test, so an end asked for while the animation is stopped still
    // takes effect. Clearing m_bAnimating makes the rest of this step do nothing but drain the
    // pool.
    if (m_bEndPending) {
        m_bEndPending = false;
        purgeScenes();
        m_bEnded = true;
        m_bAnimating = false;
    }
    if (m_bAnimating) {
        dt = std::max(dt, 0.0f);
        if (m_pNextScene) {
            applyNextScene();
        }
        m_pActionManager->update(dt);
        m_pScheduler->update(dt);
        ++m_uFrames;
        m_dElapsedTime += dt;
        Renderer& renderer = Renderer::shared();
        if (renderer.isReady()) {
            renderer.advanceTime(dt);
            renderer.drawScene(m_pRunningScene);
        }
    }
    AutoreleasePool::shared().drain();
}

// Scene stack --------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (m_pRunningScene || m_pNextScene) {
        log("Director: runWithScene while a scene runs; ignored");
        return;
    }
    m_bEnded = false;
    m_bEndPending = false;
    m_scenes.push_back(scene);
    m_pNextScene = scene;
    startAnimation();
}

void Director::replaceTop(Scene* scene) {
    if (m_scenes.empty()) {
        m_scenes.push_back(scene);
    } else {
        m_scenes.back() = scene;
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!m_pRunningScene && !m_pNextScene) {
        runWithScene(scene);
        return;
    }
    replaceTop(scene);
    m_pNextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!m_pRunningScene && !m_pNextScene) {
        runWithScene(scene);
        return;
    }
    // Each push keeps its slot, but only the last pending scene is entered. Pushing B and then C
    // before a frame leaves B below C, not entered until C is popped.
    m_scenes.push_back(scene);
    m_pNextScene = scene;
}

void Director::popScene() {
    if (m_scenes.size() <= 1) {
        end();
        return;
    }
    m_scenes.pop_back();
    m_pNextScene = m_scenes.back();
}

void Director::popSceneWithFade(float duration) {
    if (m_scenes.size() <= 1) {
        end();
        return;
    }
    // The scene below is wrapped in the fade, which takes over its stack slot; finishTransition
    // later gives the slot back to the scene.
    m_scenes.pop_back();
    TransitionFade* fade = TransitionFade::create(duration, m_scenes.back());
    m_scenes.back() = fade;
    m_pNextScene = fade;
}

void Director::end() {
    m_bEndPending = true;
}

void Director::applyNextScene() {
    // Moved out and cleared before any callback runs, so a scene change asked for by an exit or
    // enter callback is kept for the next frame instead of being overwritten here.
    Ref<Scene> next = std::move(m_pNextScene);
    m_pNextScene = nullptr;

    // A transition still under way ends at once before the next change.
    if (TransitionScene* running = cast<TransitionScene>(m_pRunningScene.get())) {
        finishTransition(running);
    }
    // Read after the transition is finished, so this is its incoming scene and not the transition.
    // The reference also keeps the scene alive through its own exit and cleanup.
    Ref<Scene> outgoing = m_pRunningScene;
    // Pushing a scene and popping it again within one frame ends here: the pending scene is the
    // running one, so nothing exits or enters.
    if (outgoing == next) {
        return;
    }
    // The outgoing scene is cleaned up when it has left the stack (replaced or popped, in one
    // change or several since the last frame), not when it stays below (pushed over).
    const bool cleanup = outgoing && std::find(m_scenes.begin(), m_scenes.end(), outgoing) == m_scenes.end();
    if (TransitionScene* transition = cast<TransitionScene>(next.get())) {
        if (transition->getInScene() == outgoing) {
            // A transition from the running scene to itself would exit the scene it enters.
            log("Director: transition to the running scene; ignored");
            // The stack already names the transition, so its slot goes back to the scene that
            // keeps running.
            for (Ref<Scene>& entry : m_scenes) {
                if (entry == transition) {
                    entry = outgoing;
                }
            }
            return;
        }
        // Set before begin, so that anything begin calls already gets the incoming scene from
        // getRunningScene and finds touch dispatch off.
        m_pRunningScene = next;
        m_bTouchDispatchEnabled = false;
        transition->begin(outgoing, cleanup);
        return;
    }
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (cleanup) {
            outgoing->cleanup();
        }
    }
    // Changed between the two sets of callbacks: exit callbacks still see the outgoing scene as
    // the running one, enter callbacks see the new one.
    m_pRunningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
    // The stack and m_pRunningScene may hold the last references to the transition, and both are
    // overwritten below while it is still in use.
    Ref<TransitionScene> keep(transition);
    Ref<Scene> incoming = transition->getInScene();
    Ref<Scene> outgoing = transition->getOutScene();
    transition->onExit();
    transition->cleanup();
    if (outgoing) {
        outgoing->onExit();
        if (transition->cleansUpOutgoing()) {
            outgoing->cleanup();
        }
    }
    transition->forgetOutScene();
    // No slot matches when a replace or pop has already taken the transition off the stack.
    for (Ref<Scene>& entry : m_scenes) {
        if (entry == transition) {
            entry = incoming;
        }
    }
    if (m_pRunningScene == transition) {
        m_pRunningScene = incoming;
    }
    // Touches are back on and the scene is in place before its callback runs, so the callback sees
    // the settled state.
    m_bTouchDispatchEnabled = true;
    incoming->onEnterTransitionDidFinish();
}

void Director::purgeScenes() {
    // Finishing first leaves a plain scene running, so the code below has a single scene to exit.
    if (TransitionScene* running = cast<TransitionScene>(m_pRunningScene.get())) {
        finishTransition(running);
    }
    std::vector<Ref<Scene>> scenes;
    scenes.swap(m_scenes);
    Ref<Scene> running = std::move(m_pRunningScene);
    m_pRunningScene = nullptr;
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    // Scenes pushed over have exited already.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        // The running scene was cleaned up above and must not be cleaned up twice. A scene pushed
        // but not yet entered gets cleanup without an exit.
        if (*it != running) {
            (*it)->cleanup();
        }
    }
    m_pNextScene = nullptr;
    m_bTouchDispatchEnabled = true;
}

void Director::reset() {
    purgeScenes();
    m_bEndPending = false;
    m_bEnded = false;
    m_bAnimating = true;
    m_uFrames = 0;
    m_dElapsedTime = 0.0;
    // The dispatchers and managers are emptied after the purge, so whatever exit and cleanup
    // callbacks registered with them goes too.
    m_pTouchDispatcher->cancelAllTouches();
    m_pTouchDispatcher->removeAllDelegates();
    m_pTouchDispatcher->setDispatchEvents(true);
    m_pKeypadDispatcher->removeAllDelegates();
    m_pActionManager->removeAllActions();
    m_pScheduler->unscheduleAll();
}

std::string Director::dumpRunningScene() const {
    return m_pRunningScene ? m_pRunningScene->dumpTree() : std::string();
}

} // namespace engine
