#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/DrawTypes.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/Texture2D.h"

#include <string>

namespace engine {

// A picture: a rectangle of a texture, from a file or a sprite frame. The sprite records what
// it shows (the texture's file name, or the frame's name) and takes its content size from the
// rectangle (a frame's original, untrimmed size), or from the size set. It draws one quad of
// its displayed colour and opacity (`getQuadColor`), turned back for rotated frames, placed
// by the frame's offset, flipped as asked; a sprite without a texture draws nothing.
class Sprite : public Node {
public:
    // An empty sprite (no texture, size 0 x 0).
    static Sprite* create();
    // The whole picture of the file, loaded through the texture cache (which knows pictures
    // that are not on this machine by name); null for an empty name.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; null for an empty name or a frame
    // the cache does not hold (logged: a missing resource is one log line, never a crash).
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Every initialisation ends here; subclasses that change how sprites are set up
    // override this one.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    Texture2D* getTexture() const { return m_pTexture; }
    virtual void setTexture(Texture2D* texture);
    const Rect& getTextureRect() const { return m_textureRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Shows this rectangle of the texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);

    // Shows the frame (its texture and rectangle); null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A frame of what the sprite shows now.
    SpriteFrame* displayFrame() const;

    // What the sprite shows: the file name of its texture, and the name of the frame when it
    // shows one of the frame cache (empty otherwise).
    std::string getTextureFile() const;
    const std::string& getSpriteFrameName() const { return m_sFrameName; }

    // With a premultiplied texture the colour drawn must carry the opacity too: when on, the
    // sprite's vertex colour is its displayed colour times its displayed opacity / 255 (and
    // the opacity). Set from the texture's premultiplied flag whenever the texture changes.
    virtual void setOpacityModifyRGB(bool modify) { m_bOpacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    // The colour of the sprite's four vertices as drawn.
    Color4B getQuadColor() const;

    virtual void setFlipX(bool flip) { m_bFlipX = flip; }
    virtual void setFlipY(bool flip) { m_bFlipY = flip; }
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    std::string describe() const override;

    // The blend function set, else the one the texture needs (premultiplied or straight).
    void setBlendFunc(const BlendFunc& blend);
    BlendFunc getBlendFunc() const;
    void draw() override;
    // The quad in the sprite's own space (lower left, lower right, upper left, upper right).
    void computeQuad(Vertex (&quad)[4]) const;

protected:
    Sprite() = default;

private:
    Ref<Texture2D> m_pTexture;
    Rect m_textureRect;
    bool m_bRectRotated = false;
    Point m_frameOffset;
    std::string m_sFrameName;
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    bool m_bBlendSet = false;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
};

} // namespace engine
