#include "ui/QXLabelBMFont.h"

#include "engine/RuntimeTestSupport.h"
#include "engine/runtime/BitmapFontCache.h"
#include "kit/QXLanguageHelper.h"
#include "support/LogCapture.h"
#include "ui/TestFontFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

class QXLabelBMFontTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
    }
    void TearDown() override {
        QXLabelBMFont::purgeCachedData();
        director().setContentScaleFactor(1);
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
        RuntimeTest::TearDown();
    }
    QXLabelBMFont* label(const char* text, float width = -1, int alignment = kQXTextAlignmentLeft) {
        return QXLabelBMFont::create(text, m_font.path().c_str(), width, alignment);
    }
    // Positions of the glyphs that show something, in the order of the displayed text.
    static std::vector<Point> positions(QXLabelBMFont* made) {
        std::vector<Point> out;
        for (std::size_t i = 0; i < made->getDisplayedText().size(); ++i) {
            engine::Sprite* glyph = made->getGlyph(i);
            if (glyph && glyph->isVisible() && glyph->getContentSize().width > 0) {
                out.push_back(glyph->getPosition());
            }
        }
        return out;
    }
    static std::string displayed(QXLabelBMFont* made) {
        const std::u16string& text = made->getDisplayedText();
        return std::string(text.begin(), text.end());
    }

    testfont::FontFile m_font;
};

} // namespace

