#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/BitmapFontConfiguration.h"
#include "engine/runtime/FontRasterizer.h"
#include "engine/runtime/Sprite.h"

#include <string>
#include <vector>

namespace engine {

// A text drawn with a bitmap font: one sprite per character on the font's page texture,
// children of the label, reused by index when the text changes (hidden when not needed).
//
// Layout, in the font's pixels divided by the content scale factor: lines break at "\n"
// and, with a width above 0 (points), wrap at spaces so that no line passes the width (a
// word wider than the width stays whole on its own line); trailing spaces at a break take
// no room. A glyph sits at pen + its x offset, its top at its y offset below the line's
// top, and the pen moves by its advance plus the kerning with the character before. Lines
// are aligned left, centred or right within the longest one. The label's size is (the
// longest line, lines x the font's line height); anchored at its centre. Characters the
// font lacks take no room.
class LabelBMFont : public Node {
public:
    // Null when the font file is refused.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_sText; }
    void setWidth(float width);
    float getWidth() const { return m_fWidth; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_alignment; }
    BitmapFontConfiguration* getConfiguration() const { return m_pFont; }
    Texture2D* getPageTexture() const { return m_pPage; }

    // The sprite of the character at index (visible ones only); null for newlines, missing
    // characters and indexes past the text.
    Sprite* glyphAt(std::size_t index) const;
    std::size_t lineCount() const { return m_uLines; }

    std::string describe() const override;

protected:
    LabelBMFont() = default;

private:
    void layout();

    std::string m_sText;
    std::u32string m_codes;
    Ref<BitmapFontConfiguration> m_pFont;
    Ref<Texture2D> m_pPage;
    float m_fWidth = 0.0f;
    TextHAlignment m_alignment = TextHAlignment::Left;
    // One entry per character of the text; null where no sprite shows.
    std::vector<Sprite*> m_shown;
    std::vector<Sprite*> m_pool;
    std::size_t m_uLines = 0;
};

} // namespace engine
