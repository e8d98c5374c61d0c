#include "ui/GraySprite.h"

#include "engine/base/FileUtils.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

namespace {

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
    return Sprite::initWithTexture(texture, rect);
}
