/*
 * Keeps just the tiles that meet the view in the container, borrowing them from the data source
 * and taking back those that leave. A change of offset reaches scrollViewDidScroll, which turns it
 * into a range of indices, recycles used tiles outside the range, fetches missing ones and then
 * sets scale and enabled state. The used list, sorted by index, and the index set must name the
 * same tiles. Cell positions have to be built before the content size, which takes its length from
 * them. The touch handlers build on the base class's drag tracking to tell a tap from a drag.
 */
#include "lobby/SlotsTableView.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

// A left edge this close to the middle slot's bounds counts as inside (float error).
const float kEdgeTolerance = 1e-3f;

} // namespace

SlotsTableView* SlotsTableView::create(SlotsTableViewDataSource* dataSource, const engine::Size& size) {
    return create(dataSource, size, nullptr);
}

SlotsTableView* SlotsTableView::create(SlotsTableViewDataSource* dataSource, const engine::Size& size,
                                       engine::Node* container) {
    SlotsTableView* table = new SlotsTableView();
    if (!table->initWithViewSize(size, container)) {
        table->release();
        return nullptr;
    }
    engine::autoreleased(table);
    // Init leaves the table vertical, so these first positions are sums of heights. A horizontal
    // table needs setDirection and then reloadData to be laid out by widths.
    table->setDataSource(dataSource);
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

bool SlotsTableView::initWithViewSize(const engine::Size& size, engine::Node* container) {
    if (!SlotsScrollView::initWithViewSize(size, container)) {
        return false;
    }
    m_cellsUsed.clear();
    m_cellsFree.clear();
    m_indices.clear();
    setDirection(kSlotsScrollViewDirectionVertical);
    // Outside listeners belong in setTableDelegate, and scrollViewDidScroll passes the report on
    // to them. With another delegate here the tiles would no longer follow the offset.
    setDelegate(this);
    return true;
}

unsigned int SlotsTableView::cellCount() {
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

// The first tile's width stands for all, so the middle slot assumes tiles of equal width.
float SlotsTableView::cellWidth() const {
    auto* self = const_cast<SlotsTableView*>(this);
    if (m_pDataSource && self->cellCount() > 0) {
        return m_pDataSource->tableCellSizeForIndex(self, 0).width;
    }
    return SlotsScrollView::cellWidth();
}

// Brings tile 1 to the middle: cells of 100 in a view of 320 give a margin of (320 - 300) / 2 =
// 10, and at offset 10 tile 1 spans 110 to 210, centred on 160.
engine::Point SlotsTableView::maxContainerOffset() {
    return engine::Point(getMargin(), 0);
}

// Brings tile n - 2 to the middle: six such cells at scale 1 give 320 - 600 - 10 = -290, so tile 4
// starts at 400 - 290 = 110.
engine::Point SlotsTableView::minContainerOffset() {
    const engine::Size content = getContentSize();
    const engine::Size view = getViewSize();
    return engine::Point(view.width - content.width * getContainer()->getScaleX() - getMargin(),
                         view.height - content.height * getContainer()->getScaleY());
}

// Stores the start of each tile plus a last entry for the total length: three widths of 100 give
// 0, 100, 200, 300. The extra entry lets indexFromOffset read the end of tile i as entry i + 1.
void SlotsTableView::updateCellPositions() {
    const unsigned int count = cellCount();
    m_cellPositions.assign(count + 1, 0.0f);
    float at = 0;
    for (unsigned int i = 0; i < count; ++i) {
        m_cellPositions[i] = at;
        const engine::Size size = m_pDataSource->tableCellSizeForIndex(this, i);
        at += getDirection() == kSlotsScrollViewDirectionHorizontal ? size.width : size.height;
    }
    m_cellPositions[count] = at;
}

void SlotsTableView::updateContentSize() {
    const float total = m_cellPositions.empty() ? 0.0f : m_cellPositions.back();
    const engine::Size view = getViewSize();
    if (getDirection() == kSlotsScrollViewDirectionHorizontal) {
        setContentSize(engine::Size(total, view.height));
    } else {
        setContentSize(engine::Size(view.width, total));
    }
    // The initial -1 equals no direction, so the first layout sets a starting offset; reloadData
    // puts -1 back to get the same effect.
    if (getDirection() != m_nOldDirection) {
        if (getDirection() == kSlotsScrollViewDirectionHorizontal) {
            setContentOffset(engine::Point(0, 0), false);
        } else {
            setContentOffset(engine::Point(0, minContainerOffset().y), false);
        }
        m_nOldDirection = getDirection();
    }
}

// Binary search over the cell positions; an offset before the start gives 0. An offset exactly on
// a shared edge goes to the neighbour tested first: with three cells of 100, both 100 and 200 give
// index 1.
unsigned int SlotsTableView::indexFromOffset(float offset) const {
    const std::size_t count = m_cellPositions.empty() ? 0 : m_cellPositions.size() - 1;
    if (count == 0 || offset > m_cellPositions[count]) {
        return SlotsTableViewCell::kNoIndex;
    }
    if (offset < m_cellPositions[0]) {
        return 0;
    }
    std::size_t low = 0;
    std::size_t high = count - 1;
    while (low <= high) {
        const std::size_t middle = low + (high - low) / 2;
        if (offset < m_cellPositions[middle]) {
            // Cannot wrap below zero: at middle 0 this branch would need an offset before the
            // first position, and those have already returned.
            high = middle - 1;
        } else if (offset > m_cellPositions[middle + 1]) {
            low = middle + 1;
        } else {
            return static_cast<unsigned int>(middle);
        }
    }
    return SlotsTableViewCell::kNoIndex;
}

void SlotsTableView::reloadData() {
    for (const engine::Ref<SlotsTableViewCell>& cell : m_cellsUsed) {
        if (m_pTableViewDelegate) {
            m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        }
        m_cellsFree.push_back(cell);
        cell->reset();
        cell->removeFromParentAndCleanup(true);
    }
    // Both records are emptied before the offset is set, so a scroll report finds no tile marked
    // as present and fetches afresh.
    m_indices.clear();
    m_cellsUsed.clear();
    m_nOldDirection = -1;
    updateCellPositions();
    updateContentSize();
    if (cellCount() > 0) {
        scrollViewDidScroll(this);
    }
}

SlotsTableViewCell* SlotsTableView::dequeueCell() {
    if (m_cellsFree.empty()) {
        return nullptr;
    }
    // This reference keeps the tile alive while erase drops the one held by the free list.
    engine::Ref<SlotsTableViewCell> cell = m_cellsFree.front();
    m_cellsFree.erase(m_cellsFree.begin());
    // The data source takes it over; it stays alive through the autorelease pool.
    cell->retain();
    cell->autorelease();
    return cell;
}

SlotsTableViewCell* SlotsTableView::cellAtIndex(unsigned int idx) const {
    for (const engine::Ref<SlotsTableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() == idx) {
            return cell;
        }
    }
    return nullptr;
}

// The delegate is told first, while the tile still has its index and parent. The index must leave
// m_indices before reset overwrites it, or the slot would count as filled and stay empty.
void SlotsTableView::moveCellOutOfSight(SlotsTableViewCell* cell) {
    engine::Ref<SlotsTableViewCell> held = cell;
    if (m_pTableViewDelegate) {
        m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    }
    if (m_pTouchedCell == cell) {
        m_pTouchedCell = nullptr;
    }
    m_cellsFree.push_back(held);
    m_cellsUsed.erase(
        std::remove_if(m_cellsUsed.begin(), m_cellsUsed.end(),
                       [cell](const engine::Ref<SlotsTableViewCell>& used) { return used.get() == cell; }),
        m_cellsUsed.end());
    m_indices.erase(cell->getIdx());
    cell->reset();
    cell->removeFromParentAndCleanup(true);
}

void SlotsTableView::placeCell(SlotsTableViewCell* cell, unsigned int idx) {
    cell->setAnchorPoint(engine::Point(0, 0));
    // The index must be covered by the positions last built, so a changed tile count needs
    // reloadData first.
    const float at = m_cellPositions[idx];
    if (getDirection() == kSlotsScrollViewDirectionHorizontal) {
        cell->setPosition(at, 0);
    } else {
        cell->setPosition(0, at);
    }
    cell->setIdx(idx);
}

// The old tile is freed before the data source is asked, so dequeueCell can offer it again. If the
// source returns null, the index stays out of m_indices and a later scroll report asks again.
void SlotsTableView::updateCellAtIndex(unsigned int idx) {
    if (idx == SlotsTableViewCell::kNoIndex || !m_pDataSource || idx >= cellCount()) {
        return;
    }
    if (SlotsTableViewCell* old = cellAtIndex(idx)) {
        moveCellOutOfSight(old);
    }
    SlotsTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        return;
    }
    placeCell(cell, idx);
    if (!cell->getParent()) {
        getContainer()->addChild(cell);
    }
    auto at = std::lower_bound(
        m_cellsUsed.begin(), m_cellsUsed.end(), idx,
        [](const engine::Ref<SlotsTableViewCell>& used, unsigned int i) { return used->getIdx() < i; });
    m_cellsUsed.insert(at, engine::Ref<SlotsTableViewCell>(cell));
    m_indices.insert(idx);
}

