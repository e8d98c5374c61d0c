/*
 * Turns a string into one positioned sprite per character, using the metrics of the font
 * configuration. A text set with update is stored, then `updateLabel` takes it through layout,
 * wrapping and alignment, where each pass reads the sprite positions left by the one before.
 * Wrapping does not move sprites itself: it inserts line breaks into the text and has the result
 * laid out again. The layout setters store their value and call `updateLabel`, so glyph positions
 * changed from outside last only until the next such call. Colour and opacity skip the layout and
 * go down through the glyph container.
 */
#include "ui/QXLabelBMFont.h"

#include "kit/QXLanguageHelper.h"

#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/services/Utf16.h"

#include <algorithm>

namespace {

const char16_t kNewline = u'\n';
const char16_t kSpace = u' ';
// The previous character before the first glyph: no kerning pair has it.
const unsigned int kNoCharacter = 0xFFFF;

// Line breaks and the no-break space 0x00A0 count too. So wrapping may break after a no-break
// space, and trimming also takes a line break off the end.
bool isWhiteSpace(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

void trimTrailingWhiteSpace(std::u16string& text) {
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.pop_back();
    }
}

float contentScale() {
    return engine::Director::shared().getContentScaleFactor();
}

} // namespace

QXLabelBMFont* QXLabelBMFont::create(const char* text, const char* fntFile, float width, int alignment,
                                     const engine::Point& imageOffset) {
    QXLabelBMFont* label = new QXLabelBMFont();
    return engine::autoreleasedIf(label, label->initWithString(text, fntFile, width, alignment, imageOffset));
}

QXLabelBMFont* QXLabelBMFont::create(const char* text, const char* fntFile, float width, int alignment) {
    return create(text, fntFile, width, alignment, engine::Point(0, 0));
}

QXLabelBMFont* QXLabelBMFont::create(const char* text, const char* fntFile, float width) {
    return create(text, fntFile, width, kQXTextAlignmentLeft, engine::Point(0, 0));
}

QXLabelBMFont* QXLabelBMFont::create(const char* text, const char* fntFile) {
    return create(text, fntFile, -1, kQXTextAlignmentLeft, engine::Point(0, 0));
}

QXLabelBMFont* QXLabelBMFont::create() {
    QXLabelBMFont* label = new QXLabelBMFont();
    return engine::autoreleasedIf(label, label->init());
}

QXLabelBMFont::~QXLabelBMFont() = default;

bool QXLabelBMFont::init() {
    return initWithString(nullptr, nullptr, -1, kQXTextAlignmentLeft, engine::Point(0, 0));
}

// Loads the font and its page before setting any of the label's own members, so a refused label
// has neither font nor container. Without a file name it still succeeds with no configuration:
// `createFontChars` then gives size zero, but the text is kept and `setFntFile` lays it out later.
bool QXLabelBMFont::initWithString(const char* text, const char* fntFile, float width, int alignment,
                                   const engine::Point& imageOffset) {
    if (!Node::init()) {
        return false;
    }
    engine::Texture2D* page = nullptr;
    if (fntFile && *fntFile) {
        engine::BitmapFontConfiguration* configuration =
            engine::BitmapFontCache::shared().fontForFile(fntFile);
        if (!configuration) {
            return false;
        }
        // Without its page the font cannot be drawn: the label is refused.
        page = engine::TextureCache::shared().addImage(configuration->getAtlasName());
        if (!page) {
            return false;
        }
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
    } else {
        page = engine::Texture2D::create("", "", engine::Size(0, 0));
    }

    m_pGlyphContainer = engine::Node::create();
    m_pGlyphContainer->setAnchorPoint(engine::Point(0, 0));
    m_pGlyphContainer->setPosition(engine::Point(0, 0));
    // The container hands the label's displayed colour and opacity on to every glyph.
    m_pGlyphContainer->setCascadeColorEnabled(true);
    m_pGlyphContainer->setCascadeOpacityEnabled(true);
    addChild(m_pGlyphContainer);

    m_pPageTexture = page;
    m_nAlignment = alignment;
    m_fWidth = width;
    Node::setOpacity(255);
    Node::setColor(engine::Color3B::white());
    m_bCascadeColor = true;
    m_bCascadeOpacity = true;
    setContentSize(engine::Size(0, 0));
    m_bOpacityModifyRGB = page->hasPremultipliedAlpha();
    // The base setter, because the label's own one would run a layout before the text is there.
    Node::setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_imageOffset = imageOffset;
    // Has to come before the text, since `wrapLines` reads this flag during the `setString` below.
    if (qorvex::QXLanguageHelper::getCurrentLanguage() != qorvex::kQXLanguageEnglish) {
        m_bLineBreakWithoutSpace = true;
    }
    setString(text ? text : "", true);
    return true;
}

