// The page layer: the page of a strip position, snapping after slow drags and flicks, the
// damped edges, page-count changes and the delegate's reports.
#include "ScrollFixture.h"

#include "ui/QXScrollPageLayer.h"

#include <string>
#include <vector>

using qorvex::QXScrollPageLayer;
using scrolltest::ScrollTest;

namespace {

class Journal : public qorvex::QXScrollPageLayerDelegate {
public:
    void scrollPageLayerWillBeginDragging(QXScrollPageLayer*) override { m_events.push_back("begin"); }
    void scrollPageLayerDidEndDragging(QXScrollPageLayer*) override { m_events.push_back("end"); }
    void scrollPageLayerWillScrollToPage(QXScrollPageLayer*, int page) override {
        m_events.push_back("will " + std::to_string(page));
    }
    void scrollPageLayerDidScrollToPage(QXScrollPageLayer*, int page) override {
        m_events.push_back("did " + std::to_string(page));
    }
    void scrollPageLayerDidScroll(QXScrollPageLayer*) override { ++m_nScrolls; }
    int m_nScrolls = 0;
    std::vector<std::string> m_events;
};

class QXScrollPageLayerTest : public ScrollTest {
protected:
    // Four 200 x 100 pages in a view of their size: page p sits at x = -200 p.
    QXScrollPageLayer* pages(int count = 4) {
        QXScrollPageLayer* layer =
            QXScrollPageLayer::create(engine::Size(200, 100), engine::Size(200, 100), count);
        m_scene->addChild(layer);
        layer->setDelegate(&m_journal);
        return layer;
    }
    static float x(const QXScrollPageLayer* layer) { return layer->getPageContainer()->getPosition().x; }
    // A drag of `dx` in `moves` moves (a frame after each), then the 0.7 s page move.
    void dragAndSettle(float dx, int moves) {
        flick(100, 50, dx / static_cast<float>(moves), 0, moves);
        step(45);
    }

    Journal m_journal;
};

} // namespace

TEST_F(QXScrollPageLayerTest, LaysOutTheStripByStyle) {
    QXScrollPageLayer* layer = pages();
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_EQ(layer->getNumberOfPage(), 4);
    EXPECT_EQ(layer->getTouchPriority(), -100);
    EXPECT_EQ(layer->getBouncesRate(), 0.5f);
    EXPECT_EQ(layer->getPageContainer()->getContentSize(), engine::Size(800, 100));
    EXPECT_EQ(layer->positionForPage(2), engine::Point(-400, 0));
    EXPECT_EQ(layer->positionForPage(9), engine::Point(-600, 0));
    EXPECT_EQ(layer->positionForPage(-3), engine::Point(0, 0));

    // Pages smaller than the view are centred in it.
    layer->setBoundSize(engine::Size(300, 100));
    EXPECT_EQ(layer->positionForPage(1), engine::Point(-150, 0));
    EXPECT_EQ(x(layer), 50.0f);

    layer->setStyle(qorvex::QXScrollPageLayerStyleVertical);
    EXPECT_EQ(layer->getPageContainer()->getContentSize(), engine::Size(200, 400));
    EXPECT_EQ(layer->positionForPage(1), engine::Point(0, -100));

    layer->setBouncesRate(3.0f);
    EXPECT_EQ(layer->getBouncesRate(), 1.0f);
    layer->setBouncesRate(-1.0f);
    EXPECT_EQ(layer->getBouncesRate(), 0.0f);

    // Children go on the strip unless fixed on the layer.
    engine::Node* page = engine::Node::create();
    layer->addChild(page);
    EXPECT_EQ(page->getParent(), layer->getPageContainer());
    engine::Node* fixed = engine::Node::create();
    layer->addChildToBound(fixed);
    EXPECT_EQ(fixed->getParent(), layer);
}

