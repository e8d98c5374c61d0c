/*
 * Checks RC4 at two levels: the routine on raw bytes against known ciphertexts, and the string
 * wrapper that puts Base64 on top of it. The rc4 helper hides the pointers and lengths of the raw
 * routine, and hex makes its binary result comparable with printed text. The wrapper test computes
 * its expected ciphertext with the same helper, so it proves the Base64 step and the round trip,
 * while the vector test vouches for the cipher bytes themselves.
 */
#include "kit/QXEncryptRC4.h"
#include "kit/QXBase64Encode.h"

#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace qorvex;

namespace {

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The byte must be unsigned: as a signed char 0xBB is -69, and -69 >> 4 is -5, an index before
    // the table.
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::string rc4(const std::string& data, const std::string& key) {
    std::string out(data.size(), '\0');
    std::size_t length = 0;
    QXEncryptRC4RC4(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                    reinterpret_cast<unsigned char*>(&out[0]), &length);
    // RC4 keeps the length. As length starts at 0, a call that did nothing shows up here for any
    // data that isn't empty.
    EXPECT_EQ(length, data.size());
    return out;
}

} // namespace

TEST(QXEncryptRC4, MatchesThePublishedVectors) {
    struct Case {
        const char* key;
        const char* data;
        const char* cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(rc4(c.data, c.key)), c.cipher) << c.key;
        // XOR with the same key stream twice gives the data back, provided each call starts the
        // stream afresh.
        EXPECT_EQ(rc4(rc4(c.data, c.key), c.key), c.data) << c.key;
    }
}

TEST(QXEncryptRC4, DoesNothingWithoutDataKeyOrOutput) {
    const unsigned char data[] = {1, 2, 3};
    const unsigned char key[] = {'k'};
    unsigned char out[3] = {9, 9, 9};
    std::size_t length = 42;
    QXEncryptRC4RC4(data, 3, key, 0, out, &length); // an empty key would divide by zero
    QXEncryptRC4RC4(nullptr, 3, key, 1, out, &length);
    QXEncryptRC4RC4(data, 3, nullptr, 1, out, &length);
    QXEncryptRC4RC4(data, 3, key, 1, nullptr, &length);
    EXPECT_EQ(length, 42u);
    EXPECT_EQ(out[0], 9);

    unsigned char a = 1;
    unsigned char b = 2;
    QXEncryptRC4Swap(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(QXEncryptRC4, EncryptIsBase64OfTheCipherAndDecryptReversesIt) {
    // The explicit size keeps the NUL and the x after it; a plain C string would end at the NUL.
    static const char bytes[] = "{\"coins\":2000000,\"name\":\"\xC3\xBC\"}\0x";
    engine::String* text = engine::String::create(std::string(bytes, sizeof bytes - 1));
    engine::String* cipher = QXEncryptRC4::encrypt(text, "Secret");
    ASSERT_NE(cipher, nullptr);
    const std::string raw = rc4(text->getString(), "Secret");
    EXPECT_EQ(cipher->getString(),
              QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()));

    engine::String* back = QXEncryptRC4::decrypt(cipher, "Secret");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getString(), text->getString());
    EXPECT_NE(QXEncryptRC4::decrypt(cipher, "Secres")->getString(), text->getString());
}

TEST(QXEncryptRC4, RefusesMissingArgumentsAndGivesEmptyTextForBadBase64) {
    engine::String* text = engine::String::create("abc");
    EXPECT_EQ(QXEncryptRC4::encrypt(nullptr, "k"), nullptr);
    EXPECT_EQ(QXEncryptRC4::encrypt(text, nullptr), nullptr);
    EXPECT_EQ(QXEncryptRC4::encrypt(text, ""), nullptr);
    EXPECT_EQ(QXEncryptRC4::decrypt(nullptr, "k"), nullptr);
    EXPECT_EQ(QXEncryptRC4::decrypt(text, ""), nullptr);

    testing::internal::CaptureStderr();
    engine::String* bad = QXEncryptRC4::decrypt(engine::String::create("QUJDY="), "k");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->empty());
    // Empty text is valid input and gives an empty string, not the null of a refused call.
    EXPECT_TRUE(QXEncryptRC4::encrypt(engine::String::create(""), "k")->empty());
}
