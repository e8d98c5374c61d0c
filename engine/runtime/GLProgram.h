#pragma once

#include "engine/base/Object.h"

#include <string>

namespace engine {

// A GL shader program made from the sources of its two stages. The vertex attributes are
// bound before linking: "a_position" 0, "a_color" 1, "a_texCoord" 2. The built-in uniforms
// a program may read, set by the renderer before it draws with the program:
//   "u_matrix"  mat4, design points to clip space (times the node's transform for programs
//               that take node-space vertices, see `setTakesWorldVertices`);
//   "u_time"    float, seconds the director has run;
//   "u_texture" sampler2D, texture unit 0.
// A compile or link error is logged with the driver's log and the program is refused.
class GLProgram : public Object {
public:
    enum Attribute { kAttributePosition = 0, kAttributeColor = 1, kAttributeTexCoord = 2 };

    // Null (logged) when either stage does not compile or the program does not link.
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    // Compiles, binds the attributes, links and looks up the built-in uniforms.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Forgets the GL program (after the context was lost, its name is stale).
    void reset();
    // Builds the program again from its sources in the current context.
    bool reload();
    bool isLinked() const { return m_uProgram != 0; }
    unsigned int getProgramName() const { return m_uProgram; }

    // Makes it the program in use.
    void use();
    // -1 when the program has no such active uniform.
    int getUniformLocation(const std::string& name) const;
    // Each setter makes the program current first; a location of -1 is ignored by GL.
    void setUniform1i(int location, int value);
    void setUniform1f(int location, float x);
    void setUniform2f(int location, float x, float y);
    void setUniform3f(int location, float x, float y, float z);
    void setUniform4f(int location, float x, float y, float z, float w);
    void setUniform2fv(int location, const float* values, int count);
    void setUniform3fv(int location, const float* values, int count);
    void setUniform4fv(int location, const float* values, int count);
    // Column by column, not transposed.
    void setUniformMatrix4fv(int location, const float* values, int count);

    // The renderer's side: the built-in uniforms for a draw.
    void setBuiltinUniforms(const float* matrix, float time);
    // Whether the program takes vertices already in design points (so quads of many nodes
    // share one draw call; the engine's own programs do), or in the node's own space with
    // the node's transform in "u_matrix" (default for programs made by the game, whose
    // shaders may read the untransformed position).
    void setTakesWorldVertices(bool world) { m_bWorldVertices = world; }
    bool takesWorldVertices() const { return m_bWorldVertices; }

private:
    GLProgram() = default;
    void deleteProgram();
    void beforeUniformChange();

    std::string m_sVertexSource;
    std::string m_sFragmentSource;
    unsigned int m_uProgram = 0;
    unsigned int m_uGeneration = 0;
    int m_nMatrixLocation = -1;
    int m_nTimeLocation = -1;
    int m_nTextureLocation = -1;
    bool m_bWorldVertices = false;
};

} // namespace engine
