#pragma once

#include "ui/QXScrollLayer.h"
#include "ui/QXTableLayerCell.h"

#include <string>
#include <utility>
#include <vector>

namespace qorvex {

class QXTableLayer;

class QXTableLayerDataSource {
public:
    virtual ~QXTableLayerDataSource() = default;
    virtual unsigned int tableLayerNumberOfRows(QXTableLayer* table) = 0;
    // Null leaves the row empty.
    virtual QXTableLayerCell* tableLayerCellForRow(QXTableLayer* table, unsigned int row) = 0;
    // A height of row 0 below 0 means every row has the table's row height.
    virtual float tableLayerHeightForRow(QXTableLayer* table, unsigned int row) {
        (void)table;
        (void)row;
        return -1.0f;
    }
};

class QXTableLayerDelegate {
public:
    virtual ~QXTableLayerDelegate() = default;
    virtual void tableLayerDidSelectedRow(QXTableLayer* table, unsigned int row) {
        (void)table;
        (void)row;
    }
};

// A vertical list of rows over the scroll layer. Only the rows in view have cells; a cell
// that scrolls out goes to the pool of its reuse identifier, where the data source takes it
// back (`dequeueReusableCellWithIdentifier`) for a row coming in. The cell under the finger
// is highlighted, and a tap on a row is reported to the delegate.
class QXTableLayer : public QXScrollLayer {
public:
    static constexpr float kDefaultRowHeight = 44.0f;

    // The span of one row, measured from the top of the content: bottom = top + its height.
    struct QXTableCellRowPosInfo {
        QXTableCellRowPosInfo() = default;
        QXTableCellRowPosInfo(float topEdge, float bottomEdge, int rowNumber)
            : top(topEdge), bottom(bottomEdge), row(rowNumber) {}
        float top = 0.0f;
        float bottom = 0.0f;
        int row = 0;
    };

    static QXTableLayer* create(const engine::Size& size);
    static QXTableLayer* create(const engine::Size& size, QXTableLayerDataSource* dataSource);
    ~QXTableLayer() override;

    using QXScrollLayer::init;
    bool init(const engine::Size& viewSize) override;
    virtual bool init(const engine::Size& size, QXTableLayerDataSource* dataSource);

    void setTableDataSource(QXTableLayerDataSource* dataSource) { m_pDataSource = dataSource; }
    QXTableLayerDataSource* getTableDataSource() const { return m_pDataSource; }
    void setTableDelegate(QXTableLayerDelegate* delegate) { m_pTableDelegate = delegate; }
    QXTableLayerDelegate* getTableDelegate() const { return m_pTableDelegate; }
    // Heights of 0 or less become 1; reloads when the table has a parent.
    void setRowHeight(float height);
    float getRowHeight() const { return m_fRowHeight; }
    unsigned int getRowCount() const { return m_uRowCount; }

    // Reads the rows again; the offset stays when the table had rows and the content's top is
    // not below the view's top, otherwise the first row goes to the top of the view.
    virtual void reloadData();
    // The first pooled cell of the identifier (null counts as ""), or null.
    virtual QXTableLayerCell* dequeueReusableCellWithIdentifier(const char* identifier);
    // The cell showing the row, or null.
    QXTableLayerCell* cellForRow(unsigned int row) const;
    // The rows in view, top row first.
    const std::vector<QXTableCellRowPosInfo>& getVisibleCellRowsInfo();
    void refreshVisibleCells(bool reload);
    // The row the current touch began on, -1 for none.
    int getTouchedRow() const { return m_nTouchedRow; }
    std::size_t getVisibleCellCount() const { return m_visibleCells.size(); }
    std::size_t getPooledCellCount() const;

    void containerDidScroll() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QXTableLayer() = default;

private:
    using VisibleCell = std::pair<unsigned int, engine::Ref<QXTableLayerCell>>;
    struct CellPool {
        std::string identifier;
        std::vector<engine::Ref<QXTableLayerCell>> cells;
    };

    void placeCell(QXTableLayerCell* cell, const QXTableCellRowPosInfo& span);
    void returnToPool(QXTableLayerCell* cell);
    void clearPools();
    // Ends a touch's tap: the touched cell gets back the selection it had before the touch.
    void endTap();

    float m_fRowHeight = kDefaultRowHeight;
    unsigned int m_uRowCount = 0;
    QXTableLayerDataSource* m_pDataSource = nullptr;
    QXTableLayerDelegate* m_pTableDelegate = nullptr;
    std::vector<CellPool> m_cellPools;
    std::vector<VisibleCell> m_visibleCells;
    std::vector<QXTableCellRowPosInfo> m_rowSpans;
    int m_nTouchedRow = -1;
    bool m_bTouchedCellWasSelected = false;
    // The touched cell (held by the visible cells) and the offset when the touch began.
    QXTableLayerCell* m_pTouchedCell = nullptr;
    engine::Point m_touchOffset;
    // Kept between refreshes so that scrolling allocates nothing.
    std::vector<VisibleCell> m_oldVisibleCells;
    std::vector<QXTableCellRowPosInfo> m_visibleRows;
};

} // namespace qorvex
