#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// One glyph of a bitmap font, in pixels of the page image.
struct BitmapFontGlyph {
    unsigned int id = 0;
    Rect rect;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font read from a ".fnt" file in the text format: "common" (line height, base,
// page size), one "page" (the page image, a file beside the font file), the "char" lines
// and the "kerning" pairs. Made through `BitmapFontCache`, which reads each file once.
//
// A file is refused (null, with a log line) when it cannot be read, lacks its common line
// or its page, names a page it does not declare, gives a glyph rectangle outside the page
// or a negative size, declares more glyphs or kerning pairs than a font can hold, or has a
// number that does not read.
class BitmapFontConfiguration : public Object {
public:
    static constexpr std::size_t kMaxGlyphs = 65536;
    static constexpr std::size_t kMaxKerningPairs = 1 << 20;

    // Reads the file (through the search paths); null when it is refused.
    static BitmapFontConfiguration* createWithFile(const std::string& fntFile);
    // Reads text already loaded; `fntFile` names the folder the page lies in.
    static BitmapFontConfiguration* createWithText(const std::string& text, const std::string& fntFile);

    const std::string& getFntFile() const { return m_sFntFile; }
    // The page image as the texture cache is asked for it: the page's file name in the font
    // file's folder ("Font/Price.png" for "Font/Price.fnt" naming "Price.png").
    const std::string& getAtlasName() const { return m_sAtlasName; }
    int getCommonHeight() const { return m_nLineHeight; }
    int getBase() const { return m_nBase; }
    const Size& getPageSize() const { return m_pageSize; }

    bool hasCharacter(unsigned int id) const { return m_characters.count(id) != 0; }
    const std::unordered_set<unsigned int>& getCharacterSet() const { return m_characters; }
    // Null when the font has no such glyph.
    const BitmapFontGlyph* glyph(unsigned int id) const;
    std::size_t glyphCount() const { return m_glyphs.size(); }
    // Pixels between the pair, 0 when the font has none for it.
    int kerningAmount(unsigned int first, unsigned int second) const;
    std::size_t kerningCount() const { return m_kerning.size(); }
    static std::uint32_t kerningKey(unsigned int first, unsigned int second) {
        return (static_cast<std::uint32_t>(first) << 16) | (second & 0xFFFFu);
    }

private:
    BitmapFontConfiguration() = default;
    bool parse(const std::string& text, const std::string& fntFile);

    std::string m_sFntFile;
    std::string m_sAtlasName;
    int m_nLineHeight = 0;
    int m_nBase = 0;
    Size m_pageSize;
    std::unordered_set<unsigned int> m_characters;
    std::unordered_map<unsigned int, BitmapFontGlyph> m_glyphs;
    std::unordered_map<std::uint32_t, int> m_kerning;
};

} // namespace engine
