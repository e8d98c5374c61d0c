// UTF-8 from outside crossing to Java and back: whatever the bytes, the UTF-16 holds only
// paired surrogates, its UTF-8 is well formed and converts back to the same UTF-16, and
// well-formed input comes back byte for byte.
#include "engine/services/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool wellFormedUtf16(const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return false;
            }
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::u16string utf16 = engine::Utf16::fromUtf8(input);
    if (!wellFormedUtf16(utf16)) {
        std::abort();
    }
    std::string utf8 = engine::Utf16::toUtf8(utf16);
    if (engine::Utf16::fromUtf8(utf8) != utf16) {
        std::abort();
    }
    if (engine::Utf16::toUtf8(engine::Utf16::fromUtf8(utf8)) != utf8) {
        std::abort();
    }
    // Input without replacement characters that converted without any is well formed and
    // must come back unchanged.
    if (input.find("\xEF\xBF\xBD") == std::string::npos && utf16.find(u'\uFFFD') == std::u16string::npos &&
        utf8 != input) {
        std::abort();
    }
    // Java strings with unpaired surrogates: reading them back gives well-formed UTF-8.
    std::u16string raw;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        raw.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    std::string back = engine::Utf16::toUtf8(raw);
    if (!wellFormedUtf16(engine::Utf16::fromUtf8(back)) ||
        engine::Utf16::toUtf8(engine::Utf16::fromUtf8(back)) != back) {
        std::abort();
    }
    return 0;
}
