// Labels and turned cards as they reach the screen: frames drawn through GL ES and read back.
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/LabelBMFont.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/Sprite.h"

#include "support/DrawingFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace engine;

namespace {

const unsigned int kBlack = 0x000000FFu;
const unsigned int kRed = 0xFF0000FFu;
const unsigned int kGreen = 0x00FF00FFu;

// Two glyphs side by side on a 32 x 16 page.
const char* const kDuoFont = "common lineHeight=16 base=14 scaleW=32 scaleH=16 pages=1\n"
                             "page id=0 file=\"Duo.png\"\n"
                             "char id=65 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16\n"
                             "char id=66 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16\n";

unsigned int red(unsigned int rgba) {
    return rgba >> 24;
}

class TextDrawingTest : public testsupport::DrawingFixture {
protected:
    void TearDown() override {
        BitmapFontCache::shared().purge();
        DrawingFixture::TearDown();
    }
};

TEST_F(TextDrawingTest, SystemFontLabelDrawsItsGlyphsCoverage) {
    LabelSystemFont* label = LabelSystemFont::create("H", "Arial", 40);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(8, 8);
    m_scene->addChild(label);
    frame();
    // Every pixel of the label's box shows its coverage as grey on black; a few levels of
    // rounding apart at most.
    const TextBitmap& bitmap = label->getBitmap();
    int lit = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const int shown = static_cast<int>(red(pixel(8 + x, 8 + bitmap.height - 1 - y)));
            EXPECT_NEAR(shown, bitmap.at(x, y), 2) << x << "," << y;
            lit += shown > 200;
        }
    }
    EXPECT_GT(lit, 100); // two stems and a bar
    EXPECT_EQ(pixel(8 + bitmap.width + 2, 20), kBlack);

    // A colour and half the opacity tint the glyphs (premultiplied: red at half strength).
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    frame();
    int brightest = 0;
    for (int y = 8; y < 8 + bitmap.height; ++y) {
        for (int x = 8; x < 8 + bitmap.width; ++x) {
            const unsigned int p = pixel(x, y);
            EXPECT_EQ((p >> 16) & 0xFF, 0u);
            EXPECT_EQ((p >> 8) & 0xFF, 0u);
            brightest = std::max(brightest, static_cast<int>(red(p)));
        }
    }
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(TextDrawingTest, BitmapFontLabelSamplesEachGlyphFromItsPage) {
    // The page: A is the red left half, B the green right half.
    testsupport::TempFolder folder{"textdraw"};
    std::ofstream(folder.file("Duo.fnt")) << kDuoFont;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const unsigned int colour = x < 16 ? kRed : kGreen;
            for (int shift = 24; shift >= 0; shift -= 8) {
                rgba.push_back(static_cast<unsigned char>(colour >> shift));
            }
        }
    }
    const std::string fnt = folder.file("Duo.fnt");
    const std::string page = fnt.substr(0, fnt.size() - 3) + "png";
    TextureCache::shared().addImage(Image::createWithRgba(32, 16, rgba, false), page);

    LabelBMFont* label = LabelBMFont::create("ABA", fnt);
    ASSERT_NE(label, nullptr);
    label->setPosition(32, 32); // 48 x 16 about the centre: x 8..56, y 24..40
    m_scene->addChild(label);
    frame();
    EXPECT_EQ(pixel(12, 32), kRed);
    EXPECT_EQ(pixel(30, 32), kGreen);
    EXPECT_EQ(pixel(50, 32), kRed);
    EXPECT_EQ(pixel(4, 32), kBlack);
    EXPECT_EQ(pixel(32, 44), kBlack);

    label->setString("B");
    frame();
    EXPECT_EQ(pixel(30, 32), kGreen);
    EXPECT_EQ(pixel(12, 32), kBlack); // the hidden glyphs are not drawn
}

TEST_F(TextDrawingTest, OrbitCameraDrawsACardTurned) {
    Sprite* card = Sprite::createWithTexture(solid("card", 32, 32, kRed));
    card->setPosition(32, 32); // x 16..48
    m_scene->addChild(card);
    card->setOrbitCamera(1, 60, 0); // half its width shows: x 24..40
    frame();
    EXPECT_EQ(pixel(26, 32), kRed);
    EXPECT_EQ(pixel(38, 32), kRed);
    EXPECT_EQ(pixel(20, 32), kBlack);
    EXPECT_EQ(pixel(44, 32), kBlack);
    EXPECT_EQ(pixel(32, 18), kRed); // the height is kept
    card->setOrbitCamera(1, 90, 0); // edge on: nothing shows
    frame();
    EXPECT_EQ(pixel(32, 32), kBlack);
}

} // namespace