// Text ----------------------------------------------------------------------------------------

void QXLabelBMFont::setString(const char* text) {
    setString(text, true);
}

void QXLabelBMFont::setCString(const char* text) {
    setString(text);
}

// Without update, neither the text kept for `getString` nor the one kept for `updateLabel`
// changes, so a text shown this way is gone at the next full layout.
void QXLabelBMFont::setString(const char* text, bool update) {
    if (!text) {
        text = "";
    }
    if (update) {
        m_sInitialText = text;
    }
    const std::u16string text16 = engine::Utf16::fromUtf8(text, std::char_traits<char>::length(text));
    setString(text16.c_str(), update);
}

// The two modes work as a pair: with update the text is stored and `updateLabel` is entered, which
// comes back here without update to build the glyphs. The second mode must not call `updateLabel`,
// or the two would recurse without end.
void QXLabelBMFont::setString(const char16_t* text16, bool update) {
    // Copied before a member changes, because the pointer may point into one of them, as
    // `getDisplayedText().c_str()` does.
    std::u16string copy = text16 ? std::u16string(text16) : std::u16string();
    if (update) {
        m_initialText = std::move(copy);
        updateLabel();
        return;
    }
    m_displayedText = std::move(copy);
    // Hiding comes first because `createFontChars` shows again just the sprites it reuses: going
    // from "abcd" to "ab" leaves sprites 2 and 3 hidden.
    hideGlyphs();
    createFontChars();
}

const char* QXLabelBMFont::getString() const {
    return m_sInitialText.c_str();
}

// The order matters: wrapping measures the glyphs of the unwrapped layout, and alignment needs the
// final lines and the content width they give. A width of zero or less turns wrapping off, and
// left alignment needs no pass since the layout starts every line at x 0. Positions and texture
// rects are set anew here, while a glyph's scale, rotation, opacity and running actions are left
// as they are.
void QXLabelBMFont::updateLabel() {
    const std::u16string initial = m_initialText;
    setString(initial.c_str(), false);
    if (m_fWidth > 0) {
        wrapLines();
    }
    if (m_nAlignment != kQXTextAlignmentLeft) {
        alignLines();
    }
}

// Glyphs --------------------------------------------------------------------------------------

engine::Sprite* QXLabelBMFont::glyphAt(std::size_t index) const {
    if (index >= m_glyphs.size()) {
        return nullptr;
    }
    engine::Sprite* sprite = m_glyphs[index].get();
    // A sprite taken out of the container, for instance by a `RemoveSelf` action, is still held by
    // the vector. The parent check makes it count as missing, so the next layout adds a new one in
    // its slot.
    return sprite && sprite->getParent() == m_pGlyphContainer.get() ? sprite : nullptr;
}

engine::Sprite* QXLabelBMFont::getGlyph(std::size_t index) const {
    return glyphAt(index);
}

