/*
 * Loads pictures and sprite sheets from a temporary folder and checks the sizes, names and frames
 * that sprites take from them. The pictures are bare headers built byte by byte, since here only
 * their size matters and nothing is rendered. The sheets are short plists in two formats. Each
 * test writes its files, sets the content scale and then goes through the shared file, texture and
 * frame caches, which the fixture empties afterwards so that no entry reaches the next test.
 */
#include "engine/runtime/Sprite.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <string>

using namespace engine;
using namespace runtimetest;

namespace {

// Appends one char at a time, so zero bytes are kept; a plain C string would end at the first of
// them.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        text += static_cast<char>(value);
    }
    return text;
}

// The first bytes of a PNG: signature and header chunk with the size.
std::string pngHeader(int width, int height) {
    // Both sizes are written as four bytes, highest first: 120 becomes 0, 0, 0, 120. The header
    // chunk's length of 13 is made up of these eight bytes and the five after them. Checksum and
    // picture data are left out.
    return bytes({0x89,
                  'P',
                  'N',
                  'G',
                  '\r',
                  '\n',
                  0x1A,
                  '\n',
                  0,
                  0,
                  0,
                  13,
                  'I',
                  'H',
                  'D',
                  'R',
                  (width >> 24) & 255,
                  (width >> 16) & 255,
                  (width >> 8) & 255,
                  width & 255,
                  (height >> 24) & 255,
                  (height >> 16) & 255,
                  (height >> 8) & 255,
                  height & 255,
                  8,
                  6,
                  0,
                  0,
                  0});
}

