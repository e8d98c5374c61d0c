/*
 * Compiles two shader stages into a GL program and keeps the sources, so the same object can be
 * rebuilt after the context is replaced. The program name is stored with the context generation it
 * was made in, and both decide whether it may still be deleted. Binding goes through GLStateCache,
 * and the public uniform setters first have the renderer flush quads that wait for this program. A
 * rebuild goes through reset() and then initWithSources(), which fills in the built-in uniform
 * locations again.
 */
#include "engine/runtime/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/runtime/GLContext.h"
#include "engine/runtime/GLStateCache.h"
#include "engine/runtime/Renderer.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte is kept, so the text ends properly even when the driver has no log
    // and reports length 0.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        log("GLProgram: %s shader does not compile: %s", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    GLProgram* program = new GLProgram();
    return autoreleasedIf(program, program->initWithSources(vertexSource, fragmentSource));
}

GLProgram::~GLProgram() {
    deleteProgram();
}

void GLProgram::deleteProgram() {
    // A name from an older generation may by now belong to another program in the new context, so
    // it is dropped without a GL call. The state cache forgets the name because GL may hand it out
    // again, and a new program with that name would then be taken for the one in use.
    if (m_uProgram && GLContext::exists() && m_uGeneration == GLContext::generation()) {
        GLStateCache::forgetProgram(m_uProgram);
        glDeleteProgram(m_uProgram);
    }
    m_uProgram = 0;
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    deleteProgram();
    // The sources are stored before anything can fail, so reload() can try again later with a live
    // context.
    m_sVertexSource = vertexSource;
    m_sFragmentSource = fragmentSource;
    if (!GLContext::exists()) {
        log("GLProgram: no GL context");
        return false;
    }
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        // When the vertex stage failed this passes 0, which GL ignores.
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at link time, so they are bound before it. Naming an attribute the
    // shader lacks is no error, which lets programs without texture coordinates take the same
    // path.
    glBindAttribLocation(program, kAttributePosition, "a_position");
    glBindAttribLocation(program, kAttributeColor, "a_color");
    glBindAttribLocation(program, kAttributeTexCoord, "a_texCoord");
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GLProgram: program does not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    m_uProgram = program;
    m_uGeneration = GLContext::generation();
    m_nMatrixLocation = glGetUniformLocation(program, "u_matrix");
    m_nTimeLocation = glGetUniformLocation(program, "u_time");
    m_nTextureLocation = glGetUniformLocation(program, "u_texture");
    if (m_nTextureLocation >= 0) {
        // glUniform1i writes to the program in use, so this one is made current first, and it
        // stays current afterwards.
        use();
        glUniform1i(m_nTextureLocation, 0);
    }
    return true;
}

void GLProgram::reset() {
    // The context that made the name is gone; nothing to delete.
    if (m_uGeneration != GLContext::generation()) {
        m_uProgram = 0;
    }
    deleteProgram();
}

// Builds a new GL program, so uniforms set earlier are back at zero and locations looked up by
// callers must be asked for again. The sources are passed as copies because initWithSources()
// assigns to the members they come from.
bool GLProgram::reload() {
    reset();
    return initWithSources(std::string(m_sVertexSource), std::string(m_sFragmentSource));
}

void GLProgram::use() {
    GLStateCache::useProgram(m_uProgram);
}

int GLProgram::getUniformLocation(const std::string& name) const {
    return m_uProgram ? glGetUniformLocation(m_uProgram, name.c_str()) : -1;
}

// The flush comes first, since it may draw and change the program in use. use() then makes sure
// that the uniform call that follows reaches this program.
void GLProgram::beforeUniformChange() {
    // Quads waiting for this program were meant to be drawn with the old values.
    Renderer::shared().flushIfUsing(this);
    use();
}

void GLProgram::setUniform1i(int location, int value) {
    beforeUniformChange();
    glUniform1i(location, value);
}

void GLProgram::setUniform1f(int location, float x) {
    beforeUniformChange();
    glUniform1f(location, x);
}

void GLProgram::setUniform2f(int location, float x, float y) {
    beforeUniformChange();
    glUniform2f(location, x, y);
}

void GLProgram::setUniform3f(int location, float x, float y, float z) {
    beforeUniformChange();
    glUniform3f(location, x, y, z);
}

void GLProgram::setUniform4f(int location, float x, float y, float z, float w) {
    beforeUniformChange();
    glUniform4f(location, x, y, z, w);
}

// The count is in vectors, not floats: a count of 3 reads 6 floats here, 9 in the 3fv setter and
// 12 in the 4fv one.
void GLProgram::setUniform2fv(int location, const float* values, int count) {
    beforeUniformChange();
    glUniform2fv(location, count, values);
}

void GLProgram::setUniform3fv(int location, const float* values, int count) {
    beforeUniformChange();
    glUniform3fv(location, count, values);
}

void GLProgram::setUniform4fv(int location, const float* values, int count) {
    beforeUniformChange();
    glUniform4fv(location, count, values);
}

// Each matrix takes 16 floats. GL ES 2.0 accepts only GL_FALSE for the transpose argument.
void GLProgram::setUniformMatrix4fv(int location, const float* values, int count) {
    beforeUniformChange();
    glUniformMatrix4fv(location, count, GL_FALSE, values);
}

// Unlike the public setters this does not flush waiting quads, as it is part of preparing a draw.
void GLProgram::setBuiltinUniforms(const float* matrix, float time) {
    use();
    if (m_nMatrixLocation >= 0) {
        glUniformMatrix4fv(m_nMatrixLocation, 1, GL_FALSE, matrix);
    }
    if (m_nTimeLocation >= 0) {
        glUniform1f(m_nTimeLocation, time);
    }
}

} // namespace engine
