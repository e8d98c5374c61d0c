// The toolkit's buttons and menus driven by touches: press zoom and the attention loops, the
// radio menu's one selected tab, the scroll-aware menu's move threshold and long presses.
#include "ui/IgnoreMoveMenu.h"
#include "ui/LongTouchMenu.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/RadioMenu.h"

#include "EffectsStage.h"

#include "kit/RandomUtil.h"

#include "engine/runtime/Action.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using testsupport::InputDriver;

namespace {

using Journal = std::vector<std::string>;

// Writes "tapN" when the item tagged N is run.
class Target : public Object {
public:
    explicit Target(Journal* journal) : m_journal(journal) {}
    // The sender has to be a menu item: the cast is used without a null check, so this action must
    // not be given to another kind of object.
    void pressed(Object* sender) {
        m_journal->push_back("tap" + std::to_string(cast<MenuItem>(sender)->getTag()));
    }
    // Not owned: it points at the fixture's journal, which the items write to as well, so the
    // order of lines across objects can be checked.
    Journal* m_journal;
};

// A zooming item that also writes "selN" and "unselN".
class ProbeItem : public MenuItemSpriteExt {
public:
    // The picture is a bare 100 x 50 node, so with its centre at the item's place it takes touches
    // up to 50 points sideways and 25 up or down. The offsets in the tests are chosen by these
    // limits.
    static ProbeItem* create(int tag, Journal* journal, Target* target) {
        ProbeItem* item = new ProbeItem();
        Node* normal = Node::create();
        normal->setContentSize(Size(100, 50));
        item->initWithNormalSprite(normal, nullptr, nullptr, target, menuSelector(&Target::pressed));
        item->setTag(tag);
        // The journal is null until here, and selected() and unselected() write through it
        // unchecked, so neither may run during the init above.
        item->m_journal = journal;
        return autoreleased(item);
    }
    // The line is written before the base class acts, so the journal keeps the order in which the
    // menu made its calls.
    void selected() override {
        m_journal->push_back("sel" + std::to_string(getTag()));
        MenuItemSpriteExt::selected();
    }
    void unselected() override {
        m_journal->push_back("unsel" + std::to_string(getTag()));
        MenuItemSpriteExt::unselected();
    }
    Journal* m_journal = nullptr;
};

// Answers `didLongTouch` as told and writes what it hears.
class LongTouchProbe : public LongTouchMenuDelegate {
public:
    // The answer decides the fate of the press: true uses it up, so the item's action does not run
    // on release; false lets the release act as a plain tap.
    bool didLongTouch(MenuItem* item) override {
        journal.push_back("long" + std::to_string(item->getTag()));
        return consume;
    }
    void longTouchBegan(MenuItem* item) override {
        journal.push_back("began" + std::to_string(item->getTag()));
    }
    void longTouchEnd(MenuItem* item) override { journal.push_back("end" + std::to_string(item->getTag())); }
    void longTouchCancelled(MenuItem* item) override {
        journal.push_back("cancelled" + std::to_string(item->getTag()));
    }
    bool consume = false;
    Journal journal;
};

// A layer under the buttons, like a scroll layer: takes every touch at -100 and counts them.
class ScrollStandIn : public Layer {
public:
    static ScrollStandIn* create() {
        ScrollStandIn* layer = new ScrollStandIn();
        layer->init();
        // Mode and priority are set before touches are switched on, so the layer already has both
        // when it starts to take them.
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(-100);
        layer->setTouchEnabled(true);
        return autoreleased(layer);
    }
    // Returning true claims the touch, and a claimed touch goes on to bring its moves and its end
    // here.
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    void onTouchMoved(Touch*) override { ++moved; }
    void onTouchEnded(Touch*) override { ++ended; }
    // These run on for as long as the layer lives, so a test with several drags compares
    // differences.
    int began = 0, moved = 0, ended = 0;
};

// Turns counted frames into seconds: 126 frames are 2.1 s.
const float kFrame = 1.0f / 60.0f;
// The menus sit at the window's centre; item N of a row is centred N x 150 points right.
const Point kCentre(240, 400);

class MenusTest : public effectsstage::StageTest {
protected:
    void SetUp() override {
        // The base class sets up the stage first, since runScene needs it.
        StageTest::SetUp();
        scene = runScene();
        target = new Target(&journal);
        // The object starts with one reference from new and the fixture's Ref adds its own.
        // Autorelease gives the first one back, so the Ref alone keeps the target alive for the
        // test.
        target->autorelease();
        // The bounce loop draws its pauses at random; a fixed seed gives the same pauses on each
        // run.
        RandomUtil::setRandomSeed(11);
    }
    ProbeItem* item(int tag, float x = 0) {
        ProbeItem* made = ProbeItem::create(tag, &journal, target);
        made->setPosition(x, 0);
        return made;
    }
    static Point at(float x, float y = 0) { return Point(kCentre.x + x, kCentre.y + y); }
    TouchDispatcher* touches() { return Director::shared().getTouchDispatcher(); }
    // Counts the node's actions with this tag. A loop that was started twice shows up as 2, which
    // a plain look-up by tag would not tell from 1.
    static int running(Node* node, int tag) {
        int count = 0;
        for (Action* action : Director::shared().getActionManager()->actionsOfTarget(node)) {
            count += action->getTag() == tag ? 1 : 0;
        }
        return count;
    }

