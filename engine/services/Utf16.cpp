/*
 * Converts text between UTF-8 and UTF-16, one code point at a time. Each direction finds the
 * longest well-formed sequence at its position, writes its code point and moves past it. What does
 * not form a sequence becomes U+FFFD and the loop goes on, so neither direction reports failure. A
 * null pointer gives an empty text.
 */
#include "engine/services/Utf16.h"

#include "engine/base/Utf8.h"

namespace engine {

namespace {

const char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Above U+FFFF, the 20 bits left after taking off 0x10000 are split into a surrogate pair: U+1F600
// leaves 0xF600, which gives 0xD83D and 0xDE00.
void appendCodePoint(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
    } else {
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
}

} // namespace

std::u16string Utf16::fromUtf8(const char* bytes, std::size_t length) {
    std::u16string out;
    if (!bytes) {
        return out;
    }
    // The result never has more units than there are bytes: even a four-byte sequence gives only
    // two.
    out.reserve(length);
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < length) {
        unsigned char lead = text[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must fall in (this
        // rules out overlong forms, surrogates and values above U+10FFFF).
        std::size_t size = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            size = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            size = 3;
            codePoint = lead & 0x0F;
            if (lead == 0xE0) {
                low = 0xA0;
            } else if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            size = 4;
            codePoint = lead & 0x07;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F;
            }
        } else {
            // A stray continuation byte, or a lead that no valid sequence starts with (C0, C1, F5
            // to FF).
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        bool complete = true;
        while (taken < size) {
            if (i + taken >= length) {
                complete = false;
                break;
            }
            unsigned char next = text[i + taken];
            bool fits = taken == 1 ? (next >= low && next <= high) : isContinuation(next);
            if (!fits) {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++taken;
        }
        if (complete) {
            appendCodePoint(out, codePoint);
        } else {
            out.push_back(kReplacement);
        }
        // Moves past the accepted bytes only, so the byte that broke a sequence is read again as a
        // lead: E2 82 41 gives U+FFFD and then "A".
        i += taken;
    }
    return out;
}

std::string Utf16::toUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    if (!units) {
        return out;
    }
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // The reverse of the split above: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            char32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            engine::appendUtf8(out, codePoint);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            engine::appendUtf8(out, kReplacement);
        } else {
            engine::appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace engine
