// Shots of the lobby on the generated art: at rest, mid-fling, and a locked tile's unlock
// popup. Each checks that the frame shows the lobby's own colours where its parts are.
#include "LobbyFixture.h"

#include "lobby/UnlockSlotsAlert.h"

#include "engine/runtime/Image.h"

namespace {

using namespace lobbytest;

class LobbyShotsTest : public LobbyTest {
protected:
    engine::Image* frame() {
        director().stepFrame(InputDriver::kFrame);
        m_pFrame = engine::Renderer::shared().readPixels();
        return m_pFrame;
    }
    // 0xRRGGBBAA at (x, y) in points from the lower left.
    unsigned int pixel(int x, int y) const { return m_pFrame->pixelAt(x, 479 - y); }
    engine::Ref<engine::Image> m_pFrame;
};

TEST_F(LobbyShotsTest, TheLobbyTheFlingAndTheUnlockPopup) {
    ASSERT_TRUE(engine::Renderer::shared().isReady());
    engine::Renderer::shared().setClearColor(engine::Color4B(0, 0, 0, 255));
    openLobby();
    InputDriver::stepFrames(2);
    ASSERT_NE(frame(), nullptr);
    testsupport::saveShot(m_pFrame, "lobby.png");
    // The lobby's background below the carousel, between the corner buttons.
    const unsigned int ground = pixel(400, 20);
    EXPECT_NE(ground & 0xffffff00u, 0u);
    // The whole middle tile against its faded neighbour: a picture at full opacity differs
    // from the background it lies on.
    EXPECT_NE(pixel(400, 250), ground);

    // A fling: caught in flight, a frame after the finger lifted.
    InputDriver::drag(engine::Point(700, kRowY), engine::Point(500, kRowY), 4);
    InputDriver::stepFrames(6);
    EXPECT_TRUE(table()->isScrolling());
    frame();
    testsupport::saveShot(m_pFrame, "lobby_fling.png");
    settle();

    // Machine 2's tile, locked, and its popup.
    director().reset();
    openLobby();
    InputDriver::tapAt(engine::Point(680, kRowY));
    settle();
    InputDriver::tapAt(kMiddle);
    InputDriver::stepSeconds(1);
    ASSERT_NE(dynamic_cast<UnlockSlotsAlert*>(runningLobby()->getOpenAlert()), nullptr);
    frame();
    testsupport::saveShot(m_pFrame, "lobby_unlock.png");
    // The popup's shadow darkens the lobby around it.
    const unsigned int shaded = pixel(400, 20);
    for (int shift : {24, 16, 8}) {
        EXPECT_LE((shaded >> shift) & 0xffu, ((ground >> shift) & 0xffu) * 6 / 10 + 1) << shift;
    }
}

} // namespace
