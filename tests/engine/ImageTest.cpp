/*
 * Checks that images come out right from raw pixels, PNG, JPEG and zlib-packed PVR data, and that
 * damaged or oversized input gives null and a log line. The helpers build their input with zlib
 * and libjpeg or byte by byte, so a test can falsify one field and leave the rest valid. Files
 * pass through a temporary folder owned by the fixture, and most loads are checked through the
 * decoded RGBA values. The last test hands an image to the texture cache and looks at how keys are
 * treated.
 */
#include "engine/runtime/Image.h"
#include "engine/runtime/TextureCache.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Repeats one colour, highest byte first: 0x11223344 gives the bytes 11 22 33 44 for each pixel. A
// side of 0 gives an empty vector.
std::vector<unsigned char> pixels(int width, int height, unsigned int rgba) {
    std::vector<unsigned char> out;
    for (int i = 0; i < width * height; ++i) {
        out.push_back(static_cast<unsigned char>(rgba >> 24));
        out.push_back(static_cast<unsigned char>(rgba >> 16));
        out.push_back(static_cast<unsigned char>(rgba >> 8));
        out.push_back(static_cast<unsigned char>(rgba));
    }
    return out;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller reads it back.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lowest byte first: 5000, which is 0x1388, becomes 88 13 00 00.
void putLittle(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Highest byte first, in a field of the given number of bytes: the value 2 in two bytes becomes 00
// 02.
void putBig(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A version-3 PVR of RGBA8888 pixels, zlib-compressed in a CCZ container.
std::string pvrCcz(int width, int height, const std::vector<unsigned char>& rgba,
                   std::uint32_t claimedWidth = 0) {
    std::string pvr;
    // Stored lowest byte first, this puts the letters P, V, R and the byte 3 at the start of the
    // data.
    putLittle(pvr, 0x03525650u);
    putLittle(pvr, 0);
    pvr += std::string("rgba\x08\x08\x08\x08", 8);
    putLittle(pvr, 0);
    putLittle(pvr, 0);
    // This header has the height before the width.
    putLittle(pvr, static_cast<std::uint32_t>(height));
    // A claimed width makes the header disagree with the pixels that follow; 0 means the true
    // width is written.
    putLittle(pvr, claimedWidth ? claimedWidth : static_cast<std::uint32_t>(width));
    for (int i = 0; i < 4; ++i) {
        putLittle(pvr, 1);
    }
    putLittle(pvr, 0);
    pvr.append(rgba.begin(), rgba.end());
    // The bound is the worst case for this input. compress() then stores the real length in
    // packedLength, and the buffer is cut to it so that no padding follows the stream.
    uLongf packedLength = compressBound(static_cast<uLong>(pvr.size()));
    std::string packed(packedLength, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedLength, reinterpret_cast<const Bytef*>(pvr.data()),
             static_cast<uLong>(pvr.size()));
    packed.resize(packedLength);
    std::string out = "CCZ!";
    putBig(out, 0, 2);
    putBig(out, 2, 2);
    putBig(out, 0, 4);
    // The unpacked size, written big-endian like the rest of the container's header, unlike the
    // PVR data inside it.
    putBig(out, static_cast<std::uint32_t>(pvr.size()), 4);
    return out + packed;
}

class ImageTest : public testing::Test {
protected:
    std::string path(const std::string& name) { return m_folder.file(name); }
    testsupport::TempFolder m_folder;
};

TEST_F(ImageTest, RawPixelsNeedTheirSizeAndACap) {
    Image* image = Image::createWithRgba(2, 3, pixels(2, 3, 0x11223344u), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 3);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    EXPECT_EQ(image->pixelAt(1, 2), 0x11223344u);
    // Column 2 lies outside a width of 2, and the answer is 0.
    EXPECT_EQ(image->pixelAt(2, 0), 0u);

    testsupport::LogCapture log;
    // 2 x 2 pixels are 16 bytes where 2 x 3 need 24.
    EXPECT_EQ(Image::createWithRgba(2, 3, pixels(2, 2, 0), false), nullptr);
    EXPECT_EQ(Image::createWithRgba(0, 1, {}, false), nullptr);
    EXPECT_EQ(Image::createWithRgba(Image::kMaxSide + 1, 1, pixels(Image::kMaxSide + 1, 1, 0), false),
              nullptr);
}

TEST_F(ImageTest, PngRoundTripsAndRefusesDamage) {
    std::vector<unsigned char> rgba = pixels(4, 2, 0xFF000080u);
    // With one pixel unlike the others, an image read back flipped or mirrored would not compare
    // equal.
    rgba[0] = 7; // the top-left pixel differs
    Image* source = Image::createWithRgba(4, 2, rgba, false);
    ASSERT_TRUE(source->saveToPng(path("a.png")));
    Image* read = Image::createWithFile(path("a.png"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getRgba(), rgba);
    EXPECT_FALSE(read->hasPremultipliedAlpha());

    const std::string bytes = readAll(path("a.png"));
    testsupport::LogCapture log;
    // The cuts fall right after the 8-byte signature, inside the header chunk that ends at byte
    // 33, and 20 bytes before the end, which removes the 12-byte end chunk and a piece of the
    // chunk before it.
    for (std::size_t cut : {std::size_t(8), std::size_t(30), bytes.size() - 20}) {
        writeAll(path("cut.png"), bytes.substr(0, cut));
        EXPECT_EQ(Image::createWithFile(path("cut.png")), nullptr) << cut;
    }
    EXPECT_EQ(Image::createWithFile(path("missing.png")), nullptr);
    // Three cut files and the missing one, with one line each.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(ImageTest, OversizedPngIsRefusedFromItsHeader) {
    // A header claiming 5000 x 10 pixels: refused before any pixel is read.
    std::string bytes = readAll(
        (Image::createWithRgba(1, 1, pixels(1, 1, 0), false)->saveToPng(path("one.png")), path("one.png")));
    std::string header = bytes.substr(8, 25); // length, "IHDR", 13 bytes of data, CRC
    // The width follows the 4-byte length and 4-byte type: 00 00 13 88 is 5000.
    header[8] = 0;
    header[9] = 0;
    header[10] = 0x13;
    header[11] = 0x88;
    // Covers the 4 bytes of type and 13 of data. With the old checksum the file would be damaged
    // as well, and the test could not tell which of the two caused the refusal.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(header.data() + 4), 17);
    for (int i = 0; i < 4; ++i) {
        header[21 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    }
    // 33 is the signature's 8 bytes plus the 25 of the header chunk being replaced.
    writeAll(path("wide.png"), bytes.substr(0, 8) + header + bytes.substr(33));
    testsupport::LogCapture log;
    EXPECT_EQ(Image::createWithFile(path("wide.png")), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
}

TEST_F(ImageTest, PvrCczDecodesAndTakesThePremultipliedDeclaration) {
    std::vector<unsigned char> rgba = pixels(3, 2, 0x10203040u);
    writeAll(path("a.pvr.ccz"), pvrCcz(3, 2, rgba));
    Image::setPvrImagesHavePremultipliedAlpha(true);
    Image* image = Image::createWithFile(path("a.pvr.ccz"));
    // The setting applies to later PVR loads too, so it is put back before an assertion can leave
    // the test.
    Image::setPvrImagesHavePremultipliedAlpha(false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getRgba(), rgba);
    EXPECT_TRUE(image->hasPremultipliedAlpha());

    testsupport::LogCapture log;
    const std::string good = pvrCcz(3, 2, rgba);
    // A zlib stream ends in a 4-byte checksum, so this cut removes just that.
    writeAll(path("cut.pvr.ccz"), good.substr(0, good.size() - 4));
    EXPECT_EQ(Image::createWithFile(path("cut.pvr.ccz")), nullptr);
    // A width that the pixels do not fill.
    writeAll(path("lie.pvr.ccz"), pvrCcz(3, 2, rgba, 300));
    // 300 x 2 pixels would take 2400 bytes, but only 24 follow the header.
    EXPECT_EQ(Image::createWithFile(path("lie.pvr.ccz")), nullptr);
    writeAll(path("huge.pvr.ccz"), pvrCcz(3, 2, rgba, 5000));
    EXPECT_EQ(Image::createWithFile(path("huge.pvr.ccz")), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
}

// A JPEG of one colour, written by libjpeg.
std::string jpegOf(int width, int height, unsigned char grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long length = 0;
    // libjpeg allocates this buffer, and out and length are final only after jpeg_finish_compress.
    // The bytes are therefore copied after that call, and the buffer is released with free().
    jpeg_mem_dest(&info, &out, &length);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space to choose the defaults, so it has to come after the fields above.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, grey);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), length);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

TEST_F(ImageTest, JpegDecodesOpaqueAndRefusesATruncatedFile) {
    const std::string bytes = jpegOf(16, 8, 128);
    writeAll(path("g.jpg"), bytes);
    Image* image = Image::createWithFile(path("g.jpg"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    const unsigned int pixel = image->pixelAt(5, 5);
    // JPEG is lossy, so the grey may be off by a little; the alpha is exact because the format has
    // none and the decoder fills in 255.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 2);
    EXPECT_EQ(pixel & 0xFF, 255u);

    testsupport::LogCapture log;
    writeAll(path("cut.jpg"), bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Image::createWithFile(path("cut.jpg")), nullptr);
    EXPECT_EQ(Image::createWithBytes(reinterpret_cast<const unsigned char*>("\xff\xd8\xff\xe0"), 4, "stub"),
              nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ImageTest, TextureCacheTakesAnImageUnderItsKey) {
    Image* image = Image::createWithRgba(8, 4, pixels(8, 4, 0xFFFFFFFFu), true);
    Texture2D* texture = TextureCache::shared().addImage(image, "label:Hello");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(8, 4));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getImage(), image);
    // The key is taken, so the first texture comes back and the 1 x 1 image is not used.
    EXPECT_EQ(
        TextureCache::shared().addImage(Image::createWithRgba(1, 1, pixels(1, 1, 0), false), "label:Hello"),
        texture);
    EXPECT_EQ(TextureCache::shared().textureForKey("label:Hello"), texture);
    EXPECT_EQ(TextureCache::shared().addImage(nullptr, "x"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(image, ""), nullptr);
    // The cache is shared, so the entry would otherwise outlast this test.
    TextureCache::shared().removeTextureForKey("label:Hello");
}

} // namespace
