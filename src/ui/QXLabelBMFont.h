#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/BitmapFontConfiguration.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"

#include <string>
#include <vector>

// How the lines of a bitmap-font label sit within its widest line.
enum QXTextAlignment : int {
    kQXTextAlignmentLeft = 0,
    kQXTextAlignmentCenter = 1,
    kQXTextAlignmentRight = 2,
};

// A text drawn with a bitmap font (".fnt" and its page image), one sprite per character in a
// plain container child, so that every glyph can be moved, coloured and animated on its own.
//
// The font's numbers are pixels; positions and sizes are points (pixels / content scale).
// Beyond placement: extra advance after every glyph (letter kerning), extra line spacing
// (line kerning, which moves later lines up), a fixed advance for white space, wrapping to a
// width in the parent's units (at white space, or anywhere with line break without space,
// which every language but English uses), and left, centre or right alignment of the lines.
//
// Glyph sprites carry their character's index in the displayed text as tag and z order; they
// are reused by index, hidden when a text no longer needs them and never deleted. A
// character the font lacks keeps its index with an empty sprite and takes no room.
class QXLabelBMFont : public engine::Node {
public:
    // Null when the font or its page cannot be loaded.
    static QXLabelBMFont* create(const char* text, const char* fntFile, float width, int alignment,
                                 const engine::Point& imageOffset);
    static QXLabelBMFont* create(const char* text, const char* fntFile, float width, int alignment);
    static QXLabelBMFont* create(const char* text, const char* fntFile, float width);
    // Automatic width (no wrapping), left aligned.
    static QXLabelBMFont* create(const char* text, const char* fntFile);
    // No font yet: `setFntFile` before any text.
    static QXLabelBMFont* create();
    ~QXLabelBMFont() override;

    bool init() override;
    virtual bool initWithString(const char* text, const char* fntFile, float width, int alignment,
                                const engine::Point& imageOffset);

    // Null is "". With update the text is kept as set and laid out whole (wrapped, aligned);
    // without, it only replaces the glyphs shown.
    virtual void setString(const char* text);
    virtual void setString(const char* text, bool update);
    // The text as last set, without inserted line breaks.
    virtual const char* getString() const;
    virtual void setCString(const char* text);
    // Glyphs from the text as set, then wrapping and alignment.
    virtual void updateLabel();
    virtual void setAlignment(int alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool on);

    virtual bool isOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool modify);
    // Colour and opacity reach the glyphs; nodes below the label never take them through
    // cascading (the cascade flags only choose whether the parent's values are taken in).
    void setOpacity(engine::Byte opacity) override;
    void updateDisplayedOpacity(engine::Byte parentOpacity) override;
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacity = enabled; }
    void setColor(const engine::Color3B& color) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColor = enabled; }

    virtual void setString(const char16_t* text16, bool update);

    // Wrapping is measured in the scaled x, so a new scale lays the text out again.
    using engine::Node::setScale;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const engine::Point& anchor) override;

    // In points.
    void setLineKerning(float points);
    void setLetterKerning(float points);
    // White space advances by this instead of the font's advance from now on.
    void setSpaceWidth(float points);
    // In pixels.
    float getLineKerning() const { return m_fLineKerning; }
    float getLetterKerning() const { return m_fLetterKerning; }
    float getSpaceWidth() const { return m_fSpaceWidth; }
    bool hasCustomSpaceWidth() const { return m_bCustomSpaceWidth; }

    int getAlignment() const { return m_nAlignment; }
    float getWidth() const { return m_fWidth; }
    bool getLineBreakWithoutSpace() const { return m_bLineBreakWithoutSpace; }
    const engine::Point& getImageOffset() const { return m_imageOffset; }

    // A font that cannot be loaded leaves the label as it was.
    void setFntFile(const char* fntFile);
    const std::string& getFntFile() const { return m_sFntFile; }
    engine::BitmapFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    engine::Texture2D* getPageTexture() const { return m_pPageTexture; }
    // Forgets every loaded font (labels keep theirs).
    static void purgeCachedData();

    // The font's kerning (pixels) between the pair; 0 when it has none.
    int kerningAmountForFirst(unsigned int first, unsigned int second) const;
    // A glyph's left and right edges in the container, scaled by the label's x scale.
    float getLetterPosXLeft(engine::Sprite* sprite) const;
    float getLetterPosXRight(engine::Sprite* sprite) const;

    engine::Node* getGlyphContainer() const { return m_pGlyphContainer; }
    // The sprite of the character at the index of the displayed text; null when none.
    engine::Sprite* getGlyph(std::size_t index) const;
    // The text the glyphs show now (wrapped, with its inserted line breaks).
    const std::u16string& getDisplayedText() const { return m_displayedText; }
    // Lines of the displayed text.
    std::size_t getLineCount() const;

    std::string describe() const override;

protected:
    QXLabelBMFont() = default;
    // Lays the displayed text's glyphs out on the page.
    void createFontChars();

private:
    engine::Sprite* glyphAt(std::size_t index) const;
    engine::Sprite* addGlyph(std::size_t index, const engine::Rect& rect);
    void hideGlyphs();
    void wrapLines();
    void alignLines();

    std::u16string m_displayedText;
    std::string m_sFntFile;
    std::u16string m_initialText;
    std::string m_sInitialText;
    int m_nAlignment = kQXTextAlignmentLeft;
    float m_fWidth = -1;
    engine::Ref<engine::BitmapFontConfiguration> m_pConfiguration;
    bool m_bLineBreakWithoutSpace = false;
    engine::Point m_imageOffset;
    bool m_bCascadeColor = true;
    bool m_bCascadeOpacity = true;
    bool m_bOpacityModifyRGB = false;
    // Set while the colour or opacity changes without reaching the glyphs.
    bool m_bHoldGlyphs = false;
    engine::Ref<engine::Texture2D> m_pPageTexture;
    engine::Ref<engine::Node> m_pGlyphContainer;
    float m_fLineKerning = 0;
    float m_fLetterKerning = 0;
    float m_fSpaceWidth = 0;
    bool m_bCustomSpaceWidth = false;
    // By index of the displayed text; a sprite no longer in the container does not count.
    std::vector<engine::Ref<engine::Sprite>> m_glyphs;
};
