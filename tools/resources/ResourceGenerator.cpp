/*
 * Draws and writes the files a resource catalogue asks for: pictures, sprite sheets, bitmap fonts,
 * particle lists and armatures. generate walks the folders and calls generateFolder, which hands
 * each catalogue entry to its writer. Sheets and armatures share one path, in which pack places
 * the scaled frames on a page, drawPicture paints them and a property list records the rectangles;
 * fonts use pack for their glyphs too. Writers report through a bool and an error text, and the
 * first failure ends the run. m_face is shared and needs an open font before drawing starts.
 */
#include "tools/resources/ResourceGenerator.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/base/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace resources {

namespace fs = std::filesystem;

namespace {

// Longest side of a sheet or font page in pixels, passed to pack as maxSide.
constexpr int kMaxPage = 4096;
// Pixels kept free between neighbours on a page, so that filtered sampling at a frame's edge does
// not pick up the picture beside it.
constexpr int kGap = 2;

// Rounds to the nearest pixel but not below 1: 25 at scale 0.5 gives 13, and 1 at scale 0.25 gives
// 1 instead of a picture without pixels.
int scaled(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Drops the folder and one known extension: "Effect/glow.pvr.ccz" becomes "glow". Other extensions
// stay, and a name that is nothing but an extension is kept whole.
std::string stem(const std::string& path) {
    std::string name = baseName(path);
    for (const char* extension : {".pvr.ccz", ".png", ".jpg", ".plist", ".fnt", ".ExportJson"}) {
        const std::string end(extension);
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
            return name.substr(0, name.size() - end.size());
        }
    }
    return name;
}

// Creates the missing folders above the path; folders that already exist are no error. The error
// code overload reports trouble without an exception.
bool makeParent(const std::string& path, std::string& error) {
    std::error_code code;
    fs::create_directories(fs::path(path).parent_path(), code);
    if (code) {
        error = "cannot make the folder of " + path;
        return false;
    }
    return true;
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    if (!makeParent(path, error)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in its failed state and the write above does nothing, so
    // this test catches that case too.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writeImageFile(const ImageCanvas& canvas, const std::string& path, std::string& error) {
    if (!makeParent(path, error)) {
        return false;
    }
    if (!writeImage(canvas, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writePlist(const engine::Dictionary* dictionary, const std::string& path, std::string& error) {
    if (!makeParent(path, error)) {
        return false;
    }
    if (!engine::PropertyList::writeDictionary(dictionary, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Gives the rectangle text of sprite sheet lists, for example {{1,1},{32,16}} for a 32 by 16 frame
// at (1, 1).
std::string rectText(int x, int y, int width, int height) {
    std::ostringstream out;
    out << "{{" << x << "," << y << "},{" << width << "," << height << "}}";
    return out.str();
}

std::string sizeText(int width, int height) {
    std::ostringstream out;
    out << "{" << width << "," << height << "}";
    return out.str();
}

void putString(engine::Dictionary* dictionary, const std::string& key, const std::string& value) {
    dictionary->setObject(engine::String::create(value), key);
}

// Whole values below a billion in size are stored as integers, others as doubles: -1 becomes an
// Integer, 0.2 a Double. The bound keeps the cast to int in range.
void putNumber(engine::Dictionary* dictionary, const std::string& key, double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        dictionary->setObject(engine::Integer::create(static_cast<int>(value)), key);
    } else {
        dictionary->setObject(engine::Double::create(value), key);
    }
}

// Walks nested dictionaries and arrays depth first and appends the text of their string values.
// Dictionary keys are not collected, and values of other types add nothing.
void collectStrings(const engine::Object* value, std::u32string& out) {
    if (const engine::String* text = engine::cast<engine::String>(value)) {
        out += engine::decodeUtf8(text->getString());
    } else if (const engine::Dictionary* dictionary = engine::cast<engine::Dictionary>(value)) {
        for (const engine::Dictionary::Entry& entry : *dictionary) {
            collectStrings(entry.object.get(), out);
        }
    } else if (const engine::Array* array = engine::cast<engine::Array>(value)) {
        for (const engine::Object* item : *array) {
            collectStrings(item, out);
        }
    }
}

// The look of each particle style: emitter numbers of the common particle list format.
struct ParticleLook {
    // 0 for the looks that move by speed and gravity, 1 for ring, which turns at a radius and uses
    // maxRadius and rotatePerSecond instead.
    int emitterType;
    int maxParticles;
    // A duration of -1 means the emitter runs on without end; angles are in degrees.
    double duration, angle, angleVariance, speed, speedVariance, gravityX, gravityY;
    double life, lifeVariance, startSize, finishSize, radialAcceleration, tangentialAcceleration;
    double positionVarianceX, positionVarianceY, maxRadius, minRadius, rotatePerSecond;
};

// The rows are filled by position, so their numbers have to stay in the field order of
// ParticleLook. The catalogue parser does not check style words; an unknown one gets the burst
// look here.
ParticleLook lookOf(const std::string& style) {
    static const std::map<std::string, ParticleLook> looks = {
        {"burst", {0, 120, 0.2, 90, 360, 220, 60, 0, -120, 1.2, 0.4, 40, 8, 0, 0, 4, 4, 0, 0, 0}},
        {"fountain", {0, 150, -1, 90, 25, 320, 60, 0, -480, 1.4, 0.3, 36, 20, 0, 0, 20, 0, 0, 0, 0}},
        {"rain", {0, 200, -1, 270, 10, 160, 40, 0, -200, 3.0, 0.5, 40, 40, 0, 0, 400, 0, 0, 0, 0}},
        {"comet", {0, 60, -1, 180, 10, 60, 20, 0, 0, 0.6, 0.2, 30, 4, 0, 0, 2, 2, 0, 0, 0}},
        {"ring", {1, 80, -1, 0, 360, 0, 0, 0, 0, 1.0, 0.2, 24, 6, 0, 0, 0, 0, 60, 0, 180}},
    };
    const auto found = looks.find(style);
    return found == looks.end() ? looks.at("burst") : found->second;
}

// Quotes a text for JSON, with a backslash before each quote and backslash. Other bytes pass
// unchanged; catalogue words hold no newline or tab, as splitWords cuts there.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

} // namespace

// Returns the positions in rects in the order of sizes, not in packing order. It gives false when
// no page within maxSide holds them all; rects is then zeroed and the page size is left as it was.
// With a gap of 2 and a maxSide of 4096, a picture wider than 4094 cannot be placed.
bool ResourceGenerator::pack(const std::vector<std::pair<int, int>>& sizes, int gap, int maxSide,
                             std::vector<PackedRect>& rects, int& pageWidth, int& pageHeight) {
    rects.assign(sizes.size(), PackedRect());
    // No pictures still gives a small page, so an empty sheet can be written like any other.
    if (sizes.empty()) {
        pageWidth = pageHeight = 8;
        return true;
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of sizes, so each result finds its way back to its input. The
    // stable sort keeps equal heights in input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].second > sizes[b].second; });
    long long area = 0;
    int widest = 0;
    for (const auto& size : sizes) {
        area += static_cast<long long>(size.first + gap) * (size.second + gap);
        widest = std::max(widest, size.first + gap);
    }
    // Shelves, tallest pictures first; each picture goes on the first shelf with room. Every
    // page width from the widest picture up, in steps of 16, is tried: the smallest page wins
    // (the narrower among equals), which keeps the pixels to load few.
    struct Shelf {
        int y, height, used;
    };
    std::vector<PackedRect> trial(sizes.size());
    long long bestArea = -1;
    // Rounds the widest picture up to a multiple of 16: 48 pixels plus a gap of 2 is 50, so the
    // trials start at 64.
    const int first = std::max(16, (widest + 15) / 16 * 16);
    for (int width = first; width <= maxSide; width += 16) {
        // The area divided by the width bounds the height from below. With an area of 10000 and a
        // width of 128 that is 78, raised to 80, so the page has at least 10240 pixels; if the
        // best page is already that small, the layout is skipped.
        if (bestArea >= 0 && static_cast<long long>(width) * ((area / width + 3) / 4 * 4) >= bestArea) {
            continue; // even a full page of this width is no smaller
        }
        std::vector<Shelf> shelves;
        int bottom = 0;
        for (std::size_t index : order) {
            const int w = sizes[index].first, h = sizes[index].second;
            Shelf* shelf = nullptr;
            for (Shelf& candidate : shelves) {
                // Only the width needs a test: pictures come tallest first, so a shelf opened by
                // an earlier one is high enough for this one.
                if (candidate.used + w + gap <= width) {
                    shelf = &candidate;
                    break;
                }
            }
            if (!shelf) {
                shelves.push_back({bottom, h + gap, 0});
                bottom += h + gap;
                // Taken after push_back, because growing the vector may move the shelves in
                // memory.
                shelf = &shelves.back();
            }
            // Half the gap goes before the picture, and the shelf then advances by the width plus
            // the full gap. With a gap of 2, pictures stand 1 pixel off the page edge and at least
            // 2 pixels apart.
            trial[index] = {shelf->used + gap / 2, shelf->y + gap / 2, w, h};
            shelf->used += w + gap;
        }
        const int height = (bottom + 3) / 4 * 4;
        const long long pageArea = static_cast<long long>(width) * height;
        // Widths grow from trial to trial, so the strict comparison is what keeps the narrower of
        // two equal areas.
        if (height <= maxSide && (bestArea < 0 || pageArea < bestArea)) {
            bestArea = pageArea;
            rects = trial;
            pageWidth = width;
            pageHeight = height;
        }
    }
    return bestArea >= 0;
}

// Paints a labelled shape whose colour comes from the name alone, so a frame looks alike in each
// language. The width and height are final pixels, already scaled by the caller.
ImageCanvas ResourceGenerator::drawPicture(const std::string& name, int width, int height,
                                           const std::string& note) {
    ImageCanvas canvas(width, height);
    const Rgba colour = colourForName(name);
    // The shape follows the colour, so it is as stable as the name.
    canvas.fillShape(0, 0, width, height, (colour.r + colour.g + colour.b) % 3, colour);
    // Weighted brightness with a highest value of 2550; green counts most, as it does for the eye.
    // (200, 120, 100) gives 600 + 720 + 100 = 1420 and gets dark ink.
    const bool light = colour.r * 3 + colour.g * 6 + colour.b > 1400;
    const Rgba ink = light ? Rgba{20, 20, 20, 255} : Rgba{255, 255, 255, 255};
    const int inset = std::max(1, std::min(width, height) / 10);
    const std::u32string title = engine::decodeUtf8(stem(name));
    const bool twoLines = height >= 70 && width >= 120;
    // With two lines the title takes six tenths of the inner height: for 200 by 100 the inset is
    // 10 and the inner height 80, so the title gets 48 and the detail 32.
    const int titleHeight = twoLines ? (height - 2 * inset) * 6 / 10 : height - 2 * inset;
    m_face.setPixelSize(12);
    // The result is not used, so a title too wide even at the smallest size does not stop the
    // picture from being written.
    canvas.drawTextFitted(m_face, title, inset, inset, width - 2 * inset, titleHeight, 64, ink);
    if (twoLines) {
        const std::u32string detail = engine::decodeUtf8(note.empty() ? name : name + " " + note);
        canvas.drawTextFitted(m_face, detail, inset, inset + titleHeight, width - 2 * inset,
                              height - 2 * inset - titleHeight, 22, ink);
    }
    return canvas;
}

// Writes the page as textureFile and the frame list as key.plist. Both names are appended to root,
// which has to end in a slash. Each frame is painted at its packed size, so the rectangles in the
// list match the pixels. Without frames the result is an 8 by 8 page and an empty list.
bool ResourceGenerator::writeSheet(const std::string& root, const std::string& key,
                                   const std::string& textureFile, const std::vector<CatalogueImage>& frames,
                                   float scale, const std::string& note, std::string& error) {
    std::vector<std::pair<int, int>> sizes;
    for (const CatalogueImage& frame : frames) {
        sizes.emplace_back(scaled(frame.width, scale), scaled(frame.height, scale));
    }
    std::vector<PackedRect> rects;
    int pageWidth = 0, pageHeight = 0;
    if (!pack(sizes, kGap, kMaxPage, rects, pageWidth, pageHeight)) {
        error = "the frames of " + key + " do not fit one page";
        return false;
    }
    ImageCanvas page(pageWidth, pageHeight);
    engine::Dictionary* frameList = engine::Dictionary::create();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PackedRect& r = rects[i];
        page.blit(drawPicture(frames[i].name, r.width, r.height, note), r.x, r.y);
        engine::Dictionary* entry = engine::Dictionary::create();
        putString(entry, "frame", rectText(r.x, r.y, r.width, r.height));
        // Frames are stored untrimmed and upright, so the offset is zero, rotated is false and the
        // source size equals the frame size.
        putString(entry, "offset", "{0,0}");
        entry->setObject(engine::Bool::create(false), "rotated");
        putString(entry, "sourceColorRect", rectText(0, 0, r.width, r.height));
        putString(entry, "sourceSize", sizeText(r.width, r.height));
        frameList->setObject(entry, frames[i].name);
    }
    engine::Dictionary* metadata = engine::Dictionary::create();
    putNumber(metadata, "format", 2);
    // Only the base name goes in, as the callers put the texture in the same folder as the list.
    putString(metadata, "textureFileName", baseName(textureFile));
    putString(metadata, "realTextureFileName", baseName(textureFile));
    putString(metadata, "size", sizeText(pageWidth, pageHeight));
    engine::Dictionary* sheet = engine::Dictionary::create();
    sheet->setObject(frameList, "frames");
    sheet->setObject(metadata, "metadata");
    // The texture comes first, and the list is skipped when it fails, so no new list appears
    // without its texture.
    return writeImageFile(page, root + textureFile, error) && writePlist(sheet, root + key + ".plist", error);
}

// Gathers the characters used in one language's text tables, so that its fonts can contain them.
// Without a text folder the result is empty, and a font has just ASCII and its extra characters.
std::u32string ResourceGenerator::tableCharacters(const std::string& suffix) const {
    std::u32string out;
    std::error_code code;
    if (m_textFolder.empty() || !fs::is_directory(m_textFolder, code)) {
        return out;
    }
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_textFolder, code)) {
        const std::string name = entry.path().filename().string();
        const std::string end = suffix + ".plist";
        // Compares the end of the name, so "-zh" takes texts-zh.plist but not texts-zh-hant.plist.
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        collectStrings(engine::PropertyList::readDictionary(file), out);
    }
    return out;
}

// Writes the page as a PNG and the description in the BMFont text format. glyphs, sizes and rects
// run in parallel: entry i of each describes the same character. The sorted set removes duplicates
// between ASCII, extra characters and tables, and puts the char lines in rising code order.
bool ResourceGenerator::writeFont(const std::string& root, const CatalogueFont& font, const std::string& name,
                                  const std::string& suffix, float scale, std::string& error) {
    std::set<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c) {
        characters.insert(c);
    }
    for (char32_t c : font.extraChars) {
        characters.insert(c);
    }
    if (font.localised) {
        // The bare font name is the Russian variant, so an empty suffix reads the -ru tables.
        for (char32_t c : tableCharacters(suffix.empty() ? "-ru" : suffix)) {
            // Keeps out control characters, such as line breaks inside table texts.
            if (c >= 32 && c != 0x7F) {
                characters.insert(c);
            }
        }
    }
    const int pixels = scaled(font.size, scale);
    // Set anew for each font, because drawPicture uses the same face at other sizes; the glyphs,
    // line metrics and kerning below depend on it.
    m_face.setPixelSize(pixels);
    FT_Face face = m_face.face();
    struct Glyph {
        char32_t code;
        ImageCanvas image;
        int left, top, advance;
    };
    std::vector<Glyph> glyphs;
    std::vector<std::pair<int, int>> sizes;
    for (char32_t c : characters) {
        // A glyph that cannot be loaded is left out, and the count line below still agrees because
        // it uses glyphs.size(). A character the font lacks does not fail here, as FreeType falls
        // back to glyph 0.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        // The slot belongs to the face and is overwritten by the next load, so its pixels are
        // copied out right away.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        ImageCanvas image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        for (unsigned int row = 0; row < bitmap.rows; ++row) {
            for (unsigned int column = 0; column < bitmap.width; ++column) {
                // pitch is the distance between rows in bytes, which can be larger than the width.
                const std::uint8_t coverage =
                    bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column];
                image.set(static_cast<int>(column), static_cast<int>(row), {255, 255, 255, coverage});
            }
        }
        const bool empty = bitmap.width == 0 || bitmap.rows == 0;
        // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest: 600 gives
        // 632 / 64 = 9.
        glyphs.push_back({c, std::move(image), slot->bitmap_left, slot->bitmap_top,
                          static_cast<int>((slot->advance.x + 32) / 64)});
        // Empty glyphs such as the space count as 0 by 0 but keep their char line, because their
        // advance still moves the pen.
        sizes.emplace_back(empty ? 0 : static_cast<int>(bitmap.width),
                           empty ? 0 : static_cast<int>(bitmap.rows));
    }
    std::vector<PackedRect> rects;
    int pageWidth = 0, pageHeight = 0;
    if (!pack(sizes, kGap, kMaxPage, rects, pageWidth, pageHeight)) {
        error = "the glyphs of " + name + " do not fit one page";
        return false;
    }
    ImageCanvas page(pageWidth, pageHeight);
    const int base = static_cast<int>((face->size->metrics.ascender + 32) / 64);
    const int lineHeight = static_cast<int>((face->size->metrics.height + 32) / 64);
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans\" size=" << pixels
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << kGap << "," << kGap << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << baseName(name) << ".png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        const PackedRect& r = rects[i];
        const bool empty = sizes[i].first == 0;
        if (!empty) {
            page.blit(glyph.image, r.x, r.y);
        }
        // yoffset runs down from the top of the line, while bitmap_top runs up from the baseline:
        // with base 30 and top 22 the glyph starts 8 pixels down. chnl=15 says that the glyph is
        // in all four channels.
        fnt << "char id=" << static_cast<std::uint32_t>(glyph.code) << " x=" << (empty ? 0 : r.x)
            << " y=" << (empty ? 0 : r.y) << " width=" << sizes[i].first << " height=" << sizes[i].second
            << " xoffset=" << glyph.left << " yoffset=" << (base - glyph.top) << " xadvance=" << glyph.advance
            << " page=0 chnl=15\n";
    }
    // Lines are collected first, since their count has to stand before them in the file.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        // Tries the pairs from A to z, 58 by 58 with the six signs between Z and a; other
        // characters, such as digits and Cyrillic, get no kerning.
        for (char32_t first = 'A'; first <= 'z'; ++first) {
            for (char32_t second = 'A'; second <= 'z'; ++second) {
                FT_Vector kerning;
                // The default mode gives kerning at the current pixel size in 64ths. Amounts under
                // one whole pixel are dropped: -64 is written as -1, -40 is left out.
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                                   FT_KERNING_DEFAULT, &kerning) == 0 &&
                    kerning.x / 64 != 0) {
                    std::ostringstream line;
                    line << "kerning first=" << static_cast<std::uint32_t>(first)
                         << " second=" << static_cast<std::uint32_t>(second) << " amount=" << kerning.x / 64
                         << "\n";
                    kernings.push_back(line.str());
                }
            }
        }
    }
    fnt << "kernings count=" << kernings.size() << "\n";
    for (const std::string& line : kernings) {
        fnt << line;
    }
    return writeImageFile(page, root + name + ".png", error) &&
           writeText(root + name + ".fnt", fnt.str(), error);
}

