/*
 * Tells whether a block of memory is a PNG that libpng decodes in full, checking signature, header
 * size and pixels in that order.
 */
#include "engine/base/PngCheck.h"

#include <png.h>

#include <vector>

namespace engine {

bool PngCheck::decodes(const void* bytes, std::size_t length, int maxSide) {
    if (!bytes || length < 8 || maxSide <= 0 || png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        png_image_free(&image);
        return false;
    }
    // The header alone gives the size, so this limit precedes the pixel buffer: with `maxSide`
    // 1024 it takes at most 1024 * 1024 * 4 bytes.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok && !PNG_IMAGE_FAILED(image);
}

} // namespace engine
