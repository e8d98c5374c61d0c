/*
 * Touches and back keys are fed to the runtime's dispatchers, and the order in which handlers were
 * called is compared with an expected journal. Probes are registered with the touch dispatcher by
 * hand, while touch layers register themselves by entering the running scene. Both append text to
 * the fixture's one journal, so calls to different handlers form a single sequence. It keeps
 * growing through a test and is cleared where a new sequence is to be judged on its own. The last
 * tests turn to coordinates, DPI and scene changes.
 */
#include "RuntimeTestSupport.h"

#include "engine/runtime/Device.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/TransitionFade.h"

#include <climits>
#include <functional>

using namespace engine;
using runtimetest::RuntimeTest;

namespace {

using Journal = std::vector<std::string>;

// A node that is a touch handler (not a layer): writes "name.began" and so on, and claims
// touches when told to.
class Probe : public Node, public TouchDelegate {
public:
    // The journal is borrowed and must outlive the probe. A probe that does not claim still
    // records the began call, but no moves or ends follow for that touch.
    static Probe* create(const std::string& name, Journal* journal, bool claims = true) {
        Probe* probe = new Probe(name, journal, claims);
        probe->init();
        return autoreleased(probe);
    }
    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        // The hook runs after the entry is written and before the claim is answered, so a test can
        // change the handler list in the middle of a dispatch.
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { noteAll("touchesBegan", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { noteAll("touchesEnded", touches); }

    std::function<void()> onBegan;

private:
    Probe(std::string name, Journal* journal, bool claims)
        : m_name(std::move(name)), m_journal(journal), m_claims(claims) {}
    // Finger 1 gets no suffix, which keeps single-finger journals short: "h.began" is finger 1 and
    // "h.began#2" is finger 2.
    void note(const char* what, Touch* touch) {
        m_journal->push_back(m_name + "." + what +
                             (touch->getId() == 1 ? "" : "#" + std::to_string(touch->getId())));
    }
    // All-at-once calls record how many touches came together, not which ones: one touch gives
    // "all.touchesBeganx1".
    void noteAll(const char* what, const std::vector<Touch*>& touches) {
        m_journal->push_back(m_name + "." + what + "x" + std::to_string(touches.size()));
    }
    std::string m_name;
    Journal* m_journal;
    bool m_claims;
};

class TouchDispatcherTest : public RuntimeTest {
protected:
    TouchDispatcher* dispatcher() { return director().getTouchDispatcher(); }
    // Probes made here have no parent node, so the fixture holds a reference to each until the
    // test is over. A probe taken off the dispatcher therefore stays valid too.
    Probe* probe(const std::string& name, bool claims = true) {
        Probe* made = Probe::create(name, &journal, claims);
        m_kept.emplace_back(made);
        return made;
    }
    void tap(const Point& point = Point(10, 10)) {
        dispatcher()->touchBegan(1, point);
        dispatcher()->touchEnded(1, point);
    }
    // Declared before the kept probes, so it is destroyed after them and their journal pointers
    // hold for as long as the fixture keeps them.
    Journal journal;
    std::vector<Ref<Probe>> m_kept;
};

TEST_F(TouchDispatcherTest, ServesAscendingPriorityAndLaterRegistrationFirstAmongEquals) {
    struct Case {
        const char* name;
        int priority;
    };
    // Registration order; INT_MIN and INT_MIN + 1 must not overflow a comparison.
    const std::vector<Case> cases = {
        {"zeroFirst", 0}, {"popup", -147},    {"lowest", INT_MIN},
        {"zeroLater", 0}, {"missions", -147}, {"nearLowest", INT_MIN + 1},
        {"top", INT_MAX}, {"menu", -148},
    };
    for (const Case& c : cases) {
        // Every probe declines and none swallows, so one touch travels the whole list and shows
        // its full order.
        dispatcher()->addTargetedDelegate(probe(c.name, false), c.priority, false);
    }
    dispatcher()->touchBegan(1, Point());
    // The two at -147 and the two at 0 come out in reverse order of registration. A comparison by
    // subtraction would go wrong here: INT_MIN minus 1 does not fit in an int.
    EXPECT_EQ(journal, (Journal{"lowest.began", "nearLowest.began", "menu.began", "missions.began",
                                "popup.began", "zeroLater.began", "zeroFirst.began", "top.began"}));
}

TEST_F(TouchDispatcherTest, ClaimingWithoutSwallowingLetsLaterHandlersClaimToo) {
    Probe* first = probe("first");
    Probe* declines = probe("declines", false);
    Probe* second = probe("second");
    dispatcher()->addTargetedDelegate(second, 2, false);
    dispatcher()->addTargetedDelegate(declines, 1, false);
    dispatcher()->addTargetedDelegate(first, 0, false);
    // The touch passes a claimer at 0, a decliner at 1 and another claimer at 2. Neither the first
    // claim nor the refusal stops it.
    dispatcher()->touchBegan(1, Point(1, 1));
    dispatcher()->touchMoved(1, Point(2, 2));
    dispatcher()->touchEnded(1, Point(3, 3));
    // Moves and ends go only to the handlers that claimed the touch.
    EXPECT_EQ(journal, (Journal{"first.began", "declines.began", "second.began", "first.moved",
                                "second.moved", "first.ended", "second.ended"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchesReachNoLaterHandlerAndNoAllAtOnceHandler) {
    Probe* swallower = probe("swallower");
    Probe* later = probe("later");
    Probe* all = probe("all");
    dispatcher()->addTargetedDelegate(later, 5, false);
    dispatcher()->addTargetedDelegate(swallower, 0, true);
    // The same priority as the swallower does not help this handler: all-at-once handlers are
    // served after the targeted ones, whatever their numbers.
    dispatcher()->addStandardDelegate(all, 0);
    tap();
    EXPECT_EQ(journal, (Journal{"swallower.began", "swallower.ended"}));

    // A declined touch goes on to the next handlers, then to the all-at-once ones.
    journal.clear();
    dispatcher()->removeDelegate(swallower);
    // This one is registered as swallowing but declines. Swallowing takes effect only together
    // with a claim, so the touch still goes on.
    dispatcher()->addTargetedDelegate(probe("declines", false), 0, true);
    tap();
    EXPECT_EQ(journal, (Journal{"declines.began", "later.began", "all.touchesBeganx1", "later.ended",
                                "all.touchesEndedx1"}));
}

TEST_F(TouchDispatcherTest, SeveralFingersAreTrackedApart) {
    Probe* handler = probe("h");
    dispatcher()->addTargetedDelegate(handler, 0, true);
    // Ids and points are paired by index. The targeted handler gets one call per finger, even when
    // the fingers arrive in one batch.
    dispatcher()->touchesBegan({1, 2}, {Point(1, 1), Point(5, 5)});
    dispatcher()->touchMoved(2, Point(6, 8));
    Touch* second = dispatcher()->touchForId(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getStartLocation(), Point(5, 5));
    // After a single move the previous location is still the starting one; only the current
    // location has changed.
    EXPECT_EQ(second->getPreviousLocation(), Point(5, 5));
    EXPECT_EQ(second->getLocation(), Point(6, 8));
    dispatcher()->touchesEnded({1, 2}, {Point(1, 1), Point(6, 8)});
    EXPECT_EQ(journal, (Journal{"h.began", "h.began#2", "h.moved#2", "h.ended", "h.ended#2"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    // Events of a finger that is not down are ignored.
    dispatcher()->touchMoved(3, Point());
    // The five entries from before are still the only ones, so the unknown finger 3 added nothing.
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Probe* adder = probe("adder", false);
    Probe* removed = probe("removed", false);
    Probe* added = probe("added", false);
    Probe* raised = probe("raised", false);
    dispatcher()->addTargetedDelegate(adder, 0, false);
    dispatcher()->addTargetedDelegate(removed, 1, false);
    dispatcher()->addTargetedDelegate(raised, 2, false);
    // The hook fires while the other two are still waiting for this touch. It adds a handler that
    // would sort earlier, removes one that is next in line and moves the last one to the front.
    // The first journal shows none of this; the second shows all of it.
    adder->onBegan = [&] {
        dispatcher()->addTargetedDelegate(added, -10, false);
        dispatcher()->removeDelegate(removed);
        dispatcher()->setPriority(-20, raised);
        // The changes are made only once. This has to stay the last statement, because it destroys
        // the lambda that is running.
        adder->onBegan = nullptr;
    };
    dispatcher()->touchBegan(1, Point());
    EXPECT_EQ(journal, (Journal{"adder.began", "removed.began", "raised.began"}));
    journal.clear();
    // Finger 1 was never lifted, so a second finger starts the new touch. The order is now -20,
    // -10, 0.
    dispatcher()->touchBegan(2, Point());
    EXPECT_EQ(journal, (Journal{"raised.began#2", "added.began#2", "adder.began#2"}));
}

TEST_F(TouchDispatcherTest, NothingIsDispatchedWhileATransitionRuns) {
    runScene();
    // The probe is registered by hand and belongs to no scene, so the scene change does not touch
    // its registration. Its silence comes from the dispatcher during the fade.
    dispatcher()->addTargetedDelegate(probe("h"), 0, true);
    director().replaceScene(TransitionFade::create(0.5f, Scene::create()));
    step();
    tap();
    EXPECT_TRUE(journal.empty());
    // The fade of 0.5 s is 30 frames; with the earlier step, 31 have run before the second tap.
    step(30);
    tap();
    EXPECT_EQ(journal, (Journal{"h.began", "h.ended"}));
}

// A layer that writes its touches to a journal.
class TouchLayer : public Layer {
public:
    // All settings are made before the layer is in a scene. Enabling touches here does not
    // register it yet; that happens when it enters the running scene.
    static TouchLayer* create(const std::string& name, Journal* journal, int priority) {
        TouchLayer* layer = new TouchLayer(name, journal);
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(false);
        layer->setTouchEnabled(true);
        return autoreleased(layer);
    }
    // Only the name is written, and only when a touch begins, so a tap leaves one entry per layer
    // reached. Claiming does not stop the touch unless the layer is set to swallow.
    bool onTouchBegan(Touch*) override {
        m_journal->push_back(m_name);
        return true;
    }
    void keyBackClicked() override {
        m_journal->push_back(m_name + ".back");
        if (onBack) {
            onBack();
        }
    }
    std::function<void()> onBack;

private:
    TouchLayer(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}
    std::string m_name;
    Journal* m_journal;
};

TEST_F(TouchDispatcherTest, LayersRegisterOnEnterBeforeTheirChildrenAndLeaveOnExit) {
    Scene* scene = runScene();
    TouchLayer* parent = TouchLayer::create("parent", &journal, 0);
    // The child is attached before its parent enters the scene. On entering, the parent registers
    // first, and with equal priorities the later registration is served first, so the child hears
    // the tap before it.
    parent->addChild(TouchLayer::create("child", &journal, 0));
    TouchLayer* detached = TouchLayer::create("detached", &journal, -5);
    EXPECT_FALSE(dispatcher()->isRegistered(detached));
    scene->addChild(parent);
    scene->addChild(detached);
    tap();
    EXPECT_EQ(journal, (Journal{"detached", "child", "parent"}));

    journal.clear();
    detached->removeFromParent();
    EXPECT_FALSE(dispatcher()->isRegistered(detached));
    tap();
    EXPECT_EQ(journal, (Journal{"child", "parent"}));
}

TEST_F(TouchDispatcherTest, ChangingALayersTouchSettingsRegistersItAgain) {
    Scene* scene = runScene();
    TouchLayer* a = TouchLayer::create("a", &journal, 0);
    TouchLayer* b = TouchLayer::create("b", &journal, 1);
    scene->addChild(a);
    scene->addChild(b);
    // The layer is already registered with 1. The new number has to reach the dispatcher at once,
    // or "a" at 0 would still come first.
    b->setTouchPriority(-1);
    tap();
    EXPECT_EQ(journal, (Journal{"b", "a"}));

    journal.clear();
    b->setSwallowsTouches(true);
    tap();
    EXPECT_EQ(journal, (Journal{"b"}));

    journal.clear();
    b->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isRegistered(b));
    tap();
    EXPECT_EQ(journal, (Journal{"a"}));
    b->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher()->isRegistered(b));
}

TEST_F(TouchDispatcherTest, BackKeyGoesToKeypadLayersOfTheRunningSceneInRegistrationOrder) {
    Scene* scene = runScene();
    TouchLayer* lobby = TouchLayer::create("lobby", &journal, 0);
    TouchLayer* popup = TouchLayer::create("popup", &journal, 0);
    TouchLayer* offstage = TouchLayer::create("offstage", &journal, 0);
    lobby->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    offstage->setKeypadEnabled(true);
    scene->addChild(lobby);
    scene->addChild(popup);
    // Registered by hand but not in the running scene: never hears the key.
    director().getKeypadDispatcher()->addDelegate(offstage);
    director().getKeypadDispatcher()->dispatchBackClicked();
    // Keys run in the opposite order to touches of equal priority: the first registered hears them
    // first. Hearing the key does not stop it from reaching the next layer.
    EXPECT_EQ(journal, (Journal{"lobby.back", "popup.back"}));

    // The popup hands the key back during the dispatch: the lobby hears only the next one.
    journal.clear();
    lobby->setKeypadEnabled(false);
    // The lobby is registered again while the key is being dispatched. Were it added to the list
    // in use, one press would close the popup and also act on the lobby.
    popup->onBack = [&] {
        popup->setKeypadEnabled(false);
        lobby->setKeypadEnabled(true);
    };
    director().getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"popup.back"}));
    director().getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"popup.back", "lobby.back"}));
}

TEST_F(TouchDispatcherTest, GLViewTurnsDevicePixelsIntoDesignPoints) {
    // A 480 x 800 design shown all on a 960 x 1800 frame: scale 2, 100 pixels of bars above
    // and below; device y grows downwards.
    m_view->setFrameSize(960, 1800);
    m_view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    struct Case {
        Point pixel;
        Point point;
    };
    // The y axis is flipped, the bar taken off and the rest divided by the scale: 1800 - 1700 -
    // 100 gives 0, and (1800 - 900 - 100) / 2 gives 400. In x there are no bars, so 960 / 2 gives
    // 480.
    for (const Case& c :
         std::vector<Case>{{{0, 1700}, {0, 0}}, {{960, 100}, {480, 800}}, {{480, 900}, {240, 400}}}) {
        EXPECT_EQ(m_view->convertToDesignPoint(c.pixel), c.point) << c.pixel.x << "," << c.pixel.y;
    }
    Scene* scene = runScene();
    TouchLayer* layer = TouchLayer::create("layer", &journal, 0);
    scene->addChild(layer);
    // The view converts the point before passing it on and keeps the finger's id, so the
    // dispatcher knows the touch as 7, in design points.
    m_view->handleTouchesBegin({7}, {Point(480, 900)});
    ASSERT_NE(dispatcher()->touchForId(7), nullptr);
    EXPECT_EQ(dispatcher()->touchForId(7)->getLocation(), Point(240, 400));
    m_view->handleTouchesEnd({7}, {Point(480, 900)});
    EXPECT_EQ(journal, (Journal{"layer"}));

    // These two only flip y within the design height of 800; the frame's scale and bars play no
    // part.
    EXPECT_EQ(director().convertToGL(Point(10, 0)), Point(10, 800));
    EXPECT_EQ(director().convertToUI(Point(10, 800)), Point(10, 0));
}

TEST_F(TouchDispatcherTest, DistancesInInchesFollowTheDpiAndTheViewScale) {
    EXPECT_FLOAT_EQ(Device::getDPI(), 160.0f);
    EXPECT_FLOAT_EQ(Device::pointsForInches(7.0f / 160.0f), 7.0f);
    m_view->setFrameSize(960, 1600);
    m_view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    Device::setDPI(320);
    // Twice the DPI makes the distance 14 device pixels, but the view now draws each point as 2
    // pixels, so it is 7 points again.
    EXPECT_FLOAT_EQ(Device::pointsForInches(7.0f / 160.0f), 7.0f);
    Device::setDPI(0); // ignored
    EXPECT_FLOAT_EQ(Device::getDPI(), 320.0f);
    // The DPI is static, so the default is put back for the tests that follow.
    Device::setDPI(Device::kDefaultDPI);
}

TEST_F(TouchDispatcherTest, NodeAddedToTheRunningSceneDuringAFadeSurvivesIt) {
    runScene();
    Scene* next = Scene::create();
    director().replaceScene(TransitionFade::create(0.5f, next));
    step(10);
    Node* toast = Node::create();
    toast->setTag(262);
    // The node is added 10 frames into the fade, to whatever counts as the running scene at that
    // moment. It must end up as a child of the new scene, still running, once the fade is over.
    director().getRunningScene()->addChild(toast);
    EXPECT_TRUE(toast->isRunning());
    // Together with the first 10 this makes 35 frames, past the 30 of the fade.
    step(25);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(next->getChildByTag(262), toast);
    EXPECT_TRUE(toast->isRunning());
}

} // namespace
