#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <vector>

// A growable list of points; its room doubles when it is full.
class PointList : public engine::Object {
public:
    static PointList* create();

    void addPoint(float x, float y);
    // Appends the other list's points in order; answers the new count.
    int addPoints(const PointList* list);
    // Count 0; the room stays.
    void clear() { m_nCount = 0; }
    // Nothing for an index outside the list.
    void deletePointAt(int index);
    // (0, 0) for an empty list; otherwise the point at the index held to the list.
    engine::Point getPointAt(int index) const;
    int getCount() const { return m_nCount; }
    int getCapacity() const { return m_nCapacity; }

private:
    static constexpr int kInitialCapacity = 10;
    PointList();
    void grow(int needed);

    std::vector<engine::Point> m_points;
    int m_nCapacity = kInitialCapacity;
    int m_nCount = 0;
};