// A JPEG start with an APP0 segment before the frame header.
std::string jpegHeader(int width, int height) {
    // The length of 16 counts its own two bytes and the 14 after them. A reader has to skip by it
    // to get to the frame header and the size.
    std::string app0 = bytes({0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    // Height comes before width here, the reverse of the PNG header, and each has two bytes: 1280
    // is 5, 0 and 768 is 3, 0. The length 17 again includes itself.
    std::string frame = bytes({0xFF, 0xC0, 0, 17, 8, (height >> 8) & 255, height & 255, (width >> 8) & 255,
                               width & 255, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return bytes({0xFF, 0xD8}) + app0 + frame;
}

// The coin is rotated and trimmed: its frame is 60 x 40 while the untrimmed source is 64 x 44. The
// metadata names the texture, whose ending differs from what the sheet's own name would suggest.
const char* kSheetFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>Common/icon_coin.png</key><dict>
    <key>frame</key><string>{{2,4},{60,40}}</string>
    <key>offset</key><string>{1,-1}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{64,44}</string>
  </dict>
  <key>Common/line.png</key><dict>
    <key>frame</key><string>{{70,0},{200,2}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{200,2}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>Common.pvr.ccz</string>
</dict>
</dict></plist>)";

// Uses other key names than the sheet above, gives one frame a second name and has no texture name
// in its metadata, so the texture must be found from the name of the plist.
const char* kSheetFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>Symbol/Symbol_1.png</key><dict>
    <key>aliases</key><array><string>Symbol/Bonus.png</string></array>
    <key>spriteOffset</key><string>{0,0}</string>
    <key>spriteSize</key><string>{168,134}</string>
    <key>spriteSourceSize</key><string>{168,134}</string>
    <key>textureRect</key><string>{{0,0},{168,134}}</string>
    <key>textureRotated</key><false/>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

class SpriteTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Saved before the folder is added, so that TearDown can restore exactly the list found
        // here.
        m_searchPaths = FileUtils::shared().searchPaths();
        FileUtils::shared().addSearchPath(folder.path(), true);
    }
    // The file utilities, the caches and the director are shared by all tests, so paths, frames,
    // textures and scale are put back by hand. The base class goes last and drains the pool.
    void TearDown() override {
        FileUtils::shared().setSearchPaths(m_searchPaths);
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        director().setContentScaleFactor(1.0f);
        RuntimeTest::TearDown();
    }
    void write(const std::string& name, const std::string& contents) {
        // Makes the part of the name up to the last slash, as in "LobbyLayer/". For a name without
        // one, rfind gives npos, adding 1 wraps to 0, and the subfolder is empty.
        FileUtils::shared().createDirectory(folder.path() + name.substr(0, name.rfind('/') + 1));
        ASSERT_TRUE(FileUtils::shared().writeFile(folder.file(name), contents));
    }

    testsupport::TempFolder folder{"sprites"};

private:
    std::vector<std::string> m_searchPaths;
};

} // namespace

TEST_F(SpriteTest, FromAFileTakesThePictureSize) {
    write("Splash.jpg", jpegHeader(768, 1280));
    write("LobbyLayer/button.png", pngHeader(120, 60));
    struct Case {
        const char* file;
        Size size;
    };
    // Sizes in points are pixels divided by this scale: 768 x 1280 becomes 480 x 800, and 120 x 60
    // becomes 75 x 37.5.
    director().setContentScaleFactor(1.6f);
    const Case cases[] = {
        {"Splash.jpg", Size(480, 800)},
        {"LobbyLayer/button.png", Size(75, 37.5f)},
        {"Missing/picture.png", Size(0, 0)}, // not on this machine: known by name only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTextureFile(), c.file);
        EXPECT_NEAR(sprite->getContentSize().width, c.size.width, 1e-3);
        EXPECT_NEAR(sprite->getContentSize().height, c.size.height, 1e-3);
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(sprite->describe(), std::string("file=\"") + c.file + "\"");
    }
    // An empty name gives no sprite at all, unlike a missing file, which gives one of size 0.
    EXPECT_EQ(Sprite::create(""), nullptr);

    // A size registered for a compressed picture; one texture per file.
    TextureCache::shared().setImageSize("LobbyLayer/LobbyLayerBg.pvr.ccz", Size(800, 480));
    Sprite* background = Sprite::create("LobbyLayer/LobbyLayerBg.pvr.ccz");
    // The registered size is in pixels as well: 800 / 1.6 = 500.
    EXPECT_NEAR(background->getContentSize().width, 500, 1e-3);
    EXPECT_EQ(Sprite::create("Splash.jpg")->getTexture(), TextureCache::shared().textureForKey("Splash.jpg"));
    // Three files from the table, the missing one among them, and the background. Making a sprite
    // from Splash.jpg again adds no entry.
    EXPECT_EQ(TextureCache::shared().count(), 4u);
}

TEST_F(SpriteTest, TextureCacheRemovesByNameAndReloads) {
    TextureCache& cache = TextureCache::shared();
    write("Common/Common.png", pngHeader(4, 4));
    // Held by a Ref so that the sprite, and with it its texture, survives the draining of the pool
    // below.
    Ref<Sprite> kept = Sprite::create("Common/Common.png");
    cache.addImage("Font/Title.png");
    EXPECT_EQ(cache.cachedNames(), (std::vector<std::string>{"Common/Common.png", "Font/Title.png"}));
    cache.reloadAllTextures();
    EXPECT_EQ(kept->getTexture()->getReloadCount(), 1);
    cache.removeTextureForKey("Common/Common.png");
    EXPECT_EQ(cache.textureForKey("Common/Common.png"), nullptr);
    EXPECT_NE(kept->getTexture(), nullptr); // the sprite keeps its own
    // Lets go of what the pool still holds, so that the title texture has no user left besides the
    // cache and counts as unused.
    AutoreleasePool::shared().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(SpriteTest, FramesFromSheetsInEitherFormat) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    write("Common/Common.plist", kSheetFormat2);
    write("Slots/Slots_1/Symbol.plist", kSheetFormat3);
    director().setContentScaleFactor(2.0f);
    frames.addSpriteFramesWithFile("Common/Common.plist");
    frames.addSpriteFramesWithFile("Slots/Slots_1/Symbol.plist");
    EXPECT_TRUE(frames.isSpriteFramesFileLoaded("Common/Common.plist"));
    // The sheets load the textures they name, beside them.
    EXPECT_NE(TextureCache::shared().textureForKey("Common/Common.pvr.ccz"), nullptr);
    // This sheet names no texture, so Symbol.plist leads to Symbol.png in the same folder.
    EXPECT_NE(TextureCache::shared().textureForKey("Slots/Slots_1/Symbol.png"), nullptr);

    SpriteFrame* coin = frames.spriteFrameByName("Common/icon_coin.png");
    ASSERT_NE(coin, nullptr);
    // {{2,4},{60,40}} at scale 2. The rectangle keeps the upright 30 x 20 although the frame is
    // stored rotated.
    EXPECT_EQ(coin->getRect(), Rect(1, 2, 30, 20)); // pixels of the art, halved
    EXPECT_TRUE(coin->isRotated());
    EXPECT_EQ(coin->getOffset(), Point(0.5f, -0.5f));
    EXPECT_EQ(coin->getOriginalSize(), Size(32, 22));
    // The alias leads to the same frame object, not to a copy.
    EXPECT_EQ(frames.spriteFrameByName("Symbol/Bonus.png"), frames.spriteFrameByName("Symbol/Symbol_1.png"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("Common/icon_coin.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed size, 64 x 44 halved, and not the 30 x 20 of the frame.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 22));
    EXPECT_EQ(sprite->getSpriteFrameName(), "Common/icon_coin.png");
    EXPECT_EQ(sprite->getTextureFile(), "Common/Common.pvr.ccz");
    EXPECT_EQ(sprite->describe(), "frame=\"Common/icon_coin.png\"");
    sprite->setDisplayFrame(frames.spriteFrameByName("Common/line.png"));
    // A new frame brings its own size: 200 x 2 halved is 100 x 1. Name and size must both follow
    // the change.
    EXPECT_EQ(sprite->getContentSize(), Size(100, 1));
    EXPECT_EQ(sprite->getSpriteFrameName(), "Common/line.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("Common/line.png")));

    // Frames are removed by the sheet they came from: the line goes with this one, while the
    // symbol from the other sheet stays.
    frames.removeSpriteFramesFromFile("Common/Common.plist");
    EXPECT_EQ(frames.spriteFrameByName("Common/line.png"), nullptr);
    EXPECT_NE(frames.spriteFrameByName("Symbol/Symbol_1.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesFileLoaded("Common/Common.plist"));
}

TEST_F(SpriteTest, FrameNamesThatGiveNoSprite) {
    testsupport::LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("Common/nothing.png"), nullptr);
    SpriteFrameCache::shared().addSpriteFramesWithFile("Missing/Sheet.plist");
    EXPECT_TRUE(log.contains("cannot read Missing/Sheet.plist"));
    // The sheet that could not be read leaves no frames behind, only the log line.
    EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);

    // A frame added by hand is found by its name.
    Texture2D* texture = TextureCache::shared().addImage("Hand/Made.png");
    // The name is given beside the frame and not taken from the texture's file. The scale is 1
    // here, so 10 x 20 stays as it is.
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 10, 20)),
                                              "Hand/frame.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("Hand/frame.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
}
