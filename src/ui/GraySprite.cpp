#include "ui/GraySprite.h"

#include "engine/base/FileUtils.h"
#include "engine/runtime/GLProgram.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

namespace {

const char* const kGrayProgramKey = "GraySprite";

// The texture's luminance with its alpha; the vertex colour is left out.
const char* const kGrayFragment = R"(
precision lowp float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// Built once per context and kept in the program cache, which rebuilds it after a loss of
// the context; null without a renderer (nothing is drawn then).
engine::GLProgram* grayProgram() {
    engine::GLProgramCache& cache = engine::GLProgramCache::shared();
    if (engine::GLProgram* program = cache.programForKey(kGrayProgramKey)) {
        return program;
    }
    if (!engine::Renderer::shared().isReady()) {
        return nullptr;
    }
    engine::GLProgram* program =
        engine::GLProgram::create(engine::GLProgramCache::kPositionTextureColorVertexSource, kGrayFragment);
    if (program) {
        program->setTakesWorldVertices(true);
        cache.addProgram(program, kGrayProgramKey);
    }
    return program;
}

// A picture can be loaded when the texture cache holds it or a file of that name exists.
bool canLoad(const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
    if (engine::TextureCache::shared().textureForKey(fileName)) {
        return true;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    return files.isFileExist(files.fullPathForFilename(fileName));
}

} // namespace

GraySprite* GraySprite::create(const std::string& fileName) {
    if (!canLoad(fileName)) {
        return nullptr;
    }
    GraySprite* sprite = new GraySprite();
    return engine::autoreleasedIf(sprite, sprite->initWithFile(fileName));
}

GraySprite* GraySprite::createWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        return nullptr;
    }
    GraySprite* sprite = new GraySprite();
    return engine::autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

bool GraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!Sprite::initWithTexture(texture, rect)) {
        return false;
    }
    setShaderProgram(grayProgram());
    return true;
}
