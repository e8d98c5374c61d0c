// The double-up button: its sparkle laps the panel for ever, hidden or not, and a tap goes
// to the owner's target without changing its looks.
#include "HubsFixture.h"

#include "game/DoubleUpMenuItem.h"

#include "engine/runtime/Menu.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/TouchDispatcher.h"

#include <cmath>

using hubstest::HubsTest;
using hubstest::Recorder;
using testsupport::InputDriver;

namespace {

class DoubleUpMenuItemTest : public HubsTest {
protected:
    // The menu sits at the origin and so adds no offset to the button's own position. It also has
    // to be in the scene for touches to reach the button.
    DoubleUpMenuItem* addButton() {
        DoubleUpMenuItem* item = DoubleUpMenuItem::create();
        EXPECT_NE(item, nullptr);
        item->setPosition(400, 240);
        engine::Menu* menu = engine::Menu::createWithItem(item);
        menu->setPosition(0, 0);
        m_scene->addChild(menu);
        return item;
    }
    // The position is relative to the button. The child is used without a null check, so a test
    // must first make sure that the sparkle exists.
    static engine::Point sparkleAt(DoubleUpMenuItem* item) {
        return item->getChildByTag(DoubleUpMenuItem::kTagSparkle)->getPosition();
    }
};

// Between 0.5 s and 1.2 s the sparkle covers 113.125 units, about 162 a second at a steady pace,
// so a tolerance of 0.6 allows less than 4 ms of drift.
void expectNear(const engine::Point& actual, const engine::Point& expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 0.6f) << when;
    EXPECT_NEAR(actual.y, expected.y, 0.6f) << when;
}

} // namespace

// The 800 x 480 design's lap, clockwise from the left edge, 2.4 s a lap.
TEST_F(DoubleUpMenuItemTest, TheSparkleLapsThePanelWhetherShownOrNot) {
    DoubleUpMenuItem* item = addButton();
    ASSERT_NE(item->getChildByTag(DoubleUpMenuItem::kTagSparkle), nullptr);
    EXPECT_FLOAT_EQ(item->getContentSize().width, 159.375f);
    EXPECT_FLOAT_EQ(item->getContentSize().height, 57.5f);
    struct Stop {
        float seconds;
        engine::Point at;
    };
    // The last two stops repeat the first two one lap later, which shows that the second lap joins
    // on without a jump or a pause.
    const Stop stops[] = {{0.0f, {3.125f, 26.25f}},  {0.25f, {18.125f, 55}},     {0.5f, {43.125f, 46.25f}},
                          {1.2f, {156.25f, 46.25f}}, {1.45f, {156.25f, 13.75f}}, {2.15f, {31.25f, 13.75f}},
                          {2.4f, {3.125f, 26.25f}},  {2.65f, {18.125f, 55}}};
    float now = 0;
    for (const Stop& stop : stops) {
        // Stop times count from the start and only the difference is stepped, so the table has to
        // stay in ascending order.
        stepSeconds(stop.seconds - now);
        now = stop.seconds;
        expectNear(sparkleAt(item), stop.at, "shown");
        // Hiding it half way round does not start the lap over.
        if (stop.seconds == 0.5f) {
            item->setVisible(false);
        }
        // By now the stops at 1.2 s and 1.45 s have been checked with the button hidden, so the
        // lap is known to go on out of sight.
        if (stop.seconds == 1.45f) {
            item->setVisible(true);
        }
    }
}

TEST_F(DoubleUpMenuItemTest, ATapGoesToTheOwnerAndChangesNothingInItsLooks) {
    DoubleUpMenuItem* item = addButton();
    // This reference keeps the recorder alive for as long as the button may call it.
    engine::Ref<Recorder> recorder = engine::Ref<Recorder>::adopt(new Recorder());
    item->setTarget(recorder.get(), engine::menuSelector(&Recorder::tapped));
    step();
    ASSERT_NE(item->getNormalImage(), nullptr);
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_NE(item->getNormalImage(), item->getSelectedImage());
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // The two faces are separate nodes, so their equal child counts here and equal widths below
    // stand for equal looks.
    EXPECT_EQ(item->getNormalImage()->getChildrenCount(), item->getSelectedImage()->getChildrenCount());

    engine::TouchDispatcher* touches = director().getTouchDispatcher();
    // The touch is sent in two halves so that the button can be examined while it is held down,
    // when a menu item might otherwise grow or change its face.
    touches->touchBegan(InputDriver::touchId, InputDriver::centreOf(item));
    step();
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getContentSize().width,
                    item->getNormalImage()->getContentSize().width);
    touches->touchEnded(InputDriver::touchId, InputDriver::centreOf(item));
    // Stops the test if no tap arrived, before the first entry is read.
    ASSERT_EQ(recorder->m_taps.size(), 1u);
    EXPECT_EQ(recorder->m_taps[0], item);

    item->setVisible(false);
    InputDriver::tapNode(item);
    // Still the one tap from before: a hidden button takes none, although its sparkle keeps
    // moving.
    EXPECT_EQ(recorder->m_taps.size(), 1u);
}
