#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Texture2D.h"

#include <string>

namespace engine {

// A rectangle of a texture that a sprite shows, in points: where it lies in the texture,
// whether it is stored turned by 90 degrees, its offset from the centre of the original
// picture and the original picture's size (trimmed frames are smaller than their picture).
class SpriteFrame : public Object {
public:
    // The frame's own size is its original size, with no offset.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);

    Texture2D* getTexture() const { return m_pTexture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_bRotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // The name the frame cache first knew it by (empty for frames never added).
    const std::string& getName() const { return m_sName; }
    void setName(const std::string& name) { m_sName = name; }

    SpriteFrame* clone() const override;

private:
    SpriteFrame() = default;
    Ref<Texture2D> m_pTexture;
    Rect m_rect;
    bool m_bRotated = false;
    Point m_offset;
    Size m_originalSize;
    std::string m_sName;
};

} // namespace engine
