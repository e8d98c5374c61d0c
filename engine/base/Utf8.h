#pragma once

#include <string>

namespace engine {

// The code points of UTF-8 text; each byte that does not start or continue a well-formed
// sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

// Appends the UTF-8 bytes of a code point up to U+10FFFF (surrogates are the caller's to pair
// or replace).
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace engine
