#include "engine/runtime/Sprite.h"

#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrameName(name));
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    m_pTexture = texture;
    m_sFrameName.clear();
    setTextureRect(rect, false, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithFile(const std::string& file) {
    return !file.empty() && initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::shared().addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!initWithSpriteFrame(frame)) {
        return false;
    }
    m_sFrameName = name;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    m_pTexture = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_textureRect = rect;
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    m_frameOffset = frame->getOffset();
    m_pTexture = frame->getTexture();
    m_sFrameName = frame->getName();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_pTexture && frame->getRect() == m_textureRect;
}

SpriteFrame* Sprite::displayFrame() const {
    SpriteFrame* frame =
        SpriteFrame::create(m_pTexture, m_textureRect, m_bRectRotated, m_frameOffset, getContentSize());
    frame->setName(m_sFrameName);
    return frame;
}

std::string Sprite::getTextureFile() const {
    return m_pTexture ? m_pTexture->getName() : std::string();
}

std::string Sprite::describe() const {
    if (!m_sFrameName.empty()) {
        return "frame=\"" + m_sFrameName + "\"";
    }
    if (m_pTexture) {
        return "file=\"" + m_pTexture->getName() + "\"";
    }
    return std::string();
}

} // namespace engine
