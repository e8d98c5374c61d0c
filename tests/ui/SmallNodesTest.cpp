// The toolkit's small nodes: rows, the grey sprite, the point list, the touch-blocking layer
// and the one-second global schedule.
#include "UiStage.h"

#include "ui/GlobalSchedule.h"
#include "ui/GraySprite.h"
#include "ui/GridNode.h"
#include "ui/NoTouchLayer.h"
#include "ui/PointList.h"

#include "kit/SharedInstance.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <climits>

using engine::Point;
using engine::Size;
using testsupport::InputDriver;
using uitest::Log;
using uitest::TestAlert;
using uitest::TestBoard;

namespace {

// Clears the shared state these tests touch, so that no test sees a schedule, frame or texture
// left by another.
class SmallNodesTest : public uitest::UiStage {
protected:
    void TearDown() override {
        // The schedule goes first, while the director it is timed by is still set up; the base
        // TearDown resets the director last.
        GlobalSchedule::stop();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        UiStage::TearDown();
    }
};

// Gives size and scale separately, so a test can tell whether a layout counts the plain or the
// scaled size.
engine::Node* box(float width, float height, float scale = 1.0f) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(width, height));
    node->setScale(scale);
    return node;
}

} // namespace

TEST_F(SmallNodesTest, GridNodeLaysItsNodesInARow) {
    struct Case {
        const char* what;
        float gap;
        std::vector<Size> sizes;
        std::vector<float> scales;
        std::vector<Point> positions;
        Size size;
    };
    // In the second case the first node takes 50 x 2 = 100 by 40 x 2 = 80, so the next starts at
    // 100 + 5 = 105 and the row is 105 + 30 = 135 wide. The height comes from the first node that
    // has one: 40 in the first case, although the second node is 60 tall.
    const Case cases[] = {
        {"two nodes", 10, {{50, 40}, {30, 60}}, {1, 1}, {{0, 20}, {60, 20}}, {90, 40}},
        {"scaled nodes count at their scale",
         5,
         {{50, 40}, {30, 10}},
         {2, 1},
         {{0, 40}, {105, 40}},
         {135, 80}},
        {"no gap after a node of no width",
         10,
         {{0, 0}, {30, 60}, {20, 10}},
         {1, 1, 1},
         {{0, 0}, {0, 30}, {40, 30}},
         {60, 60}},
        {"nothing", 10, {}, {}, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::Array* nodes = engine::Array::create();
        // One index walks sizes and scales, so both lists of a case need the same length.
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            nodes->addObject(box(c.sizes[i].width, c.sizes[i].height, c.scales[i]));
        }
        nodes->addObject(engine::Integer::create(3)); // not a node: skipped
        GridNode* row = GridNode::createWithArray(c.gap, nodes);
        ASSERT_NE(row, nullptr) << c.what;
        // The count leaves out the Integer added last. The check is fatal because the loop below
        // indexes the children.
        ASSERT_EQ(row->getChildrenCount(), c.sizes.size()) << c.what;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            engine::Node* node = row->getChildren()[i];
            EXPECT_EQ(node->getPosition(), c.positions[i]) << c.what << ", node " << i;
            EXPECT_EQ(node->getAnchorPoint(), Point(0, 0.5f)) << c.what;
        }
        EXPECT_EQ(row->getContentSize(), c.size) << c.what;
        EXPECT_TRUE(row->isCascadeOpacityEnabled());
        EXPECT_TRUE(row->isCascadeColorEnabled());
    }

    // The same boxes and gap as the first case, now through the variadic create, whose node list
    // ends at the nullptr.
    engine::Node* icon = box(50, 40);
    engine::Node* label = box(30, 60);
    GridNode* row = GridNode::create(10, icon, label, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label->getParent(), row);
    EXPECT_EQ(label->getPosition(), Point(60, 20));
    EXPECT_EQ(row->getContentSize(), Size(90, 40));
    // A list with nothing before its end still gives a row, of size zero, and not null.
    GridNode* empty = GridNode::create(10, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(SmallNodesTest, GraySpriteNeedsAPictureItCanLoad) {
    EXPECT_EQ(GraySprite::create("Missing/Nothing.png"), nullptr);
    EXPECT_EQ(GraySprite::create(""), nullptr);
    EXPECT_EQ(GraySprite::createWithSpriteFrameName("Missing/frame.png"), nullptr);

    std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    // The texture is put into the cache under a key, so the sprite below finds its picture by that
    // name without a file on disk.
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(
        engine::Image::createWithRgba(4, 4, pixels, false), "Test/grey.png");
    ASSERT_NE(texture, nullptr);
    GraySprite* sprite = GraySprite::create("Test/grey.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    // The frame covers 2 x 2 of the 4 x 4 texture, which shows that a framed sprite takes its size
    // from the frame.
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2)), "Test/corner.png");
    GraySprite* framed = GraySprite::createWithSpriteFrameName("Test/corner.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(2, 2));
    EXPECT_EQ(framed->getSpriteFrameName(), "Test/corner.png");
}

