// Programs of the kind the UI toolkit's sprite effects use (flash, blur, laser, lighting,
// colour matrix, shine), built on the engine's attributes and built-in uniforms: each must
// compile on GL ES 2.0 here and change pixels as its uniforms say.
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Sprite.h"

#include "support/DrawingFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Moves the colour towards CC_flashColor by CC_flashTime times the alpha: at 0 the pixel keeps its
// colour, at 1 an opaque pixel becomes the flash colour. The alpha itself is never changed.
const char* const kFlash = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 CC_flashColor;
uniform float CC_flashTime;
void main() {
    vec4 base = v_color * texture2D(u_texture, v_texCoord);
    if (base.a > 0.0) {
        base.rgb += (CC_flashColor - base.rgb) * CC_flashTime * base.a;
    }
    gl_FragColor = base;
}
)";

// Nine samples along one line, CC_blurSize apart in texture coordinates. The weights add up to
// 0.16 + 2 * (0.15 + 0.12 + 0.09 + 0.05) = 0.98, so even an evenly coloured area comes out
// slightly darker.
const char* const kBlur = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mediump vec2 CC_blurSize;
uniform vec4 CC_blurSubtract;
void main() {
    vec4 sum = vec4(0.0);
    sum += texture2D(u_texture, v_texCoord - 4.0 * CC_blurSize) * 0.05;
    sum += texture2D(u_texture, v_texCoord - 3.0 * CC_blurSize) * 0.09;
    sum += texture2D(u_texture, v_texCoord - 2.0 * CC_blurSize) * 0.12;
    sum += texture2D(u_texture, v_texCoord - 1.0 * CC_blurSize) * 0.15;
    sum += texture2D(u_texture, v_texCoord) * 0.16;
    sum += texture2D(u_texture, v_texCoord + 1.0 * CC_blurSize) * 0.15;
    sum += texture2D(u_texture, v_texCoord + 2.0 * CC_blurSize) * 0.12;
    sum += texture2D(u_texture, v_texCoord + 3.0 * CC_blurSize) * 0.09;
    sum += texture2D(u_texture, v_texCoord + 4.0 * CC_blurSize) * 0.05;
    gl_FragColor = (sum - CC_blurSubtract) * v_color;
}
)";

// Reads neither the texture nor the vertex colour; the picture comes from the coordinates and
// u_time alone. Red grows towards the middle line x = 0.5, s keeps the beam from dropping below
// 0.3 as it pulses, and the outer fifths on both sides fade out through alpha.
const char* const kLaser = R"(
precision lowp float;
varying mediump vec2 v_texCoord;
uniform float u_time;
void main() {
    float s = max(abs(sin(u_time)), 0.3);
    float x = v_texCoord.x;
    float r = s / max(abs(x - 0.5), 0.001) * 0.6;
    float alpha = 1.0;
    if (x < 0.2) { alpha = x / 0.2; }
    if (x > 0.8) { alpha = (1.0 - x) / 0.2; }
    gl_FragColor = vec4(r, r * 0.3 * s, r * (1.0 - v_texCoord.y) * s, alpha);
}
)";

// The multiplier also scales alpha, and the added light is weighted by the resulting alpha, so
// fully transparent pixels receive none.
const char* const kLighting = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 CC_lightingMul;
uniform vec3 CC_lightingAdd;
void main() {
    vec4 base = v_color * texture2D(u_texture, v_texCoord) * CC_lightingMul;
    base.rgb += CC_lightingAdd * base.a;
    gl_FragColor = base;
}
)";

// GLSL multiplies the matrix by a column vector, so each matrix column holds what one input
// channel adds to the four outputs.
const char* const kMatrix = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 CC_colorMatrix;
void main() {
    gl_FragColor = CC_colorMatrix * (v_color * texture2D(u_texture, v_texCoord));
}
)";

// Hands on the vertex position from before u_matrix is applied, so the fragment shader can place
// the shine in the sprite's own coordinates wherever the sprite stands.
const char* const kShineVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_matrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_position;
void main() {
    gl_Position = u_matrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_position = a_position.xy;
}
)";

