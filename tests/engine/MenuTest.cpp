/*
 * Sends touches to menus on a running scene and checks which items light up, which activate, and
 * in what order. Activation calls Target::pressed, which writes to a journal that the tests
 * compare. InputDriver makes whole taps, while the dispatcher is driven directly where a test must
 * look between press and release. Items are placed relative to the menu's point, (240, 400), which
 * is where most touches land.
 */
#include "RuntimeTestSupport.h"

#include <functional>

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemLabel.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/MenuItemToggle.h"
#include "engine/runtime/TouchDispatcher.h"
#include "support/InputDriver.h"

using namespace engine;
using runtimetest::RuntimeTest;
using testsupport::InputDriver;

namespace {

using Journal = std::vector<std::string>;

// The target of the items: writes the tag of the activated item (and a toggle's index).
class Target : public Object {
public:
    // Runs during activation, so for a toggle it records the index the target sees at that moment:
    // "tap9@1" is tag 9 showing face 1.
    void pressed(Object* sender) {
        MenuItem* item = cast<MenuItem>(sender);
        std::string entry = "tap" + std::to_string(item->getTag());
        if (MenuItemToggle* toggle = cast<MenuItemToggle>(sender)) {
            entry += "@" + std::to_string(toggle->getSelectedIndex());
        }
        journal.push_back(entry);
    }
    Journal journal;
};

// A node with a size and nothing to draw, which is enough for an item to take its touch area from.
Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

class MenuTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        scene = runScene();
        // The Ref member keeps the target alive for the test; autorelease gives up the count that
        // came with new.
        target = new Target();
        target->autorelease();
    }
    // An item of 100 x 50 centred on the menu point, which sits at (240 + x, 400 + y).
    MenuItemSprite* item(int tag, const Point& at) {
        MenuItemSprite* made = MenuItemSprite::create(box(100, 50), box(100, 50), box(100, 50), target,
                                                      menuSelector(&Target::pressed));
        made->setTag(tag);
        made->setPosition(at);
        return made;
    }
    TouchDispatcher* touches() { return director().getTouchDispatcher(); }
    Scene* scene = nullptr;
    Ref<Target> target;
};

TEST_F(MenuTest, TapActivatesTheItemUnderTheFingerOnce) {
    MenuItemSprite* a = item(1, Point(0, 0));
    MenuItemSprite* b = item(2, Point(0, 100));
    Menu* menu = Menu::createWithItems({a, b});
    scene->addChild(menu);
    EXPECT_EQ(menu->getTouchPriority(), Menu::kDefaultTouchPriority);

    InputDriver::tapAt(Point(240, 500));
    // One point inside the corner: the item spans x 190 to 290 and y 375 to 425, and this is (289,
    // 376).
    InputDriver::tapAt(Point(240 + 49, 400 - 24));
    // The lower item ends at y 425 and the upper one starts at 475, so 460 hits neither.
    InputDriver::tapAt(Point(240, 460)); // between the two items
    EXPECT_EQ(target->journal, (Journal{"tap2", "tap1"}));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, PressShowsTheSelectedImageAndMovingOffReleasesWithoutActivating) {
    MenuItemSprite* a = item(1, Point(0, 0));
    MenuItemSprite* b = item(2, Point(0, 100));
    scene->addChild(Menu::createWithItems({a, b}));

    touches()->touchBegan(1, Point(240, 400));
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Sliding to another item without lifting the finger moves the selection there, so a release
    // now would activate b and not a.
    touches()->touchMoved(1, Point(240, 500));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(b->isSelected());
    touches()->touchMoved(1, Point(10, 10)); // off every item
    EXPECT_FALSE(b->isSelected());
    // The release counts where the finger ends, not where it began, so nothing is activated.
    touches()->touchEnded(1, Point(10, 10));
    EXPECT_TRUE(target->journal.empty());

    // A cancel releases without activating.
    touches()->touchBegan(1, Point(240, 400));
    touches()->touchCancelled(1, Point(240, 400));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(target->journal.empty());
}

