/*
 * Builds sprite-effect shader programs on demand, sets their parameters and rebuilds them after
 * the GL context is lost. A setter asks `current` for its program, which goes through
 * `programForKey` and `loadCustomShader`, so the first use compiles and caches it. The values then
 * go both into the static table behind `effects()` and to GL. Because the table outlives the
 * programs, `linkUniforms` can look up new locations and send the kept values again after a
 * rebuild. The table holds one set of values per program, so two sprites drawn with the same
 * effect share them.
 */
#include "ui/ShaderEffects.h"

#include "engine/base/Log.h"
#include "engine/runtime/GLProgram.h"
#include "engine/runtime/GLProgramCache.h"

#include <cstring>

using namespace engine;

const char* const ShaderEffects::kShaderFlash = "kCCShader_flash";
const char* const ShaderEffects::kShaderBlur = "kCCShader_blur";
const char* const ShaderEffects::kShaderLaser = "kCCShader_laser";
const char* const ShaderEffects::kShaderLighting = "kCCShader_lighting";
const char* const ShaderEffects::kShaderMatrix = "kCCShader_matrix";
const char* const ShaderEffects::kShaderShine = "kCCShader_shine";

namespace {

// Colours run at low precision; positions, sizes and time need medium precision.
const char* const kFlashFragment = R"(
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

// The nine weights add up to 0.98, so an evenly coloured area comes out slightly darker even with
// nothing subtracted. The samples lie on one line through the pixel, four steps to each side, so a
// size with both axes set blurs along a diagonal.
const char* const kBlurFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mediump vec2 CC_blurSize;
uniform vec4 CC_blurSubtract;
void main() {
    vec4 sum = texture2D(u_texture, v_texCoord - 4.0 * CC_blurSize) * 0.05;
    sum += texture2D(u_texture, v_texCoord - 3.0 * CC_blurSize) * 0.09;
    sum += texture2D(u_texture, v_texCoord - 2.0 * CC_blurSize) * 0.12;
    sum += texture2D(u_texture, v_texCoord - CC_blurSize) * 0.15;
    sum += texture2D(u_texture, v_texCoord) * 0.16;
    sum += texture2D(u_texture, v_texCoord + CC_blurSize) * 0.15;
    sum += texture2D(u_texture, v_texCoord + 2.0 * CC_blurSize) * 0.12;
    sum += texture2D(u_texture, v_texCoord + 3.0 * CC_blurSize) * 0.09;
    sum += texture2D(u_texture, v_texCoord + 4.0 * CC_blurSize) * 0.05;
    gl_FragColor = (sum - CC_blurSubtract) * v_color;
}
)";

// A beam brightest on the vertical middle line, pulsing with the engine's time.
const char* const kLaserFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform mediump float u_time;
void main() {
    mediump float x = v_texCoord.x;
    mediump float y = v_texCoord.y;
    mediump float s = max(abs(sin(u_time)), 0.3);
    mediump float r = s / max(abs(x - 0.5), 0.001) * 0.6;
    mediump float g = r * 0.3 * s;
    mediump float b = r * (1.0 - y) * s;
    mediump float alpha = 1.0;
    if (x < 0.2) {
        alpha = x / 0.2;
    } else if (x > 0.8) {
        alpha = (1.0 - x) / 0.2;
    }
    gl_FragColor = vec4(r, g, b, alpha);
}
)";

// The factor scales alpha too, while the added light is weighted by the alpha before that
// multiplication, so fully transparent pixels get none. An opaque channel of 0.5 with a factor of
// 0.5 and 0.2 added gives 0.25 + 0.2 = 0.45.
const char* const kLightingFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 CC_lightingMul;
uniform vec3 CC_lightingAdd;
void main() {
    vec4 base = v_color * texture2D(u_texture, v_texCoord);
    vec4 lit = base * CC_lightingMul;
    lit.rgb += CC_lightingAdd * base.a;
    gl_FragColor = lit;
}
)";

// The matrix stands left of the colour, so its first column says what the red input adds to each
// output channel and its last column what alpha adds.
const char* const kMatrixFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 CC_colorMatrix;
void main() {
    gl_FragColor = CC_colorMatrix * (v_color * texture2D(u_texture, v_texCoord));
}
)";

// The shine reads the vertex position in the sprite's own points.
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

