#pragma once

#include "kit/QXResolution.h"

namespace qorvex {

// Where a value offered for a design resolution goes, shared by the per-resolution values.
enum class QXResSlot { Exact, Friend, None };

// Exact for the chosen design resolution; Friend for a friend while no exact value is set.
QXResSlot qxResSlotFor(QXFitResolutionType fitType, bool exactSet);
// Which of five values (for the design resolutions 0, 1, 4, 5 and 9) is the chosen one.
int qxResFiveValueIndex();

} // namespace qorvex
