#pragma once

#include "engine/runtime/Color.h"

// A colour as hue (degrees, 0 up to 360), saturation and value (0 to 1).
struct ccColorHSV {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

class ColorUtil {
public:
    // Grey gives hue and saturation 0.
    static ccColorHSV ccc32hsv(const engine::Color3B& colour);
    // Six sectors of 60 degrees in 8-bit fixed point; a hue outside 0 up to 360 reads as 0.
    static engine::Color3B hsv2ccc3(const ccColorHSV& colour);
    // 0 below 0, 255 from 1, else the 16.16 fixed-point value shifted down to 8 bits.
    static int unitScalarToByte(float x);
};