// The gradient runs from `CC_shineXY1` to `CC_shineXY2`, both shifted in x by `offset`; `g` is 0
// at the first point and 1 at the second. With the points 100 apart in x and a shine width of 200,
// the offset is -100 at time 0, 50 at time 0.5 and 200 at time 1. The box test reaches one `width`
// further on both sides because the slanted lines of equal `g` lean out of the box. Outside the
// three positions the colour stays zero and adds nothing. The 0.0001 floor avoids dividing by zero
// when two positions coincide.
const char* const kShineFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_position;
uniform sampler2D u_texture;
uniform mediump float CC_shineWidth;
uniform mediump vec2 CC_shineXY1;
uniform mediump vec2 CC_shineXY2;
uniform vec4 CC_shineColor1;
uniform vec4 CC_shineColor2;
uniform vec4 CC_shineColor3;
uniform mediump vec3 CC_shinePositions;
uniform mediump float CC_shineTime;
void main() {
    vec4 base = v_color * texture2D(u_texture, v_texCoord);
    mediump vec2 p1 = CC_shineXY1;
    mediump vec2 p2 = CC_shineXY2;
    mediump vec2 p = v_position;
    mediump float width = abs(p2.x - p1.x);
    mediump float offset = CC_shineTime * (width + CC_shineWidth) - width;
    if (p.x >= min(p1.x, p2.x) + offset - width && p.x <= max(p1.x, p2.x) + offset + width &&
        p.y >= min(p1.y, p2.y) && p.y <= max(p1.y, p2.y)) {
        mediump vec2 across = p2 - p1;
        mediump float g = dot(across, p - vec2(p1.x + offset, p1.y)) / dot(across, across);
        mediump vec3 at = CC_shinePositions;
        vec4 color = vec4(0.0);
        if (g >= at.x && g <= at.y) {
            color = mix(CC_shineColor1, CC_shineColor2, (g - at.x) / max(at.y - at.x, 0.0001));
        } else if (g > at.y && g <= at.z) {
            color = mix(CC_shineColor2, CC_shineColor3, (g - at.y) / max(at.z - at.y, 0.0001));
        }
        base.rgb += base.a * color.a * color.rgb;
    }
    gl_FragColor = base;
}
)";

enum class UniformKind { Float, Vec2, Vec3, Vec4, Mat4 };

// A uniform's location in the linked program and the last value set.
struct Uniform {
    const char* name;
    UniformKind kind;
    // Belongs to one link of the program, so `linkUniforms` looks it up again after each build. In
    // GL, -1 stands for no such uniform.
    int location;
    // False until a setter has stored a value, which keeps `linkUniforms` from sending the zeros
    // the table starts with.
    bool set;
    float values[16];
};

constexpr int kMostUniforms = 8;

struct Effect {
    const char* key;
    const char* vertex;
    const char* fragment;
    // How many slots of `uniforms` are filled. `linkUniforms` stops there, as the slots behind
    // have a null name.
    int count;
    Uniform uniforms[kMostUniforms];
};

Uniform uniform(const char* name, UniformKind kind) {
    return Uniform{name, kind, -1, false, {}};
}

// Uniform indices of each program, in table order.
enum { kFlashColor, kFlashTime };
enum { kBlurSize, kBlurSubtract };
enum { kLightingMul, kLightingAdd };
enum { kColorMatrix };
// These follow the order of the shine's entries in `effects()`; changing one without the other
// would send values to the wrong uniform.
enum {
    kShineWidth,
    kShineXY1,
    kShineXY2,
    kShineColor1,
    kShineColor2,
    kShineColor3,
    kShinePositions,
    kShineTime
};
// Row numbers of the table in `effects()`, in the order of its initialisers. `kEffectCount` must
// stay last, because it sizes the table and ends the search in `effectForKey`.
enum { kFlash, kBlur, kLaser, kLighting, kMatrix, kShine, kEffectCount };

