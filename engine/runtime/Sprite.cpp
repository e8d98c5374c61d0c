/*
 * Sets sprites up on a rectangle of a texture and turns that state into one quad for the renderer.
 * The create functions allocate a sprite, run an init function and pass the outcome through
 * autoreleasedIf. An init that succeeds has gone through initWithTexture(texture, rect), which
 * sets anchor, texture and rectangle; frames then take a further step through setDisplayFrame for
 * rotation, offset, name and untrimmed size. At draw time, draw chooses the program and blend
 * function, and computeQuad combines rectangle, rotation, flips, offset and tint into four
 * vertices.
 */
#include "engine/runtime/Sprite.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <utility>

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
    // The two-argument form accepts a null texture, which is how an empty sprite comes about; the
    // one-argument form would refuse it.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    // The qualified call bypasses a subclass's setTexture during set-up, while setTextureRect
    // below is called virtually and does reach an override.
    Sprite::setTexture(texture);
    // Must come before any frame name is recorded: the frame init functions set theirs after this
    // function returns.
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
    // The null check matters because the two-argument form would accept null and turn a failed
    // load into an empty sprite.
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) {
        return false;
    }
    // So far the rectangle counts as unrotated and its trimmed size as the content size; this puts
    // the frame's own rotation and original size in their place and adds offset and name.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame %s", name.c_str());
        return false;
    }
    if (!initWithSpriteFrame(frame)) {
        return false;
    }
    // A frame reached through an alias carries its main name, so the name asked for is recorded
    // over the one setDisplayFrame took from the frame.
    m_sFrameName = name;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    m_pTexture = texture;
    m_bOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
}

Color4B Sprite::getQuadColor() const {
    const Color3B& color = getDisplayedColor();
    const Byte opacity = getDisplayedOpacity();
    if (!m_bOpacityModifyRGB) {
        return Color4B(color.r, color.g, color.b, opacity);
    }
    auto scaled = [opacity](Byte channel) {
        // Multiplies before dividing, since opacity / 255 alone would be 0 in integers below full
        // opacity. Channel 200 at opacity 128 gives 25600 / 255 = 100, the fraction dropped.
        return static_cast<Byte>(static_cast<unsigned int>(channel) * opacity / 255u);
    };
    return Color4B(scaled(color.r), scaled(color.g), scaled(color.b), opacity);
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
    // Skipping an unchanged texture keeps a value given to setOpacityModifyRGB while an animation
    // steps through frames of one sheet; setTexture would overwrite it.
    if (frame->getTexture() != m_pTexture) {
        Sprite::setTexture(frame->getTexture());
    }
    m_sFrameName = frame->getName();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and rectangle, not names, so an alias or a copy of the shown frame counts
    // as displayed too.
    return frame && frame->getTexture() == m_pTexture && frame->getRect() == m_textureRect;
}

SpriteFrame* Sprite::displayFrame() const {
    // Builds a new autoreleased frame on each call, not the cached one. The current content size
    // stands in for the original size, so a size set by hand is carried along.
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

void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blendFunc = blend;
    // From here on the given function wins over the texture's own, even after the texture changes.
    m_bBlendSet = true;
}

BlendFunc Sprite::getBlendFunc() const {
    if (m_bBlendSet) {
        return m_blendFunc;
    }
    return m_pTexture && m_pTexture->hasPremultipliedAlpha() ? BlendFunc::premultiplied()
                                                             : BlendFunc::straight();
}

void Sprite::computeQuad(Vertex (&quad)[4]) const {
    // Texture coordinates of the rectangle, rows from the top of the picture.
    const float scale = Director::shared().getContentScaleFactor();
    const Size pixels = m_pTexture ? m_pTexture->getContentSizeInPixels() : Size();
    // The fallback of 1 avoids dividing by zero when there is no texture or it has no size.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    const Rect& rect = m_textureRect;
    // The rectangle is in points and the texture size in pixels, hence the scale: x = 10 at scale
    // 2 in a texture 200 pixels wide gives 20 / 200 = 0.1.
    const float left = rect.origin.x * scale / width;
    const float top = rect.origin.y * scale / height;
    // Corners lower left, lower right, upper left, upper right.
    float u[4];
    float v[4];
    // The rectangle keeps the upright width and height, so a turned frame covers height across and
    // width down in the texture. At scale 1 in a 100 x 100 texture, a 30 x 50 rectangle at (10,
    // 20) spans u 0.1 to 0.6 and v 0.2 to 0.5.
    if (m_bRectRotated) {
        // Stored turned a quarter clockwise: the picture's left edge is the stored top.
        const float right = left + rect.size.height * scale / width;
        const float bottom = top + rect.size.width * scale / height;
        u[0] = left, v[0] = top;
        u[1] = left, v[1] = bottom;
        u[2] = right, v[2] = top;
        u[3] = right, v[3] = bottom;
    } else {
        const float right = left + rect.size.width * scale / width;
        const float bottom = top + rect.size.height * scale / height;
        u[0] = left, v[0] = bottom;
        u[1] = right, v[1] = bottom;
        u[2] = left, v[2] = top;
        u[3] = right, v[3] = top;
    }
    // Flips swap whole texture coordinates between corners after the rotation is resolved, so the
    // same swaps serve upright and turned frames.
    if (m_bFlipX) {
        std::swap(u[0], u[1]), std::swap(v[0], v[1]);
        std::swap(u[2], u[3]), std::swap(v[2], v[3]);
    }
    if (m_bFlipY) {
        std::swap(u[0], u[2]), std::swap(v[0], v[2]);
        std::swap(u[1], u[3]), std::swap(v[1], v[3]);
    }
    // A trimmed frame sits at its offset from the centre of the untrimmed picture.
    const Size& size = getContentSize();
    // The offset is mirrored with the picture, or a trimmed frame would jump when flipped. For a
    // 60 wide frame in a 100 wide picture with offset 5, x0 is 20 + 5 = 25 and x1 is 85; flipped,
    // they are 15 and 75.
    const float offsetX = m_bFlipX ? -m_frameOffset.x : m_frameOffset.x;
    const float offsetY = m_bFlipY ? -m_frameOffset.y : m_frameOffset.y;
    const float x0 = (size.width - rect.size.width) / 2.0f + offsetX;
    const float y0 = (size.height - rect.size.height) / 2.0f + offsetY;
    const float x1 = x0 + rect.size.width;
    const float y1 = y0 + rect.size.height;

    const Color4B tint = getQuadColor();
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].z = 0.0f;
        quad[i].color = tint;
        quad[i].u = u[i];
        quad[i].v = v[i];
    }
}

void Sprite::draw() {
    if (!m_pTexture) {
        return;
    }
    GLProgram* program = getShaderProgram();
    if (!program) {
        program = GLProgramCache::shared().positionTextureColor();
    }
    Vertex quad[4];
    computeQuad(quad);
    Renderer::shared().drawQuad(this, m_pTexture, program, getBlendFunc(), quad,
                                m_sFrameName.empty() ? m_pTexture->getName() : m_sFrameName);
}

} // namespace engine
