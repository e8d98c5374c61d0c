#pragma once

#include <cstddef>

namespace engine {
class String;
}

namespace qorvex {

// RC4 under a key text, the cipher of the archives (no keystream bytes dropped).
// Enciphering and deciphering are the same operation. The key must not be empty.
class QXEncryptRC4 {
public:
    // Base64 of the text's bytes enciphered under the key's bytes, as a new string object;
    // null when either is null or the key is empty.
    static engine::String* encrypt(const engine::String* text, const char* key);
    // The bytes of the Base64 text deciphered under the key, as a new string object (empty
    // when the Base64 does not decode); null when either is null or the key is empty.
    static engine::String* decrypt(const engine::String* text, const char* key);
};

// Enciphers `dataLength` bytes into `output` (which holds as many) and sets
// `*outputLength` (may be null) to that count. Nothing happens when the data, the key or the
// output is null, or the key is empty.
void QXEncryptRC4RC4(const unsigned char* data, std::size_t dataLength, const unsigned char* key,
                     std::size_t keyLength, unsigned char* output, std::size_t* outputLength);
void QXEncryptRC4Swap(unsigned char* a, unsigned char* b);

} // namespace qorvex