Effect* effects() {
    // A local static is filled on the first call and then stays, so values written through the
    // returned pointer are still there for a later rebuild. The laser row has no parameters of its
    // own and therefore no setter.
    static Effect table[kEffectCount] = {
        {ShaderEffects::kShaderFlash,
         GLProgramCache::kPositionTextureColorVertexSource,
         kFlashFragment,
         2,
         {uniform("CC_flashColor", UniformKind::Vec3), uniform("CC_flashTime", UniformKind::Float)}},
        {ShaderEffects::kShaderBlur,
         GLProgramCache::kPositionTextureColorVertexSource,
         kBlurFragment,
         2,
         {uniform("CC_blurSize", UniformKind::Vec2), uniform("CC_blurSubtract", UniformKind::Vec4)}},
        {ShaderEffects::kShaderLaser,
         GLProgramCache::kPositionTextureColorVertexSource,
         kLaserFragment,
         0,
         {}},
        {ShaderEffects::kShaderLighting,
         GLProgramCache::kPositionTextureColorVertexSource,
         kLightingFragment,
         2,
         {uniform("CC_lightingMul", UniformKind::Vec4), uniform("CC_lightingAdd", UniformKind::Vec3)}},
        {ShaderEffects::kShaderMatrix,
         GLProgramCache::kPositionTextureColorVertexSource,
         kMatrixFragment,
         1,
         {uniform("CC_colorMatrix", UniformKind::Mat4)}},
        {ShaderEffects::kShaderShine,
         kShineVertex,
         kShineFragment,
         8,
         {uniform("CC_shineWidth", UniformKind::Float), uniform("CC_shineXY1", UniformKind::Vec2),
          uniform("CC_shineXY2", UniformKind::Vec2), uniform("CC_shineColor1", UniformKind::Vec4),
          uniform("CC_shineColor2", UniformKind::Vec4), uniform("CC_shineColor3", UniformKind::Vec4),
          uniform("CC_shinePositions", UniformKind::Vec3), uniform("CC_shineTime", UniformKind::Float)}},
    };
    return table;
}

Effect* effectForKey(const std::string& key) {
    Effect* table = effects();
    for (int i = 0; i < kEffectCount; ++i) {
        if (key == table[i].key) {
            return &table[i];
        }
    }
    return nullptr;
}

void apply(GLProgram* program, const Uniform& u) {
    switch (u.kind) {
    case UniformKind::Float:
        program->setUniform1f(u.location, u.values[0]);
        break;
    case UniformKind::Vec2:
        program->setUniform2fv(u.location, u.values, 1);
        break;
    case UniformKind::Vec3:
        program->setUniform3fv(u.location, u.values, 1);
        break;
    case UniformKind::Vec4:
        program->setUniform4fv(u.location, u.values, 1);
        break;
    case UniformKind::Mat4:
        program->setUniformMatrix4fv(u.location, u.values, 1);
        break;
    }
}

// The uniform locations of a program just linked, and the values set before.
void linkUniforms(Effect& effect, GLProgram* program) {
    for (int i = 0; i < effect.count; ++i) {
        Uniform& u = effect.uniforms[i];
        u.location = program->getUniformLocation(u.name);
        if (u.set) {
            apply(program, u);
        }
    }
}

// The effect's program made current, or null when it cannot be made.
GLProgram* current(int index) {
    // This also compiles a missing program. On null the setters skip their work, so values given
    // while a program cannot be made are not kept either.
    GLProgram* program = ShaderEffects::programForKey(effects()[index].key);
    if (program) {
        program->use();
    }
    return program;
}

