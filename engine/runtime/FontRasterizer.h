#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text drawn into coverage pixels: one byte a pixel (0 to 255), rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    // Pixels from the top of a line to its baseline, and between two baselines.
    int ascent = 0;
    int lineHeight = 0;
    int lines = 0;
    std::vector<unsigned char> coverage;
    unsigned char at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0
                   : coverage[static_cast<std::size_t>(y) * width + x];
    }
};

// Renders text with FreeType from an installed font. Every font name maps to DejaVu Sans,
// its bold face for names with "Bold" in them. Line breaks at "\n"; with a box width the
// lines also wrap at spaces (a word wider than the box is broken between characters).
// Without a box the bitmap fits the text (the widest line, the lines' height); with one it
// is the box, the text aligned in it and cut at its edges. Sides are limited to 4096.
class FontRasterizer {
public:
    static constexpr int kMaxSide = 4096;

    // The font file a name maps to.
    static std::string fontFileFor(const std::string& fontName);
    // Where the DejaVu files are looked for (the Debian folder by default).
    static void setFontFolder(const std::string& folder);

    // False (with a log line) when the font cannot be loaded or the size is not above 0.
    static bool render(const std::string& utf8, const std::string& fontName, float pixelSize, const Size& box,
                       TextHAlignment horizontal, TextVAlignment vertical, TextBitmap& out);
};

} // namespace engine
