// The scroll layer: drags with rubber-band edges, the fling's per-frame decay, the brake and
// spring-back past an edge, animated offsets, delegate calls and the scissor of its view.
#include "ScrollFixture.h"

#include "ui/QXScrollLayer.h"

#include "engine/runtime/GLView.h"

#include <cmath>
#include <string>
#include <vector>

using qorvex::QXScrollLayer;
using scrolltest::ScrollTest;

namespace {

class Journal : public qorvex::QXScrollLayerDelegate {
public:
    void scrollLayerDidScroll(QXScrollLayer*) override { ++m_nScrolls; }
    void scrollLayerWillBeginDragging(QXScrollLayer*) override { m_events.push_back("begin"); }
    void scrollLayerDidEndDragging(QXScrollLayer*, bool willDecelerate) override {
        m_events.push_back(willDecelerate ? "end decelerating" : "end");
    }
    int m_nScrolls = 0;
    std::vector<std::string> m_events;
};

class QXScrollLayerTest : public ScrollTest {
protected:
    // A 100 x 100 view on 100 x 1000 of content at the origin of the scene.
    QXScrollLayer* addLayer(QXScrollLayer* layer) {
        m_scene->addChild(layer);
        layer->setDelegate(&m_journal);
        return layer;
    }
    QXScrollLayer* tallLayer() {
        return addLayer(QXScrollLayer::create(engine::Size(100, 100), engine::Size(100, 1000)));
    }
    static float y(const QXScrollLayer* layer) { return layer->getContentOffset().y; }

    Journal m_journal;
};

} // namespace

TEST_F(QXScrollLayerTest, CreatesWithItsDefaults) {
    QXScrollLayer* layer = tallLayer();
    EXPECT_EQ(layer->getBoundSize(), engine::Size(100, 100));
    EXPECT_EQ(layer->getContentSize(), engine::Size(100, 1000));
    EXPECT_EQ(layer->getStyle(), qorvex::QXScrollLayerStyleBoth);
    EXPECT_EQ(layer->getBounces(), qorvex::QXScrollLayerBouncesQuarter);
    EXPECT_EQ(layer->getTouchPriority(), -100);
    EXPECT_TRUE(layer->getSwallowTouch());
    EXPECT_FALSE(layer->getClipToBounds());
    EXPECT_EQ(layer->getMaxBounceDistanceX(), -1.0f);
    EXPECT_TRUE(touches()->isRegistered(layer));

    // Children scroll with the container unless fixed on the layer.
    engine::Node* scrolled = engine::Node::create();
    engine::Node* fixed = engine::Node::create();
    layer->addChild(scrolled, 3, 7);
    layer->addChildToBound(fixed);
    EXPECT_EQ(scrolled->getParent(), layer->getContainer());
    EXPECT_EQ(scrolled->getTag(), 7);
    EXPECT_EQ(fixed->getParent(), layer);

    // Sides of 0 or less become 1, and an axis left out of bounds is put back at once.
    layer->setContentOffset(engine::Point(0, -900), false);
    layer->setContentSize(engine::Size(0, 500));
    EXPECT_EQ(layer->getContentSize(), engine::Size(1, 500));
    EXPECT_EQ(y(layer), -400.0f);
    layer->setBoundSize(engine::Size(-5, 600));
    EXPECT_EQ(layer->getBoundSize(), engine::Size(1, 600));
    EXPECT_EQ(y(layer), 0.0f);
}

TEST_F(QXScrollLayerTest, DecelerationRateFactors) {
    QXScrollLayer* layer = tallLayer();
    const struct {
        int rate;
        float factor;
    } cases[] = {{0, 0.95f}, {1, 0.9f}, {2, 0.8f}, {3, 0.65f}, {7, 0.95f}, {-1, 0.95f}};
    for (const auto& c : cases) {
        layer->setDecelerationRate(static_cast<qorvex::QXScrollLayerDecelerationRate>(c.rate));
        EXPECT_EQ(layer->decelerationRateValue(), c.factor) << c.rate;
    }
}