TEST_F(SmallNodesTest, PointListGrowsAndClampsItsReads) {
    PointList* list = PointList::create();
    EXPECT_EQ(list->getPointAt(0), Point(0, 0)) << "empty";
    // Point i is (i, -i), so each value tells where it was added. Ten points fill the first room
    // exactly.
    for (int i = 0; i < 10; ++i) {
        list->addPoint(static_cast<float>(i), static_cast<float>(-i));
    }
    EXPECT_EQ(list->getCapacity(), 10);
    list->addPoint(10, -10);
    EXPECT_EQ(list->getCapacity(), 20) << "the 11th point doubles the room";
    EXPECT_EQ(list->getCount(), 11);
    // Reads clamp to the ends: -5 gives the first point and 99 the last.
    EXPECT_EQ(list->getPointAt(-5), Point(0, 0));
    EXPECT_EQ(list->getPointAt(99), Point(10, -10));
    EXPECT_EQ(list->getPointAt(4), Point(4, -4));

    // Deletes do not clamp: an index outside 0 to count - 1 changes nothing, and the count itself
    // is the first one outside.
    list->deletePointAt(list->getCount());
    list->deletePointAt(-1);
    EXPECT_EQ(list->getCount(), 11);
    // The points after the deleted one move down a place, so the one added second is now first and
    // the last is at 9.
    list->deletePointAt(0);
    EXPECT_EQ(list->getCount(), 10);
    EXPECT_EQ(list->getPointAt(0), Point(1, -1));
    EXPECT_EQ(list->getPointAt(9), Point(10, -10));

    // The result is the new count, 10 + 10. Only the points present before the call are copied, in
    // order, so 10 to 19 repeat 0 to 9.
    EXPECT_EQ(list->addPoints(list), 20) << "a list appended to itself";
    EXPECT_EQ(list->getCapacity(), 40);
    EXPECT_EQ(list->getPointAt(10), Point(1, -1));
    EXPECT_EQ(list->getPointAt(19), Point(10, -10));

    // Clearing keeps the room but not the points: a read then gives (0, 0), as on a new list.
    list->clear();
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(list->getCapacity(), 40);
    EXPECT_EQ(list->getPointAt(3), Point(0, 0));
}

