#pragma once

#include <string>

namespace engine {

// The code points of UTF-8 text; each byte that does not start or continue a well-formed
// sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace engine
