/*
 * Draws nodes into the fixture's scene, renders a frame and compares single pixels read back from
 * it. Pixel rows count upwards from the bottom, so y 63 is the top row. The progress bar is also
 * asked directly for the rectangle it shows, which needs no frame. The point list test draws
 * nothing and does without the fixture.
 */
#include "engine/runtime/DrawNode.h"
#include "engine/runtime/LayerGradient.h"
#include "engine/runtime/PointArray.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Sprite.h"

#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

const unsigned int kRed = 0xFF0000FFu;
const unsigned int kBlack = 0x000000FFu;

// Index 0 is red, in the top byte, and index 3 is alpha: for kRed, index 0 shifts by 24 and gives
// 255, index 2 shifts by 8 and gives 0.
int channel(unsigned int rgba, int index) {
    return static_cast<int>((rgba >> (24 - 8 * index)) & 0xFF);
}

class NodeDrawingTest : public testsupport::DrawingFixture {};

TEST_F(NodeDrawingTest, SegmentsHaveTheirRadiusAndRoundEnds) {
    DrawNode* node = DrawNode::create();
    node->drawSegment(Point(10, 32), Point(50, 32), 4.0f, Color4F(1, 0, 0, 1));
    m_scene->addChild(node);
    frame();
    EXPECT_EQ(pixel(30, 32), kRed);
    // The band covers y 28 to 36, so rows 29 and 35 lie just inside it and rows 27 and 37 outside.
    EXPECT_EQ(pixel(30, 29), kRed);
    EXPECT_EQ(pixel(30, 35), kRed);
    EXPECT_EQ(pixel(30, 37), kBlack);
    EXPECT_EQ(pixel(30, 27), kBlack);
    // The round end reaches 4 points past the end on the axis, not at the corner.
    EXPECT_EQ(pixel(52, 32), kRed);
    // This is 3 across and 3 up from the end, a distance of about 4.24, over the radius of 4; a
    // square end would have filled it.
    EXPECT_EQ(pixel(53, 35), kBlack);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    node->clear();
    frame();
    EXPECT_EQ(pixel(30, 32), kBlack);
}

TEST_F(NodeDrawingTest, PolygonsFillAndBorder) {
    DrawNode* node = DrawNode::create();
    const Point square[4] = {Point(16, 16), Point(48, 16), Point(48, 48), Point(16, 48)};
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 2.0f, Color4F(0, 1, 0, 1));
    node->drawPolygon(square, 2, Color4F(1, 1, 1, 1), 0.0f, Color4F()); // too few points
    m_scene->addChild(node);
    frame();
    EXPECT_EQ(pixel(32, 32), 0x0000FFFFu);
    // The border straddles the outline: y 16 is just inside the square and x 15 just outside, yet
    // both are green.
    EXPECT_EQ(pixel(32, 16), 0x00FF00FFu);
    EXPECT_EQ(pixel(15, 32), 0x00FF00FFu);
    EXPECT_EQ(pixel(32, 12), kBlack);
}

TEST_F(NodeDrawingTest, GradientRunsFromStartAtTheTopToEndAtTheBottom) {
    m_scene->addChild(LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)));
    LayerGradient* sideways =
        LayerGradient::create(Color4B(0, 255, 0, 255), Color4B(0, 0, 0, 255), Point(1, 0));
    // Narrowed to 8 so that column 32, read below, still shows the first gradient.
    sideways->changeWidth(8);
    m_scene->addChild(sideways);
    frame();
    const unsigned int top = pixel(32, 63);
    const unsigned int bottom = pixel(32, 0);
    const unsigned int middle = pixel(32, 32);
    EXPECT_GT(channel(top, 0), 245);
    EXPECT_LT(channel(top, 2), 10);
    EXPECT_LT(channel(bottom, 0), 10);
    EXPECT_GT(channel(bottom, 2), 245);
    EXPECT_NEAR(channel(middle, 0), 128, 6);
    EXPECT_NEAR(channel(middle, 2), 128, 6);
    EXPECT_GT(channel(pixel(0, 32), 1), channel(pixel(7, 32), 1));
}

TEST_F(NodeDrawingTest, ProgressBarShowsItsPercentageFromTheMidpoint) {
    Texture2D* texture = solid("bar", 40, 10, kRed);
    struct Case {
        Point midpoint;
        Point rate;
        float percentage;
        Rect shown;
    };
    // The midpoint is the spot the bar shrinks towards, and a rate of 0 keeps that axis at full
    // size. In the second case 25% of 40 is 10 wide, and midpoint x 1 puts it at 40 - 10 = 30. The
    // last case shows 150 held to 100.
    const Case cases[] = {
        {Point(0, 0.5f), Point(1, 0), 50, Rect(0, 0, 20, 10)},
        {Point(1, 0.5f), Point(1, 0), 25, Rect(30, 0, 10, 10)},
        {Point(0.5f, 0.5f), Point(1, 1), 50, Rect(10, 2.5f, 20, 5)},
        {Point(0, 0), Point(1, 0), 150, Rect(0, 0, 40, 10)},
    };
    for (const Case& c : cases) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->shownRect(), c.shown) << c.percentage;
    }
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture));
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPosition(32, 32); // x 12..52, y 27..37
    m_scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(0.5f, 0, 50));
    // Half a second is 30 sixtieths: 29 here, with frame() bringing the rest.
    for (int i = 0; i < 29; ++i) {
        director().stepFrame(1.0f / 60);
    }
    frame();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.0f);
    EXPECT_EQ(pixel(13, 32), kRed);
    // Half of the 40 points is 20, so red runs from x 12 to 32.
    EXPECT_EQ(pixel(31, 32), kRed);
    EXPECT_EQ(pixel(33, 32), kBlack);
    bar->runAction(ProgressTo::create(1.0f, 100));
    for (int i = 0; i < 30; ++i) {
        director().stepFrame(1.0f / 60);
    }
    // ProgressTo starts from the current 50, so half its time adds half of the remaining 50.
    EXPECT_NEAR(bar->getPercentage(), 75.0f, 0.01f);
}

TEST(PointArrayTest, ClampsReadsAndIgnoresBadIndices) {
    PointArray* list = PointArray::create(2);
    EXPECT_EQ(list->getControlPointAtIndex(0), Point());
    list->addControlPoint(Point(1, 1));
    list->addControlPoint(Point(3, 3));
    list->insertControlPoint(Point(2, 2), 1);
    // An insertion index past the end appends, which the read at 99 then confirms.
    list->insertControlPoint(Point(9, 9), 99);
    EXPECT_EQ(list->count(), 4u);
    EXPECT_EQ(list->getControlPointAtIndex(-5), Point(1, 1));
    EXPECT_EQ(list->getControlPointAtIndex(99), Point(9, 9));
    list->removeControlPointAtIndex(3);
    // The first removal took (9, 9), so index 3 is now past the end; this call and the replacement
    // at 7 change nothing.
    list->removeControlPointAtIndex(3);
    list->replaceControlPoint(Point(0, 0), 7);
    EXPECT_EQ(list->count(), 3u);
    PointArray* reversed = list->reverse();
    EXPECT_EQ(reversed->getControlPointAtIndex(0), Point(3, 3));
    EXPECT_EQ(list->getControlPointAtIndex(0), Point(1, 1));
}

} // namespace
