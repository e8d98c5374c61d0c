#pragma once

#include "engine/base/Object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, rows from the top. Pictures come from PNG and
// JPEG files (libpng, libjpeg), from ".pvr.ccz" files (a zlib-compressed PVR container of
// RGBA8888 pixels) and from raw pixels. Image bytes are untrusted: sides above `kMaxSide`,
// files above `kMaxFileBytes`, truncated or malformed data give null and one log line.
class Image : public Object {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Null when a side is not in 1..kMaxSide or the pixels are not width x height x 4 bytes.
    static Image* createWithRgba(int width, int height, std::vector<unsigned char> rgba, bool premultiplied);
    static Image* createWithFile(const std::string& path);
    // The format is told by the bytes' signature; `what` names them in the log line.
    static Image* createWithBytes(const unsigned char* bytes, std::size_t length, const std::string& what);

    // Pixels decoded without making an object, so that any thread may decode a file; false
    // with the reason in `error` where createWithFile would give null.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
        bool premultiplied = false;
    };
    static bool decodeFile(const std::string& path, Pixels& pixels, std::string& error);
    // The image of decoded pixels (taken over).
    static Image* createWithPixels(Pixels&& pixels);

    // Whether PVR pictures hold premultiplied alpha (the app declares it; false by default).
    static void setPvrImagesHavePremultipliedAlpha(bool premultiplied);
    static bool isPvrPremultiplied();

    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    const std::vector<unsigned char>& getRgba() const { return m_rgba; }
    bool hasPremultipliedAlpha() const { return m_bPremultiplied; }
    // The pixel at (x, y), y from the top; (0, 0, 0, 0) outside.
    unsigned int pixelAt(int x, int y) const;

    // Writes the picture as an RGBA PNG file; false (logged) when it cannot.
    bool saveToPng(const std::string& path) const;

private:
    Image() = default;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<unsigned char> m_rgba;
    bool m_bPremultiplied = false;
};

} // namespace engine
