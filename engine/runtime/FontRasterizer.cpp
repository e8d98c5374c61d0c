/*
 * Renders UTF-8 text into a bitmap of coverage bytes with FreeType. render picks a font file,
 * takes its face from a process-wide cache and sets the pixel size; breakLines then splits the
 * text using widths from Layout, and the glyphs are copied in line by line. The cached face
 * carries the current size and a single glyph slot, so the size must be set before anything is
 * measured, and calls must not overlap across threads.
 */
#include "engine/runtime/FontRasterizer.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

std::string g_fontFolder = "/usr/share/fonts/truetype/dejavu/";

// The FreeType library and the faces opened so far, for the life of the process.
struct Faces {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;

    Faces() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    FT_Face face(const std::string& file) {
        auto it = faces.find(file);
        if (it != faces.end()) {
            return it->second;
        }
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            return nullptr;
        }
        // Only faces that opened are kept, so a failed file is tried again at the next call. The
        // key is the full path, which keeps fonts from different folders apart.
        faces[file] = face;
        return face;
    }
};

Faces& faces() {
    static Faces* shared = new Faces();
    return *shared;
}

struct Line {
    std::u32string text;
    int width = 0;
};

// Measures text for one face at its current pixel size. The cached advances hold for that size
// only, so a Layout must not outlive a change of size.
class Layout {
public:
    explicit Layout(FT_Face face) : m_face(face), m_kerning(FT_HAS_KERNING(face)) {}

    int advance(char32_t code) {
        auto it = m_advances.find(code);
        if (it != m_advances.end()) {
            return it->second;
        }
        int value = 0;
        if (FT_Load_Char(m_face, code, FT_LOAD_DEFAULT) == 0) {
            // Advances come in 64ths of a pixel, and adding 32 rounds to the nearest: 400 (6.25
            // pixels) gives 6, 672 (10.5 pixels) gives 11. A character that fails to load counts
            // as 0 wide.
            value = static_cast<int>((m_face->glyph->advance.x + 32) >> 6);
        }
        m_advances[code] = value;
        return value;
    }
    int kerning(char32_t left, char32_t right) const {
        // A left code of 0 marks the start of a line, where there is nothing to kern against.
        if (!m_kerning || left == 0) {
            return 0;
        }
        FT_Vector delta{0, 0};
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, left), FT_Get_Char_Index(m_face, right),
                       FT_KERNING_DEFAULT, &delta);
        return static_cast<int>(delta.x >> 6);
    }
    int width(const std::u32string& text) {
        int total = 0;
        char32_t previous = 0;
        for (char32_t code : text) {
            // The same sum moves the pen in render, so measured widths match where the glyphs
            // land.
            total += kerning(previous, code) + advance(code);
            previous = code;
        }
        return total;
    }

private:
    FT_Face m_face;
    bool m_kerning;
    std::map<char32_t, int> m_advances;
};

void trimTrailingSpaces(std::u32string& text) {
    while (!text.empty() && text.back() == U' ') {
        text.pop_back();
    }
}

// Splits at newlines, then wraps each paragraph to the width (0: no wrapping).
std::vector<Line> breakLines(const std::u32string& text, int wrapWidth, Layout& layout) {
    // Starting with one paragraph makes empty text yield one blank line. Carriage returns are
    // dropped below, so a CRLF pair breaks the line once.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t code : text) {
        if (code == U'\n') {
            paragraphs.emplace_back();
        } else if (code != U'\r') {
            paragraphs.back().push_back(code);
        }
    }
    std::vector<Line> lines;
    for (const std::u32string& paragraph : paragraphs) {
        if (wrapWidth <= 0) {
            // Unwrapped lines keep their trailing spaces, which therefore count in the width and
            // in the alignment.
            lines.push_back(Line{paragraph, layout.width(paragraph)});
            continue;
        }
        std::u32string current;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next word and the spaces after it.
            std::size_t end = i;
            while (end < paragraph.size() && paragraph[end] != U' ') {
                ++end;
            }
            while (end < paragraph.size() && paragraph[end] == U' ') {
                ++end;
            }
            std::u32string word = paragraph.substr(i, end - i);
            std::u32string bare = word;
            trimTrailingSpaces(bare);
            // Only the bare word has to fit; the spaces after it may hang over the edge and are
            // trimmed when the line is closed.
            if (layout.width(current + bare) <= wrapWidth) {
                current += word;
                i = end;
                continue;
            }
            if (!current.empty()) {
                trimTrailingSpaces(current);
                lines.push_back(Line{current, layout.width(current)});
                current.clear();
                // i stays put, so the same word is tried again on an empty line. With every
                // character 10 wide and a limit of 40, "ab cd" needs 50: "ab" is stored with width
                // 20 and "cd" starts the next line.
                continue;
            }
            // A word alone wider than the box: as many characters as fit (at least one).
            std::size_t fit = 1;
            while (fit < bare.size() && layout.width(bare.substr(0, fit + 1)) <= wrapWidth) {
                ++fit;
            }
            const std::u32string piece = bare.substr(0, fit);
            lines.push_back(Line{piece, layout.width(piece)});
            // The rest of the word, with its spaces, is taken up as a new word on the next round.
            // Since at least one character is consumed, the loop ends even for a very narrow box.
            i += fit;
        }
        trimTrailingSpaces(current);
        // An empty paragraph still yields a blank line, while spaces left over after a cut word do
        // not.
        if (!current.empty() || lines.empty() || paragraph.empty()) {
            lines.push_back(Line{current, layout.width(current)});
        }
    }
    return lines;
}

} // namespace

