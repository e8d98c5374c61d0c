// The scrolling layers drawn for real: the table and the page layer clipped to their views
// mid-scroll, alone and inside an outer clipped view, read back pixel by pixel; the table
// mid-scroll is also kept as a PNG in the build's shots folder.
#include "ui/QXScrollPageLayer.h"
#include "ui/QXTableLayer.h"

#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using qorvex::QXScrollPageLayer;
using qorvex::QXTableLayer;
using qorvex::QXTableLayerCell;

namespace {

// Builds table and page layers in a running scene, steps frames by hand and counts the pixels that
// differ from the black clear colour inside and outside a view rectangle. A test calls start()
// first, which sets up view, renderer and scene at one pixel to the point, then adds its layers,
// moves them with flickUp() or scrollToPage(), and calls frame(). The pixel helpers read the image
// that frame() left in m_frame, so they describe that frame and no later step. ColourRows supplies
// rows that are black only in a thin gap.
const unsigned int kBlack = 0x000000FFu;
// Neither colour is black, so a pixel covered by a row or page counts as drawn.
const engine::Color4B kRowColours[2] = {engine::Color4B(200, 40, 40, 255), engine::Color4B(40, 160, 60, 255)};

// Rows of 44 points in two colours, each with its number written on it.
class ColourRows : public qorvex::QXTableLayerDataSource {
public:
    unsigned int tableLayerNumberOfRows(QXTableLayer*) override { return 40; }
    QXTableLayerCell* tableLayerCellForRow(QXTableLayer* table, unsigned int row) override {
        // A reused cell keeps the children it was built with, so they are added only on creation
        // and found again by tag: 1 for the background, 2 for the label.
        QXTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = QXTableLayerCell::create("row");
            cell->addChild(engine::LayerColor::create(kRowColours[0], 1, 1), 0, 1);
            if (m_bLabels) {
                engine::LabelSystemFont* label = engine::LabelSystemFont::create("", "DejaVuSans", 20);
                label->setAnchorPoint(engine::Point(0, 0.5f));
                label->setPosition(engine::Point(12, 21));
                cell->addChild(label, 1, 2);
            }
        }
        engine::Node* background = cell->getChildByTag(1);
        // Set on each call, since a reused cell may come from a row of the other colour.
        static_cast<engine::LayerColor*>(background)
            ->setColor(
                engine::Color3B(kRowColours[row % 2].r, kRowColours[row % 2].g, kRowColours[row % 2].b));
        // 42 of the row's 44 points are covered, which leaves a 2 point gap at the top where
        // whatever lies behind the table shows.
        background->setContentSize(engine::Size(table->getBoundSize().width, 42));
        if (auto* label = static_cast<engine::LabelSystemFont*>(cell->getChildByTag(2))) {
            label->setString("Row " + std::to_string(row + 1));
        }
        return cell;
    }
    // Read only when a cell is created, so set it before the table asks for its first rows; cells
    // already built gain no label from it.
    bool m_bLabels = false;
};

