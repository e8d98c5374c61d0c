/*
 * Turns a text into rows of sprites. setString keeps it as UTF-16 and calls updateFontChars, which
 * hides the old glyphs and then has layoutGlyphs look up a frame per character, fetch its sprite
 * through glyphFor and place it. Setters for spacing go the same way, while colour and opacity
 * setters run layoutGlyphs alone, since the same glyphs stay visible. The glyph container must
 * exist before any of this, so initWithString makes it first.
 */
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/SpriteFrameCache.h"
#include "engine/services/Utf16.h"

#include <algorithm>

namespace {

const char16_t kLineFeed = 10;
const char16_t kSpace = 32;

// prefix + sub-prefix + the character + ".png", written into `name`.
void frameName(std::string& name, const std::string& prefix, const std::string& subPrefix, char16_t unit) {
    name.assign(prefix);
    name += subPrefix;
    // Below 0x80 a UTF-16 unit is the same single byte in UTF-8, so it needs no conversion.
    if (unit < 0x80) {
        name += static_cast<char>(unit);
    } else {
        name += engine::Utf16::toUtf8(&unit, 1);
    }
    name += ".png";
}

} // namespace

QXLabelSpriteFrame* QXLabelSpriteFrame::create(const char* text, const char* framePrefix,
                                               const char* textureFile, const char* subPrefix) {
    QXLabelSpriteFrame* label = new QXLabelSpriteFrame();
    return engine::autoreleasedIf(label, label->initWithString(text, framePrefix, textureFile, subPrefix));
}

QXLabelSpriteFrame* QXLabelSpriteFrame::create(const char* text, const char* framePrefix,
                                               const char* textureFile) {
    return create(text, framePrefix, textureFile, nullptr);
}

bool QXLabelSpriteFrame::initWithString(const char* text, const char* framePrefix, const char* textureFile,
                                        const char* subPrefix) {
    (void)textureFile;
    if (!Node::init()) {
        return false;
    }
    m_pGlyphContainer = engine::Node::create();
    m_pGlyphContainer->setAnchorPoint(engine::Point(0, 0));
    m_pGlyphContainer->setPosition(engine::Point(0, 0));
    addChild(m_pGlyphContainer);
    // The base versions are named because this class's own setOpacity and setColor would each run
    // a layout too early.
    Node::setOpacity(255);
    Node::setColor(engine::Color3B::white());
    setContentSize(engine::Size(0, 0));
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_sFramePrefix = framePrefix ? framePrefix : "";
    m_sSubPrefix = subPrefix ? subPrefix : "";
    // Must be set before setString, whose layout already uses it.
    m_characterOffset = engine::Point(0, 1);
    setString(text);
    return true;
}

void QXLabelSpriteFrame::setString(const char* text) {
    if (!text) {
        // Null on a label that never had a text leaves getString null; later it counts as the
        // empty string, which hides the glyphs.
        if (!m_pText) {
            return;
        }
        text = "";
    }
    if (m_pText && m_pText->getString() == text) {
        return;
    }
    m_pText = engine::String::create(text);
    m_text16 = engine::Utf16::fromUtf8(m_pText->getString());
    updateFontChars();
}

const char* QXLabelSpriteFrame::getString() const {
    return m_pText ? m_pText->getCString() : nullptr;
}

void QXLabelSpriteFrame::updateFontChars() {
    // layoutGlyphs shows again only what it places, so leftovers of a longer text vanish: after
    // "123", the text "45" leaves the third sprite hidden.
    for (const engine::Ref<engine::Node>& child : m_pGlyphContainer->getChildren()) {
        child->setVisible(false);
    }
    layoutGlyphs();
}

// Growing the list leaves null entries for characters without a frame, such as spaces and line
// feeds. A reused sprite is made visible and opaque again, since updateFontChars may have hidden
// it and an earlier opacity may still be on it; layoutGlyphs then applies the label's own opacity.
engine::Sprite* QXLabelSpriteFrame::glyphFor(std::size_t index, engine::SpriteFrame* frame) {
    if (index >= m_sprites.size()) {
        m_sprites.resize(index + 1);
    }
    engine::Ref<engine::Sprite>& sprite = m_sprites[index];
    if (sprite) {
        sprite->setDisplayFrame(frame);
        sprite->setVisible(true);
        sprite->setOpacity(255);
    } else {
        sprite = engine::Sprite::createWithSpriteFrame(frame);
        m_pGlyphContainer->addChild(sprite, 0, static_cast<int>(index));
    }
    return sprite;
}

