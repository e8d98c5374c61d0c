// Labels drawn for real: their glyphs' pixels land where the layout puts them.
#include "ui/AnimateLabel.h"
#include "ui/QXLabelBMFont.h"

#include "kit/QXLanguageHelper.h"
#include "support/DrawingFixture.h"
#include "support/LogCapture.h"
#include "ui/DigitSheet.h"
#include "ui/TestFontFile.h"

#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const unsigned int kBlack = 0x000000FF;
const unsigned int kRed = 0xFF0000FF;

class LabelPixelsTest : public testsupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
    }
    void TearDown() override {
        QXLabelBMFont::purgeCachedData();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
        DrawingFixture::TearDown();
    }
    // The test font's page: its glyph rectangles opaque white, the rest clear.
    void drawFontPage() {
        std::vector<unsigned char> rgba(512 * 64 * 4, 0);
        auto fill = [&rgba](int left, int top, int width, int height) {
            for (int y = top; y < top + height; ++y) {
                for (int x = left; x < left + width; ++x) {
                    for (int channel = 0; channel < 4; ++channel) {
                        rgba[(static_cast<std::size_t>(y) * 512 + x) * 4 + channel] = 255;
                    }
                }
            }
        };
        for (int letter = 0; letter < 26; ++letter) {
            fill(letter * 10, 0, 8, 16);
        }
        engine::TextureCache::shared().addImage(engine::Image::createWithRgba(512, 64, rgba, false),
                                                m_font.pagePath());
    }
    // A label with its lower left corner at (x, y).
    QXLabelBMFont* placed(const char* text, float width, int alignment, float x, float y) {
        QXLabelBMFont* label = QXLabelBMFont::create(text, m_font.path().c_str(), width, alignment);
        label->setAnchorPoint(engine::Point(0, 0));
        label->setPosition(engine::Point(x, y));
        label->setColor(engine::Color3B(255, 0, 0));
        m_scene->addChild(label);
        return label;
    }
    // The pixels of the row y from x0 to x1, red (1) or black (0); any other colour is 9.
    std::vector<int> row(int y, int x0, int x1) const {
        std::vector<int> out;
        for (int x = x0; x <= x1; ++x) {
            const unsigned int p = pixel(x, y);
            out.push_back(p == kRed ? 1 : p == kBlack ? 0 : 9);
        }
        return out;
    }

    testfont::FontFile m_font;
};

} // namespace

TEST_F(LabelPixelsTest, GlyphsLandWhereTheLayoutSaysAndNowhereElse) {
    drawFontPage();
    // "ab" from (10, 20): glyphs 8 x 16 at x 11..18 and 21..28, rows 22..37.
    placed("ab", -1, kQXTextAlignmentLeft, 10, 20);
    frame();
    EXPECT_EQ(row(30, 9, 30),
              (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(pixel(15, 21), kBlack);
    EXPECT_EQ(pixel(15, 22), kRed);
    EXPECT_EQ(pixel(15, 37), kRed);
    EXPECT_EQ(pixel(15, 38), kBlack);
}

TEST_F(LabelPixelsTest, WrappedRightAlignedLinesAndOpacity) {
    drawFontPage();
    // "ab cde" in 25 points: "ab" over "cde", the label 30 wide and 40 high from (2, 10); each
    // line moves right by 30 less the right edge of its last glyph (19 and 29).
    QXLabelBMFont* label = placed("ab cde", 25, kQXTextAlignmentRight, 2, 10);
    ASSERT_EQ(label->getLineCount(), 2u);
    frame();
    // Line 2 (rows 12..27): "cde" at x 4..11, 14..21, 24..31.
    const std::vector<int> eight(8, 1);
    std::vector<int> cde = {0, 0};
    for (int glyph = 0; glyph < 3; ++glyph) {
        cde.insert(cde.end(), eight.begin(), eight.end());
        cde.insert(cde.end(), {0, 0});
    }
    EXPECT_EQ(row(20, 2, 33), cde);
    EXPECT_EQ(pixel(20, 11), kBlack);
    EXPECT_EQ(pixel(20, 12), kRed);
    // Line 1 (rows 32..47): "ab" at x 14..21 and 24..31.
    EXPECT_EQ(pixel(13, 40), kBlack);
    EXPECT_EQ(pixel(14, 40), kRed);
    EXPECT_EQ(pixel(31, 40), kRed);
    EXPECT_EQ(pixel(32, 40), kBlack);
    EXPECT_EQ(pixel(20, 47), kRed);
    EXPECT_EQ(pixel(20, 48), kBlack);

    label->setOpacity(128);
    frame();
    const unsigned int faded = pixel(16, 40);
    EXPECT_NEAR(static_cast<int>(faded >> 24), 128, 2);
    EXPECT_EQ((faded >> 8) & 0xFFFF, 0u);
}

TEST_F(LabelPixelsTest, AFontWithoutItsPageIsRefused) {
    // The page was never drawn: the texture cache has nothing to give.
    testsupport::LogCapture log;
    EXPECT_EQ(QXLabelBMFont::create("ab", m_font.path().c_str()), nullptr);
    EXPECT_TRUE(log.contains("not found"));
    drawFontPage();
    EXPECT_NE(QXLabelBMFont::create("ab", m_font.path().c_str()), nullptr);
}

TEST_F(LabelPixelsTest, SpriteFrameDigitsSitOnTheirMiddleLine) {
    digitsheet::addDigitSheet(solid("digits", 128, 64, 0xFFFFFFFF));
    AnimateLabel* label = AnimateLabel::create("0", digitsheet::kDigitPrefix, "digits");
    label->setLabelFormat(kLabelFormatWholeNumber);
    label->updateLabelNumber(1234, false);
    label->setColor(engine::Color3B(255, 0, 0));
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(4, 30));
    m_scene->addChild(label);
    frame();
    // "1,234": 10, 5, 10, 10, 10 wide, 20 high, from x 4 and y 30.
    EXPECT_EQ(label->getContentSize(), engine::Size(45, 20));
    EXPECT_EQ(pixel(3, 40), kBlack);
    EXPECT_EQ(pixel(4, 40), kRed);
    EXPECT_EQ(pixel(48, 40), kRed);
    EXPECT_EQ(pixel(49, 40), kBlack);
    EXPECT_EQ(pixel(20, 29), kBlack);
    EXPECT_EQ(pixel(20, 30), kRed);
    EXPECT_EQ(pixel(20, 49), kRed);
    EXPECT_EQ(pixel(20, 50), kBlack);
}