// The offset moves the band from -width at time 0 to CC_shineWidth at time 1. g is the pixel's
// place along the line from P1 to P2, shifted by that offset: 0 at P1, 1 at P2. Between the three
// positions the colours are mixed in pairs; outside them c stays zero and the pixel keeps its
// colour. The light is weighted by the pixel's alpha as well as the band's.
const char* const kShine = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
varying vec2 v_position;
uniform sampler2D u_texture;
uniform float CC_shineWidth;
uniform vec2 CC_shineXY1;
uniform vec2 CC_shineXY2;
uniform vec4 CC_shineColor1;
uniform vec4 CC_shineColor2;
uniform vec4 CC_shineColor3;
uniform vec3 CC_shinePositions;
uniform float CC_shineTime;
void main() {
    vec4 base = v_color * texture2D(u_texture, v_texCoord);
    vec2 p1 = CC_shineXY1;
    vec2 p2 = CC_shineXY2;
    float width = abs(p2.x - p1.x);
    float offset = CC_shineTime * (width + CC_shineWidth) - width;
    vec2 p = v_position;
    if (p.x >= min(p1.x, p2.x) + offset - width && p.x <= max(p1.x, p2.x) + offset + width &&
        p.y >= min(p1.y, p2.y) && p.y <= max(p1.y, p2.y)) {
        vec2 d = p2 - p1;
        float g = dot(d, p - vec2(p1.x + offset, p1.y)) / dot(d, d);
        vec4 c = vec4(0.0);
        if (g >= CC_shinePositions.x && g <= CC_shinePositions.y) {
            c = mix(CC_shineColor1, CC_shineColor2, (g - CC_shinePositions.x) / (CC_shinePositions.y - CC_shinePositions.x));
        } else if (g > CC_shinePositions.y && g <= CC_shinePositions.z) {
            c = mix(CC_shineColor2, CC_shineColor3, (g - CC_shinePositions.y) / (CC_shinePositions.z - CC_shinePositions.y));
        }
        base.rgb += base.a * c.a * c.rgb;
    }
    gl_FragColor = base;
}
)";

// Pixels are packed as 0xRRGGBBAA, so red is the top byte; the tests below shift by 16 for green
// and by 8 for blue.
int red(unsigned int rgba) {
    return static_cast<int>(rgba >> 24);
}

class EffectProgramsTest : public testsupport::DrawingFixture {
protected:
    // Anything logged while compiling or linking fails the test. The message reads lines()[0] only
    // when that check fails, so an empty log is never indexed. The caller must still check the
    // result for null.
    GLProgram* build(const char* fragment,
                     const char* vertex = GLProgramCache::kPositionTextureColorVertexSource) {
        testsupport::LogCapture log;
        GLProgram* program = GLProgram::create(vertex, fragment);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        return program;
    }
    // A 32 x 16 sprite of one colour at the middle of the frame (x 16..48, y 24..40).
    Sprite* sprite(unsigned int rgba, GLProgram* program) {
        // The colour is part of the texture's name, so sprites of different colours ask for
        // different textures.
        Sprite* s = Sprite::createWithTexture(solid("effect" + std::to_string(rgba), 32, 16, rgba));
        s->setPosition(32, 32);
        s->setShaderProgram(program);
        m_scene->addChild(s);
        return s;
    }
};

TEST_F(EffectProgramsTest, FlashAtFullStrengthShowsTheFlashColour) {
    GLProgram* flash = build(kFlash);
    ASSERT_NE(flash, nullptr);
    sprite(0x400000FFu, flash);
    flash->setUniform3f(flash->getUniformLocation("CC_flashColor"), 1.0f, 1.0f, 1.0f);
    flash->setUniform1f(flash->getUniformLocation("CC_flashTime"), 1.0f);
    frame();
    // Red 0x40 goes to 0x40 + (0xFF - 0x40) * 1 * 1 = 0xFF, and the empty green and blue rise to
    // 0xFF in the same way.
    EXPECT_EQ(pixel(32, 32), 0xFFFFFFFFu);
    // Changing the uniform alone must alter the next frame; the sprite is not touched.
    flash->setUniform1f(flash->getUniformLocation("CC_flashTime"), 0.0f);
    frame();
    EXPECT_EQ(pixel(32, 32), 0x400000FFu);
}

