// Pictures of machine 5's reels mid-spin and landed with a winning line over them, checked
// on pixels and kept as PNG files in the build's shots folder.
#include "MachineSceneFixture.h"

#include "game/PayLineColor.h"
#include "game/PayLineResultNode.h"
#include "game/ReelSprite.h"
#include "slots/SpinResult.h"

#include "support/ShotFile.h"

#include "engine/runtime/ParticleSystem.h"

#include <cstdlib>
#include <string>
#include <vector>

using machinescene::MachineSceneTest;

namespace {

// Spins machine 5 until a win has exactly one pay-line result, then builds the five reels and the
// line node by hand, saving one picture mid-spin and one after landing, with pixel checks around
// each. Both tests go through the same routine and differ in where the symbols come from: a flag
// picks the checks that hold for plain colours or for the generated art. The line node is never
// handed the result, so no further spin may come between the chosen win and the node's creation.
unsigned int rgba(const engine::Color3B& c) {
    // Red goes in the top byte and alpha is fixed at full, the layout the pixel checks compare
    // against: Color3B(179, 0, 0) gives 0xb30000ff.
    return (static_cast<unsigned int>(c.r) << 24) | (static_cast<unsigned int>(c.g) << 16) |
           (static_cast<unsigned int>(c.b) << 8) | 0xffu;
}

} // namespace

namespace {

class MachineShotsTest : public MachineSceneTest {
protected:
    // Machine 5 mid-spin, then landed with one winning line; the pictures under the prefix.
    void shoot(const std::string& prefix, bool plainSymbols);
};

} // namespace

TEST_F(MachineShotsTest, PlainSymbols) {
    shoot("reels_plain", true);
}

// The generated art of the 800 x 480 screen: machine 5's symbol sheet and the line particle.
TEST_F(MachineShotsTest, GeneratedArt) {
    const char* binary = std::getenv("BRIMVALE_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::string art = std::string(binary) + "/resources/480x800/";
    ASSERT_TRUE(engine::FileUtils::shared().isFileExist(art + "Slots/Slots_5/Symbol.plist"));
    engine::FileUtils::shared().addSearchPath(art, true);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Slots/Slots_5/Symbol.plist");
    shoot("reels_art", false);
    // The frame cache is shared with the tests that follow. A failed assertion inside shoot leaves
    // only shoot, so this line still runs.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("Slots/Slots_5/Symbol.plist");
}

void MachineShotsTest::shoot(const std::string& prefix, bool plainSymbols) {
    ASSERT_TRUE(startDrawing());
    GameUser* player = user();
    player->unlockSlots(kSlotsType5);
    player->setCurrentSlotsType(kSlotsType5, true);
    SpinResult* result = nullptr;
    // Stops at the first match, which keeps the winning spin as the player's latest. Coins are
    // topped up before each try so that a long losing run can't end the search.
    for (int i = 0; i < 5000 && !result; ++i) {
        player->setCoinsCount(1000000000LL);
        player->spin();
        SpinResult* spun = player->getSpinResult();
        if (spun->getResultType() == kSpinResultTypeWin && spun->getPayLineResultDic()->count() == 1) {
            result = spun;
        }
    }
    ASSERT_NE(result, nullptr);
    const engine::Point points[5] = {config()->getReelSpritePosition_A(), config()->getReelSpritePosition_B(),
                                     config()->getReelSpritePosition_C(), config()->getReelSpritePosition_D(),
                                     config()->getReelSpritePosition_E()};
    std::vector<ReelSprite*> reels;
    for (int i = 0; i < 5; ++i) {
        ReelSprite* reel = ReelSprite::createWithReelType(i + 1);
        // With the anchor at bottom centre, points[i] is the middle of the reel's lower edge, so
        // its x serves below as the reel's centre line.
        reel->setAnchorPoint(engine::Point(0.5f, 0.0f));
        reel->setPosition(points[i]);
        m_scene->addChild(reel, 1);
        reel->startSpinAction(false, false);
        reels.push_back(reel);
    }
    step(24);
    frame();
    ASSERT_FALSE(testsupport::saveShot(m_frame, "machine5_" + prefix + "_spinning.png").empty());
    const float bottom = points[0].y;
    const float top = bottom + 3.0f * config()->getSymbolSpriteHeight();
    // The flag sits in the loop condition, so with the generated art no reel is counted.
    for (int i = 0; i < 5 && plainSymbols; ++i) {
        int symbolPixels = 0;
        for (float y = bottom + 2; y < top - 2; y += 9) {
            for (int type = 1; type <= 12; ++type) {
                symbolPixels += pixel(points[i].x, y) == machinescene::symbolColor(type) ? 1 : 0;
            }
        }
        EXPECT_GT(symbolPixels, 20) << "reel " << i + 1;
    }
    // Just outside the three-symbol window the background must still be black, which shows that
    // the moving symbols are clipped to it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pixel(points[i].x, top + 3), 0x000000ffu);
        EXPECT_EQ(pixel(points[i].x, bottom - 3), 0x000000ffu);
        EXPECT_NE(pixel(points[i].x, (top + bottom) / 2), 0x000000ffu);
    }
    // Polls the fifth reel alone, so the landed picture relies on the other four being idle by
    // then.
    while (reels[4]->getReelStatus() != kReelStatusIdle) {
        step();
    }

    engine::Ref<PayLineResultNode> lines(new PayLineResultNode());
    // The Ref holds its own reference, so this gives up the one that came from new.
    lines->release();
    ASSERT_TRUE(lines->init());
    m_scene->addChild(lines, 4);
    EXPECT_EQ(dynamic_cast<engine::ParticleBatchNode*>(lines->getParticleBatchNode()) != nullptr,
              !plainSymbols)
        << "the batch needs the particle picture";
    step(10);
    frame();
    ASSERT_FALSE(testsupport::saveShot(m_frame, "machine5_" + prefix + "_landed_line.png").empty());
    const int line = result->getPayLineResultDic()->begin()->intKey;
    const std::vector<engine::Point>& path =
        lines->getLineSprites().front()->getPointList()->getControlPoints();
    for (int i = 0; i < 5; ++i) {
        // The line's own colour where the path crosses the reel's centre line.
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            // The half-open range tests a vertex shared by two segments once, and skips vertical
            // segments, which would divide by zero. On a segment from (0, 100) to (200, 300), x 50
            // gives y 150.
            if (path[k].x <= points[i].x && points[i].x < path[k + 1].x) {
                const float y = path[k].y + (path[k + 1].y - path[k].y) * (points[i].x - path[k].x) /
                                                (path[k + 1].x - path[k].x);
                EXPECT_EQ(pixel(points[i].x, y), rgba(PayLineColor::colorWithPayLineType(line)))
                    << "reel " << i + 1;
            }
        }
    }
}