    Scene* scene = nullptr;
    Ref<Target> target;
    Journal journal;
};

TEST_F(MenusTest, PressZoomsTheItemAndMovingOutAndBackFollowsTheFinger) {
    ProbeItem* a = item(1);
    scene->addChild(Menu::createWithItem(a));
    struct Case {
        const char* event;
        Point point;
        int frames;
        float scale;
        Journal journal;
    };
    // The rows are one continuous touch, so they must stay in this order, and each journal holds
    // all lines since the press. On release the item is unselected before its action runs.
    const Case cases[] = {
        {"press", at(0), 6, 0.9f, {"sel1"}},
        {"move out", at(0, 200), 6, 1.0f, {"sel1", "unsel1"}},
        {"move back", at(10, 5), 6, 0.9f, {"sel1", "unsel1", "sel1"}},
        {"release", at(10, 5), 6, 1.0f, {"sel1", "unsel1", "sel1", "unsel1", "tap1"}},
    };
    for (const Case& c : cases) {
        const std::string event = c.event;
        if (event == "press") {
            touches()->touchBegan(InputDriver::touchId, c.point);
        } else if (event == "release") {
            touches()->touchEnded(InputDriver::touchId, c.point);
        } else {
            touches()->touchMoved(InputDriver::touchId, c.point);
        }
        // The zoom takes 0.1 s: half way after 3 frames, done after 6.
        step(3);
        // Half way to 0.9 the scale is about 0.95, which is 0.05 off. A zoom that jumped straight
        // to its end would be 0 off and fail here.
        EXPECT_GT(std::fabs(a->getScale() - c.scale), 0.02f) << event;
        step(c.frames - 3);
        EXPECT_FLOAT_EQ(a->getScale(), c.scale) << event;
        EXPECT_EQ(journal, c.journal) << event;
    }
}

TEST_F(MenusTest, BounceTurnsFollowTheirDelayAndNeverRunTwice) {
    ProbeItem* a = item(1);
    scene->addChild(Menu::createWithItem(a));
    // Switched on twice and pressed while bouncing: still one loop.
    a->setRepeatBonuceAction(true);
    a->setRepeatBonuceAction(true);
    step(30);
    InputDriver::tapAt(at(0));
    // The press has stopped the loop, so right after the tap no bounce is running.
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagBounceAction), 0);
    // Six frames let the 0.1 s zoom back to full size end before the loop is switched on again.
    step(6);
    a->setRepeatBonuceAction(true);

    // Turn starts: the frames where the scale leaves 1 after resting on it.
    std::vector<int> starts;
    // The item starts at rest, so the first frame off scale 1 counts as a start. Later frames of
    // the same turn do not, since resting is then false.
    bool resting = true;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        step();
        // Checked in each frame, because two loops might overlap only briefly; an ASSERT stops at
        // the first such frame and names it.
        ASSERT_LE(running(a, MenuItemSpriteExt::kTagBounceAction), 1) << frame;
        const bool still = a->getScaleX() == 1.0f && a->getScaleY() == 1.0f;
        if (resting && !still) {
            starts.push_back(frame);
        }
        resting = still;
    }
    // With fewer than two starts the loop below would not run and would prove nothing.
    ASSERT_GE(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float gap = (starts[i] - starts[i - 1]) * kFrame;
        // The pause lies between 0.4 and 0.8 s. A start is seen only to the nearest frame, hence
        // two frames of slack on each side: about 1.97 to 2.43 s.
        EXPECT_GE(gap, 1.6f + 0.4f - 2 * kFrame) << i;
        EXPECT_LE(gap, 1.6f + 0.8f + 2 * kFrame) << i;
    }
    // 12 s of turns of 2.0 to 2.4 s each: 5 or 6, not twice as many.
    EXPECT_LE(starts.size(), 6u);

    // A fixed delay gives turns of exactly 1.6 s + the delay.
    a->setRepeatBonuceAction(false);
    // 200 frames are 3.3 s, longer than the longest turn of 2.4 s, so a turn under way at the
    // switch has had time to end.
    step(200);
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagBounceAction), 0);
    a->setBonuceActionDelay(0.5f);
    a->setRepeatBonuceAction(true);
    // Three turns of 126 frames, then half way through the fourth turn's pause.
    step(126 * 3 + 15);
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagBounceAction), 1);
    EXPECT_FLOAT_EQ(a->getScaleX(), 1.0f);
    // Now 45 frames into the fourth turn, 15 past the pause, so the scale must have left 1.
    step(30);
    EXPECT_NE(a->getScaleX(), 1.0f);
}