TEST_F(QXScrollLayerTest, FlingInsideTheContentLosesFivePercentAFrame) {
    QXScrollLayer* layer = tallLayer();
    layer->setContentOffset(engine::Point(0, -450), false);
    // Three moves of -10 a frame: the last one over two frames gives -300 points per second.
    flick(50, 50, 0, -10, 3);
    EXPECT_EQ(y(layer), -480.0f);
    EXPECT_FLOAT_EQ(layer->getVelocity().y, -300.0f);
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"begin", "end decelerating"}));
    EXPECT_TRUE(layer->isDecelerating());

    // Frame n of the fling: -480 - 100 (1 - 0.95^n); at rest once the speed is at most 1,
    // after the 112th move (300 x 0.95^112 = 0.96).
    const struct {
        int frame;
        float y;
    } table[] = {{1, -485.0f}, {2, -489.75f}, {10, -520.126f}, {60, -575.393f}, {112, -579.680f}};
    int frame = 0;
    for (const auto& row : table) {
        step(row.frame - frame);
        frame = row.frame;
        EXPECT_NEAR(y(layer), row.y, 0.02f) << "frame " << row.frame;
    }
    EXPECT_TRUE(layer->isDecelerating());
    step();
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_NEAR(y(layer), -579.680f, 0.02f);
    step(30);
    EXPECT_NEAR(y(layer), -579.680f, 0.02f);
}

TEST_F(QXScrollLayerTest, FlingPastTheEdgeBrakesAndSpringsBack) {
    QXScrollLayer* layer = tallLayer();
    layer->setContentOffset(engine::Point(0, -100), false);
    flick(50, 20, 0, 25, 3);
    EXPECT_EQ(y(layer), -25.0f);
    EXPECT_FLOAT_EQ(layer->getVelocity().y, 750.0f);

    // In bounds the speed decays by 5 % a frame; past the edge (frame 4) it brakes by
    // 643.03^2 / (2 x (25 - 10.656)) = 14413 points per second squared (at least 10000), and
    // when the brake turns it round (frame 6) the spring-back starts where it is.
    const struct {
        int frame;
        float y;
        float speed;
    } fling[] = {
        {1, -12.5f, 712.5f},    {2, -0.625f, 676.875f}, {3, 10.656f, 643.031f},
        {4, 17.370f, 402.805f}, {5, 20.079f, 162.579f}, {6, 20.079f, 0.0f},
    };
    for (const auto& row : fling) {
        step();
        EXPECT_NEAR(y(layer), row.y, 0.01f) << "frame " << row.frame;
        EXPECT_NEAR(layer->getVelocity().y, row.speed, 0.05f) << "frame " << row.frame;
    }
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_TRUE(layer->isRelocatingY());
    EXPECT_FALSE(layer->isRelocatingX());

    // Spring-back over 0.8 s (48 frames) with exponential-out easing: 20.079 x 2^(-10 k / 48).
    const struct {
        int frame;
        float y;
    } back[] = {{1, 17.379f}, {12, 3.5495f}, {24, 0.6275f}, {47, 0.0227f}, {48, 0.0f}};
    int frame = 0;
    const int scrollsBefore = m_journal.m_nScrolls;
    for (const auto& row : back) {
        step(row.frame - frame);
        frame = row.frame;
        EXPECT_NEAR(y(layer), row.y, 0.005f) << "spring-back frame " << row.frame;
    }
    EXPECT_EQ(y(layer), 0.0f);
    EXPECT_FALSE(layer->isRelocatingY());
    // The report ran every frame of the spring-back, then stopped.
    EXPECT_GE(m_journal.m_nScrolls - scrollsBefore, 48);
    const int settled = m_journal.m_nScrolls;
    step(10);
    EXPECT_LE(m_journal.m_nScrolls - settled, 1);
}

