#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/BitmapFontConfiguration.h"

#include <map>
#include <string>

namespace engine {

// The bitmap fonts read so far, by file name: each file is parsed once. A refused file is
// not kept (asking again reads it again).
class BitmapFontCache {
public:
    static BitmapFontCache& shared();

    // The font of the file, read on first use; null when it is refused.
    BitmapFontConfiguration* fontForFile(const std::string& fntFile);
    bool isCached(const std::string& fntFile) const { return m_fonts.count(fntFile) != 0; }
    std::size_t count() const { return m_fonts.size(); }
    // Forgets every font (labels that hold one keep it).
    void purge() { m_fonts.clear(); }

private:
    BitmapFontCache() = default;
    std::map<std::string, Ref<BitmapFontConfiguration>> m_fonts;
};

} // namespace engine