TEST_F(MenusTest, RemindLoopStartsOnceAndSwitchingOffResetsTheScale) {
    ProbeItem* a = item(1);
    scene->addChild(Menu::createWithItem(a));
    a->setRepeatRemindAction(true);
    a->setRepeatRemindAction(true);
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagRemindAction), 1);
    // Wobbling after the 2 s wait.
    step(121 + 6);
    EXPECT_NE(a->getScaleX(), 1.0f);
    InputDriver::tapAt(at(0));
    step(6);
    // Unlike the bounce loop, which is gone right after a tap, this one is found running again six
    // frames later, and only once.
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagRemindAction), 1);
    // More than the 120 frames of a wait, so a wait begun at the tap is over before the loop is
    // switched off.
    step(125);
    a->setRepeatRemindAction(false);
    EXPECT_EQ(running(a, MenuItemSpriteExt::kTagRemindAction), 0);
    // No frame passes between the switch and these checks: the scale is put back in the call
    // itself, and exactly.
    EXPECT_EQ(a->getScaleX(), 1.0f);
    EXPECT_EQ(a->getScaleY(), 1.0f);
    // 5 s is over twice the wait, time enough for a loop left behind to start a new wobble.
    step(300);
    EXPECT_EQ(a->getScaleX(), 1.0f);
}

TEST_F(MenusTest, RadioMenuKeepsOneTabAndRunsOnlyANewOne) {
    ProbeItem* a = item(1);
    ProbeItem* b = item(2, 150);
    // The typed null ends the argument list and is not added, as the count of two children shows.
    RadioMenu* menu = RadioMenu::create(a, b, static_cast<MenuItem*>(nullptr));
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    scene->addChild(menu);
    // Setting the tab from code selects it but does not run its action: there is no tap1.
    menu->setCurrentMenuItem(a);
    EXPECT_EQ(journal, (Journal{"sel1"}));
    journal.clear();

    struct Case {
        const char* name;
        std::vector<Point> path;
        Journal journal;
        MenuItem* current;
    };
    // Each row starts from the tab the row before left current. The tab under the finger at the
    // end decides, not the one pressed: sliding from the first to the second changes nothing
    // because the second is already current.
    const Case cases[] = {
        {"tap the current tab", {at(0)}, {}, a},
        {"tap another", {at(150)}, {"unsel1", "sel2", "tap2"}, b},
        {"slide from one to the other", {at(0), at(150)}, {}, b},
        {"slide off every tab", {at(0), at(0, 300)}, {}, b},
        {"slide back", {at(150), at(0)}, {"unsel2", "sel1", "tap1"}, a},
    };
    for (const Case& c : cases) {
        touches()->touchBegan(InputDriver::touchId, c.path.front());
        // Nothing is highlighted while the finger is down.
        EXPECT_TRUE(journal.empty()) << c.name;
        // Starts at 1, as the first point was used for the press.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            touches()->touchMoved(InputDriver::touchId, c.path[i]);
        }
        touches()->touchEnded(InputDriver::touchId, c.path.back());
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_EQ(menu->getCurrentMenuItem(), c.current) << c.name;
        // The menu has to be ready for the next touch even when the finger was lifted off every
        // tab.
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        journal.clear();
    }
    // A touch outside every tab falls through.
    InputDriver::tapAt(at(-150));
    EXPECT_TRUE(journal.empty());
    // Null is allowed and leaves no tab selected. It unselects the first tab, which the last row
    // made current.
    menu->setCurrentMenuItem(nullptr);
    EXPECT_EQ(journal, (Journal{"unsel1"}));
    EXPECT_EQ(menu->getCurrentMenuItem(), nullptr);
}