TEST_F(QXScrollLayerTest, DragPastTheEdgeFollowsByTheBounces) {
    // Content 1000 high in a 100 view, pulled up from the top edge four points a move.
    const struct {
        qorvex::QXScrollLayerBounces bounces;
        float maxBounce;
        float afterOneMove;
        float farthest;
    } cases[] = {
        // A quarter of the finger's speed, stopping short of a quarter of the view.
        {qorvex::QXScrollLayerBouncesQuarter, -1, 1.0f, 25.0f},
        // Half of the finger's speed, short of half the view.
        {qorvex::QXScrollLayerBouncesHalf, -1, 2.0f, 50.0f},
        // The maximum bounce distance limits the speed (10 / 100) and the distance.
        {qorvex::QXScrollLayerBouncesQuarter, 10, 0.4f, 10.0f},
        {qorvex::QXScrollLayerBouncesNone, -1, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        QXScrollLayer* layer = tallLayer();
        layer->setBounces(c.bounces);
        layer->setMaxBounceDistanceY(c.maxBounce);
        down(50, 10);
        move(50, 14);
        EXPECT_NEAR(y(layer), c.afterOneMove, 1e-4f) << c.bounces << " " << c.maxBounce;
        float highest = 0;
        for (int i = 2; i <= 200; ++i) {
            move(50, 10 + 4.0f * i);
            highest = std::max(highest, y(layer));
        }
        EXPECT_LE(highest, c.farthest) << c.bounces << " " << c.maxBounce;
        EXPECT_GE(highest, c.farthest * 0.9f) << c.bounces << " " << c.maxBounce;
        up(50, 810);
        step(120);
        EXPECT_EQ(y(layer), 0.0f) << "springs back";
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(QXScrollLayerTest, BouncesNoneKeepsTheContentInsideAtBothEnds) {
    QXScrollLayer* layer = tallLayer();
    layer->setBounces(qorvex::QXScrollLayerBouncesNone);
    float lowest = 0;
    float highest = -900;
    down(50, 400);
    for (int i = 1; i <= 40; ++i) {
        move(50, 400 + 37.0f * i);
        highest = std::max(highest, y(layer));
        step();
    }
    for (int i = 1; i <= 80; ++i) {
        move(50, 1880 - 37.0f * i);
        lowest = std::min(lowest, y(layer));
        step();
    }
    up(50, -1080);
    for (int i = 0; i < 200; ++i) {
        step();
        lowest = std::min(lowest, y(layer));
        highest = std::max(highest, y(layer));
    }
    EXPECT_EQ(highest, 0.0f);
    EXPECT_EQ(lowest, -900.0f);
}

TEST_F(QXScrollLayerTest, ContentNoLargerThanTheViewNeverMovesOnThatAxis) {
    // 100 wide content in a 100 wide view, style both: only y moves.
    QXScrollLayer* layer = tallLayer();
    layer->setContentOffset(engine::Point(0, -400), false);
    flick(50, 50, 30, -30, 5);
    step(200);
    EXPECT_EQ(layer->getContentOffset().x, 0.0f);
    EXPECT_LT(y(layer), -550.0f);

    // Style horizontal on the same content: nothing moves.
    layer->setStyle(qorvex::QXScrollLayerStyleHorizontal);
    const engine::Point before = layer->getContentOffset();
    flick(50, 50, 30, -30, 5);
    step(100);
    EXPECT_EQ(layer->getContentOffset(), before);
}

TEST_F(QXScrollLayerTest, TouchesThatAreRefusedOrDoNotMove) {
    QXScrollLayer* layer = tallLayer();
    layer->setContentOffset(engine::Point(0, -400), false);

    // A touch without a move starts no deceleration and tells nothing of dragging.
    down(50, 50);
    step();
    up(50, 50);
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_TRUE(m_journal.m_events.empty());

    // Style 0 refuses; so does a touch outside a clipped view.
    layer->setStyle(qorvex::QXScrollLayerStyleNone);
    flick(50, 50, 0, 10, 3);
    EXPECT_EQ(y(layer), -400.0f);
    layer->setStyle(qorvex::QXScrollLayerStyleBoth);
    layer->setClipToBounds(true);
    flick(150, 50, 0, 10, 3);
    EXPECT_EQ(y(layer), -400.0f);
    EXPECT_TRUE(m_journal.m_events.empty());

    // A cancelled drag ends as a lifted one does.
    down(50, 50);
    move(50, 60);
    step();
    move(50, 70);
    step();
    cancel(50, 70);
    EXPECT_TRUE(layer->isDecelerating());
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"begin", "end decelerating"}));

    // A new touch stops the fling.
    down(50, 50);
    EXPECT_FALSE(layer->isDecelerating());
    const float held = y(layer);
    step(10);
    EXPECT_EQ(y(layer), held);
    up(50, 50);
}

TEST_F(QXScrollLayerTest, SwallowingChangesReRegister) {
    QXScrollLayer* layer = tallLayer();
    struct Counter : engine::Layer {
        bool onTouchBegan(engine::Touch*) override {
            ++m_nBegan;
            return true;
        }
        int m_nBegan = 0;
    };
    Counter* counter = new Counter();
    counter->init();
    engine::autoreleased(counter);
    counter->setTouchMode(engine::TouchMode::OneByOne);
    counter->setTouchPriority(0);
    counter->setTouchEnabled(true);
    m_scene->addChild(counter);

    down(50, 50);
    up(50, 50);
    EXPECT_EQ(counter->m_nBegan, 0);
    layer->setSwallowTouch(false);
    EXPECT_TRUE(touches()->isRegistered(layer));
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(counter->m_nBegan, 1);
}