class ScrollClippingDrawTest : public testing::Test {
protected:
    // Frame and design size are equal, so points and pixels coincide and the tests can use layer
    // coordinates as pixel positions.
    void start(int width, int height) {
        m_nWidth = width;
        m_nHeight = height;
        m_view = engine::GLView::create();
        m_view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        m_view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                        engine::ResolutionPolicy::ShowAll);
        director().setOpenGLView(m_view);
        director().reset();
        engine::Renderer& renderer = engine::Renderer::shared();
        // The renderer is shared between tests and is set up again only when it is not ready or
        // has another size.
        if (!renderer.isReady() || renderer.getWidth() != width || renderer.getHeight() != height) {
            ASSERT_TRUE(renderer.init(width, height));
        }
        renderer.setClearColor(engine::Color4B(0, 0, 0, 255));
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
        step(1);
    }
    // Clears the shared director, texture cache and autorelease pool, so that nothing cached by
    // one test reaches the next.
    void TearDown() override {
        director().reset();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    static engine::TouchDispatcher* touches() { return director().getTouchDispatcher(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(1.0f / 60.0f);
        }
    }
    // Steps one frame (which draws it) and reads it back.
    void frame() {
        step(1);
        m_frame = engine::Renderer::shared().readPixels();
    }
    // Image rows run from the top while points run from the bottom, so y is flipped: in a frame
    // 300 high, y 81 reads image row 218.
    unsigned int pixel(int x, int y) const { return m_frame->pixelAt(x, m_nHeight - 1 - y); }
    // Pixels outside the rectangle that are not the clear colour.
    int drawnOutside(const engine::Rect& rect) const {
        int count = 0;
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                // The upper edges are exclusive: the view (20, 80, 160, 132) holds x 20 to 179 and
                // y 80 to 211.
                const bool inside =
                    x >= rect.getMinX() && x < rect.getMaxX() && y >= rect.getMinY() && y < rect.getMaxY();
                if (!inside && pixel(x, y) != kBlack) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Pixels inside the rectangle that are not the clear colour.
    int drawnInside(const engine::Rect& rect) const {
        int count = 0;
        // The rectangle is not cut to the frame here, so it must lie within it.
        for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
            for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x) {
                count += pixel(x, y) != kBlack ? 1 : 0;
            }
        }
        return count;
    }
    // A finger flicking up the table by `moves` moves of 20 points; it is lifted.
    void flickUp(float x, float y, int moves) {
        touches()->touchBegan(1, engine::Point(x, y));
        step(1);
        for (int i = 1; i <= moves; ++i) {
            // Each position is measured from the start, not from the previous move: four moves
            // from y 120 end at y 200. The frame after each move lets time pass between them.
            touches()->touchMoved(1, engine::Point(x, y + 20.0f * i));
            step(1);
        }
        // No frame follows the lift, so the steps a caller takes next are all spent on the
        // scrolling that goes on by itself.
        touches()->touchEnded(1, engine::Point(x, y + 20.0f * moves));
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    engine::Ref<engine::GLView> m_view;
    engine::Ref<engine::Scene> m_scene;
    engine::Ref<engine::Image> m_frame;
    ColourRows m_rows;
};

} // namespace

TEST_F(ScrollClippingDrawTest, TableMidScrollDrawsOnlyInsideItsView) {
    start(200, 300);
    // 132 points show exactly three rows at rest; a fourth one can appear only while the table
    // stands between rows.
    QXTableLayer* table = QXTableLayer::create(engine::Size(160, 132), &m_rows);
    table->setPosition(engine::Point(20, 80));
    m_scene->addChild(table);
    step(1);
    flickUp(100, 120, 4);
    step(6);
    // A table already at rest could line up with its rows, and then there would be nothing for the
    // clipping to cut.
    ASSERT_TRUE(table->isDecelerating());
    frame();

    // Mid-scroll the top and bottom rows stand out of the view, cut at its edges.
    const engine::Rect view(20, 80, 160, 132);
    const auto& rows = table->getVisibleCellRowsInfo();
    ASSERT_GE(rows.size(), 4u);
    const QXTableLayerCell* top = table->cellForRow(static_cast<unsigned int>(rows.front().row));
    // The cell's point (0, 44) is its top edge; above y 212 it proves that part of the row lies
    // past the view.
    EXPECT_GT(top->convertToWorldSpace(engine::Point(0, 44)).y, view.getMaxY());
    EXPECT_EQ(drawnOutside(view), 0);
    // The view has 21120 pixels and three gaps of 320 take about 960 of them, so the bound of
    // 19200 leaves some room for where the scroll stands.
    EXPECT_GT(drawnInside(view), 160 * 120);
    // One pixel in from the lower left and upper right corners, to catch a clip rectangle that is
    // too small or shifted.
    EXPECT_NE(pixel(21, 81), kBlack);
    EXPECT_NE(pixel(178, 210), kBlack);

    // Without clipping the cut rows show past the view.
    table->setClipToBounds(false);
    frame();
    EXPECT_GT(drawnOutside(view), 0);
    // The scissor test must be off once the frame is drawn, or it would cut whatever is drawn
    // next.
    EXPECT_FALSE(m_view->isScissorEnabled());
}

