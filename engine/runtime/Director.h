#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

// The frame loop and the scene stack. The host (the platform's renderer, the desktop host,
// a test) calls `stepFrame(dt)` once a frame with the frame's time, 1/60 s in the game.
//
// One frame, in this order:
//   1. a scene change asked for since the last frame takes effect (so a change asked for
//      inside a callback takes effect at the next frame, never in the middle of one);
//   2. the action manager steps every running action;
//   3. the scheduler runs the per-frame updates and the timers;
//   4. with the renderer initialised, the shown scene is drawn (a transition draws its
//      scenes);
//   5. the autorelease pool is drained.
// While the animation is stopped a step only drains the pool.
//
// Scene changes without a transition: the outgoing scene gets `onExitTransitionDidStart`
// and `onExit` (and `cleanup` when it is replaced or popped, not when it is pushed over),
// then the incoming one `onEnter` and `onEnterTransitionDidFinish`. With a transition
// (`TransitionScene`, e.g. a fade): at its start the outgoing scene gets
// `onExitTransitionDidStart` and the incoming one `onEnter`; when its time is up, the
// outgoing one gets `onExit` (and `cleanup`), the incoming scene becomes the running scene
// and gets `onEnterTransitionDidFinish`. No touch is dispatched while a transition runs. A
// scene pushed over exits, and enters again when the scene above it is popped.
class Director {
public:
    static Director& shared();

    // The GL view (not set until the platform gives one; the window size is 0 x 0 then).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_pView; }
    // The design resolution size, in points.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Art pixels per point (1 by default); also handed to the GL view.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setDisplayStats(bool display) { m_bDisplayStats = display; }
    bool isDisplayStats() const { return m_bDisplayStats; }

    // One frame of `dt` seconds (a negative time counts as 0).
    void stepFrame(float dt);
    // Seconds between frames, for the host (1/60 by default); also handed to the application.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void stopAnimation() { m_bAnimating = false; }
    void startAnimation() { m_bAnimating = true; }
    bool isAnimating() const { return m_bAnimating; }
    // Frames stepped while animating.
    std::uint64_t getTotalFrames() const { return m_uFrames; }

    // The first scene; ignored while a scene runs or waits to run. Starts the animation.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene below, without a transition, or with a fade of `duration` seconds
    // to black. Popping the last scene ends the director.
    void popScene();
    void popSceneWithFade(float duration);
    // The running scene: the scene the game adds its nodes to; null before the first frame.
    // While a transition runs it is the transition's incoming scene (the one that will be
    // running when the transition ends), never the transition itself: a node added to the
    // running scene during a fade (a toast, a popup) is therefore still there, and running,
    // when the fade ends. The outgoing scene is never the running scene once a transition
    // has started.
    Scene* getRunningScene() const;
    // What is on the screen: the transition while one runs, else the running scene.
    Scene* getShownScene() const { return m_pRunningScene; }
    // The transition under way; null when none runs.
    TransitionScene* getRunningTransition() const;
    std::size_t getSceneCount() const { return m_scenes.size(); }
    // Asks to end: at the next frame every scene exits and is cleaned up, the stack is
    // emptied and the animation stops.
    void end();
    bool hasEnded() const { return m_bEnded; }
    // False while a scene transition runs.
    bool isTouchDispatchEnabled() const { return m_bTouchDispatchEnabled; }
    // The input dispatchers (made with the director, emptied by `reset`).
    TouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }
    // Seconds of frames stepped while animating, summed in double precision.
    double getElapsedTime() const { return m_dElapsedTime; }

    // Points of the window with the origin at the top left (as the platform reports them)
    // to GL points with the origin at the bottom left, and back; both in design points.
    Point convertToGL(const Point& uiPoint) const;
    Point convertToUI(const Point& glPoint) const;

    Scheduler* getScheduler() const { return m_pScheduler; }
    ActionManager* getActionManager() const { return m_pActionManager; }

    // The shown scene's tree as text (see `Node::dumpTree`; a transition writes both of its
    // scenes); empty without a scene.
    std::string dumpRunningScene() const;

    // For tests and tools: ends every scene at once (exit and cleanup), drops the pending
    // change, every action, every timer, every input handler and every finger down, and
    // starts over with the animation on. The GL view and the settings stay.
    void reset();

private:
    friend class TransitionScene;

    Director();
    void applyNextScene();
    void finishTransition(TransitionScene* transition);
    void purgeScenes();
    void replaceTop(Scene* scene);

    Ref<GLView> m_pView;
    Ref<Scheduler> m_pScheduler;
    Ref<ActionManager> m_pActionManager;
    Ref<TouchDispatcher> m_pTouchDispatcher;
    Ref<KeypadDispatcher> m_pKeypadDispatcher;
    std::vector<Ref<Scene>> m_scenes;
    Ref<Scene> m_pRunningScene;
    Ref<Scene> m_pNextScene;
    bool m_bEndPending = false;
    bool m_bEnded = false;
    bool m_bAnimating = true;
    bool m_bTouchDispatchEnabled = true;
    bool m_bDisplayStats = false;
    float m_fContentScaleFactor = 1.0f;
    double m_dAnimationInterval = 1.0 / 60.0;
    std::uint64_t m_uFrames = 0;
    double m_dElapsedTime = 0.0;
};

} // namespace engine
