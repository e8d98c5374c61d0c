#pragma once

// A small sheet of digit frames registered by hand under "Test/digits/": the digits 0 to 9
// are 10 x 20, "," and "." 5 x 20, "K" and "M" 12 x 20 and "A" 14 x 24 (a taller glyph).
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/Texture2D.h"

#include <string>

namespace digitsheet {

const char* const kDigitPrefix = "Test/digits/";

// On the texture given, else on a texture known by name only (nothing to draw).
inline void addDigitSheet(engine::Texture2D* texture = nullptr) {
    if (!texture) {
        texture = engine::Texture2D::create("Test/digits.png", "", engine::Size(128, 64));
    }
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    float x = 0;
    auto add = [&](const std::string& glyph, float width, float height) {
        cache.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(x, 0, width, height)),
                             kDigitPrefix + glyph + ".png");
        x += width;
    };
    for (char digit = '0'; digit <= '9'; ++digit) {
        add(std::string(1, digit), 10, 20);
    }
    add(",", 5, 20);
    add(".", 5, 20);
    add("K", 12, 20);
    add("M", 12, 20);
    add("A", 14, 24);
}

inline void removeDigitSheet() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

} // namespace digitsheet
