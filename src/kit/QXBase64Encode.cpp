/*
 * Converts bytes to Base64 text and back, with look-up tables built on first use and only read
 * afterwards. Encoding appends to a string: whole groups of three bytes go through the pair table,
 * and the one or two bytes left over get padding. All decoding ends in the overload that fills a
 * caller's buffer; the others size a buffer with decodedCapacity, call it and pass on or discard
 * the result.
 */
#include "kit/QXBase64Encode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qorvex {

const char* const QXAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

const char* const kIncompleteMessage = "base64Decode: encoding incomplete: at least 2 bits missing";
const char* const kAllocatingFailureMessage = "Base64Utils: error decoding";

// The 6-bit value of each alphabet character; -1 for every other byte.
const std::array<signed char, 256>& decodeTable() {
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> values{};
        values.fill(-1);
        for (int i = 0; i < 64; ++i) {
            values[static_cast<unsigned char>(QXAlphabet[i])] = static_cast<signed char>(i);
        }
        return values;
    }();
    return table;
}

// The two characters of every 12-bit value, for encoding 3 bytes with two look-ups.
const std::array<char, 8192>& pairTable() {
    static const std::array<char, 8192> table = [] {
        std::array<char, 8192> pairs{};
        for (int value = 0; value < 4096; ++value) {
            pairs[value * 2] = QXAlphabet[value >> 6];
            pairs[value * 2 + 1] = QXAlphabet[value & 0x3F];
        }
        return pairs;
    }();
    return table;
}

// Room for the bytes of a text of the length: 3 * length / 4 + 1, without overflow.
std::size_t decodedCapacity(std::size_t length) {
    // The extra byte keeps the size above zero even for an empty text, so malloc is never asked
    // for nothing: 7 characters give 3 + 2 + 1 = 6.
    return length / 4 * 3 + length % 4 * 3 / 4 + 1;
}

} // namespace

std::string QXBase64Encode::encode(const unsigned char* bytes, std::size_t length) {
    std::string text;
    encodeAppend(bytes, length, text);
    return text;
}

// The bytes must not lie inside the text itself, since reserve may move its storage.
void QXBase64Encode::encodeAppend(const unsigned char* bytes, std::size_t length, std::string& text) {
    if (!bytes || length == 0) {
        return;
    }
    text.reserve(text.size() + (length + 2) / 3 * 4);
    // Written a piece at a time through a small buffer: growing the text first would fill it
    // with zeros only to write it over.
    const std::array<char, 8192>& pairs = pairTable();
    char piece[4096];
    std::size_t i = 0;
    while (i + 3 <= length) {
        char* out = piece;
        // One round handles at most 1024 groups, which is 3072 bytes in and exactly the 4096
        // characters of the piece out.
        const std::size_t groups = std::min((length - i) / 3, sizeof piece / 4);
        for (const std::size_t end = i + groups * 3; i < end; i += 3) {
            unsigned int group = (static_cast<unsigned int>(bytes[i]) << 16) |
                                 (static_cast<unsigned int>(bytes[i + 1]) << 8) | bytes[i + 2];
            // The upper and lower 12 bits each pick two characters: "abc" is 0x616263, so 0x616
            // gives "YW" and 0x263 gives "Jj".
            std::memcpy(out, &pairs[(group >> 12) * 2], 2);
            std::memcpy(out + 2, &pairs[(group & 0xFFF) * 2], 2);
            out += 4;
        }
        text.append(piece, static_cast<std::size_t>(out - piece));
    }
    std::size_t rest = length - i;
    if (rest > 0) {
        // Missing bytes count as zero bits and their characters become "=": "a" encodes to "YQ==",
        // "ab" to "YWI=".
        unsigned int group = static_cast<unsigned int>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<unsigned int>(bytes[i + 1]) << 8;
        }
        const char tail[4] = {QXAlphabet[(group >> 18) & 0x3F], QXAlphabet[(group >> 12) & 0x3F],
                              rest == 2 ? QXAlphabet[(group >> 6) & 0x3F] : '=', '='};
        text.append(tail, sizeof tail);
    }
}