engine::Sprite* QXLabelBMFont::addGlyph(std::size_t index, const engine::Rect& rect) {
    // Slots skipped by the resize stay null: a line break gets no sprite, so in a new label with
    // "a\nb" slot 1 is empty and b sits in slot 2.
    if (index >= m_glyphs.size()) {
        m_glyphs.resize(index + 1);
    }
    engine::Sprite* sprite = engine::Sprite::createWithTexture(m_pPageTexture, rect);
    sprite->setOpacityModifyRGB(m_bOpacityModifyRGB);
    //  Added to the container, it takes the label's displayed colour and opacity.
    m_pGlyphContainer->addChild(sprite, static_cast<int>(index), static_cast<int>(index));
    m_glyphs[index] = sprite;
    return sprite;
}

void QXLabelBMFont::hideGlyphs() {
    for (const engine::Ref<engine::Node>& child : m_pGlyphContainer->getChildren()) {
        child->setVisible(false);
    }
}

// Walks the displayed text with a pen kept in pixels, y pointing up, and divides by the content
// scale only when a rect, a position or the final size is handed over. Kerning and letter spacing
// are added in pixels as well, so nothing in points may be mixed into the pen.
void QXLabelBMFont::createFontChars() {
    const std::u16string& text = m_displayedText;
    if (text.empty() || !m_pConfiguration) {
        m_pGlyphContainer->setContentSize(engine::Size(0, 0));
        setContentSize(engine::Size(0, 0));
        return;
    }
    const float scale = contentScale();
    const float lineHeight = static_cast<float>(m_pConfiguration->getCommonHeight());
    // The last character is left out of the count, so a closing line break opens no new line:
    // "a\nb" has two lines, "a\n" has one. `getLineCount` counts the same way. The early return
    // for empty text is what makes `end() - 1` valid.
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end() - 1, kNewline));

    float penX = 0;
    // The pen starts at the bottom of the first line and moves down from there, so that without
    // line kerning the last line ends at 0. With three lines of 30 pixels the lines sit at 60, 30
    // and 0.
    float penY = static_cast<float>(lines - 1) * lineHeight;
    float longest = 0;
    unsigned int previous = kNoCharacter;
    const engine::BitmapFontGlyph* last = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == kNewline) {
            penX = 0;
            penY = penY - lineHeight + m_fLineKerning;
            continue;
        }
        if (!m_pConfiguration->hasCharacter(c)) {
            // Not in the font: an empty sprite keeps the index.
            if (engine::Sprite* old = glyphAt(i)) {
                m_pGlyphContainer->removeChild(old, true);
            }
            addGlyph(i, engine::Rect(0, 0, 0, 0));
            continue;
        }
        const engine::BitmapFontGlyph* glyph = m_pConfiguration->glyph(c);
        if (!glyph) {
            continue;
        }
        const int kerning = kerningAmountForFirst(previous, c);
        // The rect is in points on the page, and the image offset moves it there, so it selects
        // another part of the page without moving the glyph in the label.
        engine::Rect rect(glyph->rect.origin.x / scale, glyph->rect.origin.y / scale,
                          glyph->rect.size.width / scale, glyph->rect.size.height / scale);
        rect.origin.x += m_imageOffset.x;
        rect.origin.y += m_imageOffset.y;

        engine::Sprite* sprite = glyphAt(i);
        if (sprite) {
            sprite->setVisible(true);
        } else {
            sprite = addGlyph(i, rect);
        }
        // A reused sprite still has the rect of the character it showed before, so the rect is set
        // for old and new sprites alike.
        sprite->setTextureRect(rect, false, rect.size);
        // The position is the glyph's middle. With the pen at 20, offset 1, width 10 and kerning
        // -2 the middle is at 24 pixels, which is 12 points at a content scale of 2.
        const float x = penX + static_cast<float>(glyph->xOffset) + glyph->rect.size.width / 2 + kerning;
        // The font's y offset runs down from the top of the line: with line height 30, offset 5
        // and glyph height 20, the glyph's top is 25 above the pen and its middle 15.
        const float y =
            penY + (lineHeight - static_cast<float>(glyph->yOffset)) - glyph->rect.size.height / 2;
        sprite->setPosition(engine::Point(x / scale, y / scale));

        const float advance =
            isWhiteSpace(c) && m_bCustomSpaceWidth ? m_fSpaceWidth : static_cast<float>(glyph->xAdvance);
        penX += advance + kerning + m_fLetterKerning;
        longest = std::max(longest, penX);
        previous = c;
        last = glyph;
    }

    float width = longest;
    // A last glyph drawn wider than its advance would stick out of the content size. With a
    // longest line of 100, an advance of 10 and a glyph 14 wide, the width becomes 104.
    if (last && static_cast<float>(last->xAdvance) < last->rect.size.width) {
        width = longest + last->rect.size.width - static_cast<float>(last->xAdvance);
    }
    const float height =
        static_cast<float>(lines) * lineHeight + static_cast<float>(lines - 1) * m_fLineKerning;
    const engine::Size size(width / scale, height / scale);
    m_pGlyphContainer->setContentSize(size);
    setContentSize(size);
}