void SlotsTableView::scrollViewDidScroll(SlotsScrollView* view) {
    (void)view;
    const unsigned int count = cellCount();
    if (count == 0) {
        return;
    }
    if (m_pTableViewDelegate) {
        m_pTableViewDelegate->scrollViewDidScroll(this);
    }
    const engine::Point offset = getContentOffset();
    const float scale = getContainer()->getScaleX() != 0 ? getContainer()->getScaleX() : 1.0f;
    const bool horizontal = getDirection() == kSlotsScrollViewDirectionHorizontal;
    // The visible span starts at minus the offset: ten cells of 100 in a view of 300 at offset
    // -150 show 150 to 450, tiles 1 to 4. Dividing by the scale below matches the unscaled cell
    // positions.
    const float from = horizontal ? -offset.x : -offset.y;
    const float extent = horizontal ? getViewSize().width : getViewSize().height;
    unsigned int first = indexFromOffset(from / scale);
    if (first == SlotsTableViewCell::kNoIndex) {
        first = count - 1;
    }
    unsigned int last = indexFromOffset((from + extent) / scale);
    if (last == SlotsTableViewCell::kNoIndex) {
        last = count - 1;
    }
    // Collected first because moveCellOutOfSight erases from m_cellsUsed, which would invalidate
    // the loop. Freeing these before the fetch lets the same pass reuse them.
    std::vector<SlotsTableViewCell*> out;
    for (const engine::Ref<SlotsTableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() < first || cell->getIdx() > last) {
            out.push_back(cell);
        }
    }
    for (SlotsTableViewCell* cell : out) {
        moveCellOutOfSight(cell);
    }
    for (unsigned int i = first; i <= last; ++i) {
        if (!m_indices.count(i)) {
            updateCellAtIndex(i);
        }
    }
    scaleAndEnableCells();
}

