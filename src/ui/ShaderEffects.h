#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Color.h"

#include <string>

namespace engine {
class GLProgram;
}

// Three floats: the gradient positions of the shine band.
struct Vertex3F {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vertex3F() = default;
    constexpr Vertex3F(float px, float py, float pz) : x(px), y(py), z(pz) {}
};

// The game's own sprite-effect programs, kept in the engine's program cache under their keys
// and made on first use. Each `set...` makes its program current and sets its parameters;
// the values are also kept, so a program rebuilt after a loss of the GL context draws as it
// did before. A program whose sources do not compile is logged and never cached.
class ShaderEffects {
public:
    static const char* const kShaderFlash;
    static const char* const kShaderBlur;
    static const char* const kShaderLaser;
    static const char* const kShaderLighting;
    static const char* const kShaderMatrix;
    static const char* const kShaderShine;

    // Builds and caches the program of the key unless the cache has it already.
    static void loadCustomShader(const std::string& key);
    // The cached program of the key, made first if needed; null when it cannot be made.
    static engine::GLProgram* programForKey(const std::string& key);

    // The base colour drawn towards (red, green, blue) by `time` (0 to 1).
    static void setFlash(float red, float green, float blue, float time);
    // Nine samples along the blur size (points), less `subtract`.
    static void setBlur(const engine::Size& nodeSize, const engine::Size& blurSize,
                        const engine::Color4F& subtract);
    // Base times `multiply`, plus `add` (weighted by the base alpha).
    static void setLighting(const engine::Color4B& multiply, const engine::Color3B& add);
    // A 4 x 4 colour matrix, column by column.
    static void setColorMatrix(const float (&matrix)[16]);
    // The colour matrix of a grey picture (0.299 r + 0.587 g + 0.114 b).
    static void setGray();
    static void setShine(float width, const engine::Point& xy1, const engine::Point& xy2,
                         const engine::Color4B& color1, const engine::Color4B& color2,
                         const engine::Color4B& color3, const Vertex3F& positions, float time);

    // Builds the cached program of the key again in the current context (nothing when it was
    // never loaded) and sets its last parameters again.
    static void reloadCustomShader(const std::string& key);
    // After the GL context was re-created: every one of the six that was loaded.
    static void reloadAllCustomShader();
};
