/*
 * Lays out text with a small bitmap font written to a temporary folder, and checks sizes and glyph
 * centres against arithmetic on its metrics. Positions count upward from the label's bottom, while
 * the font's offsets count down from the top of a line. The font cache and the content scale
 * outlive a test, so the fixture resets both.
 */
#include "RuntimeTestSupport.h"

#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/LabelBMFont.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <fstream>

using namespace engine;
using runtimetest::RuntimeTest;

namespace {

// Line height 36; A: 20 x 30 at offset (1, 4), advance 22; B: 18 x 30 at (0, 4), advance 20;
// space: advance 10; A then B kerns by -3.
const char* const kFont = "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1\n"
                          "page id=0 file=\"Test.png\"\n"
                          "char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22\n"
                          "char id=66 x=20 y=0 width=18 height=30 xoffset=0 yoffset=4 xadvance=20\n"
                          "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10\n"
                          "kerning first=65 second=66 amount=-3\n";

class LabelBMFontTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any label reads it.
        std::ofstream(folder.file("Test.fnt")) << kFont;
        fnt = folder.file("Test.fnt");
        BitmapFontCache::shared().purge();
    }
    void TearDown() override {
        director().setContentScaleFactor(1.0f);
        BitmapFontCache::shared().purge();
        RuntimeTest::TearDown();
    }
    testsupport::TempFolder folder{"bmfont"};
    std::string fnt;
};

TEST_F(LabelBMFontTest, PlacesGlyphsByOffsetsAdvancesAndKerning) {
    LabelBMFont* label = LabelBMFont::create("AB", fnt);
    ASSERT_NE(label, nullptr);
    // Width is 22 - 3 + 20 = 39: A's advance, the kerning, then B's advance.
    EXPECT_EQ(label->getContentSize(), Size(39, 36));
    // A's centre is x = 1 + 20 / 2 = 11 and y = 36 - 4 - 30 / 2 = 17. B starts at 22 - 3 = 19, so
    // its centre is 19 + 18 / 2 = 28.
    EXPECT_EQ(label->glyphAt(0)->getPosition(), Point(11, 17));
    EXPECT_EQ(label->glyphAt(1)->getPosition(), Point(28, 17));
    EXPECT_EQ(label->glyphAt(1)->getTextureRect(), Rect(20, 0, 18, 30));
    EXPECT_EQ(label->glyphAt(0)->getTexture(), label->getPageTexture());

    // A newline starts a line one line height lower; characters the font lacks take no room.
    label->setString("A\n?A");
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(22, 72));
    EXPECT_EQ(label->glyphAt(0)->getPosition(), Point(11, 53));
    // Indices count every character of the string, the newline at 1 included, so the unknown "?"
    // keeps index 2 with no sprite and the last A is 3.
    EXPECT_EQ(label->glyphAt(2), nullptr);
    EXPECT_EQ(label->glyphAt(3)->getPosition(), Point(11, 17));
}

TEST_F(LabelBMFontTest, WrapsAtSpacesAndAlignsLines) {
    struct Case {
        TextHAlignment alignment;
        // The second line is 66 - 44 = 22 narrower than the first. Its first glyph, centred at 11,
        // shifts by 0, 11 or 22.
        float secondLineX;
    };
    // "AAA AA" in 80 points: "AAA" (66 wide), then "AA" (44) moves whole to the next line.
    for (const Case& c : std::vector<Case>{
             {TextHAlignment::Left, 11}, {TextHAlignment::Center, 22}, {TextHAlignment::Right, 33}}) {
        LabelBMFont* label = LabelBMFont::create("AAA AA", fnt, 80, c.alignment);
        EXPECT_EQ(label->lineCount(), 2u);
        // The label is as wide as its longest line, not the 80 points allowed.
        EXPECT_EQ(label->getContentSize(), Size(66, 72));
        EXPECT_EQ(label->glyphAt(4)->getPosition(), Point(c.secondLineX, 17))
            << static_cast<int>(c.alignment);
        EXPECT_EQ(label->glyphAt(0)->getPositionY(), 53);
    }
    // A word wider than the width stays whole on its line; no width never wraps.
    EXPECT_EQ(LabelBMFont::create("AAAAAA", fnt, 50)->lineCount(), 1u);
    EXPECT_EQ(LabelBMFont::create("AAA AA", fnt)->lineCount(), 1u);
}

TEST_F(LabelBMFontTest, ReusesGlyphSpritesAndDividesByTheContentScale) {
    LabelBMFont* label = LabelBMFont::create("AAAA", fnt);
    EXPECT_EQ(label->getChildrenCount(), 4u);
    label->setString("B");
    // Spare sprites stay as hidden children for a later, longer text.
    EXPECT_EQ(label->getChildrenCount(), 4u);
    std::size_t visible = 0;
    for (const Ref<Node>& child : label->getChildren()) {
        visible += child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 1u);

    // Must be set before the label is created. Each measure is then halved, such as 39 to 19.5 and
    // 17 to 8.5.
    director().setContentScaleFactor(2.0f);
    LabelBMFont* sharp = LabelBMFont::create("AB", fnt);
    EXPECT_EQ(sharp->getContentSize(), Size(19.5f, 18));
    EXPECT_EQ(sharp->glyphAt(0)->getPosition(), Point(5.5f, 8.5f));
}

TEST_F(LabelBMFontTest, RefusedFontGivesNoLabel) {
    testsupport::LogCapture logs;
    EXPECT_EQ(LabelBMFont::create("A", folder.file("Missing.fnt")), nullptr);
    EXPECT_TRUE(logs.contains("cannot read"));
}

} // namespace
