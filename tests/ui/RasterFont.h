#pragma once

// Glyph pictures drawn from DejaVu at test time, packed on one page texture: as a bitmap font
// (a ".fnt" file beside the page's cache key) or as sprite frames named prefix + char + ".png".
// Each character is drawn alone, as wide as its advance and one line high, so its x offset
// and y offset are 0 and its advance is its width. The page is white, its alpha the coverage.
#include "engine/base/Geometry.h"
#include "engine/runtime/FontRasterizer.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace rasterfont {

struct Page {
    engine::Texture2D* texture = nullptr;
    std::string key;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    int ascent = 0;
    // Pixels of each character on the page.
    std::map<char, engine::Rect> rects;
};

// The characters drawn at the pixel size and cached as a texture under the key; an empty
// page (no texture) when DejaVu cannot be drawn.
inline Page drawPage(const std::string& chars, float pixelSize, bool bold, const std::string& key) {
    Page page;
    page.key = key;
    std::vector<engine::TextBitmap> bitmaps;
    int x = 0;
    for (char c : chars) {
        engine::TextBitmap bitmap;
        if (!engine::FontRasterizer::render(std::string(1, c), bold ? "DejaVuSans-Bold" : "DejaVuSans",
                                            pixelSize, engine::Size(0, 0), engine::TextHAlignment::Left,
                                            engine::TextVAlignment::Top, bitmap)) {
            return Page();
        }
        page.rects[c] = engine::Rect(static_cast<float>(x), 0, static_cast<float>(bitmap.width),
                                     static_cast<float>(bitmap.height));
        page.lineHeight = std::max(page.lineHeight, bitmap.lineHeight);
        page.ascent = std::max(page.ascent, bitmap.ascent);
        page.height = std::max(page.height, bitmap.height);
        x += bitmap.width + 2;
        bitmaps.push_back(bitmap);
    }
    page.width = std::max(x, 1);
    page.height = std::max(page.height, 1);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(page.width) * page.height * 4, 0);
    int left = 0;
    for (const engine::TextBitmap& bitmap : bitmaps) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int bx = 0; bx < bitmap.width; ++bx) {
                unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * page.width + left + bx) * 4];
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = bitmap.at(bx, y);
            }
        }
        left += bitmap.width + 2;
    }
    page.texture = engine::TextureCache::shared().addImage(
        engine::Image::createWithRgba(page.width, page.height, rgba, false), key);
    return page;
}

// Writes "<folder><name>.fnt" naming the page "<name>.png", and caches the page under the key
// the font's label asks the texture cache for; gives the font file's path (empty on failure).
inline std::string writeFont(const std::string& folder, const std::string& name, const std::string& chars,
                             float pixelSize, bool bold) {
    const Page page = drawPage(chars, pixelSize, bold, folder + name + ".png");
    if (!page.texture) {
        return std::string();
    }
    std::string text = "info face=\"DejaVu\" size=" + std::to_string(static_cast<int>(pixelSize)) + "\n";
    text += "common lineHeight=" + std::to_string(page.lineHeight) + " base=" + std::to_string(page.ascent) +
            " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) + " pages=1\n";
    text += "page id=0 file=\"" + name + ".png\"\n";
    text += "chars count=" + std::to_string(page.rects.size()) + "\n";
    for (const auto& [c, rect] : page.rects) {
        const int width = static_cast<int>(rect.size.width);
        text += "char id=" + std::to_string(static_cast<unsigned char>(c)) +
                " x=" + std::to_string(static_cast<int>(rect.origin.x)) +
                " y=0 width=" + std::to_string(width) +
                " height=" + std::to_string(static_cast<int>(rect.size.height)) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(width) + " page=0\n";
    }
    const std::string path = folder + name + ".fnt";
    std::ofstream(path) << text;
    return path;
}

// Registers a frame prefix + char + ".png" for every character; false when DejaVu cannot be
// drawn.
inline bool addFrames(const std::string& prefix, const std::string& chars, float pixelSize, bool bold) {
    const Page page = drawPage(chars, pixelSize, bold, "rasterfont:" + prefix);
    if (!page.texture) {
        return false;
    }
    for (const auto& [c, rect] : page.rects) {
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(page.texture, rect),
                                                          prefix + c + ".png");
    }
    return true;
}

} // namespace rasterfont
