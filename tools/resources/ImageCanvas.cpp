/*
 * Draws RGBA pictures in memory and saves them as PNG, JPEG or zlib-packed PVR. Shapes, text and
 * copied canvases all reach the pixels through one clipped setter that overwrites, so drawing may
 * run over the edges; only text blends with what is below. A TextFace must be opened before it
 * measures or draws, and its pixel size is state that stays set from one call to the next. Colours
 * can be derived from a name, so the same name gives the same colour on each run. The ending of
 * the path picks the file format.
 */
#include "tools/resources/ImageCanvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace resources {

namespace {

// 32-bit FNV-1a, with the product wrapping modulo 2^32. The bytes are read as unsigned, so letters
// outside ASCII hash alike whether char is signed or not. A change here changes the colour of
// names everywhere.
std::uint32_t hashName(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Halves each channel, rounding down (201 gives 100), and keeps the alpha.
Rgba darker(Rgba colour) {
    return {static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
            static_cast<std::uint8_t>(colour.b / 2), colour.a};
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending. Case counts.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Appends the lowest bytes of the value, highest first: 2 in two bytes is 00 02.
void putBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Lowest byte first: 0x03525650 is written as 50 56 52 03, the letters PVR and a 3.
void putLittleEndian(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

// Takes hue, saturation and value from different bits of the hash and converts them to an opaque
// RGB colour. Saturation stays within 0.45 to 0.74 and value within 0.70 to 0.94, so no name gives
// grey, black or white.
Rgba colourForName(const std::string& name) {
    const std::uint32_t hash = hashName(name);
    const float hue = static_cast<float>(hash % 360u);
    const float saturation = 0.45f + static_cast<float>((hash >> 9) % 30u) / 100.0f;
    const float value = 0.7f + static_cast<float>((hash >> 17) % 25u) / 100.0f;
    const float c = value * saturation;
    const float h = hue / 60.0f;
    // The middle channel rises and falls within each pair of 60-degree sectors. Hue 90 gives h =
    // 1.5 and x = c / 2, so the second branch sets red to half of green.
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    // Added to all three channels, so that the largest becomes c + m = value.
    const float m = value - c;
    // Rounds to the nearest byte; the clamp keeps small float errors from leaving 0 to 255 before
    // the cast.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(r + m), byte(g + m), byte(b + m), 255};
}

// The face goes before the library that owns it, as closing the library frees its faces too. The
// checks cover an open that failed or was not called.
TextFace::~TextFace() {
    if (m_face) {
        FT_Done_Face(m_face);
    }
    if (m_library) {
        FT_Done_FreeType(m_library);
    }
}

// Loads the first face in the file. The error is set only on failure, and a library that started
// before the font failed is left to the destructor.
bool TextFace::open(const std::string& fontFile, std::string& error) {
    if (FT_Init_FreeType(&m_library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(m_library, fontFile.c_str(), 0, &m_face) != 0) {
        error = "cannot open the font " + fontFile;
        return false;
    }
    return true;
}

// Needs an opened face. The width 0 tells FreeType to use the height for both, and sizes below 1
// become 1.
void TextFace::setPixelSize(int pixels) {
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(std::max(1, pixels)));
}

// Sums the advances at the current pixel size, in 64ths of a pixel, and rounds up at the end: 641
// gives 11. A character that does not load adds nothing, and drawText skips it as well.
int TextFace::measure(const std::u32string& text) {
    long width = 0;
    for (char32_t c : text) {
        if (FT_Load_Char(m_face, c, FT_LOAD_NO_HINTING) == 0) {
            width += m_face->glyph->advance.x;
        }
    }
    return static_cast<int>((width + 63) / 64);
}

// A canvas has at least one pixel and starts as transparent black. The buffer is sized from the
// members, not the arguments, so it follows the raised sizes, and size_t keeps the product from
// overflowing int.
ImageCanvas::ImageCanvas(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

// Outside the canvas this gives a default Rgba, so callers need no bounds checks of their own.
Rgba ImageCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Replaces the pixel, alpha included, and ignores positions outside. Rows follow one another at 4
// bytes a pixel: on a canvas 10 wide, (3, 2) starts at byte (2 x 10 + 3) x 4 = 92.
void ImageCanvas::set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void ImageCanvas::fillRect(int x, int y, int width, int height, Rgba colour) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The far edge is counted from the unclipped start: x = -5 with width 20 fills columns 0 to
    // 14.
    const int x1 = std::min(m_width, x + width), y1 = std::min(m_height, y + height);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            set(column, row, colour);
        }
    }
}

// Shape 2 is an ellipse, 1 a rectangle with rounded corners, and other values a plain rectangle.
// Each pixel's depth inside the outline decides between border, fill and leaving it alone, so what
// lay under the corners stays.
void ImageCanvas::fillShape(int x, int y, int width, int height, int shape, Rgba colour) {
    const Rgba border = darker(colour);
    // The border is a 24th of the shorter side, but at least one pixel: 100 x 48 gives 2.
    const int line = std::max(1, std::min(width, height) / 24);
    const float radius = shape == 1 ? std::min(width, height) * 0.2f : 0.0f;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Distance inside the shape, in pixels (negative: outside).
            float inside;
            // Measured at the pixel's centre, so that opposite sides come out alike.
            const float px = column + 0.5f, py = row + 0.5f;
            if (shape == 2) {
                const float rx = width / 2.0f, ry = height / 2.0f;
                const float dx = (px - rx) / rx, dy = (py - ry) / ry;
                // The root is 0 at the centre and 1 on the outline, scaled here by the shorter
                // half-axis. This is exact only along that axis: at 40 x 20 a border of 1 is about
                // 2 pixels wide at the left and right ends.
                inside = (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
            } else {
                const float edge = std::min(std::min(px, width - px), std::min(py, height - py));
                inside = edge;
                if (radius > 0.0f) {
                    // The nearest point of the rectangle shrunk by the radius; d is above 0 only
                    // outside it. At 100 x 100 the radius is 20, so the first pixel has d of about
                    // 27.6 and depth -7.6, and is skipped.
                    const float cx = std::clamp(px, radius, width - radius);
                    const float cy = std::clamp(py, radius, height - radius);
                    const float d = std::hypot(px - cx, py - cy);
                    if (d > 0.0f) {
                        inside = radius - d;
                    }
                }
            }
            if (inside <= 0.0f) {
                continue;
            }
            set(x + column, y + row, inside <= line ? border : colour);
        }
    }
}

// Draws at the face's current size with y = baseline as the line the letters stand on. The pen
// stays in 64ths of a pixel, so fractions of the advances add up instead of being lost at each
// letter.
void ImageCanvas::drawText(TextFace& face, const std::u32string& text, int x, int baseline, Rgba colour) {
    long pen = static_cast<long>(x) * 64;
    for (char32_t c : text) {
        if (FT_Load_Char(face.face(), c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face.face()->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(pen / 64) + glyph->bitmap_left;
        // FreeType counts bitmap_top upwards from the baseline while rows here count down:
        // baseline 30 and top 12 start at row 18.
        const int top = baseline - glyph->bitmap_top;
        for (unsigned int row = 0; row < bitmap.rows; ++row) {
            for (unsigned int column = 0; column < bitmap.width; ++column) {
                // Rows lie pitch bytes apart, which can be more than the width.
                const int coverage = bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column];
                if (coverage == 0) {
                    continue;
                }
                const int px = left + static_cast<int>(column), py = top + static_cast<int>(row);
                const Rgba under = at(px, py);
                // Weighs the two colours by coverage: 200 over 100 at coverage 51 gives 120.
                auto mix = [coverage](int a, int b) {
                    return static_cast<std::uint8_t>((a * coverage + b * (255 - coverage)) / 255);
                };
                // The text's share of alpha plus what it lets through from below: an opaque colour
                // at coverage 128 over alpha 100 gives 128 + 49 = 177.
                const int alpha =
                    colour.a * coverage / 255 + under.a * (255 - colour.a * coverage / 255) / 255;
                set(px, py,
                    {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                     static_cast<std::uint8_t>(alpha)});
            }
        }
        // Also reached for a glyph without pixels, which is how a space moves the pen.
        pen += glyph->advance.x;
    }
}

// Centres the text in the box whose top left corner is (x, y), at the largest size that fits.
// Gives false and draws nothing when even 6 pixels is too large; the face may be left at another
// size either way.
bool ImageCanvas::drawTextFitted(TextFace& face, const std::u32string& text, int x, int y, int width,
                                 int height, int maxPixels, Rgba colour) {
    // The width grows with the size: the largest size that fits, by halving the range.
    auto fits = [&](int pixels) {
        // Each trial changes the face's size. The text may take 92 percent of the width: 184 of
        // 200.
        face.setPixelSize(pixels);
        return face.measure(text) <= width * 92 / 100;
    };
    // The size is also held to 70 percent of the height: 28 for a box 40 high. A box lower than 9
    // pixels ends up below 6 and gets no text.
    int low = 6, high = std::min(maxPixels, height * 7 / 10);
    if (high < low || !fits(low)) {
        return false;
    }
    // The size low is known to fit throughout. The middle rounds up because with 6 and 7 left,
    // rounding down would try 6 forever.
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // The last trial may have been a size that did not fit, so the chosen one is set again before
    // measuring.
    face.setPixelSize(low);
    const int textWidth = face.measure(text);
    const FT_Size_Metrics& metrics = face.face()->size->metrics;
    const int ascender = static_cast<int>(metrics.ascender / 64);
    // FreeType gives the descender as negative below the baseline; the sign is turned to get a
    // height.
    const int descender = static_cast<int>(-metrics.descender / 64);
    // Centres ascender plus descender: height 40 with 20 and 5 gives 7 + 20, a baseline 27 below
    // y.
    const int baseline = y + (height - ascender - descender) / 2 + ascender;
    drawText(face, text, x + (width - textWidth) / 2, baseline, colour);
    return true;
}

// Copies without blending, so a transparent source pixel clears the one below it. Parts beyond the
// target are dropped by set.
void ImageCanvas::blit(const ImageCanvas& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            set(x + column, y + row, source.at(column, row));
        }
    }
}