// The style sets the motion and the name sets the colour. No scale comes in, so the list is the
// same in each art folder.
bool ResourceGenerator::writeParticle(const std::string& root, const CatalogueParticle& particle,
                                      std::string& error) {
    const ParticleLook look = lookOf(particle.style);
    const Rgba colour = colourForName(particle.name);
    engine::Dictionary* list = engine::Dictionary::create();
    putString(list, "configName", stem(particle.name));
    putNumber(list, "emitterType", look.emitterType);
    putNumber(list, "maxParticles", look.maxParticles);
    putNumber(list, "duration", look.duration);
    putNumber(list, "angle", look.angle);
    putNumber(list, "angleVariance", look.angleVariance);
    putNumber(list, "speed", look.speed);
    putNumber(list, "speedVariance", look.speedVariance);
    putNumber(list, "gravityx", look.gravityX);
    putNumber(list, "gravityy", look.gravityY);
    putNumber(list, "radialAcceleration", look.radialAcceleration);
    putNumber(list, "radialAccelVariance", 0);
    putNumber(list, "tangentialAcceleration", look.tangentialAcceleration);
    putNumber(list, "tangentialAccelVariance", 0);
    putNumber(list, "particleLifespan", look.life);
    putNumber(list, "particleLifespanVariance", look.lifeVariance);
    putNumber(list, "startParticleSize", look.startSize);
    // Derived from the start size: burst starts at 40, so it varies by 10.
    putNumber(list, "startParticleSizeVariance", look.startSize / 4);
    putNumber(list, "finishParticleSize", look.finishSize);
    putNumber(list, "finishParticleSizeVariance", 0);
    putNumber(list, "sourcePositionx", 0);
    putNumber(list, "sourcePositiony", 0);
    putNumber(list, "sourcePositionVariancex", look.positionVarianceX);
    putNumber(list, "sourcePositionVariancey", look.positionVarianceY);
    putNumber(list, "maxRadius", look.maxRadius);
    putNumber(list, "maxRadiusVariance", look.maxRadius / 10);
    putNumber(list, "minRadius", look.minRadius);
    putNumber(list, "rotatePerSecond", look.rotatePerSecond);
    putNumber(list, "rotatePerSecondVariance", 0);
    putNumber(list, "rotationStart", 0);
    putNumber(list, "rotationStartVariance", 0);
    putNumber(list, "rotationEnd", 0);
    putNumber(list, "rotationEndVariance", 0);
    const double channels[3] = {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0};
    const char* names[3] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        // Start colours are rounded to two decimals, and the finish is half as bright: a channel
        // of 200 gives 0.78 at the start and 0.39 at the end.
        putNumber(list, std::string("startColor") + names[i], std::round(channels[i] * 100) / 100);
        putNumber(list, std::string("startColorVariance") + names[i], 0.1);
        putNumber(list, std::string("finishColor") + names[i], std::round(channels[i] * 50) / 100);
        putNumber(list, std::string("finishColorVariance") + names[i], 0);
    }
    putNumber(list, "startColorAlpha", 1);
    putNumber(list, "startColorVarianceAlpha", 0);
    putNumber(list, "finishColorAlpha", 0);
    putNumber(list, "finishColorVarianceAlpha", 0);
    putNumber(list, "blendFuncSource", 770);    // source alpha
    putNumber(list, "blendFuncDestination", 1); // one: additive
    putString(list, "textureFileName", baseName(particle.texture));
    return writePlist(list, root + particle.name, error);
}

