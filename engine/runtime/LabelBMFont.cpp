/*
 * Shows a text as one sprite per visible character, all cut from a single font page. The text is
 * decoded to code points, and every change of text, width or alignment reruns layout, which first
 * places the glyphs and breaks lines, then assigns sprites. Working values are in font pixels with
 * y upwards and are divided by the content scale factor when handed to the nodes. Layout needs a
 * loaded font, so it runs after initWithString has obtained one.
 */
#include "engine/runtime/LabelBMFont.h"

#include "engine/base/Utf8.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

#include <algorithm>

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    LabelBMFont* label = new LabelBMFont();
    return autoreleasedIf(label, label->initWithString(text, fntFile, width, alignment));
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    m_pFont = BitmapFontCache::shared().fontForFile(fntFile);
    if (!m_pFont) {
        return false;
    }
    m_pPage = TextureCache::shared().addImage(m_pFont->getAtlasName());
    m_fWidth = width;
    m_alignment = alignment;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_sText = text;
    // Indexes in layout and glyphAt count these code points, not the bytes of the string.
    m_codes = decodeUtf8(text);
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text != m_sText) {
        m_sText = text;
        m_codes = decodeUtf8(text);
        layout();
    }
}

void LabelBMFont::setWidth(float width) {
    if (width != m_fWidth) {
        m_fWidth = width;
        layout();
    }
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment != m_alignment) {
        m_alignment = alignment;
        layout();
    }
}

Sprite* LabelBMFont::glyphAt(std::size_t index) const {
    return index < m_shown.size() ? m_shown[index] : nullptr;
}

void LabelBMFont::layout() {
    const float scale = Director::shared().getContentScaleFactor();
    const float lineHeight = static_cast<float>(m_pFont->getCommonHeight());
    // The width is given in points: 100 at a scale of 2 wraps at 200 pixels. Zero or less turns
    // wrapping off.
    const float wrap = m_fWidth > 0.0f ? m_fWidth * scale : 0.0f;
    const std::size_t count = m_codes.size();

    // Pass 1: pen positions in pixels and line numbers, wrapping at spaces.
    struct Placed {
        const BitmapFontGlyph* glyph = nullptr;
        float x = 0.0f;
        std::size_t line = 0;
    };
    std::vector<Placed> placed(count);
    float pen = 0.0f;
    char32_t previous = 0;
    std::size_t line = 0;
    // The first character of the word being laid out, and whether its line has a space to
    // break at.
    std::size_t wordStart = 0;
    bool lineHasBreak = false;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t code = m_codes[i];
        if (code == U'\n') {
            ++line;
            pen = 0.0f;
            previous = 0;
            wordStart = i + 1;
            lineHasBreak = false;
            continue;
        }
        const BitmapFontGlyph* glyph = m_pFont->glyph(code);
        if (!glyph) {
            continue;
        }
        const float kerning = static_cast<float>(m_pFont->kerningAmount(previous, code));
        placed[i] = Placed{glyph, pen + kerning, line};
        pen += kerning + static_cast<float>(glyph->xAdvance);
        previous = code;
        // Spaces skip the width test, so one that crosses the limit does not cause a wrap; the
        // break happens at the next word.
        if (code == U' ') {
            lineHasBreak = true;
            wordStart = i + 1;
            continue;
        }
        const float right = placed[i].x + static_cast<float>(glyph->xOffset) + glyph->rect.size.width;
        // With 10-pixel glyphs and a limit of 45, "ab cde" has c at 30 and d at 40. The d reaches
        // 50, so c and d move to 0 and 10 on the next line, and the pen goes from 50 to 20 for e.
        if (wrap > 0.0f && right > wrap && lineHasBreak) {
            // The word moves whole to a new line.
            std::size_t first = wordStart;
            // Passes over characters the font lacks; it stops at i at the latest, which has a
            // glyph.
            while (!placed[first].glyph) {
                ++first;
            }
            const float shift = placed[first].x;
            ++line;
            for (std::size_t k = first; k <= i; ++k) {
                placed[k].x -= shift;
                placed[k].line = line;
            }
            pen -= shift;
            // The new line holds just this word, so a word wider than the limit is not broken
            // again.
            lineHasBreak = false;
        }
    }
    // A line is as wide as its glyphs reach (spaces take no room at its end).
    std::vector<float> lineWidths(line + 1, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const Placed& at = placed[i];
        if (at.glyph && m_codes[i] != U' ') {
            // Takes the larger of advance and drawn edge, so a glyph that sticks out past its
            // advance still fits in the line.
            const float reach = std::max(static_cast<float>(at.glyph->xAdvance),
                                         static_cast<float>(at.glyph->xOffset) + at.glyph->rect.size.width);
            lineWidths[at.line] = std::max(lineWidths[at.line], at.x + reach);
        }
    }
    // An empty text still counts as one line, giving the label a height of one line and a width of
    // 0.
    m_uLines = lineWidths.size();
    const float longest = lineWidths.empty() ? 0.0f : *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = lineHeight * static_cast<float>(m_uLines);

    // Pass 2: the sprites, reused by index.
    m_shown.assign(count, nullptr);
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Placed& at = placed[i];
        if (!at.glyph || m_codes[i] == U' ') {
            continue;
        }
        Sprite* sprite = nullptr;
        if (used < m_pool.size()) {
            sprite = m_pool[used];
            // An earlier, shorter text may have hidden this sprite.
            sprite->setVisible(true);
        } else {
            sprite = Sprite::createWithTexture(m_pPage, Rect());
            addChild(sprite, 0, static_cast<int>(used));
            m_pool.push_back(sprite);
        }
        ++used;
        const Rect& rect = at.glyph->rect;
        sprite->setTextureRect(Rect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                                    rect.size.height / scale));
        float shift = 0.0f;
        if (m_alignment == TextHAlignment::Center) {
            // With a longest line of 100, a line of 60 is moved right by 20 when centred and by 40
            // when right-aligned.
            shift = (longest - lineWidths[at.line]) / 2.0f;
        } else if (m_alignment == TextHAlignment::Right) {
            shift = longest - lineWidths[at.line];
        }
        const float x = shift + at.x + static_cast<float>(at.glyph->xOffset) + rect.size.width / 2.0f;
        const float top = height - lineHeight * static_cast<float>(at.line);
        // With two lines of height 20, the second has its top at 20; a y offset of 3 and a glyph
        // height of 10 put the centre at 20 - 3 - 5 = 12.
        const float y = top - static_cast<float>(at.glyph->yOffset) - rect.size.height / 2.0f;
        sprite->setPosition(x / scale, y / scale);
        m_shown[i] = sprite;
    }
    // Spare sprites stay children of the label and are kept for a longer text.
    for (std::size_t k = used; k < m_pool.size(); ++k) {
        m_pool[k]->setVisible(false);
    }
    setContentSize(Size(longest / scale, height / scale));
}

std::string LabelBMFont::describe() const {
    return "text=\"" + m_sText + "\" font=\"" + m_pFont->getFntFile() + "\"";
}

} // namespace engine