std::size_t QXLabelBMFont::getLineCount() const {
    if (m_displayedText.empty()) {
        return 0;
    }
    return 1 +
           static_cast<std::size_t>(std::count(m_displayedText.begin(), m_displayedText.end() - 1, kNewline));
}

// Wrapping and alignment ----------------------------------------------------------------------

void QXLabelBMFont::wrapLines() {
    // `out` collects finished text and `word` the characters since the last white space. Glyphs
    // keep the places of the unwrapped layout throughout, so a line's length is the current right
    // edge minus the left edge where that line began. With a width of 100 and characters 30 wide,
    // "aa bb" breaks at the first b, whose right edge is 120. The line start then moves to 90, the
    // second b ends at 150 - 90 = 60, and the result is "aa\nbb".
    const std::u16string& text = m_displayedText;
    std::u16string out;
    std::u16string word;
    bool hasWordStart = false;
    bool hasLineStart = false;
    float wordStart = 0;
    float lineStart = 0;
    // Glyphs placed on the current line, so that a glyph wider than the width still finds a
    // line of its own when breaking anywhere.
    std::size_t glyphsOnLine = 0;
    auto breakLine = [&]() {
        trimTrailingWhiteSpace(word);
        word += kNewline;
        out += word;
        word.clear();
        hasWordStart = false;
        hasLineStart = false;
        glyphsOnLine = 0;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == kNewline) {
            breakLine();
            continue;
        }
        engine::Sprite* glyph = glyphAt(i);
        // Without a visible sprite there is nothing to measure, so the character just travels with
        // its word.
        if (!glyph || !glyph->isVisible()) {
            word += c;
            continue;
        }
        // Goes round a second time only when breaking anywhere: the glyph that did not fit is
        // measured again as the first one on the new line.
        for (;;) {
            if (!hasWordStart) {
                wordStart = getLetterPosXLeft(glyph);
                hasWordStart = true;
            }
            if (!hasLineStart) {
                lineStart = wordStart;
                hasLineStart = true;
            }
            // White space is taken without a width test, so it may hang over the edge and never
            // causes a break itself. It also completes the word, which from now on can no longer
            // move to the next line.
            if (isWhiteSpace(c)) {
                word += c;
                out += word;
                word.clear();
                hasWordStart = false;
                break;
            }
            // The second condition also ends the loop: a glyph wider than the label would
            // otherwise break the line again and again.
            if (getLetterPosXRight(glyph) - lineStart <= m_fWidth ||
                (m_bLineBreakWithoutSpace && glyphsOnLine == 0)) {
                word += c;
                ++glyphsOnLine;
                break;
            }
            if (m_bLineBreakWithoutSpace) {
                // The glyph starts the next line.
                breakLine();
                continue;
            }
            // The word moves whole to a new line, measured from its start.
            word += c;
            ++glyphsOnLine;
            // The trim takes a line break off as well, so a word that already begins a line gets
            // no second one: "aa\n" becomes "aa" and then "aa\n" again. When only spaces precede
            // the word they are dropped, and a word too long for the width runs past it unbroken.
            if (out.find_first_not_of(kSpace) != std::u16string::npos) {
                trimTrailingWhiteSpace(out);
                if (!out.empty()) {
                    out += kNewline;
                }
            } else {
                out.clear();
            }
            hasLineStart = false;
            break;
        }
    }
    out += word;
    // Laid out without update, so the stored text keeps its own line breaks and can be wrapped
    // afresh for another width.
    setString(out.c_str(), false);
}

