// The pay-line paths: every line of every sample machine runs from the left of the reel
// window to its right across the cells its pay-line data names, its particle actions cover
// the path at one speed, and the colours, cell borders and lines outside a set.
#include "MachineSceneFixture.h"

#include "game/PayLineColor.h"
#include "game/PayLineSprite.h"
#include "game/SymbolBorderNode.h"
#include "slots/PayLine.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/DrawNode.h"

#include <cmath>
#include <string>
#include <vector>

using machinescene::MachineSceneTest;

namespace {

class PayLineSpriteTest : public MachineSceneTest {
protected:
    void useMachine(int machine) {
        user()->unlockSlots(machine);
        user()->setCurrentSlotsType(machine, true);
    }
    static float reelX(int reel) {
        const engine::Point points[5] = {
            config()->getReelSpritePosition_A(), config()->getReelSpritePosition_B(),
            config()->getReelSpritePosition_C(), config()->getReelSpritePosition_D(),
            config()->getReelSpritePosition_E()};
        return points[reel].x;
    }
    static float rowCentre(int row) {
        return config()->getReelSpritePosition_A().y +
               (3.5f - static_cast<float>(row)) * config()->getSymbolSpriteHeight();
    }
    // The path's height where it crosses x, and whether a vertex lies there.
    static float heightAt(const std::vector<engine::Point>& path, float x, bool& vertex) {
        vertex = false;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Point& a = path[i];
            const engine::Point& b = path[i + 1];
            if (std::fabs(a.x - x) < 0.01f || std::fabs(b.x - x) < 0.01f) {
                vertex = true;
                return std::fabs(a.x - x) < 0.01f ? a.y : b.y;
            }
            if ((a.x < x && x < b.x) || (b.x < x && x < a.x)) {
                return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
        }
        ADD_FAILURE() << "the path never crosses x " << x;
        return 0.0f;
    }
};

} // namespace

// The rows come from each machine's own pay-line data. At a vertex the line is on the
// row's centre within the offsets that keep lines apart (4 o at most); between vertices it
// crosses inside the cell. In the 30-line set every crossing is on the centre too.
TEST_F(PayLineSpriteTest, EveryLineOfEveryMachineRunsOverItsCells) {
    const float o = config()->getPayLinePointOffset();
    const float w = config()->getSymbolSpriteWidth();
    const float h = config()->getSymbolSpriteHeight();
    for (int machine : machinescene::sampleMachines()) {
        useMachine(machine);
        const int lines = user()->getMaxLineCount();
        for (int line = 1; line <= lines; ++line) {
            SCOPED_TRACE("machine " + std::to_string(machine) + " line " + std::to_string(line));
            PayLine* rows = user()->getCurrentSlots()->getPayLineWithType(line);
            ASSERT_NE(rows, nullptr);
            PayLineSprite* sprite = PayLineSprite::createWithPayLineType(line);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPayLineType(), line);
            EXPECT_EQ(sprite->getLineColor(), PayLineColor::colorWithPayLineType(line));
            const std::vector<engine::Point>& path = sprite->getPointList()->getControlPoints();
            ASSERT_GE(path.size(), 2u);
            EXPECT_LE(path.front().x, reelX(0) - w / 2.0f + 0.01f) << "starts left of the window";
            EXPECT_GE(path.back().x, reelX(4) + w / 2.0f - 0.01f) << "ends right of the window";
            for (int reel = 0; reel < 5; ++reel) {
                bool vertex = false;
                const float y = heightAt(path, reelX(reel), vertex);
                const float off = std::fabs(y - rowCentre(rows->getPayPosition(reel)));
                if (vertex || lines == 30) {
                    EXPECT_LE(off, 4.0f * o + 0.01f) << "reel " << reel + 1 << " y " << y;
                } else {
                    EXPECT_LT(off, h / 2.0f) << "reel " << reel + 1 << " y " << y;
                }
            }
            // One place, one move a segment, at one speed.
            engine::Array* actions = sprite->getActionArray();
            ASSERT_EQ(actions->count(), path.size());
            EXPECT_NE(dynamic_cast<engine::Place*>(actions->objectAtIndex(0)), nullptr);
            double length = 0.0;
            double seconds = 0.0;
            for (std::size_t i = 1; i < path.size(); ++i) {
                length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
                auto* move = dynamic_cast<engine::MoveTo*>(actions->objectAtIndex(i));
                ASSERT_NE(move, nullptr);
                seconds += move->getDuration();
            }
            EXPECT_NEAR(seconds, length * sprite->getSecondsPerPoint(), 1e-4);
            EXPECT_EQ(sprite->getDrawNode()->triangleCount() > 0, true);
        }
    }
}

