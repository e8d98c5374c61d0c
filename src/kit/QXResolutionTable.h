#pragma once

#include "kit/QXResolution.h"

namespace qorvex {

// One row of the table of known resolutions.
struct QXResolutionRow {
    float width;
    float height;
    QXFitResolutionType fitType;
    float contentScale;
    const char* folder;
};

// The row of a type, or null for a value outside the table.
const QXResolutionRow* qxResolutionRow(int type);

} // namespace qorvex
