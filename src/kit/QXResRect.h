#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolution.h"

namespace qorvex {

// A rectangle given per design resolution, read back for the chosen one (or a friend's).
class QXResRect : public engine::Object {
public:
    static QXResRect* create();
    // The rectangles of the design resolutions 0, 1, 4, 5 and 9.
    static QXResRect* create(const engine::Rect& r0, const engine::Rect& r1, const engine::Rect& r4,
                             const engine::Rect& r5, const engine::Rect& r9);

    void setRect(const engine::Rect& rect, QXFitResolutionType fitType);
    // A rectangle in the art pixels of a physical resolution, divided by its content scale.
    void setRect(const engine::Rect& rect, QXResolutionType type);
    // The exact rectangle, else the friend's; with neither, warns and gives the exact (zero) rectangle.
    const engine::Rect& getRect() const;
    void reset();

private:
    QXResRect() = default;

    QXResSlots<engine::Rect> m_values;
};

} // namespace qorvex
