#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

// One finger on the screen, in design points (origin at the lower left of the design area).
class Touch : public Object {
public:
    static Touch* create(int id, const Point& location);

    int getId() const { return m_nId; }
    const Point& getLocation() const { return m_location; }
    const Point& getPreviousLocation() const { return m_previousLocation; }
    // Where the finger first came down.
    const Point& getStartLocation() const { return m_startLocation; }
    // Moves the finger; the old location becomes the previous one.
    void moveTo(const Point& location);

private:
    Touch(int id, const Point& location)
        : m_nId(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}
    int m_nId;
    Point m_location;
    Point m_previousLocation;
    Point m_startLocation;
};

} // namespace engine
