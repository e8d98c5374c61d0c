/*
 * Stores points in a vector kept as long as the capacity, with a separate count marking how many
 * entries are in use. Appending writes past the count after making room, so entries beyond the
 * count are leftovers and not part of the list.
 */
#include "ui/PointList.h"

#include <algorithm>

PointList::PointList() : m_points(kInitialCapacity) {}

PointList* PointList::create() {
    return engine::autoreleased(new PointList());
}

void PointList::grow(int needed) {
    // From a capacity of 10, a need of 10 gives 20 and a need of 25 gives 40.
    while (needed >= m_nCapacity) {
        m_nCapacity *= 2;
    }
    m_points.resize(static_cast<std::size_t>(m_nCapacity));
}

void PointList::addPoint(float x, float y) {
    grow(m_nCount);
    m_points[static_cast<std::size_t>(m_nCount)] = engine::Point(x, y);
    ++m_nCount;
}

int PointList::addPoints(const PointList* list) {
    if (!list || list->m_nCount == 0) {
        return m_nCount;
    }
    // A copy first: the list may be this one.
    const std::vector<engine::Point> points(list->m_points.begin(), list->m_points.begin() + list->m_nCount);
    grow(m_nCount + static_cast<int>(points.size()));
    std::copy(points.begin(), points.end(), m_points.begin() + m_nCount);
    m_nCount += static_cast<int>(points.size());
    return m_nCount;
}

void PointList::deletePointAt(int index) {
    if (index < 0 || index >= m_nCount) {
        return;
    }
    m_points.erase(m_points.begin() + index);
    // Erasing shortened the vector by one; this restores its length to the capacity.
    m_points.resize(static_cast<std::size_t>(m_nCapacity));
    --m_nCount;
}

engine::Point PointList::getPointAt(int index) const {
    if (m_nCount == 0) {
        return engine::Point();
    }
    // With 3 points, index -1 gives the first and index 7 the last.
    return m_points[static_cast<std::size_t>(std::clamp(index, 0, m_nCount - 1))];
}
