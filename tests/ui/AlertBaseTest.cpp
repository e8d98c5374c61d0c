// Popups driven as a player drives them: taps and the back key through the dispatchers, frames
// stepped, then the tree, the delegate calls and the animation states read back.
#include "UiStage.h"

#include "engine/runtime/LayerColor.h"

#include <algorithm>
#include <cmath>
#include <ostream>

using engine::Point;
using engine::Size;
using testsupport::InputDriver;
using uitest::Log;
using uitest::LogDelegate;
using uitest::TestAlert;
using uitest::TestBoard;

namespace {

// The popups, boards and delegates of a test write to the one m_log of the stage, so a single
// takeLog() shows the order of events across them. Taking the log also empties it, which is why
// each expectation lists only what came since the last one.
class AlertBaseTest : public uitest::UiStage {
protected:
    // A board with the back key and a popup opened from it the way the screens open theirs.
    TestAlert* open(TestBoard* board, AlertAnimationType type, const std::string& name = "alert") {
        // The pointer handed back is a plain one. A test that reads the popup after its dismissal
        // must hold an engine::Ref of its own, because leaving the tree takes away the board's
        // hold on it.
        TestAlert* alert = TestAlert::create(&m_log, type, name);
        // Named before the show, so that the popup knows whose back key to switch on again when it
        // goes.
        alert->setLastKeypadDelegate(board);
        alert->showInNode(board, true);
        return alert;
    }
    static engine::Node* container(AlertBase* alert) { return alert->getBackgroundNode(); }
    // The popup's board-menu button in window points.
    static Point buttonPoint(TestAlert* alert) { return InputDriver::centreOf(alert->button()); }
};

// Half a point of slack on each axis takes up the rounding of summed frame times, yet is far less
// than the smallest overshoot of 13 points, so a missing overshoot still fails.
void expectNear(const Point& actual, const Point& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

} // namespace

TEST_F(AlertBaseTest, ShowsCentredInTheNodeWithItsPartsInPlace) {
    TestBoard* board = addBoard();
    TestAlert* alert = open(board, kAlertAnimationNone);
    EXPECT_EQ(alert->getParent(), board);
    EXPECT_EQ(alert->getTag(), 256);
    EXPECT_EQ(alert->getZOrder(), 2500);
    EXPECT_EQ(board->getChildByTag(256), alert) << "how a board tells that a popup is open";
    EXPECT_EQ(alert->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(alert->isIgnoreAnchorPointForPosition());
    // Half of the 480 x 800 window, in the coordinates of a board that itself lies at the origin.
    EXPECT_EQ(alert->getPosition(), Point(240, 400));
    EXPECT_EQ(alert->getContentSize(), Size(300, 200));
    EXPECT_EQ(container(alert)->getParent(), alert);
    // The container sits in the middle of the 300 x 200 popup. The slides and pops further down
    // move or scale this node, not the popup itself.
    EXPECT_EQ(container(alert)->getPosition(), Point(150, 100));

    // The shadow is the popup's own child and covers the window.
    engine::LayerColor* shadow = alert->getShadowLayer();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), alert);
    EXPECT_EQ(shadow->getZOrder(), -11);
    // 153 of 255 is 60 per cent black, the full strength that the shown shadow reaches with every
    // animation type.
    EXPECT_EQ(shadow->getOpacity(), 153);
    EXPECT_EQ(shadow->getColor(), engine::Color3B(0, 0, 0));
    // Read in window points, because the shadow's own position is relative to the popup. The
    // popup's lower left corner lies at (240 - 150, 400 - 100) = (90, 300), so a shadow that
    // covers the window has to begin at (-90, -300) inside it.
    const engine::Rect covered(shadow->convertToWorldSpace(Point(0, 0)), shadow->getContentSize());
    EXPECT_EQ(covered.origin, Point(0, 0));
    EXPECT_EQ(covered.size, Size(480, 800));

