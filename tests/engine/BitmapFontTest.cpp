/*
 * Checks the reading of text .fnt files and the cache in front of the reader. The first two tests
 * hand text straight to the parser: one sound font whose values are read back, then a table of
 * broken ones that must give null and a log line. The last goes through files and the shared
 * cache, which keeps fonts that parsed and remembers no failures.
 */
#include "engine/base/FileUtils.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/BitmapFontConfiguration.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// Holds several edge cases that must be accepted: one line ends in \r\n, one has extra spaces, the
// space glyph has no size, and glyph 86 touches the page's edges exactly (20 + 236 = 256 wide, 128
// high).
const char* const kFont =
    "info face=\"Brim\" size=32 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=36 base=29 scaleW=256 scaleH=128 pages=1 packed=0\r\n"
    "page id=0 file=\"Price.png\"\n"
    "chars count=3\n"
    "char id=65   x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
    "char id=86 x=20 y=0 width=236 height=128 xoffset=-2 yoffset=0 xadvance=19 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=9 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

TEST(BitmapFontTest, ReadsGlyphsKerningAndPage) {
    Ref<BitmapFontConfiguration> font = BitmapFontConfiguration::createWithText(kFont, "Font/Price.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getCommonHeight(), 36);
    EXPECT_EQ(font->getBase(), 29);
    EXPECT_EQ(font->getPageSize(), Size(256, 128));
    // The page's file name is taken relative to the folder of the .fnt file.
    EXPECT_EQ(font->getAtlasName(), "Font/Price.png");
    EXPECT_EQ(font->glyphCount(), 3u);
    const BitmapFontGlyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(0, 0, 20, 30));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 22);
    EXPECT_EQ(font->glyph('V')->xOffset, -2);
    EXPECT_TRUE(font->hasCharacter(' '));
    EXPECT_FALSE(font->hasCharacter('B'));
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->kerningAmount('A', 'V'), -3);
    // Kerning depends on order: the pair A, V has an amount, V, A has none and gives 0.
    EXPECT_EQ(font->kerningAmount('V', 'A'), 0);
    // The first character fills the upper 16 bits and the second the lower: 65 * 65536 + 86 =
    // 4259926.
    EXPECT_EQ(BitmapFontConfiguration::kerningKey('A', 'V'), (65u << 16) | 86u);
}

TEST(BitmapFontTest, RefusesMalformedFilesWithALogLine) {
    const std::string common = "common lineHeight=36 base=29 scaleW=64 scaleH=64 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The page is 64 x 64, so a glyph at 60 that is 5 wide ends at 65, one too far. The third row
    // puts the page size after the glyph, so the bounds must hold whatever the order of lines.
    const std::vector<Case> cases = {
        {"glyph past the page's right edge", common + page + "char id=65 x=60 y=0 width=5 height=5\n",
         "outside"},
        {"glyph past the page's top", common + page + "char id=65 x=0 y=60 width=5 height=5\n", "outside"},
        {"glyph outside a page declared after it", page + "char id=65 x=0 y=60 width=5 height=5\n" + common,
         "outside"},
        {"negative glyph size", common + page + "char id=65 x=0 y=0 width=-1 height=5\n", "outside"},
        {"huge glyph count", common + page + "chars count=99999999\n", "count refused"},
        {"huge kerning count", common + page + "kernings count=2000000000\n", "count refused"},
        {"no page", common + "char id=65 x=0 y=0 width=5 height=5\n", "no page"},
        {"glyph on an undeclared page", common + page + "char id=65 x=0 y=0 width=5 height=5 page=3\n",
         "undeclared"},
        {"no common line", page, "no common"},
        {"number that does not read", common + page + "char id=6x5 x=0 y=0 width=5 height=5\n", "bad char"},
        {"number out of range", common + page + "char id=65 x=99999999999 y=0 width=5 height=5\n",
         "bad char"},
        {"two pages", "common lineHeight=36 base=29 scaleW=64 scaleH=64 pages=2\n" + page, "pages"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged for an earlier row from satisfying
        // this one.
        testsupport::LogCapture logs;
        EXPECT_EQ(BitmapFontConfiguration::createWithText(c.text, "f.fnt"), nullptr) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    }
}

TEST(BitmapFontTest, CacheParsesEachFileOnceUntilPurged) {
    testsupport::TempFolder folder("fnt");
    { std::ofstream(folder.file("Price.fnt")) << kFont; }
    { std::ofstream(folder.file("Broken.fnt")) << "common lineHeight=1\n"; }
    BitmapFontCache& cache = BitmapFontCache::shared();
    // The cache is shared by the process, so it is emptied first to make the count below exact.
    cache.purge();
    BitmapFontConfiguration* first = cache.fontForFile(folder.file("Price.fnt"));
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the file was not parsed a second time.
    EXPECT_EQ(cache.fontForFile(folder.file("Price.fnt")), first);
    EXPECT_EQ(first->getAtlasName(), folder.file("Price.png"));
    testsupport::LogCapture logs;
    EXPECT_EQ(cache.fontForFile(folder.file("Broken.fnt")), nullptr);
    EXPECT_EQ(cache.fontForFile(folder.file("Missing.fnt")), nullptr);
    EXPECT_TRUE(logs.contains("cannot read"));
    // Only Price.fnt is counted; the broken and the missing file leave no entry.
    EXPECT_EQ(cache.count(), 1u);
    cache.purge();
    EXPECT_FALSE(cache.isCached(folder.file("Price.fnt")));
}

} // namespace