TEST_F(PayLineSpriteTest, TheThirtyLineSetFromTheReelPositionsAlone) {
    useMachine(kSlotsType5);
    const float w = config()->getSymbolSpriteWidth();
    const float o = config()->getPayLinePointOffset();
    PayLineSprite* middle = PayLineSprite::createWithPayLineType(1);
    EXPECT_EQ(middle->getPointList()->getControlPoints(),
              (std::vector<engine::Point>{{reelX(0) - w / 2.0f, rowCentre(2)},
                                          {reelX(4) + w / 2.0f, rowCentre(2)}}));
    ASSERT_EQ(middle->getActionArray()->count(), 2u);
    auto* move = dynamic_cast<engine::MoveTo*>(middle->getActionArray()->objectAtIndex(1));
    EXPECT_NEAR(move->getDuration(), (reelX(4) - reelX(0) + w) * 0.0021875f, 1e-5);
    EXPECT_FLOAT_EQ(middle->getSecondsPerPoint(), 0.0021875f);
    EXPECT_FLOAT_EQ(middle->getLineRadius(), 1.875f);

    // Line 8 has vertices at the window's edges and reels B and D only.
    std::vector<float> xs;
    for (const engine::Point& p :
         PayLineSprite::createWithPayLineType(8)->getPointList()->getControlPoints()) {
        xs.push_back(p.x);
    }
    EXPECT_EQ(xs, (std::vector<float>{reelX(0) - w / 2.0f, reelX(1), reelX(3), reelX(4) + w / 2.0f}));
    // Line 30 ends on the middle row on reel E and runs flat to the right edge.
    const std::vector<engine::Point>& thirty =
        PayLineSprite::createWithPayLineType(30)->getPointList()->getControlPoints();
    EXPECT_EQ(thirty.back(), engine::Point(reelX(4) + w / 2.0f, rowCentre(2)));
    EXPECT_EQ(thirty[thirty.size() - 2], engine::Point(reelX(4), rowCentre(2)));
    EXPECT_EQ(thirty.front(), engine::Point(reelX(0) - w / 2.0f, rowCentre(3) + o));
}

TEST_F(PayLineSpriteTest, LinesOutsideTheSetDrawNothing) {
    struct Case {
        int machine;
        int line;
    };
    for (const Case& c : {Case{kSlotsType1, 20}, Case{kSlotsType1, 12}, Case{kSlotsType1, 0},
                          Case{kSlotsType2, 16}, Case{kSlotsType4, 31}}) {
        useMachine(c.machine);
        PayLineSprite* sprite = PayLineSprite::createWithPayLineType(c.line);
        ASSERT_NE(sprite, nullptr) << "creation still succeeds";
        EXPECT_EQ(sprite->getPointList()->count(), 0u);
        EXPECT_EQ(sprite->getActionArray()->count(), 0u);
        EXPECT_EQ(sprite->getDrawNode()->triangleCount(), 0u);
    }
    user()->setCurrentSlotsType(0, true);
    PayLineSprite* none = PayLineSprite::createWithPayLineType(3);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getActionArray()->count(), 0u);
    EXPECT_EQ(none->getLineColor(), engine::Color3B(111, 205, 51));
}

