// Every bonus game opened over the 800 x 480 machine screen: its picture, its intro panels and
// every button of its intro, its board and its result popup lie inside the window, so each one
// can be tapped (shots/bonus_intro_N.png, shots/bonus_result_N.png).
#include "BonusGameFixture.h"

#include "slots/SlotsDefine.h"

#include "engine/runtime/MenuItem.h"

#include <string>

namespace {

// Opens the bonus game of each listed machine type and checks at its intro, board and result that
// the picture and the usable buttons lie in the 800 x 480 window. windowBox turns a node's size
// into window points, expectInside compares that box with kWindow, and expectButtonsInside does so
// for a whole menu. The stages run in order on one game, because a tap on OK leads to the board
// and the result is laid over the game.
const engine::Rect kWindow(0, 0, 800, 480);

// The node's box in window points (scales of its ancestors included).
engine::Rect windowBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Both corners are converted, not just the origin, so the scales of parents count; min and abs
    // below keep the box valid if a negative scale swaps the corners.
    const engine::Point low = node->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point high = node->convertToWorldSpace(engine::Point(size.width, size.height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

void expectInside(const engine::Node* node, const std::string& what) {
    const engine::Rect box = windowBox(node);
    // Half a point of slack keeps float rounding in the scaled corners from failing a node that
    // touches the edge.
    const float slack = 0.5f;
    EXPECT_GE(box.getMinX(), kWindow.getMinX() - slack) << what;
    EXPECT_GE(box.getMinY(), kWindow.getMinY() - slack) << what;
    EXPECT_LE(box.getMaxX(), kWindow.getMaxX() + slack) << what;
    EXPECT_LE(box.getMaxY(), kWindow.getMaxY() + slack) << what;
}

// Each enabled, visible item of the popup's menu.
int expectButtonsInside(LayerBoard* popup, const std::string& stage) {
    // The count lets callers demand at least one button; without it an empty or fully disabled
    // menu would pass unnoticed.
    int checked = 0;
    for (const engine::Ref<engine::Node>& child : popup->getBoardMenu()->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled()) {
            expectInside(item, stage + " button tag " + std::to_string(item->getTag()));
            ++checked;
        }
    }
    return checked;
}

} // namespace

class BonusScreenFitTest : public BonusGameFixture, public testing::WithParamInterface<int> {
protected:
    BonusScreenFitTest() : BonusGameFixture(GetParam()) {}
};

TEST_P(BonusScreenFitTest, PictureAndButtonsInsideTheWindow) {
    MiniGameAlert* game = show();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getBackgroundNode(), nullptr);
    const engine::Rect picture = windowBox(game->getBackgroundNode());
    EXPECT_GT(picture.size.width, picture.size.height) << "a landscape picture";
    expectInside(game->getBackgroundNode(), "picture");
    EXPECT_GT(expectButtonsInside(game, "intro"), 0);
    if (engine::Node* intro = game->getIntroNode()) {
        for (const engine::Ref<engine::Node>& child : intro->getChildren()) {
            expectInside(child.get(), "intro picture");
        }
    }

    shot(("bonus_intro_" + std::to_string(GetParam()) + ".png").c_str());
    // The board is checked only where the OK tap lands; a game without a tappable OK goes straight
    // on to its result.
    if (tapOk(game)) {
        InputDriver::stepSeconds(1);
        EXPECT_GT(expectButtonsInside(game, "board"), 0);
    }

    game->showResultAlert();
    InputDriver::stepSeconds(1);
    auto* result = dynamic_cast<AlertBase*>(game->getChildByTag(AlertBase::kTag));
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getBackgroundNode(), nullptr);
    expectInside(result->getBackgroundNode(), "result picture");
    EXPECT_GT(expectButtonsInside(result, "result"), 0);
    shot(("bonus_result_" + std::to_string(GetParam()) + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryGame, BonusScreenFitTest,
                         testing::Values(kSlotsType1, kSlotsType2, kSlotsType3, kSlotsType4, kSlotsType5,
                                         kSlotsType1001));
