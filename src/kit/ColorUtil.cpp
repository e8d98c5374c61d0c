/*
 * Converts between 8-bit RGB and hue, saturation and value. The way to HSV works in floats, while
 * the way back first turns saturation and value into bytes and then mixes channels in integers. A
 * round trip can therefore lose a step: yellow (255, 255, 0) has hue 60 and comes back as (254,
 * 255, 0).
 */
#include "kit/ColorUtil.h"

#include <algorithm>
#include <cmath>

ccColorHSV ColorUtil::ccc32hsv(const engine::Color3B& colour) {
    const float r = colour.r, g = colour.g, b = colour.b;
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float delta = high - low;
    ccColorHSV hsv;
    hsv.v = high / 255.0f;
    // Black would divide by zero at the saturation and grey at the hue, so both leave here with
    // only the value set.
    if (high <= 0.0f || delta <= 0.0f) {
        return hsv;
    }
    hsv.s = delta / high;
    if (r == high) {
        hsv.h = 60.0f * (g - b) / delta;
    } else if (g == high) {
        hsv.h = 60.0f * (2.0f + (b - r) / delta);
    } else {
        hsv.h = 60.0f * (4.0f + (r - g) / delta);
    }
    // Only the red branch can go below 0: magenta (255, 0, 255) gives -60 and becomes 300.
    if (hsv.h < 0.0f) {
        hsv.h += 360.0f;
    }
    return hsv;
}

int ColorUtil::unitScalarToByte(float x) {
    if (x < 0.0f) {
        return 0;
    }
    if (x >= 1.0f) {
        return 255;
    }
    return static_cast<int>(x * 65536.0f) >> 8;
}

engine::Color3B ColorUtil::hsv2ccc3(const ccColorHSV& colour) {
    const int s = unitScalarToByte(colour.s);
    const int v = unitScalarToByte(colour.v);
    auto byte = [](int value) { return static_cast<engine::Byte>(value); };
    if (s == 0) {
        return engine::Color3B(byte(v), byte(v), byte(v));
    }
    // The hue in sixths, 16.16 fixed point: the sector and the fraction within it.
    const float hue = (colour.h < 0.0f || colour.h >= 360.0f || std::isnan(colour.h)) ? 0.0f : colour.h;
    // Hue 90 is 1.5 sixths, or 98304: sector 1, fraction 32768.
    const int sixths = static_cast<int>(hue / 60.0f * 65536.0f);
    const int sector = sixths >> 16;
    const int fraction = sixths & 0xFFFF;
    const int p = (v * (255 - s) + 128) >> 8;
    const int q = (v * (255 - ((s * fraction) >> 16)) + 128) >> 8;
    const int t = (v * (255 - ((s * (65536 - fraction)) >> 16)) + 128) >> 8;
    switch (sector) {
    case 0:
        return engine::Color3B(byte(v), byte(t), byte(p));
    case 1:
        return engine::Color3B(byte(q), byte(v), byte(p));
    case 2:
        return engine::Color3B(byte(p), byte(v), byte(t));
    case 3:
        return engine::Color3B(byte(p), byte(q), byte(v));
    case 4:
        return engine::Color3B(byte(t), byte(p), byte(v));
    default:
        return engine::Color3B(byte(v), byte(p), byte(q));
    }
}
