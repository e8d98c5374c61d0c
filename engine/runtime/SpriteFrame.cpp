/*
 * Builds sprite frames: the short create and clone both go through the full create, which fills a
 * new frame and hands it back autoreleased, so a caller that keeps it must hold a reference.
 */
#include "engine/runtime/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    SpriteFrame* frame = new SpriteFrame();
    frame->m_pTexture = texture;
    frame->m_rect = rect;
    frame->m_bRotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::clone() const {
    return create(m_pTexture, m_rect, m_bRotated, m_offset, m_originalSize);
}

} // namespace engine