    // The board menu and whatever is added later go into the container.
    EXPECT_EQ(alert->getBoardMenu()->getParent(), container(alert));
    // A lookup by name on the popup sees only its direct children, so the picture is found through
    // the container and not here.
    EXPECT_EQ(alert->getChildByName("picture"), nullptr);
    EXPECT_NE(container(alert)->getChildByName("picture"), nullptr);
    engine::Node* later = engine::Node::create();
    // The popup passes addChild on to the container with the z order and the tag unchanged.
    // Something that must be a child of the popup itself, like the shadow, cannot come in by this
    // call.
    alert->addChild(later, 3, 77);
    EXPECT_EQ(later->getParent(), container(alert));
    EXPECT_EQ(later->getZOrder(), 3);
    EXPECT_EQ(later->getTag(), 77);

    // Shown in a node that is moved, the popup still sits at the window's centre.
    TestBoard* moved = addBoard("moved");
    // With the board at (40, -60) the popup needs the position (200, 460) in it to reach (240,
    // 400) in the window. Placed at the plain window centre it would show up at (280, 340).
    moved->setPosition(40, -60);
    TestAlert* second = TestAlert::create(&m_log, kAlertAnimationNone);
    second->showInNode(moved, true);
    EXPECT_EQ(second->convertToWorldSpace(Point(150, 100)), Point(240, 400));
}

TEST_F(AlertBaseTest, DelegateHearsEachStepInOrderAndTheOpenerGetsItsBackKeyFirst) {
    TestBoard* lobby = addBoard("lobby");
    // Given a board, the delegate adds the state of that board's keypad to its entries. Without
    // one, as in the later tests, the entries are bare.
    LogDelegate delegate(&m_log, lobby);
    TestAlert* alert = TestAlert::create(&m_log, kAlertAnimationPop);
    engine::Ref<TestAlert> kept = alert;
    alert->setLastKeypadDelegate(lobby);
    // The delegate has to be set before the show, as willShow is reported from inside showInNode.
    alert->setAlertDelegate(&delegate);
    alert->showInNode(lobby, true);
    EXPECT_TRUE(alert->isDidShow());
    // The lobby's keypad is already off when the delegate first hears of the show, so no back key
    // can reach the opener once willShow has run.
    EXPECT_EQ(takeLog(), (Log{"willShow keypad=off"}));
    EXPECT_FALSE(alert->isEnabled());
    stepSeconds(0.4f);
    stepFrames(1);
    EXPECT_EQ(takeLog(), (Log{"didShow keypad=off"}));
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_TRUE(alert->getBoardMenu()->isEnabled());

    InputDriver::pressBack();
    EXPECT_EQ(takeLog(), (Log{"willDismiss keypad=off"})) << "only the popup hears the back key";
    EXPECT_TRUE(alert->isDidDismiss());
    stepSeconds(0.3f);
    stepFrames(1);
    // The delegate is told while the popup is still in the tree and after the lobby has its keypad
    // back. A delegate can therefore open the next thing from here and still look at the popup;
    // the unload follows.
    EXPECT_EQ(takeLog(), (Log{"didDismiss in tree keypad=on", "alert:unload"}));
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(alert->getLastKeypadDelegate(), nullptr);
    EXPECT_FALSE(alert->isKeypadEnabled());
    InputDriver::pressBack();
    EXPECT_EQ(takeLog(), (Log{"lobby:back"}));
}

