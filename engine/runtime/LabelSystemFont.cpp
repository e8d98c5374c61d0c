/*
 * Renders a string to a coverage bitmap, expands it to white pixels and shows them as the sprite's
 * texture. Initialisation and the setters store their values first and then call `updateTexture`,
 * which reads everything from the members. Each initialised label has its own key in the shared
 * texture cache; a new render replaces the entry under that key, and the destructor removes it.
 */
#include "engine/runtime/LabelSystemFont.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/TextureCache.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// Only ever counts up, and is incremented before use, so the first label gets "LabelSystemFont#1"
// and labels with equal text and font still have separate cache entries.
std::uint64_t g_labelSerial = 0;
} // namespace

LabelSystemFont* LabelSystemFont::create(const std::string& text, const std::string& fontName,
                                         float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelSystemFont* LabelSystemFont::create(const std::string& text, const std::string& fontName, float fontSize,
                                         const Size& dimensions, TextHAlignment horizontal,
                                         TextVAlignment vertical) {
    LabelSystemFont* label = new LabelSystemFont();
    return autoreleasedIf(label,
                          label->initWithString(text, fontName, fontSize, dimensions, horizontal, vertical));
}

LabelSystemFont::~LabelSystemFont() {
    // The key is still empty when `Sprite::init` failed, because it is assigned after that check;
    // there is no cache entry to remove then.
    if (!m_sTextureKey.empty()) {
        TextureCache::shared().removeTextureForKey(m_sTextureKey);
    }
}

bool LabelSystemFont::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions, TextHAlignment horizontal,
                                     TextVAlignment vertical) {
    if (!Sprite::init()) {
        return false;
    }
    m_sText = text;
    m_sFontName = fontName;
    m_fFontSize = fontSize;
    m_dimensions = dimensions;
    m_horizontal = horizontal;
    m_vertical = vertical;
    // Has to be set before `updateTexture`, which files the texture under this key.
    m_sTextureKey = "LabelSystemFont#" + std::to_string(++g_labelSerial);
    updateTexture();
    return true;
}

void LabelSystemFont::setString(const std::string& text) {
    // An equal string skips the render. A different one renders at once, as in the setters below,
    // so changing three settings one by one renders three times.
    if (text != m_sText) {
        m_sText = text;
        updateTexture();
    }
}

void LabelSystemFont::setFontName(const std::string& fontName) {
    if (fontName != m_sFontName) {
        m_sFontName = fontName;
        updateTexture();
    }
}

void LabelSystemFont::setFontSize(float fontSize) {
    if (fontSize != m_fFontSize) {
        m_fFontSize = fontSize;
        updateTexture();
    }
}

void LabelSystemFont::setDimensions(const Size& dimensions) {
    if (dimensions != m_dimensions) {
        m_dimensions = dimensions;
        updateTexture();
    }
}

void LabelSystemFont::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != m_horizontal) {
        m_horizontal = alignment;
        updateTexture();
    }
}

void LabelSystemFont::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != m_vertical) {
        m_vertical = alignment;
        updateTexture();
    }
}

void LabelSystemFont::updateTexture() {
    const float scale = Director::shared().getContentScaleFactor();
    // Points become pixels here: at scale 2 a 100 x 50 box is rendered as 200 x 100 and a 20 point
    // font at 40. A (0, 0) box stays (0, 0) and so still means no box.
    const Size box(m_dimensions.width * scale, m_dimensions.height * scale);
    if (!FontRasterizer::render(m_sText, m_sFontName, m_fFontSize * scale, box, m_horizontal, m_vertical,
                                m_bitmap)) {
        // After a failed render the bitmap, texture and rectangle are all emptied, so the label
        // does not go on showing its previous text.
        m_bitmap = TextBitmap();
        setTexture(nullptr);
        setTextureRect(Rect());
        return;
    }
    // White, premultiplied: each channel is the coverage.
    std::vector<unsigned char> rgba(m_bitmap.coverage.size() * 4u);
    for (std::size_t i = 0; i < m_bitmap.coverage.size(); ++i) {
        const unsigned char alpha = m_bitmap.coverage[i];
        // Premultiplied white equals its alpha in every channel: coverage 128 becomes (128, 128,
        // 128, 128).
        rgba[i * 4] = alpha;
        rgba[i * 4 + 1] = alpha;
        rgba[i * 4 + 2] = alpha;
        rgba[i * 4 + 3] = alpha;
    }
    Image* image = Image::createWithRgba(m_bitmap.width, m_bitmap.height, std::move(rgba), true);
    TextureCache& cache = TextureCache::shared();
    // The key is the same for every render, so the entry holding the old pixels is removed before
    // the new image is added.
    cache.removeTextureForKey(m_sTextureKey);
    Texture2D* texture = cache.addImage(image, m_sTextureKey);
    setTexture(texture);
    // Back from pixels to points: a bitmap 200 pixels wide at scale 2 gives a sprite 100 points
    // wide.
    const Size points(static_cast<float>(m_bitmap.width) / scale,
                      static_cast<float>(m_bitmap.height) / scale);
    setTextureRect(Rect(0.0f, 0.0f, points.width, points.height));
}

std::string LabelSystemFont::describe() const {
    // The size is rounded for display only: 12.6 is written as 13.
    return "text=\"" + m_sText + "\" font=\"" + m_sFontName +
           "\" size=" + std::to_string(static_cast<int>(std::lround(m_fFontSize)));
}

} // namespace engine
