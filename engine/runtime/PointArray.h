#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

// A list of control points of a path (pay-line paths, spline moves).
class PointArray : public Object {
public:
    // Room for `capacity` points; the list grows past it.
    static PointArray* create(std::size_t capacity);

    void addControlPoint(const Point& point) { m_points.push_back(point); }
    // Before the index; at the end when the index is past it.
    void insertControlPoint(const Point& point, std::size_t index);
    // Out-of-range indices change nothing.
    void replaceControlPoint(const Point& point, std::size_t index);
    void removeControlPointAtIndex(std::size_t index);
    // The point at the index clamped into the list; (0, 0) for an empty list.
    Point getControlPointAtIndex(long index) const;
    std::size_t count() const { return m_points.size(); }
    const std::vector<Point>& getControlPoints() const { return m_points; }
    PointArray* reverse() const;
    void reverseInline();
    PointArray* clone() const override;

private:
    PointArray() = default;
    std::vector<Point> m_points;
};

} // namespace engine