TEST_F(AlertBaseTest, PopupSwallowsEveryTouchAndItsButtonsComeFirstOnceShown) {
    TestBoard* board = addBoard();
    TestAlert* alert = open(board, kAlertAnimationPop);
    stepFrames(1);
    engine::TouchDispatcher* touches = director().getTouchDispatcher();
    const std::vector<engine::TouchDelegate*> order = touches->targetedOrder();
    // Gives a layer's place in the dispatcher's order, or order.size() when it is not registered.
    // The cast to TouchDelegate comes before the comparison because the list holds pointers to
    // that base.
    const auto place = [&order](engine::Layer* layer) {
        return std::find(order.begin(), order.end(), static_cast<engine::TouchDelegate*>(layer)) -
               order.begin();
    };
    // Lower values are served first, so -148 puts the menu just ahead of the popup's -147. Were
    // the two swapped, the popup would swallow the taps meant for its own buttons.
    EXPECT_EQ(alert->getTouchPriority(), -147);
    EXPECT_EQ(alert->getBoardMenu()->getTouchPriority(), -148);
    EXPECT_LT(place(alert->getBoardMenu()), place(alert));
    EXPECT_LT(place(alert->ownMenu()), place(alert));
    EXPECT_LT(place(alert), place(board->getBoardMenu()));
    // An unregistered layer would be placed at order.size(). As the board's menu is behind the
    // others and still below that size, this one check proves that all four are registered.
    EXPECT_LT(place(board->getBoardMenu()), static_cast<long>(order.size()));

    // Mid-show: neither the popup's button nor the board's below answer.
    InputDriver::tapAt(buttonPoint(alert));
    InputDriver::tapNode(board->button());
    EXPECT_TRUE(takeLog().empty());

    stepSeconds(0.4f);
    InputDriver::tapNode(board->button());
    EXPECT_TRUE(takeLog().empty()) << "the board's button is below the popup";
    InputDriver::tapAt(buttonPoint(alert));
    EXPECT_EQ(takeLog(), (Log{"alert:button"}));
    // The button dismisses its popup, and 0.35 s outlasts the 0.3 s of the pop's dismissal. The
    // same tap on the board's button, swallowed before, now gets through.
    stepSeconds(0.35f);
    EXPECT_EQ(takeLog(), (Log{"alert:unload"}));
    InputDriver::tapNode(board->button());
    EXPECT_EQ(takeLog(), (Log{"board:button"}));
}

// The six animation types (and one the game never uses), on the 480 x 800 screen (overshoot 15)
// with the 300 x 200 popup: the container's position or scale at moments of its show and of
// its dismissal, and when each ends.
struct Moment {
    // Counted from the start of the show or of the dismissal, not from the moment before.
    float seconds;
    // In the popup's coordinates, hence (150, 100) at rest whatever the size of the window.
    Point position;
    float scale;
    // The shadow's opacity from 0 to 255, compared with a slack of 2.
    int shadow;
};
struct AnimationCase {
    // An int and not the enum, so that 9 can stand in the table. It behaves like type 0: shown and
    // gone at once.
    int type;
    // Has to be the same literal as the time of the last show moment, since the test finds the end
    // by comparing the two for equality. The same goes for dismissSeconds and the dismissal's
    // moments.
    float showSeconds;
    std::vector<Moment> show;
    float dismissSeconds;
    std::vector<Moment> dismiss;
};

// GoogleTest finds this function through the argument's type and prints it for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const AnimationCase& c, std::ostream* out) {
    *out << "type " << c.type;
}

class AnimationTypes : public AlertBaseTest, public testing::WithParamInterface<AnimationCase> {};

const Point kRest(150, 100);

