#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

#include <string>
#include <vector>

// A text drawn with pictures from the sprite-frame cache: every character c shows the frame
// named prefix + sub-prefix + c + ".png" ("Common/moneyNumber/" and '7' give
// "Common/moneyNumber/7.png"). The sheet holding the frames must be loaded first.
//
// Glyphs lie left to right from x = 0, anchored at their left middle; the first glyph of a
// line decides its height. A character without a frame, and a space, advances by the space
// width (the widest glyph of the line so far) unless spaces are ignored. The character offset
// adds x after every glyph and y between lines. Lines run downwards from the first.
//
// Glyph sprites live in a container child, one per character index (its tag), and are
// reused by later texts: hidden when a text no longer needs them, never removed.
class QXLabelSpriteFrame : public engine::Node {
public:
    // Null when init fails. A null prefix or sub-prefix is empty; the texture file is not read.
    static QXLabelSpriteFrame* create(const char* text, const char* framePrefix, const char* textureFile,
                                      const char* subPrefix);
    static QXLabelSpriteFrame* create(const char* text, const char* framePrefix, const char* textureFile);

    virtual void updateFontChars();
    // The same text again changes nothing; null clears the text.
    virtual void setString(const char* text);
    // Null while no text was set.
    virtual const char* getString() const;
    virtual void setIgnoreSpaceCharacter(bool ignore);
    virtual bool getIgnoreSpaceCharacter() const { return m_bIgnoreSpaceCharacter; }
    virtual bool isOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool modify);

    // Colour and opacity go to the glyphs; the label's own cascade flags only choose whether
    // setColor and setOpacity take the parent's displayed values in, and nodes below never
    // take the label's through cascading.
    void setOpacity(engine::Byte opacity) override;
    void updateDisplayedOpacity(engine::Byte parentOpacity) override;
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }
    void setColor(const engine::Color3B& color) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }

    void setCharacterOffset(const engine::Point& offset);
    const engine::Point& getCharacterOffset() const { return m_characterOffset; }
    // Advance of a space; negative: the widest glyph of the line so far.
    float getSpaceWidth() const { return m_fSpaceWidth; }
    const std::string& getFramePrefix() const { return m_sFramePrefix; }
    const std::string& getSubPrefix() const { return m_sSubPrefix; }

    engine::Node* getGlyphContainer() const { return m_pGlyphContainer; }
    // The sprite of the character at the index; null when none was ever made for it.
    engine::Sprite* getGlyph(std::size_t index) const;
    // Sprites made so far (the longest text's glyphs with a frame).
    std::size_t getGlyphSpriteCount() const;
    // Layouts run so far (a text unchanged is not laid out again).
    unsigned int getLayoutCount() const { return m_uLayouts; }

    std::string describe() const override;

protected:
    QXLabelSpriteFrame() = default;
    virtual bool initWithString(const char* text, const char* framePrefix, const char* textureFile,
                                const char* subPrefix);

private:
    void layoutGlyphs();
    engine::Sprite* glyphFor(std::size_t index, engine::SpriteFrame* frame);

    engine::Ref<engine::String> m_pText;
    std::u16string m_text16;
    std::string m_sFramePrefix;
    std::string m_sSubPrefix;
    engine::Point m_characterOffset;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;
    bool m_bOpacityModifyRGB = false;
    float m_fSpaceWidth = -1.0f;
    engine::Ref<engine::Node> m_pGlyphContainer;
    bool m_bIgnoreSpaceCharacter = false;
    // By character index; null where no sprite was made yet.
    std::vector<engine::Ref<engine::Sprite>> m_sprites;
    unsigned int m_uLayouts = 0;
};
