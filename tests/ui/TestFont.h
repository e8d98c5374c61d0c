#pragma once

// A small bitmap font: line height 20 pixels; the letters a to
// z are 8 x 16 glyphs 10 apart on the page (x offset 1, y offset 2, advance 10), "W" is 18
// wide with advance 18, "j" overhangs (8 wide, advance 6), the space advances 5, and the
// pair "av" kerns by -2. Capitals other than "W" are not in the font.
#include <fstream>
#include <string>

namespace testfont {

const int kLineHeight = 20;

inline std::string fontText() {
    std::string text = "info face=\"Test\" size=20\n"
                       "common lineHeight=20 base=16 scaleW=512 scaleH=64 pages=1\n"
                       "page id=0 file=\"TestFont.png\"\n"
                       "chars count=29\n";
    for (char c = 'a'; c <= 'z'; ++c) {
        const int x = (c - 'a') * 10;
        const int advance = c == 'j' ? 6 : 10;
        text += "char id=" + std::to_string(c) + " x=" + std::to_string(x) +
                " y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=" + std::to_string(advance) +
                " page=0\n";
    }
    text += "char id=87 x=260 y=0 width=18 height=16 xoffset=0 yoffset=2 xadvance=18 page=0\n";
    text += "char id=32 x=0 y=20 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    text += "kernings count=1\n"
            "kerning first=97 second=118 amount=-2\n";
    return text;
}

// Writes the font as "TestFont.fnt" into the folder (ending in "/") and gives its path; its
// page "TestFont.png" is named beside it but not written.
inline std::string writeFont(const std::string& folder) {
    const std::string path = folder + "TestFont.fnt";
    std::ofstream(path) << fontText();
    return path;
}

} // namespace testfont