TEST_F(MenuTest, RefusesTouchesWhenItOrAnAncestorIsHiddenOrDisabled) {
    struct Case {
        const char* what;
        // Changes one thing in a finished tree, so each case shows that this alone is enough to
        // refuse the touch.
        std::function<void(Node* holder, Menu* menu, MenuItemSprite* item)> spoil;
    };
    const std::vector<Case> cases = {
        {"menu hidden", [](Node*, Menu* menu, MenuItemSprite*) { menu->setVisible(false); }},
        {"ancestor hidden", [](Node* holder, Menu*, MenuItemSprite*) { holder->setVisible(false); }},
        {"menu disabled", [](Node*, Menu* menu, MenuItemSprite*) { menu->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItemSprite* item) { item->setVisible(false); }},
        {"item disabled", [](Node*, Menu*, MenuItemSprite* item) { item->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        Node* holder = Node::create();
        MenuItemSprite* button = item(1, Point(0, 0));
        Menu* menu = Menu::createWithItem(button);
        holder->addChild(menu);
        scene->addChild(holder);
        // Something lower in the order sees the touch only when the menu refuses it.
        c.spoil(holder, menu, button);
        touches()->touchBegan(1, Point(240, 400));
        // Checked between press and release: a menu that had accepted the touch would no longer be
        // waiting here.
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
        touches()->touchEnded(1, Point(240, 400));
        EXPECT_TRUE(target->journal.empty()) << c.what;
        // Takes the spoiled menu away so that the next case has only its own menu at this point.
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, AnItemHiddenOrDisabledWhilePressedIsNotActivated) {
    // Both changes are made after the press was accepted, so the check made at the press is not
    // enough: the release must look at the item again.
    for (bool hide : {true, false}) {
        MenuItemSprite* a = item(1, Point(0, 0));
        Menu* menu = Menu::createWithItem(a);
        scene->addChild(menu);
        touches()->touchBegan(1, Point(240, 400));
        hide ? a->setVisible(false) : a->setEnabled(false);
        touches()->touchEnded(1, Point(240, 400));
        EXPECT_TRUE(target->journal.empty()) << hide;
        // The disabled image shows while disabled.
        if (!hide) {
            EXPECT_TRUE(a->getDisabledImage()->isVisible());
            EXPECT_FALSE(a->getNormalImage()->isVisible());
        }
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, MenuSwallowsAndTracksOneTouchAtATime) {
    scene->addChild(Menu::createWithItem(item(1, Point(0, 0))));
    Layer* below = Layer::create();
    below->setTouchMode(TouchMode::OneByOne);
    below->setTouchEnabled(true);
    scene->addChild(below);
    touches()->touchBegan(1, Point(240, 400));
    touches()->touchBegan(2, Point(240, 400)); // refused: already tracking
    // The second finger lifts first, over the item. Its release must neither activate the item nor
    // end the tracking of the first touch.
    touches()->touchEnded(2, Point(240, 400));
    touches()->touchEnded(1, Point(240, 400));
    EXPECT_EQ(target->journal, (Journal{"tap1"}));
}

TEST_F(MenuTest, SpriteItemTakesItsNormalImagesSizeAndSwapsImages) {
    MenuItemSprite* a = MenuItemSprite::create(box(80, 40), nullptr);
    EXPECT_EQ(a->getContentSize(), Size(80, 40));
    Node* wider = LayerColor::create(Color4B(255, 0, 0, 255), 120, 60);
    a->setNormalImage(wider);
    EXPECT_EQ(a->getContentSize(), Size(120, 60));
    // One child left means that the old image was removed when the new one was added.
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(wider->getParent(), a);
    // Without a selected image the normal one stays while pressed.
    a->selected();
    EXPECT_TRUE(wider->isVisible());
}

// Each tap moves to the next face and wraps round, 0 to 1 to 2 to 0. The first entry is "tap9@1"
// and not "@0" because the index changes before the target is called.
TEST_F(MenuTest, ToggleAdvancesItsIndexBeforeTheTargetRuns) {
    MenuItemSprite* spin = MenuItemSprite::create(box(100, 50), nullptr);
    MenuItemSprite* stop = MenuItemSprite::create(box(100, 50), nullptr);
    MenuItemSprite* free = MenuItemSprite::create(box(120, 60), nullptr);
    MenuItemToggle* toggle =
        MenuItemToggle::create(target, menuSelector(&Target::pressed), {spin, stop, free});
    toggle->setTag(9);
    scene->addChild(Menu::createWithItem(toggle));
    EXPECT_EQ(toggle->selectedItem(), spin);
    InputDriver::tapAt(Point(240, 400));
    InputDriver::tapAt(Point(240, 400));
    // After two taps the third face is shown, and the toggle takes that face's size, so its touch
    // area changes with it.
    EXPECT_EQ(toggle->getContentSize(), Size(120, 60));
    InputDriver::tapAt(Point(240, 400));
    EXPECT_EQ(target->journal, (Journal{"tap9@1", "tap9@2", "tap9@0"}));
    // Only the face shown is a child; the other two are held by the toggle outside the node tree.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->selectedItem(), free);
    toggle->setSelectedIndex(7); // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    // Pressing the toggle presses the face shown.
    toggle->selected();
    EXPECT_TRUE(free->isSelected());
}

TEST_F(MenuTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled) {
    Node* label = box(60, 20);
    label->setColor(Color3B(10, 20, 30));
    MenuItemLabel* a = MenuItemLabel::create(label, target, menuSelector(&Target::pressed));
    a->setTag(3);
    scene->addChild(Menu::createWithItem(a));
    EXPECT_EQ(a->getContentSize(), Size(60, 20));
    touches()->touchBegan(1, Point(240, 400));
    // The zoom runs over time, so the scene has to advance before the full scale can be seen.
    step(6);
    EXPECT_FLOAT_EQ(a->getScale(), 1.2f);
    touches()->touchEnded(1, Point(240, 400));
    // No step comes between the release and this check, so the scale has to return at once and not
    // by an animation.
    EXPECT_FLOAT_EQ(a->getScale(), 1.0f);
    EXPECT_EQ(target->journal, (Journal{"tap3"}));
    a->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    a->setEnabled(true);
    // The label's own colour comes back, not white, so the item has to remember it while disabled.
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
}

TEST_F(MenuTest, AlignsItemsVerticallyTopToBottom) {
    MenuItemSprite* a = item(1, Point());
    MenuItemSprite* b = item(2, Point());
    MenuItemSprite* c = MenuItemSprite::create(box(100, 30), nullptr);
    Menu* menu = Menu::createWithItems({a, b, c});
    menu->alignItemsVerticallyWithPadding(10);
    // Total height 50 + 10 + 50 + 10 + 30 = 150, centred on 0.
    EXPECT_EQ(a->getPosition(), Point(0, 50));
    // From the top edge at 75: a is centred at 75 - 25 = 50, b at 50 - 25 - 10 - 25 = -10, and c,
    // only 30 high, at -10 - 25 - 10 - 15 = -60.
    EXPECT_EQ(b->getPosition(), Point(0, -10));
    EXPECT_EQ(c->getPosition(), Point(0, -60));
}

TEST_F(MenuTest, InputDriverTapsANodeFoundByTagsAndNames) {
    Node* popup = Node::create();
    popup->setTag(256);
    MenuItemSprite* close = item(4, Point(100, -200));
    close->setName("close");
    Menu* menu = Menu::createWithItem(close);
    menu->setName("menu");
    popup->addChild(menu);
    scene->addChild(popup);
    // The path mixes tags and names and follows the tree from popup to menu to item. A step that
    // is not found gives false and taps nothing, so the journal holds one entry.
    EXPECT_TRUE(InputDriver::tap({256, "menu", "close"}));
    EXPECT_FALSE(InputDriver::tap({256, "missing"}));
    EXPECT_EQ(target->journal, (Journal{"tap4"}));
    // The centre is in the same coordinates that touches use: 240 + 100 and 400 - 200.
    EXPECT_EQ(InputDriver::centreOf(close), Point(340, 200));
}

} // namespace
