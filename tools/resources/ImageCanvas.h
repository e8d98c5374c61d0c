#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace resources {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// A distinct, fairly bright colour for a name (the same name gives the same colour).
Rgba colourForName(const std::string& name);

// DejaVu Sans through FreeType: measures and draws text onto canvases, renders glyphs.
class TextFace {
public:
    TextFace() = default;
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;
    ~TextFace();

    bool open(const std::string& fontFile, std::string& error);
    FT_Face face() const { return m_face; }
    // Sets the pixel size used by the calls below.
    void setPixelSize(int pixels);
    // The width of the text in pixels at the current size.
    int measure(const std::u32string& text);

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// An RGBA picture (straight alpha) with the few shapes the generator draws.
class ImageCanvas {
public:
    ImageCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);

    void fillRect(int x, int y, int width, int height, Rgba colour);
    // A plain shape that fills the rectangle: 0 a box, 1 a rounded box, 2 an ellipse, each
    // with a darker border.
    void fillShape(int x, int y, int width, int height, int shape, Rgba colour);
    // The glyphs of the text with their baseline at (x, baseline), blended over the picture.
    void drawText(TextFace& face, const std::u32string& text, int x, int baseline, Rgba colour);
    // The text centred in the rectangle at the largest size (at most `maxPixels`) that fits;
    // false when even 6 pixels are too wide.
    bool drawTextFitted(TextFace& face, const std::u32string& text, int x, int y, int width, int height,
                        int maxPixels, Rgba colour);
    // Copies another canvas in at (x, y).
    void blit(const ImageCanvas& source, int x, int y);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

// Picture files. False when the file cannot be written.
bool writePng(const ImageCanvas& canvas, const std::string& path);
bool writeJpeg(const ImageCanvas& canvas, const std::string& path);
// A zlib-compressed PVR (version 3) of RGBA8888 pixels with premultiplied alpha, in a CCZ wrapper.
bool writePvrCcz(const ImageCanvas& canvas, const std::string& path);
// By the name's extension (.png, .jpg, .pvr.ccz).
bool writeImage(const ImageCanvas& canvas, const std::string& path);

} // namespace resources
