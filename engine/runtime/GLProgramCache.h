#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/GLProgram.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Programs by key. The engine's own programs are loaded with the renderer:
//   kPositionTextureColor          textured quads tinted by the vertex colour (sprites);
//   kPositionColor                 coloured shapes (colour layers, draw nodes);
//   kPositionTextureColorAlphaTest sprites that discard pixels whose alpha is at most the
//                                  "u_alphaThreshold" uniform (stencils).
// After a context loss every cached program is rebuilt from its sources under its key.
class GLProgramCache {
public:
    static const char* const kPositionTextureColor;
    static const char* const kPositionColor;
    static const char* const kPositionTextureColorAlphaTest;
    // The engine's standard vertex stage of textured programs, for programs of the game that
    // change only the fragment stage.
    static const char* const kPositionTextureColorVertexSource;

    static GLProgramCache& shared();

    // Null when no program has the key.
    GLProgram* programForKey(const std::string& key) const;
    // The engine's own programs without a lookup (null until loaded).
    GLProgram* positionTextureColor() const { return m_pTextureColor; }
    GLProgram* positionColor() const { return m_pColor; }
    // Replaces what the key held; a null program removes the key.
    void addProgram(GLProgram* program, const std::string& key);
    void loadDefaultPrograms();
    void reloadAllPrograms();
    std::vector<std::string> keys() const;

private:
    GLProgramCache() = default;
    std::map<std::string, Ref<GLProgram>> m_programs;
    GLProgram* m_pTextureColor = nullptr;
    GLProgram* m_pColor = nullptr;
};

} // namespace engine