TEST_F(SmallNodesTest, NoTouchLayerTakesEveryTouchUntilRemoved) {
    TestBoard* board = addBoard();
    TestAlert* alert = TestAlert::create(&m_log, kAlertAnimationNone);
    alert->showInNode(board, true);
    // Taken once the popup is in the tree and used for both taps, so the blocked and the working
    // tap hit the same spot.
    const Point alertButton = InputDriver::centreOf(alert->button());

    EXPECT_TRUE(NoTouchLayer::isCurrentLayerTouchable(nullptr));
    // Null stands for the running scene: the layer turns up among the children of m_pScene, under
    // its fixed tag.
    NoTouchLayer::addNoTouchLayer(nullptr);
    NoTouchLayer* layer = engine::cast<NoTouchLayer>(m_pScene->getChildByTag(624485));
    ASSERT_NE(layer, nullptr);
    // No priority value is lower than INT_MIN, which puts the layer at the front of the
    // dispatcher's order, ahead of menus and popups.
    EXPECT_EQ(layer->getTouchPriority(), INT_MIN);
    EXPECT_EQ(director().getTouchDispatcher()->targetedOrder().front(),
              static_cast<engine::TouchDelegate*>(layer));
    // The answer is for the one parent asked about. The board holds no layer of its own, yet its
    // button is blocked below, since touches go through the shared dispatcher.
    EXPECT_FALSE(NoTouchLayer::isCurrentLayerTouchable(nullptr));
    EXPECT_TRUE(NoTouchLayer::isCurrentLayerTouchable(board));

    InputDriver::tapAt(alertButton);
    InputDriver::tapNode(board->button());
    EXPECT_TRUE(takeLog().empty()) << "neither a popup's button nor a board's reacts";

    NoTouchLayer::removeNoTouchLayer(nullptr);
    EXPECT_TRUE(NoTouchLayer::isCurrentLayerTouchable(nullptr));
    // Leaving the tree is not enough: a layer still registered would go on taking touches.
    EXPECT_FALSE(director().getTouchDispatcher()->isRegistered(layer));
    NoTouchLayer::removeNoTouchLayer(nullptr); // none left: nothing happens
    // The tap that did nothing before now reaches the button, whose action logs itself and then
    // dismisses the popup, which unloads it.
    InputDriver::tapAt(alertButton);
    EXPECT_EQ(takeLog(), (Log{"alert:button", "alert:unload"}));

    NoTouchLayer::addNoTouchLayer(board);
    EXPECT_FALSE(NoTouchLayer::isCurrentLayerTouchable(board));
    InputDriver::tapNode(board->button());
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(SmallNodesTest, GlobalScheduleTicksOnceASecondWhileStarted) {
    engine::Scheduler* scheduler = director().getScheduler();
    // Timers are compared with this starting count, so others already in the scheduler do not
    // matter.
    const std::size_t timers = scheduler->timerCount();
    EXPECT_EQ(GlobalSchedule::getInstance(), nullptr);
    GlobalSchedule::start(1.0f, 0.0f);
    GlobalSchedule* first = GlobalSchedule::getInstance();
    ASSERT_NE(first, nullptr);
    GlobalSchedule::start(1.0f, 0.0f);
    EXPECT_EQ(GlobalSchedule::getInstance(), first) << "a second start changes nothing";
    EXPECT_EQ(scheduler->timerCount(), timers + 1);

    // The first tick comes at the end of the first second, not at the start: none after 0.95, one
    // after 1.0.
    stepSeconds(0.95f);
    EXPECT_EQ(first->getTickCount(), 0);
    stepSeconds(0.05f);
    EXPECT_EQ(first->getTickCount(), 1);
    stepSeconds(2.0f);
    EXPECT_EQ(first->getTickCount(), 3);

    // Paused time is not made up for: three paused seconds add nothing, and one second after
    // resuming adds a single tick.
    GlobalSchedule::pause();
    stepSeconds(3.0f);
    EXPECT_EQ(first->getTickCount(), 3);
    GlobalSchedule::resume();
    stepSeconds(1.0f);
    EXPECT_EQ(first->getTickCount(), 4);

    GlobalSchedule::stop();
    EXPECT_EQ(GlobalSchedule::getInstance(), nullptr);
    EXPECT_EQ(scheduler->timerCount(), timers);
    // With no instance left, stop and pause must do nothing.
    GlobalSchedule::stop();
    GlobalSchedule::pause();

    // With a delay the first tick falls at 2.5 seconds, not at 2.5 plus the interval. The count
    // starts at 0 again because this is a new instance.
    GlobalSchedule::start(1.0f, 2.5f);
    stepSeconds(2.45f);
    EXPECT_EQ(GlobalSchedule::getInstance()->getTickCount(), 0);
    stepSeconds(0.05f);
    EXPECT_EQ(GlobalSchedule::getInstance()->getTickCount(), 1) << "the first tick after the delay";

    // A restart of the game stops it like every shared object.
    qorvex::SharedInstances::resetAll();
    EXPECT_EQ(GlobalSchedule::getInstance(), nullptr);
    // The timer must go with the instance, or the scheduler would go on calling it.
    EXPECT_EQ(scheduler->timerCount(), timers);
}
