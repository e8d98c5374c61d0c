#pragma once

#include <cstddef>

namespace engine {

// Whether bytes are one whole PNG picture: decoded to the last pixel with libpng, at most
// `maxSide` pixels wide and high. A bad signature, a wrong checksum, truncated data or a
// larger picture is refused before or while decoding, never read past its bytes.
class PngCheck {
public:
    static bool decodes(const void* bytes, std::size_t length, int maxSide);
};

} // namespace engine