// A slide starts one window away, backs off by the overshoot, passes the rest by as much and
// settles. For type 2 that is 150 - 480 = -330, then -345, then 165, then 150; the dismissal takes
// the same way in reverse. The shadow does not follow time evenly: 0.1 s into 0.5 s an even fade
// would give 31, not 12. The pop swells to 1.1 before it settles at 1.
INSTANTIATE_TEST_SUITE_P(
    AlertBase, AnimationTypes,
    testing::Values(
        AnimationCase{0, 0.0f, {{0.0f, kRest, 1, 153}}, 0.0f, {}},
        AnimationCase{1,
                      0.4f,
                      {{0.0f, kRest, 0, 0}, {0.2f, kRest, 1.1f, 153}, {0.4f, kRest, 1, 153}},
                      0.3f,
                      {{0.2f, kRest, 1.1f, 0}, {0.3f, kRest, 0.8f, 0}}},
        AnimationCase{2,
                      0.5f,
                      {{0.0f, {-330, 100}, 1, 0},
                       {0.1f, {-345, 100}, 1, 12},
                       {0.35f, {165, 100}, 1, 123},
                       {0.5f, kRest, 1, 153}},
                      0.5f,
                      {{0.1f, {165, 100}, 1, 94}, {0.35f, {-345, 100}, 1, 3}, {0.5f, {-330, 100}, 1, 0}}},
        AnimationCase{3,
                      0.5f,
                      {{0.0f, {150, 900}, 1, 0},
                       {0.1f, {150, 915}, 1, 12},
                       {0.35f, {150, 85}, 1, 123},
                       {0.5f, kRest, 1, 153}},
                      0.5f,
                      {{0.1f, {150, 85}, 1, 94}, {0.35f, {150, 915}, 1, 3}, {0.5f, {150, 900}, 1, 0}}},
        AnimationCase{4,
                      0.5f,
                      {{0.0f, {630, 100}, 1, 0},
                       {0.1f, {645, 100}, 1, 12},
                       {0.35f, {135, 100}, 1, 123},
                       {0.5f, kRest, 1, 153}},
                      0.5f,
                      {{0.1f, {135, 100}, 1, 94}, {0.35f, {645, 100}, 1, 3}, {0.5f, {630, 100}, 1, 0}}},
        AnimationCase{5,
                      0.5f,
                      {{0.0f, {150, -700}, 1, 0},
                       {0.1f, {150, -715}, 1, 12},
                       {0.35f, {150, 115}, 1, 123},
                       {0.5f, kRest, 1, 153}},
                      0.5f,
                      {{0.1f, {150, 115}, 1, 94}, {0.35f, {150, -715}, 1, 3}, {0.5f, {150, -700}, 1, 0}}},
        AnimationCase{9, 0.0f, {{0.0f, kRest, 1, 153}}, 0.0f, {}}));

TEST_P(AnimationTypes, ShowAndDismissTimings) {
    const AnimationCase& c = GetParam();
    TestBoard* board = addBoard();
    LogDelegate delegate(&m_log);
    TestAlert* alert = TestAlert::create(&m_log, static_cast<AlertAnimationType>(c.type));
    // Holds the popup, and with it the container and the shadow, past the end of the dismissal,
    // where all three are still read.
    engine::Ref<TestAlert> kept = alert;
    alert->setAlertDelegate(&delegate);
    alert->showInNode(board, true);
    engine::Node* box = container(alert);
    float at = 0.0f;
    for (const Moment& m : c.show) {
        // Only the last moment gets the extra stop one frame early. The check against zero leaves
        // out the types that show at once, for which the step would be a negative time.
        if (m.seconds > 0.0f && m.seconds == c.showSeconds) {
            // One frame before the end: still disabled, and a slide's shadow not yet full.
            stepSeconds(m.seconds - at - InputDriver::kFrame);
            at = m.seconds - InputDriver::kFrame;
            EXPECT_FALSE(alert->isEnabled());
        }
        // After the early stop this is the one missing frame, so the popup must turn from disabled
        // to enabled within exactly that frame.
        stepSeconds(m.seconds - at);
        at = m.seconds;
        expectNear(box->getPosition(), m.position, "show at " + std::to_string(m.seconds));
        EXPECT_NEAR(box->getScale(), m.scale, 1e-3f) << "show at " << m.seconds;
        EXPECT_NEAR(alert->getShadowLayer()->getOpacity(), m.shadow, 2) << "show at " << m.seconds;
    }
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 153);
    EXPECT_EQ(takeLog(), (Log{"willShow", "didShow"}));

    // For types 0 and 9 the whole dismissal happens inside this call. Their list of moments is
    // empty, and the checks after the loop hold without a frame stepped.
    alert->dismiss(true);
    EXPECT_FALSE(alert->isEnabled());
    at = 0.0f;
    for (const Moment& m : c.dismiss) {
        if (m.seconds == c.dismissSeconds) {
            stepSeconds(m.seconds - at - InputDriver::kFrame);
            at = m.seconds - InputDriver::kFrame;
            EXPECT_EQ(alert->getParent(), board) << "still leaving";
        }
        stepSeconds(m.seconds - at);
        at = m.seconds;
        expectNear(box->getPosition(), m.position, "dismiss at " + std::to_string(m.seconds));
        EXPECT_NEAR(box->getScale(), m.scale, 1e-3f) << "dismiss at " << m.seconds;
        EXPECT_NEAR(alert->getShadowLayer()->getOpacity(), m.shadow, 2) << "dismiss at " << m.seconds;
    }
    EXPECT_EQ(alert->getParent(), nullptr);
    // The shadow ends at 0 for the immediate types too, although nothing faded it.
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0);
    EXPECT_EQ(takeLog(), (Log{"willDismiss", "didDismiss in tree", "alert:unload"}));
}

