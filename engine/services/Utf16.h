#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Conversions between the engine's UTF-8 texts and the UTF-16 texts of Java.
//
// Both directions accept any input: UTF-8 that is malformed (stray continuation bytes, cut
// sequences, overlong forms, encoded surrogates, values above U+10FFFF) and UTF-16 with
// unpaired surrogates give U+FFFD for each bad part, one per maximal bad subsequence.
class Utf16 {
public:
    static std::u16string fromUtf8(const char* bytes, std::size_t length);
    static std::u16string fromUtf8(const std::string& text) { return fromUtf8(text.data(), text.size()); }
    static std::string toUtf8(const char16_t* units, std::size_t count);
    static std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }
};

} // namespace engine
