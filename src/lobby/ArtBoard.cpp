/*
 * Fits a board of art pixels into a picture with one scale and one offset, and offers static
 * helpers for loading art. The sprite helpers fall back to an empty sprite, so callers position
 * the result and add children without a null check.
 */
#include "lobby/ArtBoard.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "ui/LayerBoard.h"

#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <algorithm>

ArtBoard::ArtBoard(const engine::Size& pictureSize, const engine::Size& artSize) {
    if (artSize.width > 0 && artSize.height > 0) {
        // The smaller ratio keeps the whole board inside: 900x560 art on a 450x560 picture gives
        // min(0.5, 1) = 0.5 and, below, an origin of (0, 140). With an art side of zero the scale
        // stays 1.
        m_fScale = std::min(pictureSize.width / artSize.width, pictureSize.height / artSize.height);
    }
    m_origin = engine::Point((pictureSize.width - artSize.width * m_fScale) / 2,
                             (pictureSize.height - artSize.height * m_fScale) / 2);
}

engine::Point ArtBoard::at(float x, float y) const {
    return engine::Point(m_origin.x + x * m_fScale, m_origin.y + y * m_fScale);
}

engine::Sprite* ArtBoard::frame(const std::string& name) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(name)) {
        sprite = engine::Sprite::createWithSpriteFrameName(name);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* ArtBoard::picture(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

void ArtBoard::loadSheetWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

std::string ArtBoard::localizedFontFile(const char* base) {
    engine::String* name = getLocalizedFontName(base);
    // Without a localised name the base itself is used, so "Font/NoticeInfo" gives
    // "Font/NoticeInfo.fnt".
    return (name ? name->getString() : std::string(base)) + ".fnt";
}
