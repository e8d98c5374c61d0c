#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolution.h"

namespace qorvex {

// A size given per design resolution, read back for the chosen one (or a friend's).
class QXResSize : public engine::Object {
public:
    static QXResSize* create();
    // The sizes of the design resolutions 0, 1, 4, 5 and 9.
    static QXResSize* create(const engine::Size& s0, const engine::Size& s1, const engine::Size& s4,
                             const engine::Size& s5, const engine::Size& s9);

    void setSize(const engine::Size& size, QXFitResolutionType fitType);
    // A size in the art pixels of a physical resolution, divided by its content scale.
    void setSize(const engine::Size& size, QXResolutionType type);
    // The exact size, else the friend's; with neither, warns and gives the exact (zero) size.
    const engine::Size& getSize() const;
    void reset();

private:
    QXResSize() = default;

    QXResSlots<engine::Size> m_values;
};

} // namespace qorvex
