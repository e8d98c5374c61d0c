/*
 * Turns the text of a bitmap font description into glyph and kerning tables. createWithFile loads
 * the text and hands it to createWithText, which fills a new font through parse. There the first
 * word of a line picks the branch, fieldsOf splits the rest into a map and intField reads numbers
 * from it. Checks that need the whole file, such as glyphs against the page size, wait until the
 * last line. After that the tables are only read.
 */
#include "engine/runtime/BitmapFontConfiguration.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

// The "key=value" pairs of one line after its tag; quoted values lose their quotes.
using Fields = std::map<std::string, std::string>;

// Scans left to right: id=65 file="a b.png" gives id as 65 and file as a b.png, since a quoted
// value runs to its closing quote, blanks included. A key given twice keeps its last value.
Fields fieldsOf(const std::string& line, std::size_t from) {
    Fields fields;
    std::size_t i = from;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // A word without an equals sign is dropped. The index then stands on a blank or at the
        // end, so the next round still moves forward.
        if (i >= n || line[i] != '=') {
            continue;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // Without a closing quote the value is the rest of the line, and the index, set to one
            // past the end, stops the outer loop.
            const std::size_t end = close == std::string::npos ? n : close;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < n && line[i] != ' ' && line[i] != '\t') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        fields[key] = value;
    }
    return fields;
}

// Reads an integer field; false when it is missing (and required) or not a number.
bool intField(const Fields& fields, const char* key, long& out, bool required = true) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        if (!required) {
            out = 0;
        }
        return !required;
    }
    const char* text = it->second.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // An empty value leaves end at text, and 12px leaves it short of the terminator; both are
    // refused. Where long has 32 bits, too large a number is clamped to 0x7FFFFFFF, which passes
    // the range test, so only ERANGE reveals it.
    if (end == text || *end != '\0' || errno == ERANGE || value > 0x7FFFFFFFL || value < -0x7FFFFFFFL) {
        return false;
    }
    out = value;
    return true;
}

// The slash stays, so ui/num/a.fnt gives ui/num/ and a page name can be appended directly; a bare
// file name gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

BitmapFontConfiguration* BitmapFontConfiguration::createWithFile(const std::string& fntFile) {
    std::string text;
    if (fntFile.empty() || !FileUtils::shared().readFile(fntFile, text)) {
        log("BitmapFont: cannot read %s", fntFile.c_str());
        return nullptr;
    }
    return createWithText(text, fntFile);
}

BitmapFontConfiguration* BitmapFontConfiguration::createWithText(const std::string& text,
                                                                 const std::string& fntFile) {
    BitmapFontConfiguration* font = new BitmapFontConfiguration();
    // A parse that fails midway may have filled part of the tables, so its result decides whether
    // the font is handed out at all.
    return autoreleasedIf(font, font->parse(text, fntFile));
}

