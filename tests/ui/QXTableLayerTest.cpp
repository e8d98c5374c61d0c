// The table layer: rows in view and their places, reloads, cell reuse through the pools,
// taps with the highlight of the touched cell, and what a drag or a cancel does to a tap.
#include "ScrollFixture.h"

#include "ui/QXTableLayer.h"

#include <functional>
#include <vector>

using qorvex::QXTableLayer;
using qorvex::QXTableLayerCell;
using scrolltest::ScrollTest;

namespace {

// A row cell that counts the cells alive, with a selected background.
class RowCell : public QXTableLayerCell {
public:
    static RowCell* create() {
        RowCell* cell = new RowCell();
        cell->init("row");
        cell->setSelectedBGNode(engine::Node::create());
        return engine::autoreleased(cell);
    }
    ~RowCell() override { --s_nAlive; }
    unsigned int m_uRow = 0;
    static int s_nAlive;

private:
    RowCell() { ++s_nAlive; }
};
int RowCell::s_nAlive = 0;

class Rows : public qorvex::QXTableLayerDataSource, public qorvex::QXTableLayerDelegate {
public:
    unsigned int tableLayerNumberOfRows(QXTableLayer*) override { return m_uCount; }
    QXTableLayerCell* tableLayerCellForRow(QXTableLayer* table, unsigned int row) override {
        if (row == m_uEmptyRow) {
            return nullptr;
        }
        RowCell* cell = static_cast<RowCell*>(table->dequeueReusableCellWithIdentifier("row"));
        if (!cell) {
            cell = RowCell::create();
            ++m_nCreated;
        }
        cell->m_uRow = row;
        return cell;
    }
    float tableLayerHeightForRow(QXTableLayer* table, unsigned int row) override {
        return m_height ? m_height(row) : QXTableLayerDataSource::tableLayerHeightForRow(table, row);
    }
    void tableLayerDidSelectedRow(QXTableLayer* table, unsigned int row) override {
        m_selected.push_back(row);
        if (m_bReloadOnSelect) {
            table->reloadData();
        }
    }

    unsigned int m_uCount = 0;
    unsigned int m_uEmptyRow = ~0u;
    std::function<float(unsigned int)> m_height;
    bool m_bReloadOnSelect = false;
    int m_nCreated = 0;
    std::vector<unsigned int> m_selected;
};

class QXTableLayerTest : public ScrollTest {
protected:
    // A 100 x 132 table (three 44-point rows) at (0, 100), loaded when it enters the scene.
    QXTableLayer* table(unsigned int rows) {
        m_rows.m_uCount = rows;
        QXTableLayer* layer = QXTableLayer::create(engine::Size(100, 132), &m_rows);
        layer->setTableDelegate(&m_rows);
        layer->setPosition(engine::Point(0, 100));
        m_scene->addChild(layer);
        return layer;
    }
    // The rows with cells, top first.
    static std::vector<unsigned int> shownRows(QXTableLayer* layer) {
        std::vector<unsigned int> rows;
        for (const auto& span : layer->getVisibleCellRowsInfo()) {
            if (layer->cellForRow(static_cast<unsigned int>(span.row))) {
                rows.push_back(static_cast<unsigned int>(span.row));
            }
        }
        return rows;
    }
    // The world y of a row's top edge.
    static float topOf(QXTableLayer* layer, unsigned int row) {
        QXTableLayerCell* cell = layer->cellForRow(row);
        return cell->convertToWorldSpace(engine::Point(0, cell->getContentSize().height)).y;
    }
    static engine::Node* highlight(QXTableLayer* layer, unsigned int row) {
        return layer->cellForRow(row)->getSelectedBGNode();
    }

    Rows m_rows;
};

} // namespace