// Gathers four 6-bit values into 24 bits and writes them as three bytes. A null or empty text, or
// one that starts with "=", succeeds with no bytes even when output is null. After a failure the
// reported length is 0, though earlier groups may already have been written to the buffer.
int QXBase64Encode::decodeBase64(const char* text, std::size_t length, unsigned char* output,
                                 std::size_t* outputLength) {
    if (!outputLength) {
        return 1;
    }
    const std::size_t capacity = *outputLength;
    *outputLength = 0;
    if (!text || length == 0 || text[0] == '=') {
        return 0;
    }
    if (!output) {
        return 1;
    }
    const std::array<signed char, 256>& table = decodeTable();
    std::size_t written = 0;
    unsigned int group = 0;
    int count = 0;
    bool padded = false;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '=') {
            padded = true;
            break;
        }
        int value = table[c];
        if (value < 0) {
            // Skipping leaves count and group alone, so a line break in the middle of a group does
            // no harm.
            continue;
        }
        group = (group << 6) | static_cast<unsigned int>(value);
        if (++count == 4) {
            // written never exceeds capacity, so this unsigned subtraction cannot wrap; the
            // comparison the other way round, written + 3, could.
            if (capacity - written < 3) {
                return 1;
            }
            output[written++] = static_cast<unsigned char>(group >> 16);
            output[written++] = static_cast<unsigned char>(group >> 8);
            output[written++] = static_cast<unsigned char>(group);
            group = 0;
            count = 0;
        }
    }
    // One character carries 6 bits, too few for a byte.
    if (padded && count == 1) {
        std::fputs(kIncompleteMessage, stderr);
        return 1;
    }
    if (padded && count > 1) {
        std::size_t extra = static_cast<std::size_t>(count - 1);
        if (capacity - written < extra) {
            return 1;
        }
        // Moves the bits to where a full group would have them, so the same shifts apply. For
        // "YQ==" count is 2 and the group 1552; shifted left by 12 and right by 16 it gives 97,
        // the letter "a".
        group <<= 6 * (4 - count);
        output[written++] = static_cast<unsigned char>(group >> 16);
        if (count == 3) {
            output[written++] = static_cast<unsigned char>(group >> 8);
        }
    }
    *outputLength = written;
    return 0;
}

// Returning 0 is ambiguous: an empty result leaves a buffer that the caller must still free, while
// a failure leaves `*buffer` null.
std::size_t QXBase64Encode::decodeBase64(const char* text, std::size_t length, unsigned char** buffer) {
    if (!buffer) {
        return 0;
    }
    std::size_t size = decodedCapacity(length);
    *buffer = static_cast<unsigned char*>(std::malloc(size));
    if (!*buffer) {
        return 0;
    }
    std::size_t decoded = size;
    if (decodeBase64(text, length, *buffer, &decoded) != 0) {
        std::fputs(kAllocatingFailureMessage, stdout);
        std::free(*buffer);
        *buffer = nullptr;
        return 0;
    }
    return decoded;
}

bool QXBase64Encode::decodeToString(const std::string& text, std::string& bytes) {
    std::string decoded(decodedCapacity(text.size()), '\0');
    std::size_t length = decoded.size();
    if (decodeBase64(text.data(), text.size(), reinterpret_cast<unsigned char*>(&decoded[0]), &length) != 0) {
        bytes.clear();
        return false;
    }
    decoded.resize(length);
    // The target is touched only after decoding has finished, so text and bytes may be the same
    // string.
    bytes.swap(decoded);
    return true;
}

void QXBase64Encode::decode(const char* text, unsigned char** buffer, std::size_t* length) {
    std::size_t decoded = decodeBase64(text, text ? std::strlen(text) : 0, buffer);
    if (length) {
        *length = decoded;
    }
}

} // namespace qorvex