// Writes the bone pictures as a sheet first, then a JSON file that ties bones, movements and
// textures together by name. Separators go before each item except the first, so an empty list
// stays valid JSON.
bool ResourceGenerator::writeArmature(const std::string& root, const CatalogueArmature& armature, float scale,
                                      std::string& error) {
    std::vector<CatalogueImage> frames;
    for (const CatalogueBone& bone : armature.bones) {
        frames.push_back({armature.boneFrame(bone), bone.width, bone.height, true});
    }
    // Cuts the 6 characters of ".plist", because writeSheet adds them again:
    // Effect/WinEffect/WinEffect0.plist becomes Effect/WinEffect/WinEffect0.
    const std::string sheetKey = armature.sheetPlist().substr(0, armature.sheetPlist().size() - 6);
    if (!writeSheet(root, sheetKey, armature.sheetTexture(), frames, scale, std::string(), error)) {
        return false;
    }
    std::ostringstream json;
    json << "{\n  \"content_scale\": 1,\n  \"armature_data\": [{\n    \"name\": " << jsonText(armature.name)
         << ",\n    \"strVersion\": \"1.0\",\n    \"bone_data\": [";
    for (std::size_t i = 0; i < armature.bones.size(); ++i) {
        const CatalogueBone& bone = armature.bones[i];
        json << (i ? ",\n" : "\n") << "      {\"name\": " << jsonText(bone.name)
             << ", \"parent\": " << jsonText(bone.parent)
             << ", \"x\": 0, \"y\": 0, \"cX\": 1, \"cY\": 1, \"kX\": 0, "
             << "\"kY\": 0, \"z\": " << i
             << ", \"display_data\": [{\"name\": " << jsonText(armature.boneFrame(bone))
             << ", \"displayType\": 0}]}";
    }
    json << "\n    ]\n  }],\n  \"animation_data\": [{\n    \"name\": " << jsonText(armature.name)
         << ",\n    \"mov_data\": [";
    for (std::size_t m = 0; m < armature.movements.size(); ++m) {
        const CatalogueMovement& movement = armature.movements[m];
        json << (m ? ",\n" : "\n") << "      {\"name\": " << jsonText(movement.name)
             << ", \"dr\": " << movement.frames << ", \"lp\": " << (movement.loop ? "true" : "false")
             << ", \"to\": 0, \"drTW\": " << movement.frames
             << ", \"twE\": 0, \"sc\": 1,\n       \"mov_bone_data\": [";
        // Each movement lists the bones with three key frames, at the start, the half and the end:
        // for 30 frames these are 0, 15 and 30, with sizes 0.6, 1.1 and 1.
        for (std::size_t b = 0; b < armature.bones.size(); ++b) {
            const CatalogueBone& bone = armature.bones[b];
            // A pulse: the bone grows, turns and fades in over the first half, then settles.
            const int half = movement.frames / 2;
            // Turns are in radians, as armature files give them.
            const double turn = std::round(0.5236 * static_cast<double>(b) * 10000) / 10000;
            // Spreads the bones by 10 units each, so bone 2 sits at y 20; its turn at the middle
            // key is 1.0472, twice that of bone 1.
            const int lift = static_cast<int>(b) * 10;
            json << (b ? ",\n" : "\n") << "        {\"name\": " << jsonText(bone.name)
                 << ", \"dl\": 0, \"frame_data\": ["
                 << "\n          {\"fi\": 0, \"dI\": 0, \"x\": 0, \"y\": " << lift
                 << ", \"cX\": 0.6, \"cY\": 0.6, \"kX\": 0, \"kY\": 0, \"z\": " << b
                 << ", \"tweenFrame\": true, \"color\": {\"a\": 128, \"r\": 255, \"g\": 255, \"b\": 255}},"
                 << "\n          {\"fi\": " << half << ", \"dI\": 0, \"x\": 0, \"y\": " << lift
                 << ", \"cX\": 1.1, \"cY\": 1.1, \"kX\": " << turn << ", \"kY\": " << turn << ", \"z\": " << b
                 << ", \"tweenFrame\": true},"
                 << "\n          {\"fi\": " << movement.frames << ", \"dI\": 0, \"x\": 0, \"y\": " << lift
                 << ", \"cX\": 1, \"cY\": 1, \"kX\": 0, \"kY\": 0, \"z\": " << b
                 << ", \"tweenFrame\": false}]}";
        }
        json << "\n       ]}";
    }
    json << "\n    ]\n  }],\n  \"texture_data\": [";
    for (std::size_t i = 0; i < armature.bones.size(); ++i) {
        const CatalogueBone& bone = armature.bones[i];
        // Uses the same rounding as writeSheet, so these sizes equal the frames on the page. The
        // pivot of 0.5 and 0.5 is the centre.
        json << (i ? ",\n" : "\n") << "    {\"name\": " << jsonText(bone.name)
             << ", \"width\": " << scaled(bone.width, scale) << ", \"height\": " << scaled(bone.height, scale)
             << ", \"pX\": 0.5, \"pY\": 0.5, \"plistFile\": \"\"}";
    }
    json << "\n  ],\n  \"config_file_path\": [" << jsonText(baseName(armature.sheetPlist()))
         << "],\n  \"config_png_path\": [" << jsonText(baseName(armature.sheetTexture())) << "]\n}\n";
    return writeText(root + armature.file, json.str(), error);
}

