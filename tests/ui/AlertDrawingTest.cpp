// What the player sees of a popup: the shadow dims the whole window, the popup's picture sits
// above it at the centre, and a grey sprite drops its colour. Real GL frames, pixels read back.
#include "ui/AlertBase.h"
#include "ui/GraySprite.h"
#include "ui/LayerBoard.h"

#include "kit/QXResolutionHelper.h"

#include "support/DrawingFixture.h"

#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A popup whose picture is a solid 20 x 20 texture.
class SolidAlert : public AlertBase {
public:
    // The picture itself serves as the background node. load and createView run only after a
    // successful init; if init fails, release gives up the reference from new. The popup is
    // returned autoreleased, so it lasts only once a node holds it.
    static SolidAlert* create(engine::Texture2D* texture) {
        SolidAlert* alert = new SolidAlert();
        if (!alert->initWithBackgroundNode(engine::Sprite::createWithTexture(texture))) {
            alert->release();
            return nullptr;
        }
        alert->load();
        alert->createView();
        return engine::autoreleased(alert);
    }

private:
    SolidAlert() = default;
};

class AlertDrawingTest : public testsupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    }
    // Each colour channel of the pixel within `tolerance` of the colour's (the alpha of the
    // frame is left out).
    static void expectColour(unsigned int pixel, unsigned int rgba, int tolerance, const char* where) {
        for (int shift = 24; shift >= 8; shift -= 8) {
            const int actual = static_cast<int>((pixel >> shift) & 255);
            const int expected = static_cast<int>((rgba >> shift) & 255);
            EXPECT_LE(std::abs(actual - expected), tolerance)
                << where << ": 0x" << std::hex << pixel << " against 0x" << rgba;
        }
    }
};

} // namespace

TEST_F(AlertDrawingTest, ShadowDimsTheWholeWindowUnderThePopup) {
    m_scene->addChild(engine::LayerColor::create(engine::Color4B(250, 250, 250, 255)));
    SolidAlert* alert = SolidAlert::create(solid("test:red", 20, 20, 0xff0000ff));
    alert->showInNode(m_scene, kAlertAnimationNone);
    frame();
    // 250 x (1 - 153 / 255) = 100 wherever the shadow lies over the window.
    const int corners[][2] = {{0, 0}, {63, 0}, {0, 63}, {63, 63}, {31, 5}, {5, 31}};
    for (const auto& p : corners) {
        expectColour(pixel(p[0], p[1]), 0x646464ff, 2, "under the shadow");
    }
    expectColour(pixel(32, 32), 0xff0000ff, 1, "the popup's picture, above its shadow");
    expectColour(pixel(41, 32), 0xff0000ff, 1, "inside the picture's right edge");
    expectColour(pixel(43, 32), 0x646464ff, 2, "just outside it");

    // Without animation the popup is gone within the call, so the very next frame must show the
    // bare 250 grey, 0xfa.
    alert->dismiss(false);
    frame();
    expectColour(pixel(0, 0), 0xfafafaff, 1, "nothing dims once the popup is gone");
    expectColour(pixel(32, 32), 0xfafafaff, 1, "nor covers the centre");
}

TEST_F(AlertDrawingTest, PopShowsThePictureGrowingOverTheFadingInShadow) {
    m_scene->addChild(engine::LayerColor::create(engine::Color4B(250, 250, 250, 255)));
    SolidAlert* alert = SolidAlert::create(solid("test:blue", 20, 20, 0x0000ffff));
    alert->showInNode(m_scene, kAlertAnimationPop);
    frame();
    // Red would be 250 with no shadow and 100 under the full one, so more than 200 means that the
    // fade has barely begun.
    EXPECT_GT((pixel(0, 0) >> 24) & 255, 200u) << "the shadow only starts to fade in";
    // This pixel lies 9 points right of the centre. It is covered only near full scale, so now it
    // must match the corner.
    EXPECT_EQ(pixel(41, 32), pixel(0, 0)) << "the picture far from its full size";
    // With the frame above this makes 25, enough for the pop to be over.
    for (int i = 0; i < 24; ++i) {
        frame();
    }
    expectColour(pixel(0, 0), 0x646464ff, 2, "the shadow at full after the pop");
    expectColour(pixel(32, 32), 0x0000ffff, 1, "the picture at full size");
    expectColour(pixel(41, 32), 0x0000ffff, 1, "out to its edge");
}

TEST_F(AlertDrawingTest, GraySpriteDrawsTheLuminanceWithoutItsTint) {
    // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.
    engine::Texture2D* texture = solid("test:orange", 16, 16, 0xc86432ff);
    // Created by name: it finds the texture that solid() has just registered as test:orange, so
    // that call must come first.
    GraySprite* grey = GraySprite::create("test:orange");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey->getShaderProgram(), nullptr);
    // A red tint that took effect would leave (124, 0, 0) instead of an even grey.
    grey->setColor(engine::Color3B(255, 0, 0));
    grey->setPosition(16, 32);
    engine::Sprite* plain = engine::Sprite::createWithTexture(texture);
    // The sprites span 8 to 24 and 40 to 56 across, so neither touches the other. The plain one
    // proves that the texture itself kept its colours.
    plain->setPosition(48, 32);
    m_scene->addChild(grey);
    m_scene->addChild(plain);
    frame();
    // 124 is 0x7c, the same in all three channels.
    expectColour(pixel(16, 32), 0x7c7c7cff, 2, "grey sprite");
    expectColour(pixel(48, 32), 0xc86432ff, 1, "the same picture as a plain sprite");
}
