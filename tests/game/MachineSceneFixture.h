/*
 * Lets tests check the machine screen by its geometry and pixels, using plain coloured symbols
 * instead of art. SetUp makes the window, the layout numbers, the symbol frames and a running
 * scene; the renderer is started separately by startDrawing, for tests that read pixels. A typical
 * test calls spinTo to fix the reels, adds its nodes to m_scene, then calls frame() and compares
 * pixel() with symbolColor(). The window and the design have the same size, so one point is one
 * pixel throughout.
 */
#pragma once

// The machine screen's geometry without the scene: an 800 x 480 design (the 768x1280 art's
// fit), the layout numbers of that fit, a drawing context of the same size, the player on
// a machine, and symbol frames of one colour each ("Symbol/Symbol_<n>.png", a cell's size)
// so that pixels tell the symbols apart.
#include "config/GameConfig.h"
#include "kit/QXResolution.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "support/TempFolder.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace machinescene {

// A fixed step of a sixtieth of a second: 60 steps make one second, whatever the speed of the
// computer.
const float kFrame = 1.0f / 60.0f;
const int kWidth = 800;
const int kHeight = 480;

// The colour a symbol's frame is filled with, 0xRRGGBBAA.
inline unsigned int symbolColor(int type) {
    // Type 1 gives red 57, green 235 and blue 67, so 0x39EB43FF; type 12 gives red 244, green 70
    // and blue 36. Red rises by 17 with each type, which alone keeps the colours apart. The
    // formula holds for the types 1 to 12 used here: at 13, red would reach 261 and no longer fit
    // its byte.
    return (static_cast<unsigned int>(40 + type * 17) << 24) |
           (static_cast<unsigned int>(250 - type * 15) << 16) |
           (static_cast<unsigned int>((type * 67) % 256) << 8) | 0xffu;
}

// The machines of the sample data.
inline std::vector<int> sampleMachines() {
    return {kSlotsType1, kSlotsType2, kSlotsType3, kSlotsType4, kSlotsType5, kSlotsType1001};
}

class MachineSceneTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = engine::GLView::create();
        m_view->setFrameSize(kWidth, kHeight);
        director().setOpenGLView(m_view);
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_768x1280);
        // The design equals the frame size set above, so ShowAll neither scales nor leaves
        // borders, and pixel() can use points as pixels.
        m_view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
        director().reset();
        // Has to come before addSymbolFrames, which takes the size of a cell from the
        // configuration.
        GameConfig::sharedGameConfig()->initGameConfig();
        addSymbolFrames();
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
        step();
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Frames are run one at a time, so actions and timers see the same small steps as in
            // play.
            director().stepFrame(kFrame);
        }
    }
    static GameConfig* config() { return GameConfig::sharedGameConfig(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    // The player on the machine with a spin drawn at these stops (A to E).
    static Slots* spinTo(int machine, const std::vector<int>& stops) {
        GameUser* player = user();
        // The machine is unlocked and made current, and the coins supplied, before the spin, which
        // must return 1 to count as made.
        player->unlockSlots(machine);
        player->setCurrentSlotsType(machine, true);
        player->setCoinsCount(1000000000LL);
        EXPECT_EQ(player->spin(), 1) << "machine " << machine;
        Slots* slots = player->getCurrentSlots();
        // Replaces the stops drawn by spin() with the wanted ones, so the board is known. The list
        // must hold at least five entries, one for each reel.
        slots->spinReel(stops[0], stops[1], stops[2], stops[3], stops[4]);
        return slots;
    }

    static bool startDrawing() {
        engine::Renderer& renderer = engine::Renderer::shared();
        // The renderer is shared between tests, so it is set up again only when it is not ready or
        // has another size. Recording and the clear colour are set on every call, because another
        // test may have changed them.
        if (!renderer.isReady() || renderer.getWidth() != kWidth || renderer.getHeight() != kHeight) {
            if (!renderer.init(kWidth, kHeight)) {
                return false;
            }
        }
        renderer.setRecording(true);
        renderer.setClearColor(engine::Color4B(0, 0, 0, 255));
        return true;
    }
    // Draws a frame and reads it back.
    engine::Image* frame() {
        step();
        // m_frame owns the image, so the returned pointer is good only until the next call.
        m_frame = engine::Renderer::shared().readPixels();
        return m_frame;
    }
    // 0xRRGGBBAA at (x, y) in points from the lower left.
    unsigned int pixel(float x, float y) const {
        // Image rows count from the top and points from the bottom, so y is turned over: y 0 reads
        // row 479 and y 470 reads row 9. Before the first frame() there is no image and the result
        // is 0.
        return m_frame ? m_frame->pixelAt(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)) : 0;
    }

    // A particle list of a few small particles, under "Particles/" on the search path.
    void writeParticleList(const std::string& name) {
        engine::Dictionary* list = engine::Dictionary::create();
        // Captures the list's pointer by value, so each call adds to the same dictionary.
        auto number = [list](const char* key, float value) {
            list->setObject(engine::Float::create(value), key);
        };
        number("maxParticles", 30);
        number("duration", -1);
        number("emitterType", 0);
        number("particleLifespan", 0.3f);
        number("startParticleSize", 6);
        number("finishParticleSize", 2);
        number("startColorAlpha", 1);
        number("startColorRed", 1);
        number("startColorGreen", 1);
        number("startColorBlue", 1);
        std::string xml;
        ASSERT_TRUE(engine::PropertyList::serialize(list, xml));
        // The folder must exist before the file is written into it. The names are simply joined,
        // so the temporary path has to end in a slash.
        engine::FileUtils::shared().createDirectory(m_files.path() + "Particles/");
        ASSERT_TRUE(engine::FileUtils::shared().writeFile(m_files.path() + "Particles/" + name, xml));
        engine::FileUtils::shared().addSearchPath(m_files.path(), true);
    }

    engine::Ref<engine::GLView> m_view;
    engine::Ref<engine::Scene> m_scene;
    engine::Ref<engine::Image> m_frame;
    // Belongs to the fixture object, which the test framework makes anew for each test, so
    // particle lists are not shared between tests.
    testsupport::TempFolder m_files{"machine"};

private:
    static void addSymbolFrames() {
        // The cell size is cut to whole pixels, and the same numbers serve for the image and for
        // the frame's rectangle.
        const int w = static_cast<int>(config()->getSymbolSpriteWidth());
        const int h = static_cast<int>(config()->getSymbolSpriteHeight());
        for (int type = 1; type <= 12; ++type) {
            std::vector<unsigned char> bytes;
            const unsigned int rgba = symbolColor(type);
            for (int i = 0; i < w * h; ++i) {
                // Shifts of 24, 16, 8 and 0 write the bytes in the order red, green, blue, alpha;
                // for type 1 that is 57, 235, 67, 255. The cast keeps just the lowest eight bits.
                for (int shift = 24; shift >= 0; shift -= 8) {
                    bytes.push_back(static_cast<unsigned char>(rgba >> shift));
                }
            }
            // Each type needs its own key, since the texture cache tells images apart by it.
            const std::string key = "test:symbol" + std::to_string(type);
            engine::Texture2D* texture = engine::TextureCache::shared().addImage(
                engine::Image::createWithRgba(w, h, bytes, false), key);
            // The rectangle covers the whole image, and the name given below is the one by which
            // symbol sprites find the frame.
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture,
                                            engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h))),
                "Symbol/Symbol_" + std::to_string(type) + ".png");
        }
    }
};

} // namespace machinescene
