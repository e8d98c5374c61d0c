/*
 * Simulated drags are sent through a running scene to check which of them count as swipes and in
 * what direction. The fixture's recognizer wants only downward swipes and reports to a recorder,
 * so a test drags and then looks at the recorded directions. The record grows with each reported
 * swipe, so it has to be cleared before a drag that is judged on its own.
 */
#include "RuntimeTestSupport.h"

#include "engine/runtime/Device.h"
#include "engine/runtime/SwipeGestureRecognizer.h"
#include "engine/runtime/TouchDispatcher.h"
#include "support/InputDriver.h"

using namespace engine;
using runtimetest::RuntimeTest;
using testsupport::InputDriver;

namespace {

class Counter : public Object {
public:
    void swiped(Object* sender) {
        seen.push_back(cast<SwipeGestureRecognizer>(sender)->getLastSwipeDirection());
    }
    std::vector<int> seen;
};

class CountingLayer : public Layer {
public:
    static CountingLayer* create() {
        CountingLayer* layer = new CountingLayer();
        layer->init();
        return autoreleased(layer);
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class SwipeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        scene = runScene();
        counter = new Counter();
        // The Ref member keeps the counter alive once the creation reference goes to the
        // autorelease pool. The swipe pointer is a plain one and relies on the scene that takes
        // the recognizer as a child.
        counter->autorelease();
        swipe = SwipeGestureRecognizer::create();
        swipe->setDirection(SwipeGestureRecognizer::kDown);
        swipe->setTarget(counter, objectSelector(&Counter::swiped));
        scene->addChild(swipe);
    }
    Scene* scene = nullptr;
    Ref<Counter> counter;
    SwipeGestureRecognizer* swipe = nullptr;
};

TEST_F(SwipeTest, ThresholdsOfDistanceTimeAndAngle) {
    // 0.25 inch at 160 DPI on a 1:1 view is 40 points; 0.5 s is 30 frames.
    struct Case {
        const char* what;
        Point delta;
        int moves;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"40 points down in 10 frames", {0, -40}, 10, true},
        {"39 points down", {0, -39}, 10, false},
        {"down but slow: 31 frames", {0, -200}, 31, false},
        {"down in 30 frames", {0, -200}, 30, true},
        {"slanted: across more than half of along", {25, -45}, 10, false},
        {"slanted within the angle", {20, -45}, 10, true},
        {"up: not a wanted direction", {0, 100}, 10, false},
    };
    for (const Case& c : cases) {
        counter->seen.clear();
        // Negative y is down. A slant of 25 across 45 fails because half of 45 is 22.5, while 20
        // passes; 31 moves take about 0.52 s, just over the limit.
        InputDriver::drag(Point(200, 500), Point(200, 500) + c.delta, c.moves);
        EXPECT_EQ(counter->seen.size(), c.fires ? 1u : 0u) << c.what;
    }
    // The fixture's recognizer accepts only down, so the other directions are checked on the
    // static function, with 50 points in 0.1 s.
    EXPECT_EQ(SwipeGestureRecognizer::directionOf(Point(-50, 0), 0.1f), SwipeGestureRecognizer::kLeft);
    EXPECT_EQ(SwipeGestureRecognizer::directionOf(Point(50, 0), 0.1f), SwipeGestureRecognizer::kRight);
    EXPECT_EQ(SwipeGestureRecognizer::directionOf(Point(0, 50), 0.1f), SwipeGestureRecognizer::kUp);
}

TEST_F(SwipeTest, DistanceFollowsTheDpi) {
    Device::setDPI(320);
    // At 160 DPI these 50 points would have been enough.
    InputDriver::drag(Point(200, 500), Point(200, 450), 5);
    EXPECT_TRUE(counter->seen.empty()); // 80 points needed now
    InputDriver::drag(Point(200, 500), Point(200, 420), 5);
    EXPECT_EQ(counter->seen, (std::vector<int>{SwipeGestureRecognizer::kDown}));
    // The DPI is static and outlives the fixture, so the default is put back.
    Device::setDPI(Device::kDefaultDPI);
}

TEST_F(SwipeTest, LetsLaterHandlersSeeTheTouchAndCanBeSwitchedOff) {
    CountingLayer* below = CountingLayer::create();
    below->setTouchMode(TouchMode::OneByOne);
    below->setTouchPriority(1);
    below->setTouchEnabled(true);
    scene->addChild(below);
    EXPECT_FALSE(swipe->isSwallowsTouches());

    swipe->setTouchEnabled(false);
    InputDriver::drag(Point(200, 500), Point(200, 300), 5);
    EXPECT_TRUE(counter->seen.empty());
    swipe->setTouchEnabled(true);
    InputDriver::drag(Point(200, 500), Point(200, 300), 5);
    EXPECT_EQ(counter->seen.size(), 1u);
    // One touch began with the recognizer off and one with it on; the layer saw both.
    EXPECT_EQ(below->began, 2);
}

} // namespace
