/*
 * Enciphers text with RC4 and carries the cipher bytes as Base64, so that they can be stored as
 * text. encrypt runs the cipher and then encodes; decrypt decodes and then runs the same cipher,
 * as XOR with the same keystream undoes itself. Each call builds its state afresh from the key, so
 * no position carries over between calls.
 */
#include "kit/QXEncryptRC4.h"

#include "kit/QXBase64Encode.h"

#include "engine/base/String.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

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
    // The state in 32-bit cells: the byte-wide one costs a partial load and store a byte.
    std::uint32_t state[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        state[i] = i;
    }
    std::uint32_t j = 0;
    // The key bytes repeat as often as needed to cover the 256 cells. With key bytes 75, 101, 121,
    // j goes 75, 177, then 300 & 0xFF = 44.
    for (std::size_t i = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % keyLength]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    for (std::size_t n = 0; n < dataLength; ++n) {
        a = (a + 1) & 0xFF;
        const std::uint32_t sa = state[a];
        b = (b + sa) & 0xFF;
        const std::uint32_t sb = state[b];
        // The cells are swapped before the keystream byte is looked up, because the index may fall
        // on one of the two. data[n] is read before output[n] is written, which lets output be the
        // same buffer as data.
        state[a] = sb;
        state[b] = sa;
        output[n] = static_cast<unsigned char>(data[n] ^ state[(sa + sb) & 0xFF]);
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
    // The cipher bytes go to a buffer kept on the thread: a save of hundreds of kilobytes then
    // takes no fresh memory for them (a large one is given back).
    constexpr std::size_t kKeptBytes = 4u << 20;
    thread_local std::string cipher;
    const std::string& plain = text->getString();
    cipher.resize(plain.size());
    QXEncryptRC4RC4(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                    reinterpret_cast<const unsigned char*>(key), std::strlen(key),
                    reinterpret_cast<unsigned char*>(&cipher[0]), nullptr);
    engine::String* encoded = engine::String::create(
        QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size()));
    // Swapping with an empty string gives the memory back, where a smaller resize would keep the
    // capacity. The limit is 4 MiB, and the encoded copy is already made here.
    if (cipher.capacity() > kKeptBytes) {
        std::string().swap(cipher);
    }
    return encoded;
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
