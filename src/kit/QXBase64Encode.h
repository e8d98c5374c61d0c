#pragma once

#include <cstddef>
#include <string>

namespace qorvex {

// The standard Base64 alphabet.
extern const char* const QXAlphabet;

// Base64 of the archives: standard alphabet, "=" padding, no line breaks.
//
// Decoding is lenient the way the archives have always been read: characters outside the
// alphabet are skipped, everything after the first "=" is ignored, and without any "=" a
// trailing group of 1 to 3 characters is dropped. The one failure is a single character
// left over at the first "=".
class QXBase64Encode {
public:
    static std::string encode(const unsigned char* bytes, std::size_t length);
    // Appends the encoding to the text (whose room is then reused).
    static void encodeAppend(const unsigned char* bytes, std::size_t length, std::string& text);

    // Decodes into the caller's buffer: `*outputLength` is its size on the way in and the
    // number of bytes decoded on the way out. 0 on success; 1 on failure (an incomplete
    // group, a null argument or a buffer too small).
    static int decodeBase64(const char* text, std::size_t length, unsigned char* output,
                            std::size_t* outputLength);
    // Decodes into a new buffer of 3 * length / 4 + 1 bytes (free it with std::free) and
    // answers the number of bytes; on failure 0 with `*buffer` null.
    static std::size_t decodeBase64(const char* text, std::size_t length, unsigned char** buffer);
    // Decodes the whole text into `bytes`; false (with `bytes` empty) on failure.
    static bool decodeToString(const std::string& text, std::string& bytes);
    // The allocating decode over the whole C text; `*length` (may be null) gets the result's size.
    static void decode(const char* text, unsigned char** buffer, std::size_t* length);
};

} // namespace qorvex
