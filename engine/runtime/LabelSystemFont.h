#pragma once

#include "engine/runtime/FontRasterizer.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace engine {

// A text label drawn with an installed font (see `FontRasterizer` for how font names map
// to files): a sprite over a texture made from the rendered pixels (white, premultiplied,
// the coverage as alpha; colour and opacity tint it). Its size is the text's real size, or
// the box when one is given (the text then wraps to the box's width and is aligned in it).
// The font size and the box are in points; the pixels are rendered at the content scale
// factor. The texture is made again whenever the text or a setting changes.
class LabelSystemFont : public Sprite {
public:
    static LabelSystemFont* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelSystemFont* create(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment horizontal,
                                   TextVAlignment vertical = TextVAlignment::Top);
    ~LabelSystemFont() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical);

    void setString(const std::string& text);
    const std::string& getString() const { return m_sText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_sFontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }
    // (0, 0) for none.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_horizontal; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vertical; }

    // The rendered coverage (what the texture's alpha holds).
    const TextBitmap& getBitmap() const { return m_bitmap; }

    std::string describe() const override;

protected:
    LabelSystemFont() = default;

private:
    void updateTexture();

    std::string m_sText;
    std::string m_sFontName;
    float m_fFontSize = 0.0f;
    Size m_dimensions;
    TextHAlignment m_horizontal = TextHAlignment::Left;
    TextVAlignment m_vertical = TextVAlignment::Top;
    TextBitmap m_bitmap;
    std::string m_sTextureKey;
};

} // namespace engine
