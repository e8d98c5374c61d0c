// A screen of labels drawn offscreen and written as "shots/labels.png" in the build folder:
// a coin counter half way through its count, a wrapped centred text and a jumping title.
#include "ui/AnimateLabel.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelBMFontAnimated.h"

#include "engine/RuntimeTestSupport.h"
#include "kit/QXLanguageHelper.h"
#include "support/ShotFile.h"
#include "support/TempFolder.h"
#include "ui/RasterFont.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Builds one screen of three labels from fonts rastered on the spot, plays it for 0.6 s and reads
// the picture back. The checks combine the labels' own state with a search for pixels that differ
// from the background, and the picture is then saved for a look. Frames are stepped by hand with a
// fixed time, so the moment caught does not depend on the machine's speed.
const int kWidth = 480;
const int kHeight = 320;
// Red, green, blue, alpha from the highest byte down. It must stay equal to the colour of the
// layer in the test, or drawsIn() finds something everywhere.
const unsigned int kBackground = 0x141830FF;

class LabelShotTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = testsupport::startDrawing(kWidth, kHeight);
        ASSERT_NE(m_view, nullptr);
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
    }
    void TearDown() override {
        // The director is reset before the font, frame and texture caches are emptied, and the
        // pool is drained last to free what these steps let go.
        engine::Director::shared().reset();
        QXLabelBMFont::purgeCachedData();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
        engine::AutoreleasePool::shared().drain();
    }
    // Whether any pixel of the rectangle (points from the lower left) is not the background.
    bool drawsIn(engine::Image* shot, int x0, int y0, int x1, int y1) const {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Image rows count from the top and points from the bottom, so y = 0 reads row
                // 319.
                if (shot->pixelAt(x, kHeight - 1 - y) != kBackground) {
                    return true;
                }
            }
        }
        return false;
    }

    engine::Ref<engine::GLView> m_view;
    testsupport::TempFolder m_folder{"shot"};
};

} // namespace

TEST_F(LabelShotTest, CoinCounterWrappedTextAndJumpingTitle) {
    // Must hold every character of the two texts below, the space included.
    const std::string printable = " !,.:'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The counter draws from these frames; a whole number such as 12,345,678 needs the digits and
    // the comma.
    ASSERT_TRUE(rasterfont::addFrames("Shot/coins/", "0123456789,.KM", 44, true));
    const std::string text = rasterfont::writeFont(m_folder.path(), "ShotText", printable, 22, false);
    const std::string title = rasterfont::writeFont(m_folder.path(), "ShotTitle", printable, 48, true);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(title.empty());

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(0x14, 0x18, 0x30, 255)));
    engine::Director::shared().runWithScene(scene);

    AnimateLabel* coins = AnimateLabel::create("0", "Shot/coins/", "");
    coins->setLabelFormat(kLabelFormatWholeNumber);
    coins->setColor(engine::Color3B(255, 206, 64));
    coins->setPosition(engine::Point(240, 280));
    scene->addChild(coins);
    coins->updateLabelNumber(0, 12345678, true);

    QXLabelBMFont* wrapped = QXLabelBMFont::create(
        "Line up three wilds on a payline, then spin the daily wheel: it pays a bonus of coins every day.",
        text.c_str(), 320, kQXTextAlignmentCenter);
    ASSERT_NE(wrapped, nullptr);
    wrapped->setPosition(engine::Point(240, 175));
    wrapped->setLineKerning(-2);
    scene->addChild(wrapped);

    QXLabelBMFontAnimated* win = QXLabelBMFontAnimated::create("BIG WIN!", title.c_str());
    ASSERT_NE(win, nullptr);
    win->setColor(engine::Color3B(255, 110, 190));
    win->setPosition(engine::Point(240, 60));
    scene->addChild(win);
    win->animateJump(0.8f, 26, 0.5f);

    // 36 frames of 1/60 s make 0.6 s, a moment at which the count must still be running and the
    // title in its jump.
    for (int frame = 0; frame < 36; ++frame) {
        engine::Director::shared().stepFrame(1.0f / 60.0f);
    }
    engine::Ref<engine::Image> shot = engine::Renderer::shared().readPixels();
    ASSERT_NE(shot, nullptr);

    // Mid-count, mid-jump, and three lines or more of text.
    EXPECT_TRUE(coins->isCounting());
    EXPECT_GT(coins->getCurrent(), 0);
    EXPECT_LT(coins->getCurrent(), 12345678);
    EXPECT_GE(wrapped->getLineCount(), 3u);
    // In "BIG WIN!" index 7 is the "!" and index 1 the first "I". The last glyph gives the height
    // to compare with, and the early one must be above it.
    const float restingY = win->getGlyph(7)->getPosition().y;
    EXPECT_GT(win->getGlyph(1)->getPosition().y, restingY);
    // One box around the place of each label, in the order coins, text, title.
    EXPECT_TRUE(drawsIn(shot, 160, 260, 320, 300));
    EXPECT_TRUE(drawsIn(shot, 100, 140, 380, 210));
    EXPECT_TRUE(drawsIn(shot, 140, 30, 340, 110));
    // An empty corner must stay plain; otherwise a wrong background would let the three checks
    // above pass.
    EXPECT_FALSE(drawsIn(shot, 0, 0, 40, 20));

    EXPECT_FALSE(testsupport::saveShot(shot, "labels.png").empty());
}
