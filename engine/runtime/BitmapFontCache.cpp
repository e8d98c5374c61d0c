/*
 * Looks a font up by the exact file name and parses it only on a miss.
 */
#include "engine/runtime/BitmapFontCache.h"

namespace engine {

BitmapFontCache& BitmapFontCache::shared() {
    // Never deleted, so the fonts it holds are not released during static destruction.
    static BitmapFontCache* cache = new BitmapFontCache();
    return *cache;
}

BitmapFontConfiguration* BitmapFontCache::fontForFile(const std::string& fntFile) {
    auto it = m_fonts.find(fntFile);
    if (it != m_fonts.end()) {
        return it->second;
    }
    BitmapFontConfiguration* font = BitmapFontConfiguration::createWithFile(fntFile);
    if (font) {
        m_fonts[fntFile] = font;
    }
    return font;
}

} // namespace engine