void QXLabelBMFont::alignLines() {
    const std::u16string& text = m_displayedText;
    const float labelWidth = getContentSize().width;
    std::size_t lineBegin = 0;
    // Runs one step past the end so that the last line, which has no line break after it, is
    // closed too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != kNewline) {
            continue;
        }
        const std::size_t lineEnd = i;
        const std::size_t begin = lineBegin;
        lineBegin = i + 1;
        if (lineEnd == begin) {
            continue;
        }
        engine::Sprite* last = glyphAt(lineEnd - 1);
        if (!last) {
            continue;
        }
        // The right edge of the last glyph, taken from its middle, serves as the line's width. In
        // a label 200 wide, a line of 120 moves by 40 when centred and by 80 when aligned right.
        const float lineWidth = last->getPosition().x + last->getContentSize().width / 2;
        const float shift =
            m_nAlignment == kQXTextAlignmentCenter ? labelWidth / 2 - lineWidth / 2 : labelWidth - lineWidth;
        if (shift == 0) {
            continue;
        }
        for (std::size_t j = begin; j < lineEnd; ++j) {
            if (engine::Sprite* sprite = glyphAt(j)) {
                sprite->setPosition(sprite->getPosition() + engine::Point(shift, 0));
            }
        }
    }
}

// Layout settings -----------------------------------------------------------------------------

void QXLabelBMFont::setAlignment(int alignment) {
    m_nAlignment = alignment;
    updateLabel();
}

void QXLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void QXLabelBMFont::setLineBreakWithoutSpace(bool on) {
    m_bLineBreakWithoutSpace = on;
    updateLabel();
}

void QXLabelBMFont::setLineKerning(float points) {
    // Kept in pixels like the font's metrics, so `createFontChars` can add it straight to the pen:
    // 2 points at a content scale of 2 are stored as 4.
    m_fLineKerning = points * contentScale();
    updateLabel();
}

void QXLabelBMFont::setLetterKerning(float points) {
    m_fLetterKerning = points * contentScale();
    updateLabel();
}

void QXLabelBMFont::setSpaceWidth(float points) {
    m_fSpaceWidth = points * contentScale();
    // A flag of its own rather than a special value, so that 0 is a usable width.
    m_bCustomSpaceWidth = true;
    updateLabel();
}

void QXLabelBMFont::setScale(float scale) {
    // Goes to the base setters, since the label's own `setScaleX` and `setScaleY` would each run a
    // full layout.
    Node::setScaleX(scale);
    Node::setScaleY(scale);
    updateLabel();
}

void QXLabelBMFont::setScaleX(float scaleX) {
    Node::setScaleX(scaleX);
    updateLabel();
}

void QXLabelBMFont::setScaleY(float scaleY) {
    Node::setScaleY(scaleY);
    updateLabel();
}

void QXLabelBMFont::setAnchorPoint(const engine::Point& anchor) {
    if (anchor == getAnchorPoint()) {
        return;
    }
    Node::setAnchorPoint(anchor);
    updateLabel();
}

// Font ----------------------------------------------------------------------------------------

