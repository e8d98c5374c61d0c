/*
 * Checks the conversion between byte colours and hue, saturation and value, with hue in degrees
 * and the other two from 0 to 1. Each direction is first held against known colours, then both are
 * chained in a round trip.
 */
#include "kit/ColorUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ColorUtil, RgbToHsv) {
    // Greys have no hue and expect 0. In the last row the hue is 60 * (128 - 0) / 255, about 30.1
    // degrees.
    const struct {
        engine::Color3B rgb;
        float h, s, v;
    } cases[] = {
        {{255, 0, 0}, 0, 1, 1},
        {{0, 255, 0}, 120, 1, 1},
        {{0, 0, 255}, 240, 1, 1},
        {{255, 0, 255}, 300, 1, 1},
        {{128, 128, 128}, 0, 0, 128 / 255.0f},
        {{0, 0, 0}, 0, 0, 0},
        {{255, 128, 0}, 60 * 128 / 255.0f, 1, 1},
    };
    for (const auto& c : cases) {
        ccColorHSV hsv = ColorUtil::ccc32hsv(c.rgb);
        EXPECT_FLOAT_EQ(hsv.h, c.h);
        EXPECT_FLOAT_EQ(hsv.s, c.s);
        EXPECT_FLOAT_EQ(hsv.v, c.v);
    }
}

TEST(ColorUtil, HsvToRgbAndBack) {
    EXPECT_EQ(ColorUtil::unitScalarToByte(-0.5f), 0);
    EXPECT_EQ(ColorUtil::unitScalarToByte(1.0f), 255);
    // 0.5 * 255 is 127.5, which rounds up.
    EXPECT_EQ(ColorUtil::unitScalarToByte(0.5f), 128);
    EXPECT_EQ(ColorUtil::hsv2ccc3({0, 1, 1}), engine::Color3B(255, 0, 0));
    EXPECT_EQ(ColorUtil::hsv2ccc3({120, 1, 1}), engine::Color3B(0, 255, 0));
    EXPECT_EQ(ColorUtil::hsv2ccc3({240, 1, 1}), engine::Color3B(0, 0, 255));
    EXPECT_EQ(ColorUtil::hsv2ccc3({77, 0, 0.5f}), engine::Color3B(128, 128, 128));
    // A hue past 360 gives red; it is not wrapped round to 40.
    EXPECT_EQ(ColorUtil::hsv2ccc3({400, 1, 1}), engine::Color3B(255, 0, 0));
    const engine::Color3B colours[] = {{12, 200, 99}, {250, 10, 180}, {90, 90, 91}, {1, 2, 3}, {255, 255, 0}};
    for (const engine::Color3B& colour : colours) {
        engine::Color3B back = ColorUtil::hsv2ccc3(ColorUtil::ccc32hsv(colour));
        EXPECT_LE(std::abs(back.r - colour.r), 2);
        EXPECT_LE(std::abs(back.g - colour.g), 2);
        EXPECT_LE(std::abs(back.b - colour.b), 2);
    }
}

} // namespace
