// Bitmap-font reader on arbitrary text: it must never crash, and a font it accepts keeps
// every glyph inside its page, within the counts a font may hold, with a page image named.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/runtime/BitmapFontConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ref<BitmapFontConfiguration> font = BitmapFontConfiguration::createWithText(text, "Font/Fuzz.fnt");
    if (font) {
        if (font->getAtlasName().empty() || font->glyphCount() > BitmapFontConfiguration::kMaxGlyphs ||
            font->kerningCount() > BitmapFontConfiguration::kMaxKerningPairs) {
            __builtin_trap();
        }
        const Size page = font->getPageSize();
        for (unsigned int id : font->getCharacterSet()) {
            const BitmapFontGlyph* glyph = font->glyph(id);
            if (!glyph) {
                continue;
            }
            const Rect& r = glyph->rect;
            if (r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0 ||
                (page.width > 0 && r.origin.x + r.size.width > page.width) ||
                (page.height > 0 && r.origin.y + r.size.height > page.height)) {
                __builtin_trap();
            }
        }
    }
    AutoreleasePool::shared().drain();
    return 0;
}
