/*
 * Holds the shader sources of the built-in programs and a map from key to program. Loading builds
 * each program and files it through addProgram(), which also refreshes two plain pointers that
 * spare the renderer a map lookup. Rebuilding after a context loss works on the same objects, so
 * those pointers and the ones callers hold stay good.
 */
#include "engine/runtime/GLProgramCache.h"

namespace engine {

const char* const GLProgramCache::kPositionTextureColor = "position_texture_color";
const char* const GLProgramCache::kPositionColor = "position_color";
const char* const GLProgramCache::kPositionTextureColorAlphaTest = "position_texture_color_alpha_test";

const char* const GLProgramCache::kPositionTextureColorVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_matrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_matrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

// Texture coordinates are mediump because lowp guarantees steps of only 1/256, too coarse to
// address larger textures.
const char* const kTextureColorFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The texture's own alpha is tested, before the vertex colour tints it. With a threshold of 0.5 an
// alpha of 0.5 is discarded and 0.6 is drawn. The uniform is 0 after linking, so until it is set
// only fully transparent pixels go.
const char* const kAlphaTestFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = v_color * color;
}
)";

const char* const kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_matrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_matrix * a_position;
    v_color = a_color;
}
)";

const char* const kColorFragment = R"(
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

} // namespace

GLProgramCache& GLProgramCache::shared() {
    // Allocated once and not destroyed at exit, so no program is deleted from a static destructor.
    static GLProgramCache* cache = new GLProgramCache();
    return *cache;
}

GLProgram* GLProgramCache::programForKey(const std::string& key) const {
    auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& key) {
    if (program) {
        m_programs[key] = program;
    } else {
        m_programs.erase(key);
    }
    // Both pointers are looked up again after each change, or replacing or removing a built-in key
    // would leave them on the old program.
    m_pTextureColor = programForKey(kPositionTextureColor);
    m_pColor = programForKey(kPositionColor);
}

void GLProgramCache::loadDefaultPrograms() {
    struct Default {
        const char* key;
        const char* vertex;
        const char* fragment;
    };
    const Default defaults[] = {
        {kPositionTextureColor, kPositionTextureColorVertexSource, kTextureColorFragment},
        {kPositionColor, kColorVertex, kColorFragment},
        {kPositionTextureColorAlphaTest, kPositionTextureColorVertexSource, kAlphaTestFragment},
    };
    for (const Default& entry : defaults) {
        // A program that fails to build is skipped, and its key keeps what it held before.
        if (GLProgram* program = GLProgram::create(entry.vertex, entry.fragment)) {
            program->setTakesWorldVertices(true);
            addProgram(program, entry.key);
        }
    }
}

void GLProgramCache::reloadAllPrograms() {
    for (auto& entry : m_programs) {
        entry.second->reload();
    }
}

// The keys come out in sorted order, as the map keeps them.
std::vector<std::string> GLProgramCache::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : m_programs) {
        out.push_back(entry.first);
    }
    return out;
}

} // namespace engine
