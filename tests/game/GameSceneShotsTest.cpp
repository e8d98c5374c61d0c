// Pictures of machine 1's scene on the generated art: idle, mid-spin, and one winning line
// presented over the landed reels, kept as PNG files in the build's shots folder.
#include "GameSceneFixture.h"

#include "game/SymbolResultNode.h"

#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"

using namespace gamescene;

namespace {

bool isLineWin(SpinResult* r) {
    const long long lines = DataSource::sharedDataSource()->getGameUser()->getLineCount();
    return noReward(r) && r->getWinCount() > 0 && r->getWinCount() < 3 * lines && !r->isAwesomeWin();
}

// The number of distinct colours in a frame, sampled on a grid.
int colourCount(const engine::Image* frame) {
    std::vector<unsigned int> seen;
    for (int y = 0; y < frame->getHeight(); y += 16) {
        for (int x = 0; x < frame->getWidth(); x += 16) {
            const unsigned int c = frame->pixelAt(x, y);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
            }
        }
    }
    return static_cast<int>(seen.size());
}

} // namespace

TEST_F(GameSceneTest, IdleSpinningAndAWinningLine) {
    ASSERT_NE(enter(kSlotsType1), nullptr);
    const unsigned int seed = seedFor(isLineWin);
    ASSERT_NE(seed, 0u);
    stepSeconds(1.0f);
    engine::Ref<engine::Image> idle = engine::Renderer::shared().readPixels();
    ASSERT_NE(idle, nullptr);
    EXPECT_GT(colourCount(idle), 8) << "an empty screen";
    EXPECT_FALSE(testsupport::saveShot(idle, "machine_scene_idle.png").empty());

    withSeed(seed, [this]() { m_layer->spinButtonDidActive(nullptr); });
    stepSeconds(0.6f);
    ASSERT_EQ(m_layer->getGameStatus(), kGameLayerStatusSpinning);
    engine::Ref<engine::Image> spinning = engine::Renderer::shared().readPixels();
    EXPECT_FALSE(testsupport::saveShot(spinning, "machine_scene_spinning.png").empty());

    stepUntil([this]() { return m_layer->getGameStatus() != kGameLayerStatusSpinning; });
    endBanner();
    ASSERT_NE(dynamic_cast<SymbolResultNode*>(m_layer->getResultLayer()->getCurrentNode()), nullptr);
    stepSeconds(0.7f);
    engine::Ref<engine::Image> line = engine::Renderer::shared().readPixels();
    EXPECT_FALSE(testsupport::saveShot(line, "machine_scene_winning_line.png").empty());
}
