#pragma once

#include "lobby/SlotsScrollView.h"
#include "lobby/SlotsTableViewCell.h"

#include "engine/base/Ref.h"

#include <set>
#include <vector>

class SlotsTableView;

// Hears taps on tiles; the highlight, unhighlight and recycle calls do nothing by default.
class SlotsTableViewDelegate : public SlotsScrollViewDelegate {
public:
    virtual void tableCellTouched(SlotsTableView* table, SlotsTableViewCell* cell) = 0;
    virtual void tableCellHighlight(SlotsTableView* table, SlotsTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(SlotsTableView* table, SlotsTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellWillRecycle(SlotsTableView* table, SlotsTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

// Gives the carousel its tiles.
class SlotsTableViewDataSource {
public:
    virtual ~SlotsTableViewDataSource() = default;
    virtual engine::Size tableCellSizeForIndex(SlotsTableView* table, unsigned int idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual engine::Size cellSizeForTable(SlotsTableView* table) {
        (void)table;
        return engine::Size();
    }
    virtual SlotsTableViewCell* tableCellAtIndex(SlotsTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(SlotsTableView* table) = 0;
};

// The lobby's carousel: tiles from a data source laid along the scroll axis, only those in
// view kept in the container (the others wait to be reused), each scaled by its distance
// from the middle of the window (1 there, 0.6 half a window away), and only the tile whose
// left edge lies in the middle slot enabled. The offset may range so that the tiles from
// index 1 to n - 2 can come to the middle. A touch that neither moved nor met a second finger
// taps the tile under it.
class SlotsTableView : public SlotsScrollView, public SlotsScrollViewDelegate {
public:
    static SlotsTableView* create(SlotsTableViewDataSource* dataSource, const engine::Size& size);
    static SlotsTableView* create(SlotsTableViewDataSource* dataSource, const engine::Size& size,
                                  engine::Node* container);
    bool initWithViewSize(const engine::Size& size, engine::Node* container) override;

    void setDataSource(SlotsTableViewDataSource* source) { m_pDataSource = source; }
    SlotsTableViewDataSource* getDataSource() const { return m_pDataSource; }
    void setTableDelegate(SlotsTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }
    SlotsTableViewDelegate* getTableDelegate() const { return m_pTableViewDelegate; }

    // Every tile goes to the free ones, and the view is filled again from the data source.
    void reloadData();
    // A free tile for the data source to reload; null when none is free.
    SlotsTableViewCell* dequeueCell();
    SlotsTableViewCell* cellAtIndex(unsigned int idx) const;
    void updateCellAtIndex(unsigned int idx);

    engine::Point minContainerOffset() override;
    engine::Point maxContainerOffset() override;

    // The table is its own scroll delegate.
    void scrollViewDidScroll(SlotsScrollView* view) override;
    void scrollViewDidZoom(SlotsScrollView* view) override { (void)view; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The tiles in the container, by index.
    const std::vector<engine::Ref<SlotsTableViewCell>>& getCellsUsed() const { return m_cellsUsed; }
    std::size_t getFreeCellCount() const { return m_cellsFree.size(); }
    const std::vector<float>& getCellPositions() const { return m_cellPositions; }
    // The cell whose slot holds the offset along the axis; -1 (as unsigned) past the last.
    unsigned int indexFromOffset(float offset) const;

protected:
    SlotsTableView() = default;
    float cellWidth() const override;

private:
    void updateCellPositions();
    void updateContentSize();
    void moveCellOutOfSight(SlotsTableViewCell* cell);
    void placeCell(SlotsTableViewCell* cell, unsigned int idx);
    void scaleAndEnableCells();
    void dropTouchedCell();
    unsigned int cellCount();

    SlotsTableViewCell* m_pTouchedCell = nullptr;
    std::set<unsigned int> m_indices;
    std::vector<float> m_cellPositions;
    std::vector<engine::Ref<SlotsTableViewCell>> m_cellsUsed;
    std::vector<engine::Ref<SlotsTableViewCell>> m_cellsFree;
    SlotsTableViewDataSource* m_pDataSource = nullptr;
    SlotsTableViewDelegate* m_pTableViewDelegate = nullptr;
    int m_nOldDirection = -1;
};
