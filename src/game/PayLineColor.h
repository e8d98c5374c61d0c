#pragma once

#include "engine/runtime/Color.h"

// The colour of each pay line, shared by every drawing of a line.
class PayLineColor {
public:
    // Lines 1 to 30; white for any other value.
    static engine::Color3B colorWithPayLineType(int payLineType);
};