TEST_F(EffectProgramsTest, ShineLightsABandThatCrossesOverTime) {
    GLProgram* shine = build(kShine, kShineVertex);
    ASSERT_NE(shine, nullptr);
    sprite(0x202020FFu, shine);
    // As a shine action sets it for a 32 x 16 sprite: P1 (0, 16), P2 (16, 0), width 32.
    shine->setUniform1f(shine->getUniformLocation("CC_shineWidth"), 32.0f);
    shine->setUniform2f(shine->getUniformLocation("CC_shineXY1"), 0.0f, 16.0f);
    shine->setUniform2f(shine->getUniformLocation("CC_shineXY2"), 16.0f, 0.0f);
    const float clear[4] = {1, 1, 1, 0};
    const float bright[4] = {1, 1, 1, 1};
    // The outer colours are white with alpha 0, so the band keeps one hue and fades through its
    // alpha alone.
    shine->setUniform4fv(shine->getUniformLocation("CC_shineColor1"), clear, 1);
    shine->setUniform4fv(shine->getUniformLocation("CC_shineColor2"), bright, 1);
    shine->setUniform4fv(shine->getUniformLocation("CC_shineColor3"), clear, 1);
    shine->setUniform3f(shine->getUniformLocation("CC_shinePositions"), 0.0f, 0.5f, 1.0f);
    // Half way: offset 0.5 * 48 - 16 = 8; at the sprite's mid-height (y = 8) the band runs
    // from g = 0 at x = 0 to g = 1 at x = 32, brightest (g = 0.5) at x = 16, frame x 32.
    shine->setUniform1f(shine->getUniformLocation("CC_shineTime"), 0.5f);
    frame();
    EXPECT_GT(red(pixel(32, 32)), 0xC0);
    // Its edges fade to nothing (g near 0 and 1).
    EXPECT_LT(red(pixel(18, 32)), 0x50);
    // Sprite x 30 at y 8 gives g = (16 * 22 + 16 * 8) / 512 = 0.94, so the band's alpha is about
    // 0.12. That adds some 0x20 to the 0x20 of the sprite, below 0x50.
    EXPECT_LT(red(pixel(46, 32)), 0x50);
    // It runs at 45 degrees: above the middle it lies further right.
    EXPECT_LT(red(pixel(28, 36)), red(pixel(36, 36)));
    // At the start the band lies left of the sprite.
    shine->setUniform1f(shine->getUniformLocation("CC_shineTime"), 0.0f);
    // The offset is now 0 * 48 - 16 = -16. At the sprite's middle g = (16 * 32 + 16 * 8) / 512 =
    // 1.25, past the last position, so the colour stays as it was.
    frame();
    EXPECT_EQ(red(pixel(32, 32)), 0x20);
}

TEST_F(EffectProgramsTest, LightingMatrixBlurAndLaserChangePixelsAsTheirUniformsSay) {
    // Kept: each frame drains the autorelease pool.
    Ref<GLProgram> lighting = build(kLighting);
    // During the first frame no sprite uses matrix, blur or laser yet, so these references are
    // what keeps them alive until their turn.
    Ref<GLProgram> matrix = build(kMatrix);
    Ref<GLProgram> blur = build(kBlur);
    Ref<GLProgram> laser = build(kLaser);
    ASSERT_TRUE(lighting && matrix && blur && laser);

    Sprite* s = sprite(0x806040FFu, lighting);
    lighting->setUniform4f(lighting->getUniformLocation("CC_lightingMul"), 0.5f, 1.0f, 1.0f, 1.0f);
    lighting->setUniform3f(lighting->getUniformLocation("CC_lightingAdd"), 0.0f, 0.0f, 0.5f);
    frame();
    unsigned int p = pixel(32, 32);
    // Red is halved from 0x80 to 0x40. Blue keeps its 0x40 and gains 0.5 of the full range, about
    // 128, because the sprite is opaque.
    EXPECT_NEAR(red(p), 0x40, 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x40 + 128, 2);

    // Grey: every channel 0.299 r + 0.587 g + 0.114 b.
    const float grey[16] = {0.299f, 0.299f, 0.299f, 0, 0.587f, 0.587f, 0.587f, 0,
                            0.114f, 0.114f, 0.114f, 0, 0,      0,      0,      1};
    // The array is stored column by column: the first four numbers are what red adds to red,
    // green, blue and alpha. Giving rows instead would yield a tinted result, not equal channels.
    matrix->setUniformMatrix4fv(matrix->getUniformLocation("CC_colorMatrix"), grey, 1);
    s->setShaderProgram(matrix);
    frame();
    p = pixel(32, 32);
    // 38.3 + 56.4 + 7.3 = 101.9, rounded to 102.
    const int expected = static_cast<int>(std::lround(0.299 * 0x80 + 0.587 * 0x60 + 0.114 * 0x40));
    EXPECT_NEAR(red(p), expected, 2);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), expected, 2);

    // With a step of zero all nine samples read the same place, which leaves just the sum of the
    // weights: 0x80 * 0.98 = 125.
    blur->setUniform2f(blur->getUniformLocation("CC_blurSize"), 0.0f, 0.0f);
    const float none[4] = {0, 0, 0, 0};
    blur->setUniform4fv(blur->getUniformLocation("CC_blurSubtract"), none, 1);
    s->setShaderProgram(blur);
    frame();
    EXPECT_NEAR(red(pixel(32, 32)), static_cast<int>(0x80 * 0.98), 2);

    // The laser reads the engine's time: brightest on the middle line.
    s->setShaderProgram(laser);
    frame();
    // The pixel's centre lies 0.5 / 32 = 0.016 from the middle line. Even with s at its least, 0.3
    // / 0.016 * 0.6 is far above 1, so red is full whatever the time.
    EXPECT_EQ(red(pixel(32, 32)), 0xFF);
    // Here x is 1.5 / 32 = 0.047 and alpha about 0.23. Weighted by that, even a full red comes to
    // 60, under 0x40.
    EXPECT_LT(red(pixel(17, 32)), 0x40);
}

} // namespace
