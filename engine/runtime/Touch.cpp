/*
 * Creates touches and moves them, keeping one step of history beside the start.
 */
#include "engine/runtime/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location) {
    return autoreleased(new Touch(id, location));
}

void Touch::moveTo(const Point& location) {
    m_previousLocation = m_location;
    m_location = location;
}

} // namespace engine