TEST_F(AlertBaseTest, SlideFromTheTopOnALargeScreenWithAnOffset) {
    // The stage is started anew for the larger screen before the board and popup are made, as
    // their places and the overshoot depend on it.
    start(qorvex::kQXResolution_768x1024, 768, 1024);
    ASSERT_FLOAT_EQ(AlertBase::overshoot(), 30.0f);
    TestBoard* board = addBoard();
    TestAlert* alert = TestAlert::create(&m_log, kAlertAnimationTop);
    // The offset moves the container at once, before any show: (150 + 5, 100 - 10) = (155, 90).
    alert->setPositionOffset(Point(5, -10));
    EXPECT_EQ(container(alert)->getPosition(), Point(155, 90));
    alert->showInNode(board, true);
    engine::Node* box = container(alert);
    // The start is 100 + 1024 = 1124, so the offset of -10 counts only at the resting end. From
    // there the path is 1124 + 30, then 90 - 30, then 90.
    expectNear(box->getPosition(), Point(155, 1124), "starts a window above, without the offset in y");
    stepSeconds(0.1f);
    expectNear(box->getPosition(), Point(155, 1154), "backs away by the overshoot");
    stepSeconds(0.25f);
    expectNear(box->getPosition(), Point(155, 60), "passes the resting point");
    stepSeconds(0.15f);
    expectNear(box->getPosition(), Point(155, 90), "rests 10 points low");
    stepFrames(1);
    EXPECT_TRUE(alert->isEnabled());
}

TEST_F(AlertBaseTest, OvershootFollowsTheScreen) {
    const struct {
        qorvex::QXResolutionType type;
        float width, height, overshoot;
    } cases[] = {{qorvex::kQXResolution_320x480, 320, 480, 13},
                 {qorvex::kQXResolution_320x568, 320, 568, 13},
                 {qorvex::kQXResolution_480x800, 480, 800, 15},
                 {qorvex::kQXResolution_480x854, 480, 854, 15},
                 {qorvex::kQXResolution_768x1024, 768, 1024, 30}};
    // overshoot() is static and depends on the current screen, so each case has to start the stage
    // first. Among these screens the width decides: 13 for 320, 15 for 480, 30 for 768, whatever
    // the height.
    for (const auto& c : cases) {
        start(c.type, c.width, c.height);
        EXPECT_FLOAT_EQ(AlertBase::overshoot(), c.overshoot) << c.width << " x " << c.height;
    }
}