bool writePng(const ImageCanvas& canvas, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to setjmp, which then gives non-zero and leads into
    // this clean-up. The three handles are set before it and not changed after, so they still hold
    // here. The null tests must come first, as png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Level 1 favours speed over file size.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(canvas.width()) * 4;
    for (int row = 0; row < canvas.height(); ++row) {
        png_write_row(png,
                      const_cast<png_bytep>(canvas.pixels().data() + stride * static_cast<std::size_t>(row)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

bool writeJpeg(const ImageCanvas& canvas, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    // libjpeg needs its error handler in place before the compressor is created.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = static_cast<JDIMENSION>(canvas.width());
    jpeg.image_height = static_cast<JDIMENSION>(canvas.height());
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, set above, and would overwrite the quality if called
    // after it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(canvas.width()) * 3);
    // jpeg_write_scanlines moves next_scanline on, which is what ends the loop.
    while (jpeg.next_scanline < jpeg.image_height) {
        const int y = static_cast<int>(jpeg.next_scanline);
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba p = canvas.at(x, y);
            // Over black, since JPEG has no alpha.
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(p.r * p.a / 255);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(p.g * p.a / 255);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(p.b * p.a / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    // Writes the last buffered data, so it must come before the file is closed.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}

// Builds a PVR version 3 file in memory, 13 header words (52 bytes) followed by the texels, then
// packs it with zlib behind a 16-byte CCZ header. Readers find the fields by position, so their
// order is fixed, with height before width.
bool writePvrCcz(const ImageCanvas& canvas, const std::string& path) {
    std::string pvr;
    putLittleEndian(pvr, 0x03525650u); // version 3
    putLittleEndian(pvr, 0x02u);       // premultiplied alpha
    putLittleEndian(pvr, 'r' | 'g' << 8 | 'b' << 16 | static_cast<std::uint32_t>('a') << 24); // channel order
    putLittleEndian(pvr, 0x08080808u);                                                        // 8 bits each
    putLittleEndian(pvr, 0u);                                                                 // linear RGB
    putLittleEndian(pvr, 0u); // unsigned normalised bytes
    putLittleEndian(pvr, static_cast<std::uint32_t>(canvas.height()));
    putLittleEndian(pvr, static_cast<std::uint32_t>(canvas.width()));
    putLittleEndian(pvr, 1u); // depth
    putLittleEndian(pvr, 1u); // surfaces
    putLittleEndian(pvr, 1u); // faces
    putLittleEndian(pvr, 1u); // mipmap levels
    putLittleEndian(pvr, 0u); // no metadata
    const std::vector<std::uint8_t>& pixels = canvas.pixels();
    const std::size_t header = pvr.size();
    pvr.resize(header + pixels.size());
    // Taken after the resize, which may move the buffer.
    std::uint8_t* texels = reinterpret_cast<std::uint8_t*>(&pvr[header]);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Colours are multiplied by alpha to match the flag in the header: 200 at alpha 128
        // becomes 100. For 255 the product would change nothing, so the bytes are copied.
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255) {
            texels[i] = pixels[i];
            texels[i + 1] = pixels[i + 1];
            texels[i + 2] = pixels[i + 2];
        } else {
            texels[i] = static_cast<std::uint8_t>(pixels[i] * alpha / 255);
            texels[i + 1] = static_cast<std::uint8_t>(pixels[i + 1] * alpha / 255);
            texels[i + 2] = static_cast<std::uint8_t>(pixels[i + 2] * alpha / 255);
        }
        texels[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    // Holds the worst-case size going into compress2 and the real size coming out.
    uLongf compressedSize = compressBound(static_cast<uLong>(pvr.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&compressed[0]), &compressedSize,
                  reinterpret_cast<const Bytef*>(pvr.data()), static_cast<uLong>(pvr.size()), 1) != Z_OK) {
        return false;
    }
    // Cuts off the unused tail, which would otherwise end up in the file.
    compressed.resize(compressedSize);
    std::string file = "CCZ!";
    putBigEndian(file, 0, 2); // zlib
    putBigEndian(file, 2, 2); // version
    putBigEndian(file, 0, 4); // reserved
    // The unpacked size, header included, tells a reader how much room to unpack into.
    putBigEndian(file, static_cast<std::uint32_t>(pvr.size()), 4);
    file += compressed;
    // Binary mode keeps line-end translation on some platforms from altering the bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // False if the file did not open or the write failed.
    return static_cast<bool>(out);
}

// Endings are matched in lower case only, and anything unknown is written as PNG, so a path ending
// in .JPG holds PNG data.
bool writeImage(const ImageCanvas& canvas, const std::string& path) {
    if (endsWith(path, ".pvr.ccz")) {
        return writePvrCcz(canvas, path);
    }
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        return writeJpeg(canvas, path);
    }
    return writePng(canvas, path);
}

} // namespace resources