const BitmapFontGlyph* BitmapFontConfiguration::glyph(unsigned int id) const {
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const {
    // A key has 16 bits for each id. Without this test a second id of 0x10041 would be cut to 0x41
    // and find the pair of a different glyph.
    if (m_kerning.empty() || first > 0xFFFFu || second > 0xFFFFu) {
        return 0;
    }
    auto it = m_kerning.find(kerningKey(first, second));
    return it == m_kerning.end() ? 0 : it->second;
}

bool BitmapFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    m_sFntFile = fntFile;
    const char* name = fntFile.c_str();
    bool haveCommon = false;
    std::string pageFile;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // With Windows line ends the carriage return would stick to the last unquoted value of the
        // line, and intField would refuse it as a number.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t tagEnd = line.find_first_of(" \t");
        const std::string tag = line.substr(0, tagEnd);
        // A line of one word has no fields, so the scan starts at its end. A line that begins with
        // a blank has an empty tag and is skipped like an unknown one.
        const Fields fields = fieldsOf(line, tagEnd == std::string::npos ? line.size() : tagEnd);
        if (tag == "common") {
            long lineHeight = 0, base = 0, width = 0, height = 0, pages = 1;
            if (!intField(fields, "lineHeight", lineHeight) || !intField(fields, "base", base, false) ||
                !intField(fields, "scaleW", width, false) || !intField(fields, "scaleH", height, false) ||
                !intField(fields, "pages", pages, false) || lineHeight < 0 || width < 0 || height < 0) {
                log("BitmapFont: %s line %zu: bad common line", name, lineNumber);
                return false;
            }
            // intField has put 0 in pages when the field is absent, replacing the 1 set above, so
            // its presence must be asked separately; a file without it passes.
            if (fields.count("pages") && pages != 1) {
                log("BitmapFont: %s has %ld pages; one is supported", name, pages);
                return false;
            }
            m_nLineHeight = static_cast<int>(lineHeight);
            m_nBase = static_cast<int>(base);
            m_pageSize = Size(static_cast<float>(width), static_cast<float>(height));
            haveCommon = true;
        } else if (tag == "page") {
            long id = 0;
            auto file = fields.find("file");
            if (!intField(fields, "id", id) || id != 0 || file == fields.end() || file->second.empty()) {
                log("BitmapFont: %s line %zu: bad page line", name, lineNumber);
                return false;
            }
            pageFile = file->second;
        } else if (tag == "chars") {
            long count = 0;
            // The limit is checked before the reserve, so a huge count cannot ask for a huge
            // allocation. The count is never compared with the char lines that follow.
            if (!intField(fields, "count", count, false) || count < 0 ||
                static_cast<unsigned long>(count) > kMaxGlyphs) {
                log("BitmapFont: %s line %zu: glyph count refused", name, lineNumber);
                return false;
            }
            m_glyphs.reserve(static_cast<std::size_t>(count));
        } else if (tag == "char") {
            long id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0,
                 page = 0;
            if (!intField(fields, "id", id) || !intField(fields, "x", x) || !intField(fields, "y", y) ||
                !intField(fields, "width", width) || !intField(fields, "height", height) ||
                !intField(fields, "xoffset", xOffset, false) ||
                !intField(fields, "yoffset", yOffset, false) ||
                !intField(fields, "xadvance", xAdvance, false) || !intField(fields, "page", page, false) ||
                id < 0 || id > 0x10FFFF) {
                log("BitmapFont: %s line %zu: bad char line", name, lineNumber);
                return false;
            }
            if (page != 0) {
                log("BitmapFont: %s line %zu: glyph %ld on the undeclared page %ld", name, lineNumber, id,
                    page);
                return false;
            }
            // Only the left and top edges and the signs can be tested here; the right and bottom
            // edges wait for the page size after the loop.
            if (x < 0 || y < 0 || width < 0 || height < 0) {
                log("BitmapFont: %s line %zu: glyph %ld lies outside its page", name, lineNumber, id);
                return false;
            }
            if (m_glyphs.size() >= kMaxGlyphs) {
                log("BitmapFont: %s: more than %zu glyphs", name, kMaxGlyphs);
                return false;
            }
            BitmapFontGlyph glyph;
            glyph.id = static_cast<unsigned int>(id);
            glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height));
            glyph.xOffset = static_cast<int>(xOffset);
            glyph.yOffset = static_cast<int>(yOffset);
            glyph.xAdvance = static_cast<int>(xAdvance);
            // A repeated id replaces the earlier glyph, and the character set keeps one entry for
            // it, so both hold the same ids.
            m_glyphs[glyph.id] = glyph;
            m_characters.insert(glyph.id);
        } else if (tag == "kernings") {
            long count = 0;
            if (!intField(fields, "count", count, false) || count < 0 ||
                static_cast<unsigned long>(count) > kMaxKerningPairs) {
                log("BitmapFont: %s line %zu: kerning count refused", name, lineNumber);
                return false;
            }
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!intField(fields, "first", first) || !intField(fields, "second", second) ||
                !intField(fields, "amount", amount) || first < 0 || second < 0) {
                log("BitmapFont: %s line %zu: bad kerning line", name, lineNumber);
                return false;
            }
            if (first > 0xFFFF || second > 0xFFFF) {
                continue; // beyond what a pair key holds; no text of ours reaches it
            }
            if (m_kerning.size() >= kMaxKerningPairs) {
                log("BitmapFont: %s: more than %zu kerning pairs", name, kMaxKerningPairs);
                return false;
            }
            // For first 65 and second 86 the key is 65 * 65536 + 86 = 4259926.
            m_kerning[kerningKey(static_cast<unsigned int>(first), static_cast<unsigned int>(second))] =
                static_cast<int>(amount);
        }
    }
    if (!haveCommon) {
        log("BitmapFont: %s has no common line", name);
        return false;
    }
    if (pageFile.empty()) {
        log("BitmapFont: %s has no page", name);
        return false;
    }
    // The page's size is known only once every line is read (the common line may come last).
    for (const auto& entry : m_glyphs) {
        const Rect& rect = entry.second.rect;
        // A page size of 0 leaves that axis unchecked. On a page 256 wide, a glyph at x 246 with
        // width 10 ends at 256 and passes; at x 250 it ends at 260 and the file is refused.
        if ((m_pageSize.width > 0 && rect.origin.x + rect.size.width > m_pageSize.width) ||
            (m_pageSize.height > 0 && rect.origin.y + rect.size.height > m_pageSize.height)) {
            log("BitmapFont: %s: glyph %u lies outside its page", name, entry.first);
            return false;
        }
    }
    m_sAtlasName = folderOf(fntFile) + pageFile;
    return true;
}

} // namespace engine