// Names are simply appended to root, so it has to end in a slash. Files written before a failure
// stay on disk.
bool ResourceGenerator::generateFolder(const CatalogueFolder& folder, const std::string& root,
                                       std::string& error) {
    engine::AutoreleasePool& pool = engine::AutoreleasePool::shared();
    for (const CatalogueImage& image : m_catalogue.images()) {
        const ImageCanvas canvas = drawPicture(image.name, scaled(image.width, folder.scale),
                                               scaled(image.height, folder.scale), "");
        if (!writeImageFile(canvas, root + image.name, error)) {
            return false;
        }
    }
    for (const CatalogueSheet& sheet : m_catalogue.sheets()) {
        const std::vector<std::string> keys = ResourceCatalogue::sheetVariants(sheet);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The keys come from the same suffix list, so index i matches. substr(1) drops the
            // dash, turning "-zh" into "zh", and relies on each sheet suffix being non-empty.
            const std::string note = sheet.localised ? ResourceCatalogue::sheetSuffixes()[i].substr(1) : "";
            if (!writeSheet(root, keys[i], keys[i] + ".pvr.ccz", sheet.frames, folder.scale, note, error)) {
                return false;
            }
        }
        // Drained once the variants are written and their dictionaries are no longer needed, so
        // temporary objects do not pile up over the whole catalogue.
        pool.drain();
    }
    for (const CatalogueFont& font : m_catalogue.fonts()) {
        const std::vector<std::string> names = ResourceCatalogue::fontVariants(font);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Passed beside the name because writeFont picks the text tables by it; it is empty
            // both for the bare Russian variant and for fonts that are not localised.
            const std::string suffix = font.localised ? ResourceCatalogue::fontSuffixes()[i] : "";
            if (!writeFont(root, font, names[i], suffix, folder.scale, error)) {
                return false;
            }
        }
        pool.drain();
    }
    for (const CatalogueParticle& particle : m_catalogue.particles()) {
        if (!writeParticle(root, particle, error)) {
            return false;
        }
    }
    for (const CatalogueArmature& armature : m_catalogue.armatures()) {
        if (!writeArmature(root, armature, folder.scale, error)) {
            return false;
        }
    }
    pool.drain();
    return true;
}

// An empty output folder gives paths relative to the working directory.
bool ResourceGenerator::generate(const std::string& outputFolder, std::string& error) {
    std::string root = outputFolder;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    // Folders of one scale hold the same files: the first is drawn, the others copied.
    std::map<float, std::string> drawn;
    for (const CatalogueFolder& folder : m_catalogue.folders()) {
        const std::string target = root + folder.name + "/";
        // The scale is compared exactly, which works because equal numbers in the catalogue parse
        // to the same float.
        const auto same = drawn.find(folder.scale);
        if (same != drawn.end()) {
            std::error_code code;
            fs::create_directories(target, code);
            // Overwrites files of an earlier run but removes none, so a name dropped from the
            // catalogue stays in the target.
            fs::copy(same->second, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                     code);
            if (code) {
                error = "cannot copy " + same->second + " to " + target;
                return false;
            }
            continue;
        }
        if (!generateFolder(folder, target, error)) {
            return false;
        }
        // Entered only after the whole folder succeeded, so a half-written one does not become the
        // source of a copy.
        drawn[folder.scale] = target;
    }
    return true;
}

} // namespace resources