std::string FontRasterizer::fontFileFor(const std::string& fontName) {
    // Only the weight is taken from the name; the rest of it does not affect the choice.
    const bool bold =
        fontName.find("Bold") != std::string::npos || fontName.find("bold") != std::string::npos;
    return g_fontFolder + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void FontRasterizer::setFontFolder(const std::string& folder) {
    // An empty folder stays empty, which makes the file names relative to the working directory.
    g_fontFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

bool FontRasterizer::render(const std::string& utf8, const std::string& fontName, float pixelSize,
                            const Size& box, TextHAlignment horizontal, TextVAlignment vertical,
                            TextBitmap& out) {
    // Cleared first, so a refused call leaves an empty bitmap and not the previous text.
    out = TextBitmap();
    if (!(pixelSize > 0.0f) || pixelSize > kMaxSide) {
        log("FontRasterizer: size %g refused", static_cast<double>(pixelSize));
        return false;
    }
    const std::string file = fontFileFor(fontName);
    FT_Face face = faces().face(file);
    if (!face) {
        log("FontRasterizer: cannot load the font %s", file.c_str());
        return false;
    }
    const FT_UInt pixels = static_cast<FT_UInt>(std::lround(pixelSize));
    // The face is shared between calls, so the size is set each time. A size that rounds to 0,
    // such as 0.3, is raised to 1.
    if (FT_Set_Pixel_Sizes(face, 0, pixels > 0 ? pixels : 1) != 0) {
        log("FontRasterizer: size %g refused by %s", static_cast<double>(pixelSize), file.c_str());
        return false;
    }
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // The descender is negative below the baseline, hence the sign change. Both metrics round up
    // to whole pixels: -300 in 64ths gives 363 >> 6, which is 5.
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    const int lineHeight = ascent + descent;

    Layout layout(face);
    const int boxWidth = std::min(static_cast<int>(std::lround(box.width)), kMaxSide);
    const int boxHeight = std::min(static_cast<int>(std::lround(box.height)), kMaxSide);
    const std::vector<Line> lines = breakLines(decodeUtf8(utf8), boxWidth, layout);
    int widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // A box side that is not above 0 follows the text instead. The lower bound of 1 gives even
    // empty text a bitmap with a pixel in it.
    out.width = std::clamp(boxWidth > 0 ? boxWidth : widest, 1, kMaxSide);
    out.height = std::clamp(boxHeight > 0 ? boxHeight : textHeight, 1, kMaxSide);
    out.ascent = ascent;
    out.lineHeight = lineHeight;
    out.lines = static_cast<int>(lines.size());
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);

    int top = 0;
    if (vertical == TextVAlignment::Center) {
        // Negative when the text is taller than the box; the text then overflows evenly at top and
        // bottom, and the row check below cuts it off.
        top = (out.height - textHeight) / 2;
    } else if (vertical == TextVAlignment::Bottom) {
        top = out.height - textHeight;
    }
    for (const Line& line : lines) {
        int pen = 0;
        if (horizontal == TextHAlignment::Center) {
            pen = (out.width - line.width) / 2;
        } else if (horizontal == TextHAlignment::Right) {
            pen = out.width - line.width;
        }
        const int baseline = top + ascent;
        char32_t previous = 0;
        for (char32_t code : line.text) {
            pen += layout.kerning(previous, code);
            previous = code;
            if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
                // A glyph that cannot be rendered is skipped without moving the pen by its
                // advance.
                continue;
            }
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            const int left = pen + glyph->bitmap_left;
            // bitmap_top counts upward from the baseline while rows count downward: with the
            // baseline at 12 and a bitmap_top of 9, the glyph starts at row 3.
            const int rowTop = baseline - glyph->bitmap_top;
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const int y = rowTop + static_cast<int>(row);
                if (y < 0 || y >= out.height) {
                    continue;
                }
                // Rows are stepped by the pitch, as they may be padded beyond the glyph's width.
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (unsigned int column = 0; column < bitmap.width; ++column) {
                    const int x = left + static_cast<int>(column);
                    if (x < 0 || x >= out.width) {
                        continue;
                    }
                    unsigned char& target = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                    // Keeping the larger value stops a glyph's empty pixels from erasing a
                    // neighbour that it overlaps.
                    target = std::max(target, source[column]);
                }
            }
            // Comes after the pixels are copied, because advance may load a character into the
            // same glyph slot.
            pen += layout.advance(code);
        }
        top += lineHeight;
    }
    return true;
}

} // namespace engine
