// A popup over a board, drawn as the player sees it on a 480 x 800 screen and written as a
// PNG (shots/popup_over_board.png in the build folder): the board dimmed all over, the popup
// whole at the centre with its buttons, a tap on the board below swallowed.
#include "ui/AlertBase.h"
#include "ui/GridNode.h"
#include "ui/LayerBoard.h"

#include "kit/QXResolutionHelper.h"

#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using engine::Point;
using engine::Size;
using testsupport::InputDriver;

namespace {

const int kWidth = 480;
// Also turns y round in pixel(), so it must match the height of the frame that is drawn.
const int kHeight = 800;

// A texture whose pixel (x, y from the top) is given as 0xRRGGBBAA.
engine::Texture2D* painted(const std::string& key, int width, int height,
                           const std::function<unsigned int(int, int)>& paint) {
    std::vector<unsigned char> bytes;
    // Four bytes for each pixel.
    bytes.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned int rgba = paint(x, y);
            // Takes the bytes from the top down, so they lie in memory as red, green, blue, alpha
            // on any machine: 0x461E6EFF becomes 46, 1E, 6E, FF.
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<unsigned char>(rgba >> shift));
            }
        }
    }
    // The texture stays in the shared cache under its key, so each picture here has a key of its
    // own and TearDown empties the cache.
    return engine::TextureCache::shared().addImage(engine::Image::createWithRgba(width, height, bytes, false),
                                                   key);
}

// The casts come before the shifts because a red of 128 or more shifted by 24 would overflow a
// signed int. Alpha is fixed at 255 and channels must be 0 to 255, or they run into their
// neighbour: rgb(70, 30, 110) is 0x461E6EFF.
unsigned int rgb(int r, int g, int b) {
    return static_cast<unsigned int>(r) << 24 | static_cast<unsigned int>(g) << 16 |
           static_cast<unsigned int>(b) << 8 | 255u;
}

// A framed panel: a border of `edge` pixels around a fill.
engine::Sprite* panel(const std::string& key, int width, int height, int edge, unsigned int border,
                      unsigned int fill) {
    return engine::Sprite::createWithTexture(painted(key, width, height, [=](int x, int y) {
        // With a width of 360 and an edge of 8, columns 0 to 7 and 352 to 359 are border, and rows
        // likewise.
        return (x < edge || y < edge || x >= width - edge || y >= height - edge) ? border : fill;
    }));
}

// A screen like the lobby: a gradient background, a row of machine tiles and a button.
class ShotBoard : public LayerBoard {
public:
    // A failed init gives back the one reference and returns null. Otherwise load runs before
    // createView, and the result is autoreleased, so the caller has to add it to a parent to keep
    // it.
    static ShotBoard* create() {
        ShotBoard* board = new ShotBoard();
        if (!board->init()) {
            board->release();
            return nullptr;
        }
        board->load();
        board->createView();
        return engine::autoreleased(board);
    }
    bool createView() override {
        // The base class goes first, because the button below is added to the board menu.
        LayerBoard::createView();
        setBackgroundNode(
            engine::Sprite::createWithTexture(painted("shot:lobby", kWidth, kHeight, [](int x, int y) {
                // Squares of 40 pixels are lighter by 12 in turn. At the last row green reaches 60
                // + 99 + 12 = 171 and blue 120 + 79 + 12 = 211, so no channel passes 255.
                const int stripe = ((x / 40 + y / 40) % 2) ? 12 : 0;
                return rgb(20 + stripe, 60 + y * 100 / kHeight + stripe, 120 + y * 80 / kHeight);
            })));
        const unsigned int tiles[] = {rgb(220, 80, 60), rgb(240, 190, 40), rgb(90, 200, 90)};
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* tile =
                panel("shot:tile" + std::to_string(i), 120, 160, 6, rgb(250, 250, 230), tiles[i]);
            // Centres at 100, 240 and 380 leave 20 points between tiles 120 wide. The first covers
            // x 40 to 160 and y 520 to 680, which holds the point the test reads at (100, 650).
            tile->setPosition(100 + i * 140, 600);
            addChild(tile);
        }
        engine::MenuItemSprite* spin = engine::MenuItemSprite::create(
            panel("shot:spin", 200, 70, 5, rgb(255, 255, 255), rgb(40, 170, 230)), nullptr, this,
            engine::menuSelector(&ShotBoard::spinAction));
        spin->setPosition(240, 120);
        getBoardMenu()->addChild(spin);
        // A plain pointer for the test to tap: the menu owns the button, so it is good only while
        // the board lives.
        m_pSpin = spin;
        return true;
    }
    void spinAction(engine::Object*) { ++m_nSpins; }
    engine::MenuItemSprite* m_pSpin = nullptr;
    int m_nSpins = 0;