TEST_F(QXLabelBMFontTest, LaysGlyphsOutByTheFontsMetrics) {
    struct Case {
        const char* text;
        float letterKerning;
        float spaceWidth; // negative: the font's
        std::vector<Point> glyphs;
        Size size;
    };
    // A glyph sits at pen + x offset + half its width, its middle 10 below the line's top.
    const std::vector<Case> cases = {
        {"ab", 0, -1, {Point(5, 10), Point(15, 10)}, Size(20, 20)},
        // The pair kerns; the kerning moves the glyph and the pen.
        {"av", 0, -1, {Point(5, 10), Point(13, 10)}, Size(18, 20)},
        // Letter kerning follows every glyph, the last one too.
        {"abc", 3, -1, {Point(5, 10), Point(18, 10), Point(31, 10)}, Size(39, 20)},
        // White space: the font's advance, or the width set (plus letter kerning).
        {"a b", 0, -1, {Point(5, 10), Point(20, 10)}, Size(25, 20)},
        {"a b", 0, 8, {Point(5, 10), Point(23, 10)}, Size(28, 20)},
        {"a b", 2, 8, {Point(5, 10), Point(27, 10)}, Size(34, 20)},
        // A glyph wider than its advance widens the label past the pen.
        {"aj", 0, -1, {Point(5, 10), Point(15, 10)}, Size(18, 20)},
        // A character outside the font takes no room; the kerning pair still sees "a".
        {"aZv", 0, -1, {Point(5, 10), Point(13, 10)}, Size(18, 20)},
        {"W", 0, -1, {Point(9, 10)}, Size(18, 20)},
        // Lines from the top; a final newline adds none; kerning crosses the newline.
        {"a\nv", 0, -1, {Point(5, 30), Point(3, 10)}, Size(10, 40)},
        {"ab\n", 0, -1, {Point(5, 10), Point(15, 10)}, Size(20, 20)},
        {"", 0, -1, {}, Size(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QXLabelBMFont* made = label("");
        made->setLetterKerning(c.letterKerning);
        if (c.spaceWidth >= 0) {
            made->setSpaceWidth(c.spaceWidth);
        }
        made->setString(c.text);
        EXPECT_EQ(positions(made), c.glyphs);
        EXPECT_EQ(made->getContentSize(), c.size);
        EXPECT_EQ(made->getGlyphContainer()->getContentSize(), c.size);
    }

    QXLabelBMFont* made = label("aZv");
    EXPECT_EQ(made->getGlyph(0)->getTextureRect(), engine::Rect(0, 0, 8, 16));
    EXPECT_EQ(made->getGlyph(2)->getTextureRect(), engine::Rect(210, 0, 8, 16));
    // The missing character keeps its index with an empty sprite.
    ASSERT_NE(made->getGlyph(1), nullptr);
    EXPECT_EQ(made->getGlyph(1)->getContentSize(), Size(0, 0));
    EXPECT_EQ(made->getGlyph(2)->getTag(), 2);
    EXPECT_EQ(made->getGlyph(2)->getZOrder(), 2);
    EXPECT_EQ(made->kerningAmountForFirst('a', 'v'), -2);
    EXPECT_EQ(made->kerningAmountForFirst('v', 'a'), 0);
}

TEST_F(QXLabelBMFontTest, LineKerningMovesLaterLinesUpAndGrowsTheHeight) {
    QXLabelBMFont* made = label("a\nb\nc");
    EXPECT_EQ(made->getLineCount(), 3u);
    EXPECT_EQ(made->getContentSize(), Size(10, 60));
    made->setLineKerning(4);
    EXPECT_EQ(positions(made), (std::vector<Point>{Point(5, 50), Point(5, 34), Point(5, 18)}));
    EXPECT_EQ(made->getContentSize(), Size(10, 68));
}

TEST_F(QXLabelBMFontTest, PointsArePixelsOverTheContentScale) {
    director().setContentScaleFactor(2);
    QXLabelBMFont* made = label("ab");
    EXPECT_EQ(positions(made), (std::vector<Point>{Point(2.5f, 5), Point(7.5f, 5)}));
    EXPECT_EQ(made->getContentSize(), Size(10, 10));
    EXPECT_EQ(made->getGlyph(1)->getTextureRect(), engine::Rect(5, 0, 4, 8));
    made->setLetterKerning(1);
    EXPECT_EQ(made->getLetterKerning(), 2);
    EXPECT_EQ(made->getContentSize(), Size(12, 10));
}

TEST_F(QXLabelBMFontTest, WrapsToItsWidth) {
    struct Case {
        const char* text;
        float width;
        bool anywhere;
        const char* lines;
    };
    // Glyph edges: "a" 1..9, "b" 11..19, ... one letter every 10; a space advances 5.
    const std::vector<Case> cases = {
        // At most 0 never wraps; newlines still break.
        {"abc de fgh", -1, false, "abc de fgh"},
        {"abc de fgh", 0, false, "abc de fgh"},
        {"abc\nde", 0, false, "abc\nde"},
        // Words move whole to the next line; the spaces at a break go.
        {"abc de fgh", 45, false, "abc\nde\nfgh"},
        {"abc de fgh", 100, false, "abc de fgh"},
        {"abc   de", 40, false, "abc\nde"},
        // A word wider than the width stays whole, past the width.
        {"abcdefgh ij", 30, false, "abcdefgh\nij"},
        {"ab cdefghij", 30, false, "ab\ncdefghij"},
        // Breaking anywhere: before the first glyph that crosses the width.
        {"abcdefgh", 45, true, "abcd\nefgh"},
        {"abc defgh", 45, true, "abc d\nefgh"},
        // A glyph wider than the width keeps a line of its own.
        {"WW", 10, true, "W\nW"},
        // Every newline of the text breaks there.
        {"ab\n\ncd ef", 45, false, "ab\n\ncd ef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
        QXLabelBMFont* made = label("", c.width);
        made->setLineBreakWithoutSpace(c.anywhere);
        made->setString(c.text);
        EXPECT_EQ(displayed(made), c.lines);
        EXPECT_STREQ(made->getString(), c.text);
    }

    // The wrapped text is laid out again, line by line from the top.
    QXLabelBMFont* made = label("abc de fgh", 45);
    EXPECT_EQ(made->getLineCount(), 3u);
    EXPECT_EQ(made->getContentSize(), Size(30, 60));
    EXPECT_EQ(made->getGlyph(4)->getPosition(), Point(5, 30));
    EXPECT_EQ(made->getGlyph(9)->getPosition(), Point(25, 10));
}

TEST_F(QXLabelBMFontTest, NonEnglishLabelsBreakAnywhere) {
    EXPECT_FALSE(label("ab")->getLineBreakWithoutSpace());
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageRussian);
    QXLabelBMFont* made = label("abcdefgh", 45);
    EXPECT_TRUE(made->getLineBreakWithoutSpace());
    EXPECT_EQ(displayed(made), "abcd\nefgh");
}

TEST_F(QXLabelBMFontTest, ScalingWrapsAgainInTheParentsUnits) {
    QXLabelBMFont* made = label("abc de fgh", 45);
    EXPECT_EQ(made->getLineCount(), 3u);
    made->setScale(0.5f);
    EXPECT_EQ(displayed(made), "abc de fgh");
    made->setScaleX(1);
    EXPECT_EQ(displayed(made), "abc\nde\nfgh");
}

TEST_F(QXLabelBMFontTest, AlignsLinesOnTheirLastGlyph) {
    struct Case {
        int alignment;
        // x of the first glyph of each line
        std::vector<float> starts;
    };
    // Lines "abc" (last glyph's right edge 29), "de" (19), "fgh" (29); the label is 30 wide.
    const std::vector<Case> cases = {
        {kQXTextAlignmentLeft, {5, 5, 5}},
        {kQXTextAlignmentCenter, {5.5f, 10.5f, 5.5f}},
        {kQXTextAlignmentRight, {6, 16, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        QXLabelBMFont* made = label("abc de fgh", 45, c.alignment);
        EXPECT_EQ(made->getGlyph(0)->getPosition().x, c.starts[0]);
        EXPECT_EQ(made->getGlyph(4)->getPosition().x, c.starts[1]);
        EXPECT_EQ(made->getGlyph(5)->getPosition().x, c.starts[1] + 10);
        EXPECT_EQ(made->getGlyph(7)->getPosition().x, c.starts[2]);
        EXPECT_EQ(made->getContentSize(), Size(30, 60));
    }
    // Changing the alignment lays the label out again from its text.
    QXLabelBMFont* made = label("abc de fgh", 45, kQXTextAlignmentRight);
    made->setAlignment(kQXTextAlignmentLeft);
    EXPECT_EQ(made->getGlyph(4)->getPosition().x, 5);
}

TEST_F(QXLabelBMFontTest, ReusesGlyphSpritesByIndex) {
    QXLabelBMFont* made = label("abcdef");
    engine::Sprite* third = made->getGlyph(2);
    EXPECT_EQ(made->getGlyphContainer()->getChildrenCount(), 6u);
    made->setString("xy");
    EXPECT_EQ(made->getGlyphContainer()->getChildrenCount(), 6u);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(made->getContentSize(), Size(20, 20));
    made->setString("ghijklm");
    EXPECT_EQ(made->getGlyphContainer()->getChildrenCount(), 7u);
    EXPECT_EQ(made->getGlyph(2), third);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->getTextureRect(), engine::Rect(80, 0, 8, 16));
    made->setString(nullptr);
    EXPECT_STREQ(made->getString(), "");
    EXPECT_EQ(made->getContentSize(), Size(0, 0));
    for (const auto& child : made->getGlyphContainer()->getChildren()) {
        EXPECT_FALSE(child->isVisible());
    }
}

TEST_F(QXLabelBMFontTest, ColourAndOpacityReachTheGlyphs) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    parent->setOpacity(128);
    QXLabelBMFont* made = label("ab");
    parent->addChild(made);

    made->setColor(Color3B(100, 200, 255));
    EXPECT_EQ(made->getColor(), Color3B(100, 200, 255));
    EXPECT_EQ(made->getDisplayedColor(), Color3B(100, 0, 128));
    EXPECT_EQ(made->getGlyph(1)->getDisplayedColor(), Color3B(100, 0, 128));
    made->setOpacity(200);
    EXPECT_EQ(made->getDisplayedOpacity(), 100);
    EXPECT_EQ(made->getGlyph(0)->getDisplayedOpacity(), 100);
    // New glyphs take the same; a glyph's own fade keeps the label's share.
    made->setString("abc");
    EXPECT_EQ(made->getGlyph(2)->getDisplayedColor(), Color3B(100, 0, 128));
    made->getGlyph(2)->setOpacity(51);
    EXPECT_EQ(made->getGlyph(2)->getDisplayedOpacity(), 20);
    EXPECT_FALSE(made->isCascadeColorEnabled());
    EXPECT_FALSE(made->isCascadeOpacityEnabled());

    // With its cascade flags off the label stores the values but leaves the glyphs alone.
    made->setCascadeColorEnabled(false);
    made->setCascadeOpacityEnabled(false);
    made->setColor(Color3B(10, 20, 30));
    made->setOpacity(255);
    EXPECT_EQ(made->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(made->getDisplayedColor(), Color3B(10, 20, 30));
    EXPECT_EQ(made->getDisplayedOpacity(), 255);
    EXPECT_EQ(made->getGlyph(0)->getDisplayedColor(), Color3B(100, 0, 128));
    EXPECT_EQ(made->getGlyph(0)->getDisplayedOpacity(), 100);

    // The straight-alpha page leaves colours alone; the flag set reaches old and new glyphs.
    EXPECT_FALSE(made->isOpacityModifyRGB());
    made->setOpacityModifyRGB(true);
    EXPECT_TRUE(made->getGlyph(0)->isOpacityModifyRGB());
    made->setString("abcd");
    EXPECT_TRUE(made->getGlyph(3)->isOpacityModifyRGB());
}

TEST_F(QXLabelBMFontTest, FontFilesThatDoNotLoad) {
    testsupport::LogCapture log;
    EXPECT_EQ(QXLabelBMFont::create("ab", "Font/Nowhere.fnt"), nullptr);

    // A label made without a font shows nothing until it gets one.
    QXLabelBMFont* made = QXLabelBMFont::create();
    ASSERT_NE(made, nullptr);
    made->setString("abc");
    EXPECT_EQ(made->getContentSize(), Size(0, 0));
    made->setFntFile("Font/Nowhere.fnt");
    EXPECT_EQ(made->getConfiguration(), nullptr);
    made->setFntFile(m_font.path().c_str());
    ASSERT_NE(made->getConfiguration(), nullptr);
    EXPECT_EQ(made->getContentSize(), Size(30, 20));
    EXPECT_EQ(made->getGlyph(0)->getTexture(), made->getPageTexture());
    EXPECT_EQ(made->getPageTexture()->getName(), m_font.pagePath());
    EXPECT_TRUE(engine::BitmapFontCache::shared().isCached(m_font.path()));
    QXLabelBMFont::purgeCachedData();
    EXPECT_FALSE(engine::BitmapFontCache::shared().isCached(m_font.path()));
}

TEST_F(QXLabelBMFontTest, DefaultsOfTheShortForms) {
    QXLabelBMFont* made = QXLabelBMFont::create(nullptr, m_font.path().c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getString(), "");
    EXPECT_EQ(made->getWidth(), -1);
    EXPECT_EQ(made->getAlignment(), kQXTextAlignmentLeft);
    EXPECT_EQ(made->getImageOffset(), Point(0, 0));
    EXPECT_EQ(made->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(made->getGlyphContainer()->getParent(), made);
    EXPECT_EQ(made->getGlyphContainer()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(made->getOpacity(), 255);
    EXPECT_EQ(made->getColor(), Color3B::white());
    // The image offset moves every glyph's picture on the page.
    QXLabelBMFont* offset =
        QXLabelBMFont::create("b", m_font.path().c_str(), -1, kQXTextAlignmentLeft, Point(2, 3));
    EXPECT_EQ(offset->getGlyph(0)->getTextureRect(), engine::Rect(12, 3, 8, 16));
}