// With a window of 320 and w = 100, a tile at x = 10 is centred 100 from the middle and gets 1 -
// 0.4 x 100 / 160 = 0.75. Tiles beyond half a window shrink below 0.6.
void SlotsTableView::scaleAndEnableCells() {
    const float window = engine::Director::shared().getWinSize().width;
    const float half = window / 2;
    const float w = cellWidth();
    const float m = (window - 3 * w) / 2;
    for (const engine::Ref<SlotsTableViewCell>& cell : m_cellsUsed) {
        const float x = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()).x
                                          : cell->getPosition().x;
        cell->setScale(1.0f - 0.4f * std::fabs(x + w / 2 - half) / half);
        // The bounds equal w + m and 2w + m, 110 and 210 in that example. Both shift by the same
        // tolerance, so the range stays one cell wide and two neighbours are not enabled together.
        cell->setEnabled(x >= w + m - kEdgeTolerance && x < window - w - m - kEdgeTolerance);
    }
}

void SlotsTableView::dropTouchedCell() {
    if (m_pTouchedCell && m_pTableViewDelegate) {
        m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
    }
    m_pTouchedCell = nullptr;
}

bool SlotsTableView::onTouchBegan(engine::Touch* touch) {
    const bool taken = SlotsScrollView::onTouchBegan(touch);
    if (!taken) {
        return false;
    }
    // The base class has already tracked this touch, so 1 means the first finger; a second one
    // ends the chance of a tap.
    if (getTrackedTouchCount() == 1) {
        const engine::Point point = getContainer()->convertToNodeSpace(touch->getLocation());
        const unsigned int idx =
            indexFromOffset(getDirection() == kSlotsScrollViewDirectionHorizontal ? point.x : point.y);
        m_pTouchedCell = idx == SlotsTableViewCell::kNoIndex ? nullptr : cellAtIndex(idx);
        if (m_pTouchedCell && m_pTableViewDelegate) {
            m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
        }
    } else {
        dropTouchedCell();
    }
    return taken;
}

void SlotsTableView::onTouchMoved(engine::Touch* touch) {
    SlotsScrollView::onTouchMoved(touch);
    if (m_pTouchedCell && isTouchMoved()) {
        dropTouchedCell();
    }
}

void SlotsTableView::onTouchEnded(engine::Touch* touch) {
    // The tap is settled before the base class runs, because that stops tracking the touch and
    // isTracked would then fail.
    if (m_pTouchedCell && isTracked(touch)) {
        engine::Rect box = boundingBox();
        if (getParent()) {
            box.origin = getParent()->convertToWorldSpace(box.origin);
        }
        SlotsTableViewCell* cell = m_pTouchedCell;
        if (box.containsPoint(touch->getLocation())) {
            // Clears m_pTouchedCell, hence the copy in cell; the delegate hears the unhighlight
            // before the tap.
            dropTouchedCell();
            if (m_pTableViewDelegate) {
                m_pTableViewDelegate->tableCellTouched(this, cell);
            }
        }
    }
    m_pTouchedCell = nullptr;
    SlotsScrollView::onTouchEnded(touch);
}

void SlotsTableView::onTouchCancelled(engine::Touch* touch) {
    SlotsScrollView::onTouchCancelled(touch);
    dropTouchedCell();
}
