/*
 * Drives the director frame by frame and checks when scenes enter, exit and are cleaned up. Scene
 * changes are only requested by the calls; a later step() carries them out, so the tests look at
 * the state on both sides of it. Probe scenes write their lifecycle events into the fixture's
 * journal, which is compared as an exact sequence and cleared between phases. Further tests cover
 * the autorelease pool, timers, fades, window sizes and the text dump of the node tree.
 */
#include "engine/RuntimeTestSupport.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TransitionFade.h"
#include "support/LogCapture.h"

#include <functional>

using namespace engine;
using namespace runtimetest;

namespace {

using Journal = std::vector<std::string>;

// Runs a function from a node's timer, to ask for scene changes inside a callback.
class Trigger : public Node {
public:
    // The trigger comes back autoreleased, so it must be added to a parent before the next frame
    // drains the pool.
    static Trigger* create(std::function<void()> action) {
        Trigger* trigger = new Trigger();
        trigger->m_action = std::move(action);
        return autoreleased(trigger);
    }
    void fire(float) { m_action(); }

private:
    std::function<void()> m_action;
};

// Reports its own destruction through a counter owned by the test, which must outlive the object.
class Destroyed : public Object {
public:
    explicit Destroyed(int* count) : m_count(count) {}
    ~Destroyed() override { ++*m_count; }

private:
    int* m_count;
};

class DirectorTest : public RuntimeTest {
protected:
    // Outlives the scenes, which the tear-down ends.
    Journal journal;
};

} // namespace

