#include "kit/QXEncryptRC4.h"

#include "kit/QXBase64Encode.h"

#include "engine/base/String.h"

#include <cstring>
#include <string>

namespace qorvex {

void QXEncryptRC4Swap(unsigned char* a, unsigned char* b) {
    unsigned char kept = *a;
    *a = *b;
    *b = kept;
}

void QXEncryptRC4RC4(const unsigned char* data, std::size_t dataLength, const unsigned char* key,
                     std::size_t keyLength, unsigned char* output, std::size_t* outputLength) {
    if (!data || !key || !output || keyLength == 0) {
        return;
    }
    unsigned char state[256];
    for (int i = 0; i < 256; ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    unsigned char j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        j = static_cast<unsigned char>(j + state[i] + key[i % keyLength]);
        QXEncryptRC4Swap(&state[i], &state[j]);
    }
    unsigned char a = 0;
    unsigned char b = 0;
    for (std::size_t n = 0; n < dataLength; ++n) {
        a = static_cast<unsigned char>(a + 1);
        unsigned char sa = state[a];
        b = static_cast<unsigned char>(b + sa);
        unsigned char sb = state[b];
        state[a] = sb;
        state[b] = sa;
        output[n] = static_cast<unsigned char>(data[n] ^ state[static_cast<unsigned char>(sa + sb)]);
    }
    if (outputLength) {
        *outputLength = dataLength;
    }
}

namespace {

// Enciphers the bytes in place.
void encipher(std::string& bytes, const char* key) {
    if (!bytes.empty()) {
        auto* data = reinterpret_cast<unsigned char*>(&bytes[0]);
        QXEncryptRC4RC4(data, bytes.size(), reinterpret_cast<const unsigned char*>(key), std::strlen(key),
                        data, nullptr);
    }
}

} // namespace

engine::String* QXEncryptRC4::encrypt(const engine::String* text, const char* key) {
    if (!text || !key || !*key) {
        return nullptr;
    }
    std::string cipher = text->getString();
    encipher(cipher, key);
    return engine::String::create(
        QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size()));
}

engine::String* QXEncryptRC4::decrypt(const engine::String* text, const char* key) {
    if (!text || !key || !*key) {
        return nullptr;
    }
    std::string bytes;
    if (!QXBase64Encode::decodeToString(text->getString(), bytes)) {
        return engine::String::create("");
    }
    encipher(bytes, key);
    return engine::String::create(bytes);
}

} // namespace qorvex