TEST_F(AlertBaseTest, BackKeyTwiceDismissesOnce) {
    TestBoard* board = addBoard();
    LogDelegate delegate(&m_log);
    TestAlert* alert = open(board, kAlertAnimationPop);
    alert->setAlertDelegate(&delegate);
    stepSeconds(0.5f);
    // Drops the didShow of the opening, so that the final check holds the dismissal alone.
    // willShow was never logged, because the delegate was set after the show had begun.
    takeLog();
    InputDriver::pressBack();
    EXPECT_FALSE(alert->isKeypadEnabled());
    EXPECT_FALSE(alert->getBoardMenu()->isEnabled());
    stepSeconds(0.1f);
    // This press comes 0.1 s into the 0.3 s of the dismissal and reaches nobody: the popup's
    // keypad is already off, and no entry of the board turns up in the log. The direct dismiss
    // after it is ignored as well.
    InputDriver::pressBack();
    alert->dismiss(true);
    stepSeconds(0.5f);
    EXPECT_EQ(takeLog(), (Log{"willDismiss", "didDismiss in tree", "alert:unload"}));
    EXPECT_TRUE(board->isKeypadEnabled());
}

TEST_F(AlertBaseTest, WithoutAShadowNothingDims) {
    TestBoard* board = addBoard();
    engine::Ref<TestAlert> alert = TestAlert::create(&m_log, kAlertAnimationBottom);
    alert->setShowShadowLayer(false, nullptr);
    EXPECT_EQ(alert->getShadowLayer(), nullptr);
    EXPECT_FALSE(alert->isShowShadowLayer());
    // Counted after the shadow is gone. The same count after the show proves that showing does not
    // bring a shadow back.
    const std::size_t children = alert->getChildrenCount();
    alert->showInNode(board, true);
    stepSeconds(0.6f);
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_EQ(alert->getChildrenCount(), children);
    alert->dismiss(true);
    stepSeconds(0.6f);
    EXPECT_EQ(alert->getParent(), nullptr);

    // A layer of one's own replaces the default one; the same one again is only shown.
    TestAlert* other = TestAlert::create(&m_log, kAlertAnimationPop);
    // Held here because replacing the shadow takes it out of the popup, and its parent is read
    // after that.
    engine::Ref<engine::LayerColor> made = other->getShadowLayer();
    engine::Ref<engine::LayerColor> mine =
        engine::LayerColor::create(engine::Color4B(20, 0, 0, 100), 480, 800);
    other->setShowShadowLayer(true, mine);
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_EQ(mine->getParent(), other);
    EXPECT_EQ(mine->getZOrder(), -11);
    // A layer passed in is placed at the middle of the popup, like the container, and gets the
    // same z order as the default shadow.
    EXPECT_EQ(mine->getPosition(), Point(150, 100));
    mine->setVisible(false);
    other->setShowShadowLayer(true, mine);
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(other->getShadowLayer(), mine.get());
}

TEST_F(AlertBaseTest, CallsThatCannotActAreIgnored) {
    TestBoard* board = addBoard();
    TestAlert* alert = TestAlert::create(&m_log, kAlertAnimationNone);
    engine::Ref<TestAlert> kept = alert;
    alert->showInNode(nullptr, true);
    EXPECT_FALSE(alert->isDidShow());
    alert->popAlert(kAlertAnimationRight);
    EXPECT_FALSE(alert->isDidDismiss()) << "a popup that was not pushed does not pop";
    alert->pushAlert(nullptr, kAlertAnimationPop);
    // The refused calls above must leave no trace: after them the popup can still be shown as if
    // new.
    alert->showInNode(board, true);
    // A second show while the popup is up does not move it to the other node.
    alert->showInNode(m_pScene, true);
    EXPECT_EQ(alert->getParent(), board);
    alert->popAlert(kAlertAnimationRight);
    EXPECT_EQ(alert->getParent(), board) << "its parent is not a popup";
    alert->dismiss(false);
    // The first call already took the popup out of the tree, so this one finds nothing to do and
    // the log holds a single unload.
    alert->dismiss(false);
    EXPECT_EQ(takeLog(), (Log{"alert:unload"}));
    alert->showInNode(board, true);
    EXPECT_EQ(alert->getParent(), nullptr) << "never shown again";
}

