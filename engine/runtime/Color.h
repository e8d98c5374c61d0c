/*
 * Holds colours as small value types, in bytes with or without alpha, or in floats. They start as
 * white, opaque where there is an alpha. Nothing here converts one form to another; DrawNode, for
 * one, clamps and rounds floats to bytes itself.
 */
#pragma once

#include <cstdint>

namespace engine {

// Eight bits per channel, as the GL layer takes colours and opacities.
using Byte = std::uint8_t;

struct Color3B {
    Byte r = 255;
    Byte g = 255;
    Byte b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(Byte red, Byte green, Byte blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    static constexpr Color3B white() { return Color3B(255, 255, 255); }
    static constexpr Color3B black() { return Color3B(0, 0, 0); }
};

struct Color4B {
    Byte r = 255;
    Byte g = 255;
    Byte b = 255;
    Byte a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(Byte red, Byte green, Byte blue, Byte alpha) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }
};

// Floating-point channels, 0 to 1 (particles, draw nodes).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr Color4F() = default;
    // The values are stored as given, without clamping, so a channel can lie outside 0 to 1.
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The comparison is exact: channels that differ only by rounding are unequal, and a NaN
    // channel makes a colour unequal even to itself.
    bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4F& other) const { return !(*this == other); }
};

} // namespace engine
