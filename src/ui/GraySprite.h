#pragma once

#include "engine/runtime/Sprite.h"

#include <string>

// A sprite drawn in shades of grey: each pixel's luminance (0.299 r + 0.587 g + 0.114 b)
// with its alpha; the sprite's colour and opacity do not tint it.
class GraySprite : public engine::Sprite {
public:
    // Null when the picture cannot be loaded.
    static GraySprite* create(const std::string& fileName);
    // Null when the frame cache holds no such frame.
    static GraySprite* createWithSpriteFrameName(const std::string& frameName);

    // Every initialisation ends here: the sprite's own, then the grey program.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using engine::Sprite::initWithTexture;

protected:
    GraySprite() = default;
};
