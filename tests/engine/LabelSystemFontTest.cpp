#include "RuntimeTestSupport.h"

#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/TextureCache.h"
#include "support/LogCapture.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;
using runtimetest::RuntimeTest;

namespace {

// The ink's bounding box in a bitmap (columns and rows holding coverage above half).
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink inkOf(const TextBitmap& bitmap) {
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y) > 127) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

class LabelSystemFontTest : public RuntimeTest {
protected:
    void TearDown() override {
        director().setContentScaleFactor(1.0f);
        RuntimeTest::TearDown();
    }
};

TEST_F(LabelSystemFontTest, DrawsRealGlyphsIntoItsTexture) {
    LabelSystemFont* label = LabelSystemFont::create("Hi", "Arial", 20);
    ASSERT_NE(label, nullptr);
    const TextBitmap& bitmap = label->getBitmap();
    // DejaVu Sans at 20 px: ascent 19 and descent 5 (a line of 24); H and i advance 15 + 6.
    EXPECT_EQ(bitmap.lineHeight, 24);
    EXPECT_EQ(bitmap.height, 24);
    EXPECT_EQ(bitmap.width, 21);
    EXPECT_EQ(label->getContentSize(), Size(21, 24));
    // The H's left stem is solid from its cap height down to the baseline.
    const Ink ink = inkOf(bitmap);
    ASSERT_TRUE(ink.any());
    EXPECT_EQ(ink.bottom, bitmap.ascent - 1);
    for (int y = ink.top; y <= ink.bottom; ++y) {
        EXPECT_GT(bitmap.at(ink.left, y), 200) << y;
    }
    // Between the H's stems above and below the bar there is no ink.
    EXPECT_EQ(bitmap.at(ink.left + 6, ink.top + 2), 0);

    // The texture holds the same pixels, white and premultiplied.
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->getImage(), nullptr);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_TRUE(label->isOpacityModifyRGB());
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(21, 24));
    const unsigned int stem = texture->getImage()->pixelAt(ink.left, ink.top + 3);
    EXPECT_EQ(stem & 0xFF, bitmap.at(ink.left, ink.top + 3));
    EXPECT_EQ(stem >> 24, stem & 0xFF);
}

TEST_F(LabelSystemFontTest, AlignsTheTextInItsBox) {
    struct Case {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        int inkLeftMin, inkLeftMax, inkTopMin, inkTopMax;
    };
    // "Win" is about 37 px wide and 15 px high in a 200 x 100 box; line of 24.
    const std::vector<Case> cases = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 3, 3, 6},
        {TextHAlignment::Center, TextVAlignment::Center, 78, 84, 41, 44},
        {TextHAlignment::Right, TextVAlignment::Bottom, 160, 165, 79, 82},
    };
    for (const Case& c : cases) {
        LabelSystemFont* label =
            LabelSystemFont::create("Win", "", 20, Size(200, 100), c.horizontal, c.vertical);
        const TextBitmap& bitmap = label->getBitmap();
        EXPECT_EQ(label->getContentSize(), Size(200, 100));
        const Ink ink = inkOf(bitmap);
        EXPECT_GE(ink.left, c.inkLeftMin) << static_cast<int>(c.horizontal);
        EXPECT_LE(ink.left, c.inkLeftMax) << static_cast<int>(c.horizontal);
        EXPECT_GE(ink.top, c.inkTopMin) << static_cast<int>(c.vertical);
        EXPECT_LE(ink.top, c.inkTopMax) << static_cast<int>(c.vertical);
        if (c.horizontal == TextHAlignment::Right) {
            EXPECT_GE(ink.right, 195);
        }
    }
}

TEST_F(LabelSystemFontTest, BreaksLinesAtNewlinesAndWrapsToTheBoxWidth) {
    LabelSystemFont* two = LabelSystemFont::create("Top\nBottom", "Helvetica", 20);
    EXPECT_EQ(two->getBitmap().lines, 2);
    EXPECT_EQ(two->getContentSize().height, 48);
    two->setString("Top\n");
    EXPECT_EQ(two->getBitmap().lines, 2);

    LabelSystemFont* wrapped =
        LabelSystemFont::create("spin the reels now", "", 20, Size(70, 0), TextHAlignment::Left);
    EXPECT_GE(wrapped->getBitmap().lines, 3);
    EXPECT_EQ(wrapped->getContentSize(), Size(70, 24.0f * wrapped->getBitmap().lines));
    // No ink reaches past the box.
    EXPECT_LT(inkOf(wrapped->getBitmap()).right, 70);

    // A word wider than the box is broken, and every line holds something.
    LabelSystemFont* word = LabelSystemFont::create("WWWWWWWW", "", 20, Size(40, 0), TextHAlignment::Left);
    EXPECT_GE(word->getBitmap().lines, 4);
}

TEST_F(LabelSystemFontTest, BoldFacesAndTheContentScaleFactor) {
    LabelSystemFont* regular = LabelSystemFont::create("Coins", "Helvetica", 17);
    LabelSystemFont* bold = LabelSystemFont::create("Coins", "Helvetica-Bold", 17);
    EXPECT_GT(bold->getBitmap().width, regular->getBitmap().width);

    director().setContentScaleFactor(2.0f);
    LabelSystemFont* sharp = LabelSystemFont::create("Coins", "Helvetica", 17);
    // Twice the pixels (within a pixel of rounding), the same size in points.
    EXPECT_NEAR(sharp->getBitmap().width, 2 * regular->getBitmap().width, 2);
    EXPECT_NEAR(sharp->getContentSize().width, regular->getContentSize().width, 1);
}

TEST_F(LabelSystemFontTest, ChangingTheTextReplacesItsTexture) {
    Ref<LabelSystemFont> label = LabelSystemFont::create("1", "", 20);
    const std::size_t cached = TextureCache::shared().count();
    label->setString("1,000,000");
    EXPECT_GT(label->getContentSize().width, 60);
    EXPECT_EQ(TextureCache::shared().count(), cached);
    label->setString("");
    EXPECT_EQ(label->getBitmap().lines, 1);
    EXPECT_EQ(label->getContentSize().height, 24);
    // Malformed UTF-8 draws replacement marks, not garbage.
    label->setString("\xff\xfe");
    EXPECT_GT(label->getBitmap().width, 1);
    testsupport::LogCapture logs;
    label->setFontSize(0);
    EXPECT_TRUE(logs.contains("refused"));
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

} // namespace
