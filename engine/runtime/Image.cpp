/*
 * Turns encoded picture bytes into RGBA pixels, 4 bytes each, and wraps them in Image objects. A
 * file is read whole into memory, decodeBytes picks a decoder from the leading bytes, and that
 * decoder fills in the size and pixels or leaves a reason in an error string. The decoders do not
 * log; the Image factories do, and they all end in createWithRgba, which checks the size against
 * the byte count. The plain and compressed PVR paths share one header reader and take their alpha
 * convention from a file-wide flag, which has to be set before the decoding it should affect.
 */
#include "engine/runtime/Image.h"

#include "engine/base/Log.h"

#include <png.h>
#include <zlib.h>

// libjpeg's header needs the standard types first.
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

bool g_bPvrPremultiplied = false;

// Takes long long so that unsigned 32-bit sizes from file headers keep their value: 4294967295 is
// refused as too large instead of turning into -1. The decoders call this before they allocate
// pixels, which caps a picture at 4096 x 4096 x 4 = 67108864 bytes.
bool validSize(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// The first byte is the most significant: 00 00 01 02 gives 258. With a count above 4 the leading
// bytes would be shifted out.
unsigned int readBig(const unsigned char* bytes, int count) {
    unsigned int value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

unsigned int readLittle32(const unsigned char* bytes) {
    // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
           static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24;
}

// PNG --------------------------------------------------------------------------------------

bool decodePng(const unsigned char* bytes, std::size_t length, int& width, int& height,
               std::vector<unsigned char>& rgba, std::string& error) {
    png_image image;
    // The simplified libpng API needs the struct zeroed and the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        error = image.message;
        return false;
    }
    // At this point only the header has been parsed, so an oversized picture is turned away before
    // its pixel buffer exists. The read state is already open and has to be freed.
    if (!validSize(image.width, image.height)) {
        png_image_free(&image);
        error = "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " refused";
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which derives the byte count from the format. libpng then
    // converts palette, grey and 16-bit pictures to this layout.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // The null background is allowed because the output keeps its alpha channel; a row stride of 0
    // means tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// JPEG -------------------------------------------------------------------------------------

struct JpegError {
    // Has to stay the first member: jpegFail casts the library's jpeg_error_mgr pointer back to
    // the enclosing JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which ends the process. The text is formatted before the
// jump, while the decoder state it is built from is still intact, and decodeJpeg then picks it up
// from the message buffer. This function must not return, since libjpeg does not expect to
// continue after an error.
void jpegFail(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// A truncated file is an error here, not the decoder's grey fill.
void jpegMessage(j_common_ptr info, int level) {
    // Warnings come with a negative level, and JWRN_JPEG_EOF is the one raised when the input runs
    // out early. Other warnings and trace messages are dropped without output.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        jpegFail(info);
    }
}

bool decodeJpeg(const unsigned char* bytes, std::size_t length, int& width, int& height,
                std::vector<unsigned char>& rgba, std::string& error) {
    jpeg_decompress_struct info;
    JpegError failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFail;
    failure.manager.emit_message = jpegMessage;
    failure.message[0] = '\0';
    // Declared before setjmp so that a longjmp out of the decoding loop does not skip its
    // destructor.
    std::vector<unsigned char> row;
    // Reached a second time, with a nonzero result, when jpegFail or the size check below jumps.
    // This branch is the single cleanup path for failures after this point.
    if (setjmp(failure.jump)) {
        error = failure.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(bytes), static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!validSize(info.image_width, info.image_height)) {
        std::snprintf(failure.message, sizeof failure.message, "size %ux%u refused", info.image_width,
                      info.image_height);
        // Uses the same exit as libjpeg's own errors, so the message is copied and the
        // decompressor destroyed in one place.
        std::longjmp(failure.jump, 1);
    }
    // Grey and YCbCr files are converted to three channels, which the 3-byte copies below rely on.
    // A colour space libjpeg cannot convert to RGB, such as CMYK, ends in jpegFail.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // Filling with 255 makes every pixel opaque in advance; the loop then overwrites just the
    // three colour bytes of each.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    row.resize(static_cast<std::size_t>(width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        unsigned char* rows[1] = {row.data()};
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        unsigned char* out = rgba.data() + y * width * 4;
        for (int x = 0; x < width; ++x) {
            std::memcpy(out + x * 4, row.data() + x * 3, 3);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// PVR --------------------------------------------------------------------------------------

const std::size_t kPvrHeader = 52;

// The header of a PVR container (version 3, or the older version 2) of uncompressed RGBA8888
// pixels: the size and where the pixels start. Needs the first kPvrHeader bytes.
bool readPvrHeader(const unsigned char* bytes, int& width, int& height, std::size_t& dataAt,
                   std::string& error) {
    long long w = 0;
    long long h = 0;
    // The first four bytes are 'P', 'V', 'R' and 3, read as a little-endian word. Version 2
    // instead begins with its own header size, 52, and carries its "PVR!" mark at offset 44.
    if (readLittle32(bytes) == 0x03525650u) {
        static const unsigned char kRgba8888[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
        if (std::memcmp(bytes + 8, kRgba8888, 8) != 0) {
            error = "PVR pixel format not RGBA8888";
            return false;
        }
        // Both versions store the height ahead of the width.
        h = readLittle32(bytes + 24);
        w = readLittle32(bytes + 28);
        // Version 3 puts a metadata block between header and pixels, its size held at offset 48:
        // 10 bytes of metadata put the pixels at 62.
        dataAt = kPvrHeader + readLittle32(bytes + 48);
    } else if (readLittle32(bytes) == kPvrHeader && std::memcmp(bytes + 44, "PVR!", 4) == 0) {
        // Just the low byte is compared; the higher bits of this word do not affect the choice.
        if ((readLittle32(bytes + 16) & 0xFF) != 0x12) {
            error = "PVR pixel format not RGBA8888";
            return false;
        }
        h = readLittle32(bytes + 4);
        w = readLittle32(bytes + 8);
        dataAt = kPvrHeader;
    } else {
        error = "not a PVR container";
        return false;
    }
    if (!validSize(w, h)) {
        error = "size " + std::to_string(w) + "x" + std::to_string(h) + " refused";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool decodePvr(const unsigned char* bytes, std::size_t length, int& width, int& height,
               std::vector<unsigned char>& rgba, std::string& error) {
    std::size_t dataAt = 0;
    if (length < kPvrHeader) {
        error = "PVR header truncated";
        return false;
    }
    if (!readPvrHeader(bytes, width, height, dataAt, error)) {
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The first test keeps the subtraction from wrapping below zero. For a 2x2 picture with pixels
    // at 62, need is 16, so the file must have at least 78 bytes; bytes beyond that are ignored.
    if (dataAt > length || length - dataAt < need) {
        error = "PVR pixels truncated";
        return false;
    }
    rgba.assign(bytes + dataAt, bytes + dataAt + need);
    return true;
}

// Inflates exactly `count` bytes of the stream into `out`; false when it ends early or fails.
bool inflateInto(z_stream& stream, unsigned char* out, std::size_t count, bool& ended) {
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(count);
    // A count of 0 skips the loop and succeeds, which is the case for a container without
    // metadata. `ended` is carried from call to call, so a stream that has finished is not
    // inflated again. When the input runs out, zlib returns Z_BUF_ERROR and the call fails.
    while (stream.avail_out > 0 && !ended) {
        const int status = inflate(&stream, Z_NO_FLUSH);
        ended = status == Z_STREAM_END;
        if (status != Z_OK && !ended) {
            return false;
        }
    }
    return stream.avail_out == 0;
}

// Whether the stream ends here, its checksum checked, with no byte left over.
bool inflateEnds(z_stream& stream, bool ended) {
    unsigned char extra = 0;
    // All the pixels can be out before zlib has reported Z_STREAM_END, because the trailing
    // checksum may still be unread. One spare output byte lets it go on; if that byte gets filled,
    // the stream holds more than expected. A call without progress returns an error, so the loop
    // ends.
    while (!ended) {
        stream.next_out = &extra;
        stream.avail_out = 1;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (stream.avail_out == 0 || (status != Z_OK && status != Z_STREAM_END)) {
            return false;
        }
        ended = status == Z_STREAM_END;
    }
    return true;
}

// "CCZ!" header: compression (0 = zlib) and version as 16-bit words, a reserved word, then
// the uncompressed length, all big-endian; the zlib stream follows. The pixels are inflated
// straight into the picture, with no copy of the whole container.
bool decodeCcz(const unsigned char* bytes, std::size_t length, int& width, int& height,
               std::vector<unsigned char>& rgba, std::string& error) {
    const std::size_t header = 16;
    if (length < header) {
        error = "CCZ header truncated";
        return false;
    }
    if (readBig(bytes + 4, 2) != 0) {
        error = "CCZ compression not zlib";
        return false;
    }
    const std::size_t expanded = readBig(bytes + 12, 4);
    // The largest accepted length is a 52-byte header, 1 MiB for metadata and a full-size picture:
    // 52 + 1048576 + 67108864 = 68157492 bytes.
    const std::size_t most =
        kPvrHeader + (1u << 20) + static_cast<std::size_t>(Image::kMaxSide) * Image::kMaxSide * 4;
    if (expanded < kPvrHeader || expanded > most) {
        error = "CCZ length " + std::to_string(expanded) + " refused";
        return false;
    }
    // Zeroing leaves the allocator hooks null, which makes zlib use its own; inflateInit also
    // requires next_in and avail_in to be set beforehand.
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(bytes + header);
    stream.avail_in = static_cast<uInt>(length - header);
    if (inflateInit(&stream) != Z_OK) {
        error = "CCZ inflater not started";
        return false;
    }
    // For failures once the inflater is running: releases zlib's state, stores the reason and
    // gives the false to return.
    const auto fail = [&stream, &error](const char* why) {
        inflateEnd(&stream);
        error = why;
        return false;
    };
    bool ended = false;
    unsigned char pvrHeader[kPvrHeader];
    // The PVR header is inflated alone first, so that the picture size is known and checked before
    // memory for the pixels is reserved.
    if (!inflateInto(stream, pvrHeader, kPvrHeader, ended)) {
        return fail("CCZ data truncated or damaged");
    }
    std::size_t dataAt = 0;
    if (!readPvrHeader(pvrHeader, width, height, dataAt, error)) {
        // Does not go through fail(), which would overwrite the reason readPvrHeader has just
        // stored.
        inflateEnd(&stream);
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Also bounds the metadata buffer below, since dataAt cannot exceed the declared length.
    // dataAt is never under kPvrHeader, so the buffer size cannot wrap.
    if (dataAt > expanded || expanded - dataAt < need) {
        return fail("PVR pixels truncated");
    }
    // Metadata between the header and the pixels is skipped.
    std::vector<unsigned char> skipped(dataAt - kPvrHeader);
    rgba.resize(need);
    // The order matters, as each call continues where the one before stopped: metadata, pixels,
    // end of stream. total_out counts the header too, so it has to match the full length declared
    // in the CCZ header.
    if (!inflateInto(stream, skipped.data(), skipped.size(), ended) ||
        !inflateInto(stream, rgba.data(), need, ended) || !inflateEnds(stream, ended) ||
        stream.total_out != expanded) {
        rgba.clear();
        return fail("CCZ data truncated or damaged");
    }
    inflateEnd(&stream);
    return true;
}

bool startsWith(const unsigned char* bytes, std::size_t length, const char* signature, std::size_t size) {
    // The length is tested first so that memcmp does not read past a short input.
    return length >= size && std::memcmp(bytes, signature, size) == 0;
}

} // namespace

Image* Image::createWithRgba(int width, int height, std::vector<unsigned char> rgba, bool premultiplied) {
    // The last gate for every way of making an Image, which lets pixelAt compute offsets from the
    // size alone.
    if (!validSize(width, height) || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log("Image: %dx%d pixels of %zu bytes refused", width, height, rgba.size());
        return nullptr;
    }
    Image* image = new Image();
    image->m_nWidth = width;
    image->m_nHeight = height;
    image->m_rgba = std::move(rgba);
    image->m_bPremultiplied = premultiplied;
    return autoreleased(image);
}

namespace {

// Chooses the decoder by signature, not by file name. The error starts as "unknown format" and
// keeps that text when no branch matches; a decoder that fails replaces it with its own reason.
bool decodeBytes(const unsigned char* bytes, std::size_t length, Image::Pixels& pixels, std::string& error) {
    error = "unknown format";
    bool decoded = false;
    pixels.premultiplied = false;
    if (!bytes || length > Image::kMaxFileBytes) {
        error = "too large";
    } else if (startsWith(bytes, length, "\x89PNG\r\n\x1a\n", 8)) {
        decoded = decodePng(bytes, length, pixels.width, pixels.height, pixels.rgba, error);
    } else if (startsWith(bytes, length, "\xff\xd8\xff", 3)) {
        decoded = decodeJpeg(bytes, length, pixels.width, pixels.height, pixels.rgba, error);
    } else if (startsWith(bytes, length, "CCZ!", 4)) {
        decoded = decodeCcz(bytes, length, pixels.width, pixels.height, pixels.rgba, error);
        // The flag is copied at decode time, so changing it later leaves pictures already decoded
        // as they were. PNG and JPEG results stay marked as not premultiplied.
        pixels.premultiplied = g_bPvrPremultiplied;
    } else if (startsWith(bytes, length, "CCZp", 4)) {
        error = "encrypted CCZ not supported";
    } else if (length >= 4 && (readLittle32(bytes) == 0x03525650u || readLittle32(bytes) == kPvrHeader)) {
        decoded = decodePvr(bytes, length, pixels.width, pixels.height, pixels.rgba, error);
        pixels.premultiplied = g_bPvrPremultiplied;
    }
    return decoded;
}

} // namespace

bool Image::decodeFile(const std::string& path, Pixels& pixels, std::string& error) {
    // Opened at the end so that tellg gives the file size, which is checked before the buffer is
    // allocated.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxFileBytes) {
        error = "too large";
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read";
        return false;
    }
    if (!decodeBytes(bytes.data(), bytes.size(), pixels, error)) {
        // Wraps the decoder's reason, giving for example "not decoded (unknown format)", so that
        // createWithFile can log it directly after the path.
        error = "not decoded (" + error + ")";
        return false;
    }
    return true;
}

Image* Image::createWithPixels(Pixels&& pixels) {
    return createWithRgba(pixels.width, pixels.height, std::move(pixels.rgba), pixels.premultiplied);
}

Image* Image::createWithFile(const std::string& path) {
    Pixels pixels;
    std::string error;
    if (!decodeFile(path, pixels, error)) {
        log("Image: %s %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return createWithPixels(std::move(pixels));
}

Image* Image::createWithBytes(const unsigned char* bytes, std::size_t length, const std::string& what) {
    Pixels pixels;
    std::string error;
    if (!decodeBytes(bytes, length, pixels, error)) {
        log("Image: %s not decoded (%s)", what.c_str(), error.c_str());
        return nullptr;
    }
    return createWithPixels(std::move(pixels));
}

void Image::setPvrImagesHavePremultipliedAlpha(bool premultiplied) {
    g_bPvrPremultiplied = premultiplied;
}

bool Image::isPvrPremultiplied() {
    return g_bPvrPremultiplied;
}

unsigned int Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return 0;
    }
    // Rows are stored top first without padding: in a picture 4 wide, pixel (1, 2) starts at byte
    // (2 * 4 + 1) * 4 = 36.
    const unsigned char* p = m_rgba.data() + (static_cast<std::size_t>(y) * m_nWidth + x) * 4;
    // Red ends up in the highest byte and alpha in the lowest: (255, 0, 0, 128) gives 0xFF000080.
    return static_cast<unsigned int>(p[0]) << 24 | static_cast<unsigned int>(p[1]) << 16 |
           static_cast<unsigned int>(p[2]) << 8 | p[3];
}

bool Image::saveToPng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_nWidth);
    image.height = static_cast<png_uint_32>(m_nHeight);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 turns off conversion to 8 bits, as the data has that depth already; the second
    // has libpng derive the row length from the width.
    if (!png_image_write_to_file(&image, path.c_str(), 0, m_rgba.data(), 0, nullptr)) {
        log("Image: cannot write %s (%s)", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace engine