TEST_F(ScrollClippingDrawTest, OuterClippedViewsCutTheTableFurther) {
    start(200, 300);
    // An outer clipped scroll layer over the lower left part of the table.
    qorvex::QXScrollLayer* outer =
        qorvex::QXScrollLayer::create(engine::Size(100, 150), engine::Size(100, 150));
    outer->setClipToBounds(true);
    m_scene->addChild(outer);
    QXTableLayer* table = QXTableLayer::create(engine::Size(160, 132), &m_rows);
    table->setPosition(engine::Point(20, 80));
    outer->addChild(table);
    step(1);
    frame();
    // The outer view ends at x 100 and y 150, and the table starts at (20, 80), so their overlap
    // is 80 x 70.
    EXPECT_EQ(drawnOutside(engine::Rect(20, 80, 80, 70)), 0);
    // Row 2 fills y 80 to 121, its gap y 122 and 123, and row 1 the rest up to 150: one gap of 80
    // x 2 is missing from the 5600 pixels.
    EXPECT_EQ(drawnInside(engine::Rect(20, 80, 80, 70)), 80 * 70 - 80 * 2);
    EXPECT_FALSE(m_view->isScissorEnabled());

    // An outer view beside the table: nothing of it is drawn outside the outer view.
    outer->setBoundSize(engine::Size(15, 300));
    frame();
    // The outer view now ends at x 15 and the table begins at x 20, so the two clip rectangles
    // share no pixel. An empty overlap must hide the table, not lift the clipping.
    EXPECT_EQ(drawnOutside(engine::Rect(0, 0, 15, 300)), 0);
}

TEST_F(ScrollClippingDrawTest, PagesMidMoveDrawOnlyInsideTheirView) {
    start(200, 300);
    QXScrollPageLayer* pages = QXScrollPageLayer::create(engine::Size(120, 100), engine::Size(120, 100), 3);
    pages->setPosition(engine::Point(40, 100));
    pages->setClipToBounds(true);
    for (int page = 0; page < 3; ++page) {
        engine::LayerColor* colour = engine::LayerColor::create(kRowColours[page % 2], 120, 100);
        // Pages lie edge to edge, so no black shows between them as they move.
        colour->setPosition(engine::Point(120.0f * static_cast<float>(page), 0));
        pages->addChild(colour);
    }
    m_scene->addChild(pages);
    step(1);
    pages->scrollToPage(1, true);
    step(8);
    frame();
    const float x = pages->getPageContainer()->getPosition().x;
    // Page 1 is reached at x -120. Strictly between the two stops, parts of both pages are in view
    // and both are cut.
    EXPECT_LT(x, -1.0f);
    EXPECT_GT(x, -119.0f);
    const engine::Rect view(40, 100, 120, 100);
    EXPECT_EQ(drawnOutside(view), 0);
    EXPECT_EQ(drawnInside(view), 120 * 100);
}

// The table as a player sees it mid-scroll, kept as a PNG in the build's shots folder.
TEST_F(ScrollClippingDrawTest, ShotOfATableMidScroll) {
    start(480, 800);
    // Must come before the table is created, because the cells take their labels when they are
    // built.
    m_rows.m_bLabels = true;
    m_scene->addChild(engine::LayerColor::create(engine::Color4B(30, 30, 60, 255), 480, 800));
    engine::LayerColor* frameColour =
        engine::LayerColor::create(engine::Color4B(230, 200, 90, 255), 336, 360);
    // Leaves a border of 8 points on each side of the table, which covers (80, 230) to (400, 574).
    frameColour->setPosition(engine::Point(72, 222));
    m_scene->addChild(frameColour);
    QXTableLayer* table = QXTableLayer::create(engine::Size(320, 344), &m_rows);
    table->setPosition(engine::Point(80, 230));
    m_scene->addChild(table);
    step(1);
    flickUp(240, 300, 5);
    step(10);
    ASSERT_TRUE(table->isDecelerating());
    frame();
    // x 76 lies within the left border, x 72 to 79; the value is the colour 230, 200, 90 with full
    // alpha.
    EXPECT_EQ(pixel(76, 400), 0xE6C85AFFu) << "the frame around the view";
    // x 90 is left of the row's text, which starts at x 92. The gaps between rows show the frame
    // colour too, so a change to the flick or the step count can bring one to y 400 and fail this.
    EXPECT_NE(pixel(90, 400), 0xE6C85AFFu) << "rows inside";
    engine::Ref<engine::Image> shot = engine::Renderer::shared().readPixels();
    EXPECT_FALSE(testsupport::saveShot(shot, "table_mid_scroll.png").empty());
}
