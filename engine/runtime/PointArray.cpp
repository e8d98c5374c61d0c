/*
 * Edits and copies a growable list of points held in one vector. Indices outside the list are
 * tolerated: reads and inserts clamp them, replacing and removing ignore them.
 */
#include "engine/runtime/PointArray.h"

#include <algorithm>

namespace engine {

PointArray* PointArray::create(std::size_t capacity) {
    PointArray* list = new PointArray();
    list->m_points.reserve(capacity);
    return autoreleased(list);
}

void PointArray::insertControlPoint(const Point& point, std::size_t index) {
    // Clamping keeps the iterator within the vector: with 3 points, index 9 inserts at 3, the end.
    m_points.insert(m_points.begin() + static_cast<long>(std::min(index, m_points.size())), point);
}

void PointArray::replaceControlPoint(const Point& point, std::size_t index) {
    if (index < m_points.size()) {
        m_points[index] = point;
    }
}

void PointArray::removeControlPointAtIndex(std::size_t index) {
    if (index < m_points.size()) {
        m_points.erase(m_points.begin() + static_cast<long>(index));
    }
}

Point PointArray::getControlPointAtIndex(long index) const {
    if (m_points.empty()) {
        return Point();
    }
    // The empty check must come first, as last would be -1 here. With 4 points, index -2 reads
    // point 0 and 7 reads point 3.
    const long last = static_cast<long>(m_points.size()) - 1;
    return m_points[static_cast<std::size_t>(std::min(std::max(index, 0L), last))];
}

PointArray* PointArray::reverse() const {
    // Reversing a clone leaves this list's order as it was.
    PointArray* copy = clone();
    copy->reverseInline();
    return copy;
}

void PointArray::reverseInline() {
    std::reverse(m_points.begin(), m_points.end());
}

PointArray* PointArray::clone() const {
    PointArray* copy = create(m_points.size());
    copy->m_points = m_points;
    return copy;
}

} // namespace engine