TEST_F(QXTableLayerTest, FewerRowsThanTheViewSitAtTheTop) {
    QXTableLayer* layer = table(2);
    EXPECT_EQ(layer->getStyle(), qorvex::QXScrollLayerStyleVertical);
    EXPECT_TRUE(layer->getClipToBounds());
    EXPECT_EQ(layer->getRowCount(), 2u);
    // One point taller than the view, so it can still be pulled.
    EXPECT_EQ(layer->getContentSize(), engine::Size(100, 133));
    EXPECT_EQ(layer->getContentOffset(), engine::Point(0, -1));
    EXPECT_EQ(shownRows(layer), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(topOf(layer, 0), 232.0f);
    EXPECT_EQ(topOf(layer, 1), 188.0f);
    EXPECT_EQ(layer->cellForRow(0)->getContentSize(), engine::Size(100, 44));

    // No data source: no rows and no cells; a null cell leaves its row empty.
    layer->setTableDataSource(nullptr);
    layer->reloadData();
    EXPECT_EQ(layer->getRowCount(), 0u);
    EXPECT_EQ(layer->getVisibleCellCount(), 0u);
    layer->setTableDataSource(&m_rows);
    m_rows.m_uEmptyRow = 1;
    layer->reloadData();
    EXPECT_EQ(shownRows(layer), (std::vector<unsigned int>{0}));
}

TEST_F(QXTableLayerTest, RowsInViewByOffset) {
    QXTableLayer* layer = table(20);
    // Content 880 high; y = 132 - 880 shows the first row at the top.
    const float top = 132.0f - 880.0f;
    const struct {
        float offset;
        std::vector<unsigned int> rows;
    } cases[] = {
        // A row whose top edge touches the view's bottom still counts.
        {0, {0, 1, 2, 3}}, {22, {0, 1, 2, 3}}, {44, {1, 2, 3, 4}}, {100, {2, 3, 4, 5}}, {748, {17, 18, 19}},
    };
    for (const auto& c : cases) {
        layer->setContentOffset(engine::Point(0, top + c.offset), false);
        EXPECT_EQ(shownRows(layer), c.rows) << c.offset;
    }
    EXPECT_EQ(topOf(layer, 17), 232.0f);
}

TEST_F(QXTableLayerTest, PerRowHeightsOnlyWhenTheFirstRowHasOne) {
    m_rows.m_height = [](unsigned int row) { return row == 0 ? 30.0f : 60.0f; };
    QXTableLayer* layer = table(10);
    // 30 + 9 x 60 = 570.
    EXPECT_EQ(layer->getContentSize().height, 570.0f);
    EXPECT_EQ(shownRows(layer), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(layer->cellForRow(1)->getContentSize().height, 60.0f);
    EXPECT_EQ(topOf(layer, 1), 202.0f);
    // The view's top 100 points down the content: inside row 2 (90 .. 150).
    layer->setContentOffset(engine::Point(0, 132 - 570 + 100), false);
    EXPECT_EQ(shownRows(layer), (std::vector<unsigned int>{2, 3, 4}));

    // -1 for row 0 means fixed heights for every row, whatever the others say.
    m_rows.m_height = [](unsigned int row) { return row == 0 ? -1.0f : 60.0f; };
    layer->reloadData();
    EXPECT_EQ(layer->getContentSize().height, 440.0f);
    layer->setRowHeight(0);
    EXPECT_EQ(layer->getRowHeight(), 1.0f);
    EXPECT_EQ(layer->getContentSize().height, 133.0f);
}

TEST_F(QXTableLayerTest, ReloadKeepsTheOffsetOnlyWhenThereWereRows) {
    m_rows.m_uCount = 0;
    QXTableLayer* layer = table(0);
    m_rows.m_uCount = 20;
    layer->setContentOffset(engine::Point(0, -300), false);
    // The first load with rows shows the top.
    layer->reloadData();
    EXPECT_EQ(layer->getContentOffset().y, 132.0f - 880.0f);
    layer->setContentOffset(engine::Point(0, -300), false);
    m_rows.m_uCount = 30;
    layer->reloadData();
    EXPECT_EQ(layer->getContentOffset().y, -300.0f);
    EXPECT_EQ(shownRows(layer).front(), 20u);
    // Shrunk so that the content's top would fall below the view's: back to the top.
    m_rows.m_uCount = 5;
    layer->reloadData();
    EXPECT_EQ(layer->getContentOffset().y, 132.0f - 220.0f);
}

TEST_F(QXTableLayerTest, ScrollingReusesTheCellsThatLeave) {
    QXTableLayer* layer = table(1000);
    EXPECT_EQ(m_rows.m_nCreated, 4);
    // Flings down the whole list and back: three rows fit, one more shows in part.
    for (int i = 0; i < 30; ++i) {
        flick(50, 120, 0, 40, 4);
        step(30);
    }
    EXPECT_GT(shownRows(layer).front(), 300u);
    layer->setContentOffset(engine::Point(0, 0), false);
    EXPECT_EQ(shownRows(layer).back(), 999u);
    for (int i = 0; i < 20; ++i) {
        flick(50, 220, 0, -40, 4);
        step(20);
    }
    EXPECT_LE(m_rows.m_nCreated, 4);
    EXPECT_LE(RowCell::s_nAlive, 4);
    EXPECT_EQ(layer->getVisibleCellCount() + layer->getPooledCellCount(), 4u);
    // Every shown cell is in its row's place.
    for (unsigned int row : shownRows(layer)) {
        EXPECT_EQ(static_cast<RowCell*>(layer->cellForRow(row))->m_uRow, row);
        EXPECT_EQ(layer->cellForRow(row)->getPosition().y, 44000.0f - 44.0f * static_cast<float>(row + 1));
    }
}

TEST_F(QXTableLayerTest, AnimatedOffsetRecyclesCellsAsItMoves) {
    QXTableLayer* layer = table(100);
    // 440 points at 400 per second: 1.1 s.
    layer->setContentOffset(engine::Point(0, layer->getContentOffset().y + 440), true);
    step(33);
    const std::vector<unsigned int> midway = shownRows(layer);
    ASSERT_FALSE(midway.empty());
    EXPECT_GT(midway.front(), 0u);
    EXPECT_LT(midway.front(), 10u);
    step(40);
    EXPECT_EQ(shownRows(layer), (std::vector<unsigned int>{10, 11, 12, 13}));
    EXPECT_EQ(m_rows.m_nCreated, 4);
}

TEST_F(QXTableLayerTest, TapSelectsReportsAndDeselects) {
    QXTableLayer* layer = table(10);
    // Row 1 spans world y 144 .. 188.
    down(50, 170);
    EXPECT_EQ(layer->getTouchedRow(), 1);
    EXPECT_TRUE(layer->cellForRow(1)->getIsSelected());
    step(30);
    EXPECT_EQ(highlight(layer, 1)->getOpacity(), 255);
    EXPECT_TRUE(m_rows.m_selected.empty());
    up(50, 170);
    EXPECT_EQ(m_rows.m_selected, (std::vector<unsigned int>{1}));
    EXPECT_FALSE(layer->cellForRow(1)->getIsSelected());
    step(30);
    EXPECT_EQ(highlight(layer, 1)->getOpacity(), 0);
    EXPECT_EQ(layer->getTouchedRow(), -1);

    // A cell that was selected before the touch stays selected.
    layer->cellForRow(2)->setSelected(true, false);
    down(50, 130);
    up(50, 130);
    EXPECT_EQ(m_rows.m_selected, (std::vector<unsigned int>{1, 2}));
    EXPECT_TRUE(layer->cellForRow(2)->getIsSelected());
    step(30);
    EXPECT_EQ(highlight(layer, 2)->getOpacity(), 255);

    // The delegate may reload: the row's cell is looked up again and deselected.
    layer->cellForRow(2)->setSelected(false, false);
    m_rows.m_bReloadOnSelect = true;
    down(50, 220);
    up(50, 220);
    EXPECT_EQ(m_rows.m_selected.back(), 0u);
    step(30);
    for (unsigned int row : shownRows(layer)) {
        EXPECT_FALSE(layer->cellForRow(row)->getIsSelected()) << row;
        EXPECT_EQ(highlight(layer, row)->getOpacity(), 0) << row;
    }
}

TEST_F(QXTableLayerTest, ADragOrACancelIsNoTap) {
    QXTableLayer* layer = table(10);
    down(50, 170);
    step();
    move(50, 175);
    EXPECT_EQ(layer->getTouchedRow(), -1);
    step(40);
    up(50, 175);
    step(60);
    EXPECT_TRUE(m_rows.m_selected.empty());
    for (unsigned int row : shownRows(layer)) {
        EXPECT_FALSE(layer->cellForRow(row)->getIsSelected()) << row;
        EXPECT_EQ(highlight(layer, row)->getOpacity(), 0) << row;
    }

    // A cancelled touch reports no row and leaves the cell as it was.
    layer->setContentOffset(engine::Point(0, 132 - 440), false);
    down(50, 170);
    step(10);
    cancel(50, 170);
    EXPECT_TRUE(m_rows.m_selected.empty());
    EXPECT_FALSE(layer->cellForRow(1)->getIsSelected());
    step(30);
    EXPECT_EQ(highlight(layer, 1)->getOpacity(), 0);
}

TEST_F(QXTableLayerTest, ContentMovingUnderTheFingerEndsTheTap) {
    QXTableLayer* layer = table(10);
    // Past the top of the list: the spring-back runs while the finger comes down on a row.
    layer->setContentOffset(engine::Point(0, layer->getContentOffset().y - 30), false);
    ASSERT_TRUE(layer->isRelocatingY());
    down(50, 170);
    const int touched = layer->getTouchedRow();
    ASSERT_GE(touched, 0);
    step(60);
    EXPECT_EQ(layer->getTouchedRow(), -1);
    up(50, 170);
    EXPECT_TRUE(m_rows.m_selected.empty());
    step(30);
    for (unsigned int row : shownRows(layer)) {
        EXPECT_FALSE(layer->cellForRow(row)->getIsSelected()) << row;
        EXPECT_EQ(highlight(layer, row)->getOpacity(), 0) << row;
    }

    // A cell highlighted by a touch and scrolled out of view comes back clean.
    down(50, 220);
    ASSERT_EQ(layer->getTouchedRow(), 0);
    layer->setContentOffset(engine::Point(0, layer->getContentOffset().y + 200), false);
    up(50, 220);
    EXPECT_TRUE(m_rows.m_selected.empty());
    layer->setContentOffset(engine::Point(0, 132 - 440), false);
    step(30);
    for (unsigned int row : shownRows(layer)) {
        EXPECT_FALSE(layer->cellForRow(row)->getIsSelected()) << row;
        EXPECT_EQ(highlight(layer, row)->getOpacity(), 0) << row;
    }
}
