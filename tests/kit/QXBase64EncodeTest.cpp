/*
 * Checks Base64 encoding, decoding into a buffer the caller provides, and decoding into one that
 * is allocated. The helpers wrap the raw calls, so most tests work on plain strings. The two
 * decoders report differently: the first returns 0 for success, while the allocating one returns 0
 * as the length when it fails. Failures also write to the standard streams, which is why some
 * tests capture them.
 */
#include "kit/QXBase64Encode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using qorvex::QXBase64Encode;

namespace {

std::string encode(const std::string& bytes) {
    return QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Decodes into a buffer of the size the allocating variant would use; false on failure.
bool decode(const std::string& text, std::string& bytes) {
    // Four characters give at most three bytes. The extra byte keeps the buffer from being empty
    // for an empty text.
    std::vector<unsigned char> buffer(text.size() * 3 / 4 + 1);
    // Goes in as the room in the buffer and comes out as the number of bytes decoded.
    std::size_t length = buffer.size();
    if (QXBase64Encode::decodeBase64(text.data(), text.size(), buffer.data(), &length) != 0) {
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(buffer.data()), length);
    return true;
}

} // namespace

TEST(QXBase64Encode, EncodesTheStandardVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text) << c.bytes;
        std::string back;
        ASSERT_TRUE(decode(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes) << c.text;
    }
    EXPECT_EQ(std::strlen(qorvex::QXAlphabet), 64u);
    // These 24 bits split into 62, 63, 62, 63, the last two places of the alphabet, which the
    // vectors above do not reach.
    EXPECT_EQ(encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
}

TEST(QXBase64Encode, RoundTripsEveryByteAtEveryLength) {
    std::mt19937 random(7);
    // The lengths cover all three remainders of a division by 3, and so each form of padding. The
    // fixed seed gives the same bytes on each run.
    for (std::size_t length = 0; length < 300; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() & 0xFF);
        }
        std::string text = encode(bytes);
        // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_not_of(std::string(qorvex::QXAlphabet) + "="), std::string::npos);
        std::string back;
        ASSERT_TRUE(decode(text, back));
        EXPECT_EQ(back, bytes) << length;
    }
}

TEST(QXBase64Encode, DecodesLenientlyAndFailsOnlyOnAGroupOfOneBeforePadding) {
    struct Case {
        const char* text;
        bool succeeds;
        const char* bytes;
    };
    // Two characters carry 12 bits, enough for one byte, so "Zg=" succeeds with a single "=". One
    // character carries only 6, so it fails once padding follows.
    const Case cases[] = {
        {"", true, ""},
        {"=Zm9v", true, ""},              // a leading "=" gives nothing
        {"Zm9", true, ""},                // a group of 3 without padding is dropped
        {"Zm9vY", true, "foo"},           // so is a group of 1
        {"Zm9vYmE", true, "foo"},         // and of 3 after a whole one
        {"Zm9v\nYm Fy!", true, "foobar"}, // other characters are skipped
        {"Zg==Zm9v", true, "f"},          // everything after the first "=" is ignored
        {"Zg=", true, "f"},
        {"Zm9vYmE=garbage", true, "fooba"},
        {"Zm9v=", true, "foo"}, // padding after a whole group
        {"Zm9vY=", false, ""},  // one character left at the padding
        {"Y===", false, ""},
    };
    for (const Case& c : cases) {
        std::string back;
        EXPECT_EQ(decode(c.text, back), c.succeeds) << c.text;
        if (c.succeeds) {
            EXPECT_EQ(back, c.bytes) << c.text;
        }
    }
}

TEST(QXBase64Encode, ReportsAnIncompleteGroupOnStandardError) {
    testing::internal::CaptureStderr();
    std::string back;
    // "QUJD" is a whole group and "Y" is left with 6 of the 8 bits of a byte, hence the 2 in the
    // message.
    EXPECT_FALSE(decode("QUJDY=", back));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "base64Decode: encoding incomplete: at least 2 bits missing");
}

TEST(QXBase64Encode, RefusesABufferTooSmall) {
    unsigned char buffer[2];
    std::size_t length = sizeof buffer;
    // The text needs three bytes and there is room for two.
    EXPECT_EQ(QXBase64Encode::decodeBase64("Zm9v", 4, buffer, &length), 1);
    EXPECT_EQ(length, 0u);
    // The refused call set the length to 0, so the room must be stated again. Two bytes then fill
    // the buffer exactly, with no spare one needed.
    length = sizeof buffer;
    EXPECT_EQ(QXBase64Encode::decodeBase64("Zm8=", 4, buffer, &length), 0);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(QXBase64Encode::decodeBase64("Zm8=", 4, nullptr, &length), 1);
    EXPECT_EQ(QXBase64Encode::decodeBase64("Zm8=", 4, buffer, nullptr), 1);
}

TEST(QXBase64Encode, AllocatingDecodeHandsOverTheBufferOrNull) {
    unsigned char* buffer = nullptr;
    // A value other than the expected 6, to show that the call sets it.
    std::size_t length = 99;
    QXBase64Encode::decode("Zm9vYmFy", &buffer, &length);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "foobar");
    std::free(buffer);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Any pointer that is not null will do: it is never read through, and finding null afterwards
    // proves that the failed call cleared it.
    buffer = reinterpret_cast<unsigned char*>(&length);
    EXPECT_EQ(QXBase64Encode::decodeBase64("Zm9vY=", 6, &buffer), 0u);
    EXPECT_EQ(buffer, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Base64Utils: error decoding");
}