// The list must hold as many floats as the uniform's kind reads. Its length is not checked here,
// and a shorter list leaves the older numbers behind it in place.
void setValues(GLProgram* program, int effect, int index, std::initializer_list<float> values) {
    Uniform& u = effects()[effect].uniforms[index];
    std::size_t i = 0;
    for (float value : values) {
        u.values[i++] = value;
    }
    u.set = true;
    apply(program, u);
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2 and 255 becomes 1.0.
float byte(Byte value) {
    return value / 255.0f;
}

void setColor(GLProgram* program, int index, const Color4B& color) {
    setValues(program, kShine, index, {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

} // namespace

void ShaderEffects::loadCustomShader(const std::string& key) {
    GLProgramCache& cache = GLProgramCache::shared();
    if (cache.programForKey(key)) {
        return;
    }
    Effect* effect = effectForKey(key);
    if (!effect) {
        log("ShaderEffects: no program is named %s", key.c_str());
        return;
    }
    GLProgram* program = GLProgram::create(effect->vertex, effect->fragment);
    // Nothing is cached on failure, so the next request for the key tries to build, and logs,
    // again.
    if (!program) {
        log("ShaderEffects: %s cannot be built", key.c_str());
        return;
    }
    // A program made anew (a cache emptied by hand) takes the values set before.
    linkUniforms(*effect, program);
    cache.addProgram(program, key);
}

GLProgram* ShaderEffects::programForKey(const std::string& key) {
    loadCustomShader(key);
    return GLProgramCache::shared().programForKey(key);
}

// The shader scales the step by alpha as well. An opaque channel of 0.2 flashed towards 1.0 at
// time 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6; time 0 leaves the sprite as it is.
void ShaderEffects::setFlash(float red, float green, float blue, float time) {
    if (GLProgram* program = current(kFlash)) {
        setValues(program, kFlash, kFlashColor, {red, green, blue});
        setValues(program, kFlash, kFlashTime, {time});
    }
}

void ShaderEffects::setBlur(const Size& nodeSize, const Size& blurSize, const Color4F& subtract) {
    if (GLProgram* program = current(kBlur)) {
        // Points become texture coordinates: 4 points on a node 200 wide give a step of 0.02, so
        // the outermost samples lie 0.08 away. A node size of zero gives a step of 0 instead of a
        // division by zero, and that axis is not blurred.
        const float x = nodeSize.width != 0.0f ? blurSize.width / nodeSize.width : 0.0f;
        const float y = nodeSize.height != 0.0f ? blurSize.height / nodeSize.height : 0.0f;
        setValues(program, kBlur, kBlurSize, {x, y});
        setValues(program, kBlur, kBlurSubtract, {subtract.r, subtract.g, subtract.b, subtract.a});
    }
}

void ShaderEffects::setLighting(const Color4B& multiply, const Color3B& add) {
    if (GLProgram* program = current(kLighting)) {
        setValues(program, kLighting, kLightingMul,
                  {byte(multiply.r), byte(multiply.g), byte(multiply.b), byte(multiply.a)});
        setValues(program, kLighting, kLightingAdd, {byte(add.r), byte(add.g), byte(add.b)});
    }
}

void ShaderEffects::setColorMatrix(const float (&matrix)[16]) {
    if (GLProgram* program = current(kMatrix)) {
        Uniform& u = effects()[kMatrix].uniforms[kColorMatrix];
        std::memcpy(u.values, matrix, sizeof u.values);
        u.set = true;
        apply(program, u);
    }
}

void ShaderEffects::setGray() {
    // Each of the first three columns repeats one weight, so red, green and blue all receive the
    // same sum. Opaque pure red (1, 0, 0, 1) becomes (0.299, 0.299, 0.299, 1).
    static const float kGray[16] = {0.299f, 0.299f, 0.299f, 0.0f, 0.587f, 0.587f, 0.587f, 0.0f,
                                    0.114f, 0.114f, 0.114f, 0.0f, 0.0f,   0.0f,   0.0f,   1.0f};
    setColorMatrix(kGray);
}

void ShaderEffects::setShine(float width, const Point& xy1, const Point& xy2, const Color4B& color1,
                             const Color4B& color2, const Color4B& color3, const Vertex3F& positions,
                             float time) {
    if (GLProgram* program = current(kShine)) {
        setValues(program, kShine, kShineWidth, {width});
        setValues(program, kShine, kShineTime, {time});
        setValues(program, kShine, kShineXY1, {xy1.x, xy1.y});
        setValues(program, kShine, kShineXY2, {xy2.x, xy2.y});
        setColor(program, kShineColor1, color1);
        setColor(program, kShineColor2, color2);
        setColor(program, kShineColor3, color3);
        setValues(program, kShine, kShinePositions, {positions.x, positions.y, positions.z});
    }
}

void ShaderEffects::reloadCustomShader(const std::string& key) {
    GLProgramCache& cache = GLProgramCache::shared();
    // The reference keeps the program alive in this method whatever the cache does with its entry.
    // Rebuilding the same object lets holders of the pointer go on using it.
    Ref<GLProgram> program = cache.programForKey(key);
    Effect* effect = effectForKey(key);
    if (!program || !effect) {
        return;
    }
    program->reset();
    if (!program->initWithSources(effect->vertex, effect->fragment)) {
        log("ShaderEffects: %s cannot be rebuilt", key.c_str());
        return;
    }
    linkUniforms(*effect, program);
    cache.addProgram(program, key);
}

void ShaderEffects::reloadAllCustomShader() {
    // A new effect needs its key here as well as a row in `effects()`, or it is not rebuilt with
    // the others.
    for (const char* key :
         {kShaderFlash, kShaderBlur, kShaderLaser, kShaderLighting, kShaderMatrix, kShaderShine}) {
        reloadCustomShader(key);
    }
}