// A dismissal during the show stops the show: no didShow after willDismiss, and the buttons
// never come back. For the pop and for a slide.
TEST_F(AlertBaseTest, DismissDuringTheShowStopsIt) {
    for (AlertAnimationType type : {kAlertAnimationPop, kAlertAnimationTop}) {
        TestBoard* board = addBoard();
        LogDelegate delegate(&m_log);
        TestAlert* alert = open(board, type);
        engine::Ref<TestAlert> kept = alert;
        alert->setAlertDelegate(&delegate);
        // Well inside both shows, which take 0.4 s for the pop and 0.5 s for the slide.
        stepSeconds(0.15f);
        alert->dismiss(true);
        // The menus are looked at after every frame and not just at the end, so that a leftover
        // step of the show switching them on even for one frame is caught.
        for (int frame = 0; frame < 60; ++frame) {
            stepFrames(1);
            EXPECT_FALSE(alert->getBoardMenu()->isEnabled()) << "type " << type << " frame " << frame;
            EXPECT_FALSE(alert->ownMenu()->isEnabled()) << "type " << type << " frame " << frame;
        }
        EXPECT_EQ(alert->getParent(), nullptr) << "type " << type;
        EXPECT_EQ(takeLog(), (Log{"willDismiss", "didDismiss in tree", "alert:unload"})) << "type " << type;
        // Once dismissed, a popup refuses to be enabled, even by a direct call.
        alert->setEnabled(true);
        EXPECT_FALSE(alert->isEnabled());
        board->removeFromParent();
    }
}

// The offers charge on their button and then dismiss: a second tap during the 0.3 s of the
// dismissal must not charge again, whichever menu of the popup holds the button.
TEST_F(AlertBaseTest, TapsDuringTheDismissalDoNothing) {
    TestBoard* board = addBoard();
    TestAlert* alert = open(board, kAlertAnimationPop);
    stepSeconds(0.5f);
    // Taken while the popup is at rest and used again for the later taps, whereas buttonPoint
    // works out the other button's place anew each time.
    const Point own = InputDriver::centreOf(alert->ownButton());
    InputDriver::tapAt(own);
    // Four steps of 0.05 s keep all of these taps within the first 0.2 s of the 0.3 s dismissal.
    // The 0.2 s after the loop then carry it past its end.
    for (int i = 0; i < 4; ++i) {
        stepSeconds(0.05f);
        InputDriver::tapAt(own);
        InputDriver::tapAt(buttonPoint(alert));
    }
    stepSeconds(0.2f);
    EXPECT_EQ(takeLog(), (Log{"alert:own", "alert:unload"}));

    TestAlert* second = open(board, kAlertAnimationPop, "second");
    stepSeconds(0.5f);
    InputDriver::tapAt(buttonPoint(second));
    stepSeconds(0.1f);
    InputDriver::tapAt(buttonPoint(second));
    // Here the dismissal came from the board menu's button, and the popup's own menu must be dead
    // too. The first half of the test goes the other way round.
    InputDriver::tapAt(InputDriver::centreOf(second->ownButton()));
    stepSeconds(0.3f);
    EXPECT_EQ(takeLog(), (Log{"second:button", "second:unload"}));
}

