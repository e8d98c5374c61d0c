#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolution.h"

namespace qorvex {

// A point given per design resolution, read back for the chosen one (or a friend's).
class QXResPoint : public engine::Object {
public:
    static QXResPoint* create();
    // The points of the design resolutions 0, 1, 4, 5 and 9.
    static QXResPoint* create(const engine::Point& p0, const engine::Point& p1, const engine::Point& p4,
                              const engine::Point& p5, const engine::Point& p9);

    void setPoint(const engine::Point& point, QXFitResolutionType fitType);
    // A point in the art pixels of a physical resolution, divided by its content scale.
    void setPoint(const engine::Point& point, QXResolutionType type);
    // The exact point, else the friend's; with neither, warns and gives the exact (zero) point.
    const engine::Point& getPoint() const;
    void reset();

private:
    QXResPoint() = default;

    QXResSlots<engine::Point> m_values;
};

} // namespace qorvex
