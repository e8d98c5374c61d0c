/*
 * Shows a long vertical list with cells only for the rows in view. reloadData asks the data source
 * for the row count and heights and sizes the container; getVisibleCellRowsInfo turns the
 * container's position into a range of rows, and refreshVisibleCells brings the cells in line with
 * it, trading cells with the pools. Scrolling comes in through containerDidScroll, which repeats
 * the refresh alone. Row spans run down from the content's top while container coordinates run up,
 * so an edge lies at the content height minus its distance from the top.
 */
#include "ui/QXTableLayer.h"

#include "engine/runtime/Touch.h"

#include <algorithm>
#include <cmath>

namespace qorvex {

QXTableLayer* QXTableLayer::create(const engine::Size& size) {
    return create(size, nullptr);
}

QXTableLayer* QXTableLayer::create(const engine::Size& size, QXTableLayerDataSource* dataSource) {
    QXTableLayer* table = new QXTableLayer();
    return engine::autoreleasedIf(table, table->init(size, dataSource));
}

QXTableLayer::~QXTableLayer() {
    m_pDataSource = nullptr;
    m_pTableDelegate = nullptr;
}

bool QXTableLayer::init(const engine::Size& viewSize) {
    return init(viewSize, nullptr);
}

// Reads no rows yet: that waits for onEnter. The row count of 0 makes the next reloadData put the
// first row at the top of the view.
bool QXTableLayer::init(const engine::Size& size, QXTableLayerDataSource* dataSource) {
    if (!QXScrollLayer::init(size, size)) {
        return false;
    }
    setStyle(QXScrollLayerStyleVertical);
    m_uRowCount = 0;
    m_pDataSource = dataSource;
    m_fRowHeight = kDefaultRowHeight;
    setClipToBounds(true);
    return true;
}

void QXTableLayer::setRowHeight(float height) {
    m_fRowHeight = height > 0 ? height : 1.0f;
    if (getParent()) {
        reloadData();
    }
}

void QXTableLayer::onEnter() {
    QXScrollLayer::onEnter();
    reloadData();
}

// Rows -----------------------------------------------------------------------------------------

void QXTableLayer::reloadData() {
    const unsigned int oldRowCount = m_uRowCount;
    m_uRowCount = m_pDataSource ? m_pDataSource->tableLayerNumberOfRows(this) : 0;
    m_rowSpans.clear();
    float contentHeight = 0.0f;
    // The height of row 0 picks the mode: at 0 or more each row is asked for its own height; below
    // 0 m_rowSpans stays empty, which getVisibleCellRowsInfo takes as the sign for equal rows.
    if (m_pDataSource && m_uRowCount > 0 && m_pDataSource->tableLayerHeightForRow(this, 0) >= 0) {
        m_rowSpans.reserve(m_uRowCount);
        float top = 0.0f;
        for (unsigned int row = 0; row < m_uRowCount; ++row) {
            const float bottom = top + m_pDataSource->tableLayerHeightForRow(this, row);
            m_rowSpans.emplace_back(top, bottom, static_cast<int>(row));
            top = bottom;
        }
        contentHeight = m_rowSpans.back().bottom;
    } else {
        contentHeight = static_cast<float>(m_uRowCount) * m_fRowHeight;
    }

    engine::Node* container = getContainer();
    const engine::Size& view = getBoundSize();
    // Always a point taller than the view, so the list can always be pulled.
    container->setContentSize(engine::Size(view.width, std::max(contentHeight, view.height + 1)));
    // The position that brings the content's top to the view's top: with a view of 200 and 10 rows
    // of 44 it is 200 - 440 = -240. If 5 rows remain it becomes 200 - 220 = -20, so a list still
    // at -240 would show a gap above row 0 and is moved to -20.
    const float top = view.height - container->getContentSize().height;
    if (oldRowCount == 0 || container->getPosition().y < top) {
        container->setPosition(engine::Point(0, top));
    }
    refreshVisibleCells(true);
}

const std::vector<QXTableLayer::QXTableCellRowPosInfo>& QXTableLayer::getVisibleCellRowsInfo() {
    m_visibleRows.clear();
    const engine::Node* container = getContainer();
    const float c = container->getContentSize().height;
    const float y = container->getPosition().y;
    const float h = getBoundSize().height;

    if (m_rowSpans.empty()) {
        if (m_uRowCount == 0) {
            return m_visibleRows;
        }
        // c + y - h is how far the view's top lies below the content's top. With c 440, h 200 and
        // y -196 it is 44, so row 1 comes first; when the list is pulled down past its top it is
        // negative and row 0 is taken.
        const float first = std::max(std::trunc((c + y - h) / m_fRowHeight), 0.0f);
        if (first >= static_cast<float>(m_uRowCount)) {
            return m_visibleRows;
        }
        for (unsigned int row = static_cast<unsigned int>(first); row < m_uRowCount; ++row) {
            const float top = static_cast<float>(row) * m_fRowHeight;
            // -y is the view's bottom edge in the container; the first row that starts below it
            // ends the list.
            if (c - top < -y) {
                break;
            }
            m_visibleRows.emplace_back(top, top + m_fRowHeight, static_cast<int>(row));
        }
        return m_visibleRows;
    }

    // The view's top edge in the container. With heights 30, 50 and 40, c 120, h 60 and y -20 it
    // is 80; row 1 reaches from 90 down to 40, so the list starts there.
    const float viewTop = h - y;
    // Stays past the end, which gives an empty list, when no span holds the view's top.
    std::size_t start = m_rowSpans.size();
    if (c - m_rowSpans.front().top <= viewTop) {
        start = 0;
    } else {
        for (std::size_t i = 0; i < m_rowSpans.size(); ++i) {
            const QXTableCellRowPosInfo& span = m_rowSpans[i];
            if (c - span.bottom <= viewTop && viewTop <= c - span.top) {
                start = i;
                break;
            }
        }
    }
    for (std::size_t i = start; i < m_rowSpans.size(); ++i) {
        if (c - m_rowSpans[i].top < -y) {
            break;
        }
        m_visibleRows.push_back(m_rowSpans[i]);
    }
    return m_visibleRows;
}

// The cells that leave the view go to their pools before the rows coming in ask for cells,
// so a scroll hands the cell of a row going out to the row coming in.
void QXTableLayer::refreshVisibleCells(bool reload) {
    const std::vector<QXTableCellRowPosInfo>& rows = getVisibleCellRowsInfo();
    std::swap(m_visibleCells, m_oldVisibleCells);
    m_visibleCells.clear();
    // The pools are emptied before the visible cells enter them, so during a reload the data
    // source can get back just the cells that were on view.
    if (reload) {
        clearPools();
    }
    // With no rows in view the range 0 to -1 is empty, so each old cell falls outside it and goes
    // to its pool.
    const int firstRow = rows.empty() ? 0 : rows.front().row;
    const int lastRow = rows.empty() ? -1 : rows.back().row;
    for (VisibleCell& old : m_oldVisibleCells) {
        const int row = static_cast<int>(old.first);
        if (reload || row < firstRow || row > lastRow) {
            returnToPool(old.second);
            old.second = nullptr;
        }
    }

    engine::Node* container = getContainer();
    for (const QXTableCellRowPosInfo& span : rows) {
        const unsigned int row = static_cast<unsigned int>(span.row);
        QXTableLayerCell* kept = nullptr;
        for (VisibleCell& old : m_oldVisibleCells) {
            if (old.second && old.first == row) {
                kept = old.second;
                break;
            }
        }
        if (kept) {
            m_visibleCells.emplace_back(row, kept);
            continue;
        }
        QXTableLayerCell* cell = m_pDataSource ? m_pDataSource->tableLayerCellForRow(this, row) : nullptr;
        // A null cell, or one already in the container, leaves the row without an entry, so the
        // next refresh with that row in view asks again.
        if (!cell || cell->getParent() == container) {
            continue;
        }
        placeCell(cell, span);
        if (cell->getParent()) {
            cell->removeFromParentAndCleanup(false);
        }
        container->addChild(cell);
        m_visibleCells.emplace_back(row, cell);
    }
    m_oldVisibleCells.clear();
}

// The cell's position is the row's lower edge: with a content height of 440, the span 44 to 88
// gives y = 440 - 88 = 352.
void QXTableLayer::placeCell(QXTableLayerCell* cell, const QXTableCellRowPosInfo& span) {
    const float c = getContainer()->getContentSize().height;
    cell->setPosition(engine::Point(0, c - span.bottom));
    cell->setContentSize(engine::Size(getBoundSize().width, std::fabs(span.bottom - span.top)));
}

void QXTableLayer::returnToPool(QXTableLayerCell* cell) {
    engine::Ref<QXTableLayerCell> keep = cell;
    // The highlight comes off before the cell is pooled, or it would come back selected for
    // another row. m_nTouchedRow stays, so the touch can still end as a tap after a reload.
    if (cell == m_pTouchedCell) {
        if (!m_bTouchedCellWasSelected) {
            cell->setSelected(false, false);
        }
        m_pTouchedCell = nullptr;
    }
    const std::string& identifier = cell->getReuseIdentifier();
    CellPool* pool = nullptr;
    for (CellPool& candidate : m_cellPools) {
        if (candidate.identifier == identifier) {
            pool = &candidate;
            break;
        }
    }
    if (!pool) {
        m_cellPools.push_back(CellPool{identifier, {}});
        pool = &m_cellPools.back();
    }
    pool->cells.push_back(keep);
    cell->removeFromParentAndCleanup(true);
    // The clean-up stopped any fade: the background shows the cell's own selection again.
    cell->setSelected(cell->getIsSelected(), false);
}

void QXTableLayer::clearPools() {
    for (CellPool& pool : m_cellPools) {
        pool.cells.clear();
    }
}

std::size_t QXTableLayer::getPooledCellCount() const {
    std::size_t count = 0;
    for (const CellPool& pool : m_cellPools) {
        count += pool.cells.size();
    }
    return count;
}

QXTableLayerCell* QXTableLayer::dequeueReusableCellWithIdentifier(const char* identifier) {
    const char* wanted = identifier ? identifier : "";
    for (CellPool& pool : m_cellPools) {
        if (pool.identifier.compare(wanted) != 0 || pool.cells.empty()) {
            continue;
        }
        QXTableLayerCell* cell = pool.cells.front();
        // Retained before the erase, which may drop the last reference; the autorelease gives this
        // hold up later.
        cell->retain();
        pool.cells.erase(pool.cells.begin());
        return engine::autoreleased(cell);
    }
    return nullptr;
}

QXTableLayerCell* QXTableLayer::cellForRow(unsigned int row) const {
    for (const VisibleCell& visible : m_visibleCells) {
        if (visible.first == row) {
            return visible.second;
        }
    }
    return nullptr;
}

// The tap ends before the refresh, which may pool the touched cell.
void QXTableLayer::containerDidScroll() {
    // Content moving under the finger makes the touch a scroll, not a tap.
    if (m_nTouchedRow >= 0 && getContainer()->getPosition() != m_touchOffset) {
        endTap();
    }
    refreshVisibleCells(false);
}

// Touches --------------------------------------------------------------------------------------

void QXTableLayer::endTap() {
    if (m_pTouchedCell && !m_bTouchedCellWasSelected) {
        m_pTouchedCell->setSelected(false, true);
    }
    m_pTouchedCell = nullptr;
    m_nTouchedRow = -1;
}

bool QXTableLayer::onTouchBegan(engine::Touch* touch) {
    // Cleared first, so a touch the scroll layer refuses leaves no row from an earlier one.
    m_nTouchedRow = -1;
    m_pTouchedCell = nullptr;
    if (!QXScrollLayer::onTouchBegan(touch)) {
        return false;
    }
    m_touchOffset = getContainer()->getPosition();
    for (const VisibleCell& visible : m_visibleCells) {
        QXTableLayerCell* cell = visible.second;
        const engine::Point local = cell->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = cell->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            m_nTouchedRow = static_cast<int>(visible.first);
            m_pTouchedCell = cell;
            // Read before the highlight sets it to true; the end of the touch goes by this value.
            m_bTouchedCellWasSelected = cell->getIsSelected();
            cell->setSelected(true, true);
            break;
        }
    }
    return true;
}

void QXTableLayer::onTouchMoved(engine::Touch* touch) {
    // Any move, however small, ends the tap.
    if (m_nTouchedRow >= 0) {
        endTap();
    }
    QXScrollLayer::onTouchMoved(touch);
}

void QXTableLayer::onTouchEnded(engine::Touch* touch) {
    if (m_nTouchedRow >= 0) {
        const unsigned int row = static_cast<unsigned int>(m_nTouchedRow);
        const bool wasSelected = m_bTouchedCellWasSelected;
        if (m_pTableDelegate) {
            m_pTableDelegate->tableLayerDidSelectedRow(this, row);
        }
        // Looked up again: the delegate may have reloaded.
        QXTableLayerCell* cell = cellForRow(row);
        if (cell && !wasSelected) {
            cell->setSelected(false, true);
        }
        m_pTouchedCell = nullptr;
        m_nTouchedRow = -1;
    }
    QXScrollLayer::onTouchEnded(touch);
}

// A cancelled touch is no tap: the row is not reported.
void QXTableLayer::onTouchCancelled(engine::Touch* touch) {
    endTap();
    // Passed on as an ended touch, so the scroll layer handles it as if the finger had lifted.
    QXScrollLayer::onTouchEnded(touch);
}

} // namespace qorvex