// A popup pushed over another: the one below gives up its buttons and its back key, and has
// both back when the pushed one goes, whichever way it goes.
TEST_F(AlertBaseTest, PushedPopupGivesTheOneBelowItsButtonsAndBackKeyBack) {
    // One type that shows at once, one that scales and one that slides, because each ends
    // differently and all must give the buttons and the back key back.
    for (AlertAnimationType type : {kAlertAnimationNone, kAlertAnimationPop, kAlertAnimationRight}) {
        const std::string label = "type " + std::to_string(type);
        TestBoard* board = addBoard();
        engine::Ref<TestAlert> below = open(board, kAlertAnimationPop, "below");
        stepSeconds(0.5f);
        ASSERT_TRUE(below->isEnabled()) << label;
        engine::Ref<TestAlert> above = TestAlert::create(&m_log, type, "above");
        below->pushAlert(above, type);
        // addChild would have put it into the container, where it would move along with the lower
        // popup's slide. A pushed popup hangs on the popup itself instead.
        EXPECT_EQ(above->getParent(), below) << label << ": a child of the popup itself";
        EXPECT_TRUE(above->isFromPush()) << label;
        // The lower popup's shadow already dims the window; a second one would darken it twice.
        EXPECT_EQ(above->getShadowLayer(), nullptr) << label;
        EXPECT_FALSE(below->isEnabled()) << label;
        EXPECT_FALSE(below->isKeypadEnabled()) << label;
        EXPECT_TRUE(above->isKeypadEnabled()) << label;
        stepSeconds(0.6f);
        if (type == kAlertAnimationRight) {
            // The pushed one enters from the right, so the lower one makes way by a full window
            // width to the left, to x = -330.
            expectNear(container(below)->getPosition(), Point(150 - 480, 100), label + ": left to the left");
        }

        InputDriver::pressBack();
        stepSeconds(0.6f);
        EXPECT_EQ(above->getParent(), nullptr) << label;
        EXPECT_TRUE(below->isEnabled()) << label;
        EXPECT_TRUE(below->isKeypadEnabled()) << label;
        EXPECT_EQ(takeLog(), (Log{"above:unload"})) << label << ": the back key closed the top popup only";

        // The second press goes to the lower popup, which shows that its keypad really works
        // again, and only then does the board get its own back.
        InputDriver::pressBack();
        stepSeconds(0.5f);
        EXPECT_EQ(below->getParent(), nullptr) << label;
        EXPECT_TRUE(board->isKeypadEnabled()) << label;
        EXPECT_EQ(takeLog(), (Log{"below:unload"})) << label;
        board->removeFromParent();
    }
}

TEST_F(AlertBaseTest, PopSlidesTheOneBelowBackAndShowsItAgain) {
    TestBoard* board = addBoard();
    LogDelegate delegate(&m_log);
    TestAlert* below = open(board, kAlertAnimationPop, "below");
    below->setAlertDelegate(&delegate);
    stepSeconds(0.5f);
    engine::Ref<TestAlert> above = TestAlert::create(&m_log, kAlertAnimationTop, "above");
    below->pushAlert(above, kAlertAnimationTop);
    stepSeconds(0.5f);
    expectNear(container(below)->getPosition(), Point(150, 100 - 800), "the one below left downwards");
    expectNear(container(above)->getPosition(), Point(150, 100), "the pushed one rests");
    takeLog();

    above->popAlert(kAlertAnimationTop);
    // No frame has been stepped yet, so the return must begin where the push left the container,
    // at y = 100 - 800 = -700.
    expectNear(container(below)->getPosition(), Point(150, 100 - 800), "comes back from below");
    stepSeconds(0.35f);
    // It travels upwards, so it overshoots to 100 + 15 before it settles.
    expectNear(container(below)->getPosition(), Point(150, 115), "passes its resting point");
    stepSeconds(0.15f);
    stepFrames(1);
    expectNear(container(below)->getPosition(), Point(150, 100), "rests");
    // Readable only through the Ref, as the popup has left the tree by now. It left by the way it
    // came, to y = 100 + 800.
    expectNear(container(above)->getPosition(), Point(150, 900), "the pushed one left upwards");
    EXPECT_EQ(above->getParent(), nullptr);
    EXPECT_TRUE(below->isEnabled());
    // The lower popup's delegate hears didShow again, without a new willShow and before the pushed
    // one unloads.
    EXPECT_EQ(takeLog(), (Log{"didShow", "above:unload"}));
}