void QXLabelBMFont::setFntFile(const char* fntFile) {
    // Both loads have to succeed before a member changes, which is what leaves the label intact on
    // failure.
    if (!fntFile || m_sFntFile == fntFile) {
        return;
    }
    engine::BitmapFontConfiguration* configuration = engine::BitmapFontCache::shared().fontForFile(fntFile);
    if (!configuration) {
        return;
    }
    engine::Texture2D* page = engine::TextureCache::shared().addImage(configuration->getAtlasName());
    if (!page) {
        return;
    }
    m_sFntFile = fntFile;
    m_pConfiguration = configuration;
    m_pPageTexture = page;
    // Hidden sprites get the new page as well, because a later and longer text shows them again
    // without creating them anew.
    for (const engine::Ref<engine::Node>& child : m_pGlyphContainer->getChildren()) {
        if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            sprite->setTexture(page);
        }
    }
    updateLabel();
}

void QXLabelBMFont::purgeCachedData() {
    engine::BitmapFontCache::shared().purge();
}

int QXLabelBMFont::kerningAmountForFirst(unsigned int first, unsigned int second) const {
    if (!m_pConfiguration || m_pConfiguration->kerningCount() == 0) {
        return 0;
    }
    return m_pConfiguration->kerningAmount(first, second);
}

float QXLabelBMFont::getLetterPosXLeft(engine::Sprite* sprite) const {
    return sprite->getPosition().x * getScaleX() -
           sprite->getContentSize().width * getScaleX() * sprite->getAnchorPoint().x;
}

// Adding the anchor's share gives the right edge because the glyph's anchor is its middle, the
// point `createFontChars` places. At x 24, width 10 and scale 2 the edges are 38 and 58.
float QXLabelBMFont::getLetterPosXRight(engine::Sprite* sprite) const {
    return sprite->getPosition().x * getScaleX() +
           sprite->getContentSize().width * getScaleX() * sprite->getAnchorPoint().x;
}

// Colour and opacity --------------------------------------------------------------------------

void QXLabelBMFont::setOpacityModifyRGB(bool modify) {
    // Stored as well as applied, because `addGlyph` gives the value to sprites created later.
    m_bOpacityModifyRGB = modify;
    for (const engine::Ref<engine::Node>& child : m_pGlyphContainer->getChildren()) {
        if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            sprite->setOpacityModifyRGB(modify);
        }
    }
}

void QXLabelBMFont::setOpacity(engine::Byte opacity) {
    if (m_bCascadeOpacity) {
        // Takes the parent's displayed opacity in and passes the result to the glyphs.
        Node::setOpacity(opacity);
        return;
    }
    // Stored and displayed as given; the glyphs keep what they show.
    m_bHoldGlyphs = true;
    Node::setOpacity(opacity);
    // Passing 255 stands for a fully opaque parent, so the parent's opacity is left out. While the
    // hold flag is up, `updateDisplayedOpacity` hands nothing to the container.
    Node::updateDisplayedOpacity(255);
    m_bHoldGlyphs = false;
}

// The label reports cascading as off, so it hands its displayed opacity to the container itself,
// and the container cascades it to the glyphs. The null check covers calls made before
// `initWithString` has created the container.
void QXLabelBMFont::updateDisplayedOpacity(engine::Byte parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (!m_bHoldGlyphs && m_pGlyphContainer) {
        m_pGlyphContainer->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void QXLabelBMFont::setColor(const engine::Color3B& color) {
    if (m_bCascadeColor) {
        Node::setColor(color);
        return;
    }
    m_bHoldGlyphs = true;
    Node::setColor(color);
    Node::updateDisplayedColor(engine::Color3B::white());
    m_bHoldGlyphs = false;
}

void QXLabelBMFont::updateDisplayedColor(const engine::Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    if (!m_bHoldGlyphs && m_pGlyphContainer) {
        m_pGlyphContainer->updateDisplayedColor(getDisplayedColor());
    }
}

std::string QXLabelBMFont::describe() const {
    return "text=\"" + m_sInitialText + "\" font=\"" + m_sFntFile + "\"";
}