TEST_F(QXScrollPageLayerTest, PageForPositionSwitchesAtHalfAPage) {
    // 200-point pages in a 300-point view: the first page at 50, the last at -550.
    QXScrollPageLayer* layer = pages();
    layer->setBoundSize(engine::Size(300, 100));
    const struct {
        float x;
        int page;
    } cases[] = {{500, 0},  {50, 0},   {-49, 0},  {-50, 1},  {-150, 1}, {-249, 1},
                 {-250, 2}, {-449, 2}, {-450, 3}, {-550, 3}, {-2000, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(layer->pageForPosition(engine::Point(c.x, 0)), c.page) << c.x;
    }
    // A view narrower than a page switches at half the view.
    layer->setBoundSize(engine::Size(100, 100));
    // First page at -50; half of the view is 50.
    EXPECT_EQ(layer->pageForPosition(engine::Point(-99, 0)), 0);
    EXPECT_EQ(layer->pageForPosition(engine::Point(-100, 0)), 1);

    layer->setNumberOfPage(0);
    EXPECT_EQ(layer->pageForPosition(engine::Point(-400, 0)), 0);
}

TEST_F(QXScrollPageLayerTest, SlowDragsSettleOnTheNearestPage) {
    // 60 moves of under 2 points: about 50 points per second, far below a flick.
    const struct {
        float dx;
        int page;
    } cases[] = {{-101, 1}, {-99, 0}, {-301, 2}, {-700, 3}, {150, 0}};
    for (const auto& c : cases) {
        QXScrollPageLayer* layer = pages();
        dragAndSettle(c.dx, 60);
        EXPECT_EQ(layer->getPage(), c.page) << c.dx;
        EXPECT_EQ(x(layer), -200.0f * static_cast<float>(c.page)) << c.dx;
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(QXScrollPageLayerTest, FlicksMoveOnePageFromAShortDrag) {
    const struct {
        float perMove;
        int moves;
        int page;
    } cases[] = {
        // 15 points over two frames: 450 points per second, one page on.
        {-15, 3, 1},
        // 10 points: 300 per second, below 350: back to the page.
        {-10, 3, 0},
        // A flick back from page 2 towards page 1.
        {15, 3, 1},
    };
    for (const auto& c : cases) {
        QXScrollPageLayer* layer = pages();
        if (c.perMove > 0) {
            layer->setPage(2);
        }
        dragAndSettle(c.perMove * static_cast<float>(c.moves), c.moves);
        EXPECT_EQ(layer->getPage(), c.page) << c.perMove;
        EXPECT_EQ(x(layer), -200.0f * static_cast<float>(c.page)) << c.perMove;
        layer->removeFromParentAndCleanup(true);
    }

    // A flick never goes past the last page.
    QXScrollPageLayer* layer = pages();
    layer->setPage(3);
    dragAndSettle(-60, 3);
    EXPECT_EQ(layer->getPage(), 3);
}

TEST_F(QXScrollPageLayerTest, DraggingPastTheFirstPageFollowsByTheBounceRate) {
    QXScrollPageLayer* layer = pages();
    layer->setBouncesRate(0.2f);
    down(100, 50);
    move(105, 50);
    EXPECT_FLOAT_EQ(x(layer), 1.0f);
    for (int i = 2; i <= 100; ++i) {
        move(100 + 5.0f * i, 50);
        if (i <= 30) {
            EXPECT_FLOAT_EQ(x(layer), static_cast<float>(i)) << i;
        }
    }
    // It stops following once a move would take it past a fifth of a page.
    EXPECT_GT(x(layer), 35.0f);
    EXPECT_LE(x(layer), 40.0f);
    up(600, 50);
    step(45);
    EXPECT_EQ(x(layer), 0.0f);
}

TEST_F(QXScrollPageLayerTest, PageCountChangesKeepThePageInside) {
    QXScrollPageLayer* layer = pages(6);
    layer->setPage(4);
    EXPECT_EQ(x(layer), -800.0f);
    layer->setNumberOfPage(2);
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(x(layer), -200.0f);
    layer->setNumberOfPage(-3);
    EXPECT_EQ(layer->getNumberOfPage(), 0);
    EXPECT_EQ(layer->getPage(), 0);
    layer->scrollToPage(5, false);
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_EQ(x(layer), 0.0f);

    // No pages: drags are ignored; the lift reports page -1 at page 0's place.
    m_journal.m_events.clear();
    flick(100, 50, -30, 0, 3);
    step(45);
    EXPECT_EQ(x(layer), 0.0f);
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"end", "will -1", "did -1"}));
}

TEST_F(QXScrollPageLayerTest, ReportsDraggingPagesAndScrolling) {
    QXScrollPageLayer* layer = pages();
    flick(100, 50, -20, 0, 3);
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"begin", "end", "will 1"}));
    EXPECT_EQ(layer->getPage(), 1);
    // The move takes 0.7 s (42 frames); did-scroll every 1/30 s meanwhile.
    const int scrolls = m_journal.m_nScrolls;
    step(41);
    EXPECT_EQ(m_journal.m_events.size(), 3u);
    step(1);
    EXPECT_EQ(m_journal.m_events.back(), "did 1");
    EXPECT_EQ(x(layer), -200.0f);
    EXPECT_GE(m_journal.m_nScrolls - scrolls, 19);
    EXPECT_LE(m_journal.m_nScrolls - scrolls, 22);
    step(10);
    const int settled = m_journal.m_nScrolls;
    step(10);
    EXPECT_EQ(m_journal.m_nScrolls, settled);

    // A tap without a move re-centres the nearest page and still reports it.
    m_journal.m_events.clear();
    down(100, 50);
    up(100, 50);
    step(45);
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"end", "will 1", "did 1"}));

    // An animated scroll reports will and did; an immediate one only did-scroll.
    m_journal.m_events.clear();
    layer->scrollToPage(3, true);
    step(45);
    layer->setPage(0);
    EXPECT_EQ(m_journal.m_events, (std::vector<std::string>{"will 3", "did 3"}));
    EXPECT_EQ(x(layer), 0.0f);
}

TEST_F(QXScrollPageLayerTest, RefusedTouchesLeaveThePagesAlone) {
    QXScrollPageLayer* layer = pages();
    layer->setScrollEnabled(false);
    flick(100, 50, -60, 0, 3);
    step(45);
    EXPECT_EQ(x(layer), 0.0f);
    layer->setScrollEnabled(true);
    layer->setClipToBounds(true);
    flick(100, 150, -60, 0, 3);
    step(45);
    EXPECT_EQ(x(layer), 0.0f);
    EXPECT_TRUE(m_journal.m_events.empty());

    // A flick cancelled midway snaps as a lifted one does.
    down(100, 50);
    move(85, 50);
    step();
    move(70, 50);
    step();
    cancel(70, 50);
    step(45);
    EXPECT_EQ(layer->getPage(), 1);
}