private:
    ShotBoard() = default;
};

// A popup like the unlock offer: a framed panel, a title bar, a reward row, two buttons.
class ShotAlert : public AlertBase {
public:
    static ShotAlert* create() {
        ShotAlert* alert = new ShotAlert();
        if (!alert->initWithBackgroundNode(
                panel("shot:alert", 360, 260, 8, rgb(250, 200, 60), rgb(70, 30, 110)))) {
            alert->release();
            return nullptr;
        }
        alert->load();
        alert->createView();
        return engine::autoreleased(alert);
    }
    bool createView() override {
        AlertBase::createView();
        // Chosen here because create() runs createView before the popup is shown.
        setAnimationType(kAlertAnimationPop);
        engine::Sprite* title = panel("shot:title", 240, 44, 4, rgb(250, 200, 60), rgb(160, 40, 60));
        // Positions are in the panel's own 360 x 260 space. The bar is 44 high around y 250, so it
        // stands 12 points over the panel's top edge.
        title->setPosition(180, 250);
        addChild(title);
        engine::Sprite* icon = panel("shot:coin", 40, 40, 6, rgb(200, 140, 20), rgb(255, 220, 60));
        engine::Sprite* digits = panel("shot:digits", 110, 30, 3, rgb(255, 255, 255), rgb(30, 30, 30));
        // The null ends the list of nodes in the row.
        GridNode* row = GridNode::create(10, icon, digits, nullptr);
        row->setAnchorPoint(Point(0.5f, 0.5f));
        row->setPosition(180, 150);
        addChild(row);
        engine::MenuItemSprite* ok =
            engine::MenuItemSprite::create(panel("shot:ok", 140, 56, 4, rgb(255, 255, 255), rgb(60, 190, 80)),
                                           nullptr, this, engine::menuSelector(&ShotAlert::okAction));
        ok->setPosition(180, 50);
        getBoardMenu()->addChild(ok);
        m_pOk = ok;
        engine::MenuItemSprite* close = engine::MenuItemSprite::create(
            panel("shot:close", 40, 40, 4, rgb(255, 255, 255), rgb(210, 50, 50)), nullptr, this,
            engine::menuSelector(&ShotAlert::okAction));
        // Fills the top right corner: x 320 to 360 and y 220 to 260. It shares the OK button's
        // action, so both close the popup alike.
        close->setPosition(340, 240);
        getBoardMenu()->addChild(close);
        return true;
    }
    void okAction(engine::Object*) { dismiss(true); }
    engine::MenuItemSprite* m_pOk = nullptr;

private:
    ShotAlert() = default;
};

class PopupShotTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = testsupport::startDrawing(kWidth, kHeight);
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
        // drawn without a view.
        ASSERT_NE(m_view, nullptr);
        // The design size equals the window's, so one point is one pixel and positions can be used
        // to read the frame.
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::Renderer::shared().setClearColor(engine::Color4B(0, 0, 0, 255));
    }
    void TearDown() override {
        // The director lets go of the scene first, then the cache of its textures, and the drain
        // frees what was still waiting in the pool.
        engine::Director::shared().reset();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
    }
    // Steps one frame before reading, so the picture shows the current state. The image is held in
    // m_frame and pixel() reads from it, so a shot must come before any pixel check.
    engine::Image* shot() {
        InputDriver::stepFrames(1);
        m_frame = engine::Renderer::shared().readPixels();
        return m_frame;
    }
    // The pixel at (x, y) in points from the lower left.
    unsigned int pixel(int x, int y) const { return m_frame->pixelAt(x, kHeight - 1 - y); }
    // The colour channels only: the frame's alpha is left out.
    static void expectColour(unsigned int pixel, unsigned int rgba, int tolerance, const char* where) {
        for (int shift = 24; shift >= 8; shift -= 8) {
            // Signed, so that the difference may be negative before abs is taken.
            const int actual = static_cast<int>((pixel >> shift) & 255);
            const int expected = static_cast<int>((rgba >> shift) & 255);
            EXPECT_LE(std::abs(actual - expected), tolerance)
                << where << ": 0x" << std::hex << pixel << " against 0x" << rgba;
        }
    }
    // A colour under the shadow: 0.4 of each channel.
    static unsigned int dimmed(int r, int g, int b) {
        // 102 / 255 is 0.4, and the product is taken first since the integer quotient alone would
        // be 0. The button's (40, 170, 230) becomes (16, 68, 92).
        return rgb(r * 102 / 255, g * 102 / 255, b * 102 / 255);
    }

    engine::Ref<engine::GLView> m_view;
    engine::Ref<engine::Image> m_frame;
};

} // namespace

TEST_F(PopupShotTest, PopupOverABoard) {
    engine::Scene* scene = engine::Scene::create();
    ShotBoard* board = ShotBoard::create();
    scene->addChild(board);
    engine::Director::shared().runWithScene(scene);
    board->setKeypadEnabled(true);
    // A first frame without the popup shows the button at full colour, so the darker value later
    // can only come from the popup.
    shot();
    expectColour(pixel(240, 120), rgb(40, 170, 230), 1, "the board's button before the popup");

    ShotAlert* alert = ShotAlert::create();
    alert->setLastKeypadDelegate(board);
    alert->showInNode(board, true);
    // Gives the pop animation time to end, so that the panel is read at its full size.
    InputDriver::stepSeconds(0.5f);
    shot();

    // An empty result means that the picture was not written.
    EXPECT_FALSE(testsupport::saveShot(m_frame, "popup_over_board.png").empty());

    // The dimmed points allow 2 and the others 1, since blending the shadow adds rounding of its
    // own.
    expectColour(pixel(240, 120), dimmed(40, 170, 230), 2, "the board's button, dimmed");
    expectColour(pixel(100, 650), dimmed(220, 80, 60), 2, "a tile, dimmed");
    expectColour(pixel(240, 400), rgb(70, 30, 110), 1, "the popup's panel at the centre");
    // The panel is 260 high and centred at y 400, so its lower edge is at 270. Adding 4 lands
    // inside the 8 pixel frame; the 50 and 250 below are the button's and the title's own heights
    // in the panel.
    expectColour(pixel(240, 400 - 130 + 4), rgb(250, 200, 60), 1, "its frame");
    expectColour(pixel(240, 400 - 130 + 50), rgb(60, 190, 80), 1, "its OK button");
    expectColour(pixel(240, 400 - 130 + 250), rgb(160, 40, 60), 1, "its title bar");

    // The button at y 120 lies well below the panel's edge at 270, so it is not the panel itself
    // that stops this tap.
    InputDriver::tapNode(board->m_pSpin);
    EXPECT_EQ(board->m_nSpins, 0) << "the popup swallows the tap meant for the board";
    InputDriver::tapNode(alert->m_pOk);
    // Time for the popup to close before the board is read and tapped again.
    InputDriver::stepSeconds(0.35f);
    shot();
    expectColour(pixel(240, 120), rgb(40, 170, 230), 1, "the board again once the popup is gone");
    InputDriver::tapNode(board->m_pSpin);
    // Exactly 1: the popup no longer takes touches, and the tap it swallowed was not passed on
    // later.
    EXPECT_EQ(board->m_nSpins, 1);
}