TEST_F(DirectorTest, EachFrameDrainsThePoolAlsoWhileTheAnimationIsStopped) {
    int destroyed = 0;
    // Nothing else holds the object, so draining the pool at the end of the frame is what destroys
    // it.
    autoreleased(new Destroyed(&destroyed));
    step();
    EXPECT_EQ(destroyed, 1);

    director().stopAnimation();
    autoreleased(new Destroyed(&destroyed));
    // The frame total stands still while the animation is stopped, yet the second object must
    // still be destroyed.
    const auto frames = director().getTotalFrames();
    step();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(director().getTotalFrames(), frames);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTimersUntilStartedAgain) {
    Scene* scene = runScene();
    int ticks = 0;
    Trigger* trigger = Trigger::create([&] { ++ticks; });
    scene->addChild(trigger);
    trigger->schedule(scheduleSelector(&Trigger::fire));
    step();
    director().stopAnimation();
    // These five frames must add no tick: one comes from the step before the stop and one from the
    // step after the restart, 2 in all.
    step(5);
    director().startAnimation();
    step();
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, FirstSceneEntersAtTheFirstFrame) {
    Scene* scene = probeScene("A", &journal);
    director().runWithScene(scene);
    // runWithScene only queues the scene; nothing is running until a frame has passed.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.finished"}));
    EXPECT_EQ(scene->getContentSize(), Size(480, 800));
    // A second first scene is ignored.
    testsupport::LogCapture log;
    director().runWithScene(Scene::create());
    step();
    EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(DirectorTest, ReplacePushAndPopWithoutTransition) {
    Scene* a = probeScene("A", &journal);
    director().runWithScene(a);
    step();
    journal.clear();

    Scene* b = probeScene("B", &journal);
    director().pushScene(b);
    step();
    // A is exited but not cleaned up, because it stays on the stack below B and will be entered
    // again.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "A.exit", "B.enter", "B.finished"}));
    EXPECT_EQ(director().getSceneCount(), 2u);

    journal.clear();
    Scene* c = probeScene("C", &journal);
    director().replaceScene(c);
    step();
    // Replacing swaps only the top of the stack: B is cleaned up for good, and the count stays at
    // 2 with A still below.
    EXPECT_EQ(journal, (Journal{"B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.finished"}));
    EXPECT_EQ(director().getSceneCount(), 2u);

    journal.clear();
    director().popScene();
    step();
    // The scene pushed over enters again.
    EXPECT_EQ(journal, (Journal{"C.exitStart", "C.exit", "C.cleanup", "A.enter", "A.finished"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(DirectorTest, SeveralChangesBeforeAFrameCountAsTheirSum) {
    Scene* a = probeScene("A", &journal);
    director().runWithScene(a);
    step();
    journal.clear();
    // Pushed, then the pushed scene replaced before it ever ran: A stays below, uncleaned.
    director().pushScene(probeScene("B", &journal));
    director().replaceScene(probeScene("C", &journal));
    step();
    // B leaves no event at all, since it was replaced before a frame could enter it. A has no
    // cleanup, which tells a push from a plain replacement.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "A.exit", "C.enter", "C.finished"}));
    EXPECT_EQ(director().getSceneCount(), 2u);
    journal.clear();
    // Pushed and popped again at once: nothing happens.
    director().pushScene(probeScene("D", &journal));
    director().popScene();
    step();
    EXPECT_TRUE(journal.empty());
    // C is on top, so this pop uncovers A, still able to enter because it was never cleaned up.
    director().popScene();
    step();
    EXPECT_EQ(journal, (Journal{"C.exitStart", "C.exit", "C.cleanup", "A.enter", "A.finished"}));
}

TEST_F(DirectorTest, FadeTransitionTimesTheLifecycleAndTurnsTouchesOff) {
    Scene* a = probeScene("A", &journal);
    director().runWithScene(a);
    step();
    journal.clear();

    Scene* b = probeScene("B", &journal);
    // The Ref keeps the transition alive after the director has dropped it, so its fade layer can
    // still be read at the end of the test.
    Ref<TransitionFade> fade = TransitionFade::create(0.5f, b);
    director().replaceScene(fade);
    EXPECT_TRUE(director().isTouchDispatchEnabled());
    step();
    // The first frame starts both halves of the change: A begins to leave and B enters, but
    // neither A.exit nor B.finished comes before the fade is over. Meanwhile the shown scene is
    // the transition, while the running scene is already B.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "B.enter"}));
    EXPECT_EQ(director().getShownScene(), fade.get());
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(director().isTouchDispatchEnabled());
    EXPECT_FALSE(fade->isShowingInScene());

    step(14); // 15 frames: half time, the fade covers everything
    // Half way is where the scenes swap behind a fully opaque layer: 15 of 30 frames, progress
    // 0.5.
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 255);
    EXPECT_TRUE(fade->isShowingInScene());
    // The dump shows the transition over both scenes.
    const std::string dump = director().dumpRunningScene();
    EXPECT_NE(dump.find("TransitionFade tag=-1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("progress=0.5 showing=in"), std::string::npos) << dump;
    // Children are indented by two spaces, so these searches show that the fade layer and a scene
    // are listed directly below the transition.
    EXPECT_NE(dump.find("\n  LayerColor"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n  Scene tag=-1"), std::string::npos) << dump;

    step(14); // 29 frames: not over yet
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(director().getShownScene(), fade.get());

    step(); // the 30th frame ends a 0.5 s fade
    // The old scene is exited and cleaned up before the new one is told that it has finished
    // entering. Only then do touches work again.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "B.enter", "A.exit", "A.cleanup", "B.finished"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(director().isTouchDispatchEnabled());
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 0);
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushedOverSceneComesBackThroughAFadedPop) {
    Scene* lobby = probeScene("lobby", &journal);
    director().runWithScene(lobby);
    step();
    int ticks = 0;
    Trigger* timer = Trigger::create([&] { ++ticks; });
    lobby->addChild(timer);
    timer->schedule(scheduleSelector(&Trigger::fire));

    director().pushScene(TransitionFade::create(0.5f, probeScene("wheel", &journal)));
    step(30);
    // The count is taken once the fade is over instead of being fixed in advance, so the check
    // does not depend on how many ticks the fade itself allowed.
    const int ticksWhenCovered = ticks;
    step(10);
    EXPECT_EQ(ticks, ticksWhenCovered); // paused while pushed over

    journal.clear();
    director().popSceneWithFade(0.5f);
    step(30);
    // With a fade the uncovered scene enters before the popped one exits; without one, exit and
    // cleanup come first. The lobby shows no cleanup, so its timer survives and ticks again.
    EXPECT_EQ(journal,
              (Journal{"wheel.exitStart", "lobby.enter", "wheel.exit", "wheel.cleanup", "lobby.finished"}));
    EXPECT_EQ(director().getRunningScene(), lobby);
    step();
    EXPECT_GT(ticks, ticksWhenCovered);
}

TEST_F(DirectorTest, SceneChangeAskedInsideACallbackWaitsForTheNextFrame) {
    Scene* a = probeScene("A", &journal);
    director().runWithScene(a);
    step();
    Scene* b = probeScene("B", &journal);
    Trigger* trigger = Trigger::create([&] { director().replaceScene(b); });
    a->addChild(trigger);
    // With a delay of 0 the timer fires in the next frame, so the request for B is made while that
    // frame is still running.
    trigger->scheduleOnce(scheduleSelector(&Trigger::fire), 0.0f);
    step();
    // The callback has run by now, but swapping scenes under it would take away the tree whose
    // timers are being served. The change waits one more frame.
    EXPECT_EQ(director().getRunningScene(), a);
    step();
    EXPECT_EQ(director().getRunningScene(), b);
}

TEST_F(DirectorTest, ChangeDuringATransitionEndsItFirst) {
    director().runWithScene(probeScene("A", &journal));
    step();
    director().replaceScene(TransitionFade::create(0.5f, probeScene("B", &journal)));
    step(5);
    journal.clear();
    Scene* c = probeScene("C", &journal);
    director().replaceScene(c);
    step();
    // Only 5 of the 30 frames have run, so the fade is completed at once: A gets its exit and
    // cleanup, and B its finish. Then B leaves like an ordinary running scene, so its events stay
    // paired although it was never shown alone.
    EXPECT_EQ(journal, (Journal{"A.exit", "A.cleanup", "B.finished", "B.exitStart", "B.exit", "B.cleanup",
                                "C.enter", "C.finished"}));
    EXPECT_EQ(director().getRunningScene(), c);
    EXPECT_TRUE(director().isTouchDispatchEnabled());
}

TEST_F(DirectorTest, TransitionToTheRunningSceneIsIgnored) {
    testsupport::LogCapture log;
    Scene* a = probeScene("A", &journal);
    director().runWithScene(a);
    step();
    journal.clear();
    director().replaceScene(TransitionFade::create(0.5f, a));
    // One frame more than the 30 a 0.5 s fade needs, so an accepted transition would have left
    // events in the journal by now.
    step(31);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_TRUE(log.contains("transition to the running scene"));
}

TEST_F(DirectorTest, EndExitsEveryScene) {
    director().runWithScene(probeScene("A", &journal));
    step();
    director().pushScene(probeScene("B", &journal));
    step();
    journal.clear();
    director().end();
    // end() is deferred like a scene change; the exits below happen in the next frame.
    EXPECT_FALSE(director().hasEnded());
    step();
    // The stack is emptied from the top. A already exited when B was pushed over it, so it gets
    // only the cleanup.
    EXPECT_EQ(journal, (Journal{"B.exitStart", "B.exit", "B.cleanup", "A.cleanup"}));
    EXPECT_TRUE(director().hasEnded());
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneCount(), 0u);
    // Popping the last scene ends as well.
    director().runWithScene(probeScene("C", &journal));
    step();
    // C is the only scene on the stack, so popping it leaves nothing to run and must end the
    // director.
    director().popScene();
    step();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(DirectorTest, WindowFromTheDesignResolution) {
    m_view->setFrameSize(1080, 1920);
    m_view->setDesignResolutionSize(480, 800, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director().getWinSize(), Size(480, 800));
    // NoBorder takes the larger scale, 1920 / 800 = 2.4 against 1080 / 480 = 2.25. The frame then
    // shows 1080 / 2.4 = 450 points across, and (480 - 450) / 2 = 15 are cut off on each side.
    EXPECT_NEAR(director().getVisibleSize().width, 450.0f, 1e-3);
    EXPECT_NEAR(director().getVisibleOrigin().x, 15.0f, 1e-3);
    director().setContentScaleFactor(1.6f);
    // Pixels are points times the factor: 480 * 1.6 = 768. The view must report the same factor,
    // though it was set on the director.
    EXPECT_FLOAT_EQ(director().getWinSizeInPixels().width, 768.0f);
    EXPECT_FLOAT_EQ(m_view->getContentScaleFactor(), 1.6f);
    director().setContentScaleFactor(1.0f);
}

TEST_F(DirectorTest, AnimationIntervalReachesTheApplication) {
    // The application is never handed to the director, so the interval has to reach it through
    // shared state.
    Application app;
    director().setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(app.getAnimationInterval(), 1.0 / 30.0);
    // A negative interval is refused and the last valid one stays.
    director().setAnimationInterval(-1.0);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
    director().setAnimationInterval(1.0 / 60.0);
}

TEST_F(DirectorTest, DumpShowsTheRunningTreeInDrawingOrder) {
    EXPECT_EQ(director().dumpRunningScene(), "");
    Scene* scene = runScene();
    Node* back = Node::create();
    back->setTag(7);
    back->setPosition(10.5f, 20);
    back->setContentSize(Size(100, 50));
    Node* front = Node::create();
    front->setScale(2, 0.5f);
    front->setRotation(-30);
    front->setVisible(false);
    front->setOpacity(128);
    // The front node is added first but has the higher z, so the dump must list it after the back
    // node: children are sorted by z, not by insertion.
    scene->addChild(front, 5);
    scene->addChild(back, -1);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 153));
    shade->setTouchEnabled(true);
    shade->setTouchMode(TouchMode::OneByOne);
    shade->setTouchPriority(-147);
    back->addChild(shade);
    // Each level indents by two spaces. The layer's opacity is its colour's alpha, 153, and its
    // size is the window's because none was given. Touch settings are printed for the
    // touch-enabled layer only, and a hidden node is still listed.
    EXPECT_EQ(director().dumpRunningScene(),
              "Scene tag=-1 z=0 pos=(0,0) size=(480,800) scale=(1,1) rot=0 visible opacity=255\n"
              "  Node tag=7 z=-1 pos=(10.5,20) size=(100,50) scale=(1,1) rot=0 visible opacity=255\n"
              "    LayerColor tag=-1 z=0 pos=(0,0) size=(480,800) scale=(1,1) rot=0 visible opacity=153 "
              "touch=one-by-one@-147\n"
              "  Node tag=-1 z=5 pos=(0,0) size=(0,0) scale=(2,0.5) rot=-30 hidden opacity=128\n");
}