TEST_F(MenusTest, IgnoreMoveMenuGivesUpAPressMovedMoreThanFivePoints) {
    struct Case {
        Point offset;
        bool runs;
    };
    // The limit is on the straight distance and five itself still counts: (3, 4) is exactly 5 and
    // runs, while (4, 4) is about 5.66 and does not, though neither axis passes 5.
    const Case cases[] = {
        {Point(0, 0), true},  {Point(5, 0), true},  {Point(0, -5), true}, {Point(3, 4), true},
        {Point(6, 0), false}, {Point(0, 6), false}, {Point(4, 4), false},
    };
    ScrollStandIn* scroll = ScrollStandIn::create();
    scene->addChild(scroll);
    ProbeItem* a = item(1);
    IgnoreMoveMenu* menu = IgnoreMoveMenu::createWithItem(a);
    scroll->addChild(menu);
    // The menu must not swallow touches, or the layer that scrolls would miss the drags that begin
    // on a button.
    EXPECT_FALSE(menu->isSwallowsTouches());
    for (const Case& c : cases) {
        journal.clear();
        const int began = scroll->began, moved = scroll->moved, ended = scroll->ended;
        InputDriver::drag(at(0), at(c.offset.x, c.offset.y), 6);
        // Only the last line is compared: a press that was given up ends with unsel1. The test for
        // empty comes first because back() needs an element.
        EXPECT_EQ(!journal.empty() && journal.back() == "tap1", c.runs) << c.offset.x << "," << c.offset.y;
        // The scroller sees the whole drag either way.
        EXPECT_EQ(scroll->began - began, 1);
        EXPECT_EQ(scroll->moved - moved, 6);
        EXPECT_EQ(scroll->ended - ended, 1);
    }
    // Moving back does not press the item again.
    journal.clear();
    touches()->touchBegan(InputDriver::touchId, at(0));
    // 20 points are past the limit, so the item is let go here and stays so, even though the
    // finger is lifted right on it.
    touches()->touchMoved(InputDriver::touchId, at(20));
    touches()->touchMoved(InputDriver::touchId, at(0));
    touches()->touchEnded(InputDriver::touchId, at(0));
    EXPECT_EQ(journal, (Journal{"sel1", "unsel1"}));
}

TEST_F(MenusTest, LongTouchMenuReportsAHeldPressOnce) {
    struct Case {
        const char* name;
        bool consume;
        int holdFrames;
        const char* then; // "release", "slide off", "cancel"
        Journal heard;
        Journal item;
    };
    // The long touch time of 1 s is 60 frames, so 60 just reaches it and 59 just misses. A press
    // released early is an ordinary tap, even with a delegate that would consume.
    const Case cases[] = {
        {"held, consumed", true, 60, "release", {"began1", "long1", "end1"}, {"sel1", "unsel1"}},
        {"held, not consumed", false, 60, "release", {"began1", "long1", "end1"}, {"sel1", "unsel1", "tap1"}},
        {"released early", true, 59, "release", {"began1", "end1"}, {"sel1", "unsel1", "tap1"}},
        {"slid off early", true, 30, "slide off", {"began1", "end1"}, {"sel1", "unsel1"}},
        {"cancelled", true, 30, "cancel", {"began1", "cancelled1"}, {"sel1", "unsel1"}},
    };
    ProbeItem* a = item(1);
    LongTouchMenu* menu = LongTouchMenu::createWithItem(a);
    LongTouchProbe probe;
    menu->setDelegate(&probe);
    scene->addChild(menu);
    EXPECT_FLOAT_EQ(menu->getLongTouchTime(), 1.0f);
    for (const Case& c : cases) {
        probe.journal.clear();
        probe.consume = c.consume;
        journal.clear();
        touches()->touchBegan(InputDriver::touchId, at(0));
        step(c.holdFrames);
        const std::string then = c.then;
        if (then == "slide off") {
            touches()->touchMoved(InputDriver::touchId, at(0, 200));
            // 30 + 60 frames pass the 1 s mark with the finger still down, yet long1 must not be
            // heard, because sliding off ended the wait.
            step(60);
            touches()->touchEnded(InputDriver::touchId, at(0, 200));
        } else if (then == "cancel") {
            touches()->touchCancelled(InputDriver::touchId, at(0));
        } else {
            if (c.consume && c.holdFrames >= 60) {
                // Released at once when consumed, while the finger is still down.
                EXPECT_EQ(journal, (Journal{"sel1", "unsel1"})) << c.name;
            }
            if (c.holdFrames >= 60) {
                // Held for half a second more to show that the long touch is reported once and
                // does not repeat while the finger stays down.
                step(30);
            }
            touches()->touchEnded(InputDriver::touchId, at(0));
        }
        EXPECT_EQ(probe.journal, c.heard) << c.name;
        EXPECT_EQ(journal, c.item) << c.name;
        // However the touch ended, no wait may be left armed, or it could report a press that is
        // over.
        EXPECT_FALSE(menu->isArmed()) << c.name;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        // The zoom back takes six frames, so the next row starts with the item at rest.
        step(10);
    }
    // Touches off the item are refused and reach nothing.
    probe.journal.clear();
    // 200 points to the left is well outside the item's half width of 50, and 1.5 s would be long
    // enough to count on the item.
    InputDriver::longPress(at(-200), 1.5f);
    EXPECT_TRUE(probe.journal.empty());
}

} // namespace