TEST_F(QXScrollLayerTest, ADragDuringASpringBackAddsToIt) {
    QXScrollLayer* layer = tallLayer();
    // Set past the top edge: the spring-back starts at once.
    layer->setContentOffset(engine::Point(0, 20), false);
    EXPECT_TRUE(layer->isRelocatingY());
    step(10);
    down(50, 50);
    EXPECT_TRUE(layer->isRelocatingY());
    move(50, 45);
    // Past the edge with a move back inside: the full move.
    step(60);
    EXPECT_NEAR(y(layer), -5.0f, 1e-3f);
    EXPECT_FALSE(layer->isRelocatingY());
    up(50, 45);
}

TEST_F(QXScrollLayerTest, AnimatedOffsetReportsEveryFrame) {
    QXScrollLayer* layer = tallLayer();
    // 200 points at 400 points per second: 0.5 s, 30 frames.
    layer->setContentOffset(engine::Point(0, -200), true);
    std::vector<float> seen;
    struct Recorder : qorvex::QXScrollLayerDelegate {
        void scrollLayerDidScroll(QXScrollLayer* layer) override {
            m_seen->push_back(layer->getContentOffset().y);
        }
        std::vector<float>* m_seen = nullptr;
    } recorder;
    recorder.m_seen = &seen;
    layer->setDelegate(&recorder);
    step(30);
    EXPECT_EQ(y(layer), -200.0f);
    ASSERT_GE(seen.size(), 30u);
    EXPECT_EQ(seen[29], -200.0f);
    step(5);
    EXPECT_LE(seen.size(), 31u);

    // Past the end, the animated offset springs back afterwards.
    layer->setContentOffset(engine::Point(0, -960), true);
    step(200);
    EXPECT_EQ(y(layer), -900.0f);

    // A touch stops an animated offset where it is.
    layer->setContentOffset(engine::Point(0, -100), true);
    step(10);
    down(50, 50);
    const float held = y(layer);
    step(30);
    EXPECT_EQ(y(layer), held);
    EXPECT_GT(held, -900.0f);
    EXPECT_LT(held, -100.0f);
    up(50, 50);
}

TEST_F(QXScrollLayerTest, ViewRectFollowsScalesOfTheLayerAndItsAncestors) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(engine::Point(100, 200));
    holder->setScale(2.0f);
    m_scene->addChild(holder);
    QXScrollLayer* layer = QXScrollLayer::create(engine::Size(100, 50), engine::Size(100, 500));
    layer->setPosition(engine::Point(10, 20));
    holder->addChild(layer);
    EXPECT_EQ(layer->getViewRect(), engine::Rect(120, 240, 200, 100));

    // A negative scale moves the origin to the other edge.
    layer->setScaleX(-1.0f);
    EXPECT_EQ(layer->getViewRect(), engine::Rect(-80, 240, 200, 100));
}

TEST_F(QXScrollLayerTest, ScissorIsTheViewOrItsIntersectionWithAnOuterOne) {
    engine::GLView& view = *director().getOpenGLView();
    QXScrollLayer* layer = tallLayer();
    layer->setPosition(engine::Point(50, 60));

    // Clipping off: the scissor is left alone.
    layer->beforeDraw();
    EXPECT_FALSE(view.isScissorEnabled());
    layer->afterDraw();

    layer->setClipToBounds(true);
    layer->beforeDraw();
    EXPECT_TRUE(view.isScissorEnabled());
    EXPECT_EQ(view.getScissorRect(), engine::Rect(50, 60, 100, 100));
    layer->afterDraw();
    EXPECT_FALSE(view.isScissorEnabled());

    const struct {
        engine::Rect outer;
        engine::Rect inside;
    } cases[] = {
        {engine::Rect(0, 0, 100, 100), engine::Rect(50, 60, 50, 40)},
        {engine::Rect(70, 80, 20, 20), engine::Rect(70, 80, 20, 20)},
        // No overlap: the outer scissor stays, so nothing of the view is drawn outside it.
        {engine::Rect(300, 300, 50, 50), engine::Rect(300, 300, 50, 50)},
    };
    for (const auto& c : cases) {
        view.setScissorInPoints(c.outer.origin.x, c.outer.origin.y, c.outer.size.width, c.outer.size.height);
        view.setScissorEnabled(true);
        layer->beforeDraw();
        EXPECT_EQ(view.getScissorRect(), c.inside);
        EXPECT_TRUE(layer->getScissor().wasOn());
        layer->afterDraw();
        EXPECT_TRUE(view.isScissorEnabled());
        EXPECT_EQ(view.getScissorRect(), c.outer);
        view.setScissorEnabled(false);
    }
}