TEST_F(PayLineSpriteTest, ColoursAndCellBorders) {
    EXPECT_EQ(PayLineColor::colorWithPayLineType(0), engine::Color3B(255, 255, 255));
    EXPECT_EQ(PayLineColor::colorWithPayLineType(31), engine::Color3B(255, 255, 255));
    EXPECT_EQ(PayLineColor::colorWithPayLineType(8), engine::Color3B(128, 128, 128));
    EXPECT_EQ(PayLineColor::colorWithPayLineType(1), engine::Color3B(179, 0, 0));
    EXPECT_EQ(PayLineColor::colorWithPayLineType(30), engine::Color3B(221, 51, 255));

    useMachine(kSlotsType1);
    SymbolBorderNode* border = SymbolBorderNode::createWithBorlderColor(engine::Color3B(1, 2, 3));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getContentSize(), engine::Size(105, 97));
    EXPECT_EQ(border->getPayLineType(), 0);
    EXPECT_EQ(border->getLineColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(border->getPointList()->getControlPoints(),
              (std::vector<engine::Point>{{0, 97}, {105, 97}, {105, 0}, {0, 0}, {0, 97}}));
    EXPECT_FLOAT_EQ(border->getSecondsPerPoint(),
                    1.5f * PayLineSprite::createWithPayLineType(1)->getSecondsPerPoint());
    EXPECT_EQ(border->getActionArray()->count(), 5u);
}

// Drawn: a line shows in its colour over the cells it runs across.
TEST_F(PayLineSpriteTest, ALineIsDrawnInItsColour) {
    ASSERT_TRUE(startDrawing());
    useMachine(kSlotsType5);
    PayLineSprite* line = PayLineSprite::createWithPayLineType(1);
    line->setAnchorPoint(engine::Point(0, 0));
    m_scene->addChild(line);
    frame();
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(pixel(reelX(reel), rowCentre(2)), 0xb30000ffu) << reel;
    }
    EXPECT_EQ(pixel(reelX(2), rowCentre(1)), 0x000000ffu);
}

// The corner rounding no path uses: straight, curved round the corner, straight, at the
// line's speed, drawing nothing.
TEST_F(PayLineSpriteTest, ARoundedCornerRecordsThreeMovesAndDrawsNothing) {
    useMachine(kSlotsType1);
    PayLineSprite* sprite = PayLineSprite::createWithPayLineType(0);
    const std::size_t triangles = sprite->getDrawNode()->triangleCount();
    sprite->addLinePointSprite(engine::Point(0, 0), engine::Point(100, 0), engine::Point(100, 100), 8, 10.0f);
    engine::Array* actions = sprite->getActionArray();
    ASSERT_EQ(actions->count(), 4u);
    EXPECT_NE(dynamic_cast<engine::Place*>(actions->objectAtIndex(0)), nullptr);
    auto* in = dynamic_cast<engine::MoveTo*>(actions->objectAtIndex(1));
    auto* curve = dynamic_cast<engine::BezierTo*>(actions->objectAtIndex(2));
    auto* out = dynamic_cast<engine::MoveTo*>(actions->objectAtIndex(3));
    ASSERT_TRUE(in && curve && out);
    EXPECT_NEAR(in->getDuration(), 90.0f * sprite->getSecondsPerPoint(), 1e-5);
    EXPECT_NEAR(out->getDuration(), 90.0f * sprite->getSecondsPerPoint(), 1e-5);
    // The curve from 10 before the corner to 10 after it is about 16.2 points long.
    EXPECT_NEAR(curve->getDuration() / sprite->getSecondsPerPoint(), 16.23f, 0.05f);
    EXPECT_EQ(sprite->getDrawNode()->triangleCount(), triangles);

    // Run on a node, the moves end at the far end.
    engine::Node* dot = engine::Node::create();
    m_scene->addChild(dot);
    std::vector<engine::FiniteTimeAction*> steps;
    for (engine::Object* action : *actions) {
        steps.push_back(static_cast<engine::FiniteTimeAction*>(action));
    }
    dot->runAction(engine::Sequence::create(steps));
    step(60);
    EXPECT_NEAR(dot->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(dot->getPositionY(), 100.0f, 1e-3);
}