void QXLabelSpriteFrame::layoutGlyphs() {
    ++m_uLayouts;
    if (m_text16.empty()) {
        setContentSize(engine::Size(0, 0));
        m_pGlyphContainer->setPosition(engine::Point(0, 0));
        return;
    }
    const engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    const engine::Color3B color = getDisplayedColor();
    const engine::Byte opacity = getDisplayedOpacity();
    std::string name;

    float x = 0;
    float lineWidth = 0;
    float widest = 0;
    float widestLine = 0;
    // The line being laid out: its top edge (0 for the first line, whose bottom is at 0), its
    // height once its first glyph decided it (negative before) and its glyphs' middle.
    std::size_t line = 0;
    float lineTop = 0;
    float lineHeight = -1;
    float baseline = 0;
    float firstLineHeight = 0;
    float lastHeight = 0;
    float totalHeight = 0;
    std::size_t glyphsInLine = 0;
    // Ends a line and moves the top edge to the next one. A line without glyphs takes the height
    // of the line before it (0 for a first line). With heights 20 and 30 and offset y 1, lineTop
    // goes from 0 to -1, then to -32, and totalHeight from 20 to 51.
    auto closeLine = [&]() {
        const float height = lineHeight >= 0 ? lineHeight : lastHeight;
        widestLine = std::max(widestLine, lineWidth);
        if (line == 0) {
            firstLineHeight = height;
            totalHeight = height;
            lineTop = -m_characterOffset.y;
        } else {
            totalHeight += m_characterOffset.y + height;
            lineTop -= height + m_characterOffset.y;
        }
        lastHeight = height;
    };

    for (std::size_t i = 0; i < m_text16.size(); ++i) {
        const char16_t c = m_text16[i];
        if (c == kLineFeed) {
            closeLine();
            ++line;
            x = 0;
            lineWidth = 0;
            widest = 0;
            lineHeight = -1;
            glyphsInLine = 0;
            continue;
        }
        frameName(name, m_sFramePrefix, m_sSubPrefix, c);
        engine::SpriteFrame* frame = c == kSpace ? nullptr : frames.spriteFrameByName(name);
        if (!frame) {
            if (!m_bIgnoreSpaceCharacter) {
                // After glyphs 10 and 14 wide a space advances by 14; before a line's first glyph
                // the widest is still 0, so a leading space does not move x unless a space width
                // is set.
                const float advance = m_fSpaceWidth >= 0 ? m_fSpaceWidth : widest;
                x += advance;
                lineWidth += advance + m_characterOffset.x;
            }
            continue;
        }
        engine::Sprite* sprite = glyphFor(i, frame);
        sprite->setColor(color);
        if (opacity != 255) {
            sprite->setOpacity(opacity);
        }
        sprite->setAnchorPoint(engine::Point(0, 0.5f));
        const engine::Size& size = sprite->getContentSize();
        if (lineHeight < 0) {
            lineHeight = size.height;
            baseline = (line == 0 ? 0 : lineTop - size.height) + size.height / 2;
        }
        sprite->setPosition(engine::Point(x, baseline));
        widest = std::max(widest, size.width);
        x += size.width + m_characterOffset.x;
        // The offset after the last glyph is left out: widths 10 and 12 with offset 2 make a line
        // of 24, though x stands at 26.
        lineWidth += size.width + (glyphsInLine == 0 ? 0 : m_characterOffset.x);
        ++glyphsInLine;
    }
    closeLine();
    setContentSize(engine::Size(widestLine, totalHeight));
    m_pGlyphContainer->setPosition(engine::Point(0, totalHeight - firstLineHeight));
}

void QXLabelSpriteFrame::setCharacterOffset(const engine::Point& offset) {
    if (offset == m_characterOffset) {
        return;
    }
    m_characterOffset = offset;
    updateFontChars();
}

void QXLabelSpriteFrame::setIgnoreSpaceCharacter(bool ignore) {
    if (ignore == m_bIgnoreSpaceCharacter) {
        return;
    }
    m_bIgnoreSpaceCharacter = ignore;
    updateFontChars();
}

void QXLabelSpriteFrame::setOpacityModifyRGB(bool modify) {
    m_bOpacityModifyRGB = modify;
    for (const engine::Ref<engine::Node>& child : m_pGlyphContainer->getChildren()) {
        if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            sprite->setOpacityModifyRGB(modify);
        }
    }
}

void QXLabelSpriteFrame::setOpacity(engine::Byte opacity) {
    Node::setOpacity(opacity);
    // With the label's own cascade flag off, the displayed opacity is worked out again as if the
    // parent were fully opaque.
    if (!m_bCascadeOpacityEnabled) {
        updateDisplayedOpacity(255);
    }
    layoutGlyphs();
}

void QXLabelSpriteFrame::updateDisplayedOpacity(engine::Byte parentOpacity) {
    // The base call comes first because it sets the displayed opacity that the glyphs are given,
    // hidden ones included.
    Node::updateDisplayedOpacity(parentOpacity);
    for (const engine::Ref<engine::Sprite>& sprite : m_sprites) {
        if (sprite) {
            sprite->setOpacity(getDisplayedOpacity());
        }
    }
}

void QXLabelSpriteFrame::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    if (!m_bCascadeColorEnabled) {
        updateDisplayedColor(engine::Color3B::white());
    }
    layoutGlyphs();
}

void QXLabelSpriteFrame::updateDisplayedColor(const engine::Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (const engine::Ref<engine::Sprite>& sprite : m_sprites) {
        if (sprite) {
            sprite->setColor(getDisplayedColor());
        }
    }
}

engine::Sprite* QXLabelSpriteFrame::getGlyph(std::size_t index) const {
    // The index counts spaces and line feeds too: in "1 2" the '2' is at index 2. The sprite may
    // be a hidden one from an earlier, longer text.
    return index < m_sprites.size() ? m_sprites[index].get() : nullptr;
}

std::size_t QXLabelSpriteFrame::getGlyphSpriteCount() const {
    return static_cast<std::size_t>(std::count_if(m_sprites.begin(), m_sprites.end(),
                                                  [](const engine::Ref<engine::Sprite>& s) { return s; }));
}

std::string QXLabelSpriteFrame::describe() const {
    return std::string("text=\"") + (m_pText ? m_pText->getCString() : "") + "\"";
}
