// Armatures on screen: every bone is drawn with its display's frame through the renderer, at
// the pose its movement gives, and a hidden display draws nothing.
#include "engine/base/FileUtils.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"

#include "support/DrawingFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

const unsigned int kRed = 0xFF0000FFu;
const unsigned int kGreen = 0x00FF00FFu;
const unsigned int kBlack = 0x000000FFu;

// A red 8 x 8 body at (10, 20) carrying a green 4 x 4 star 6 points to its right. "Walk" moves
// the body 20 points right over 20 frames; the star hides from frame 10 on.
const char* const kHero = R"({"armature_data": [{"name": "Hero", "bone_data": [
    {"name": "body", "parent": "", "x": 10, "y": 20, "display_data": [{"name": "Hero/body.png"}]},
    {"name": "star", "parent": "body", "x": 6, "y": 0, "z": 1, "display_data": [{"name": "Hero/star.png"}]}]}],
  "animation_data": [{"name": "Hero", "mov_data": [{"name": "Walk", "dr": 20, "lp": false, "mov_bone_data": [
    {"name": "body", "frame_data": [{"fi": 0, "x": 0}, {"fi": 20, "x": 20}]},
    {"name": "star", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 10, "dI": -1}, {"fi": 20, "dI": -1}]}]}]}]})";

class ArmatureDrawingTest : public testsupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        m_paths = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({m_folder.path()});
        std::ofstream(m_folder.file("Hero.ExportJson")) << kHero;
        SpriteFrameCache::shared().addSpriteFrame(
            SpriteFrame::create(solid("hero:body", 8, 8, kRed), Rect(0, 0, 8, 8)), "Hero/body.png");
        SpriteFrameCache::shared().addSpriteFrame(
            SpriteFrame::create(solid("hero:star", 4, 4, kGreen), Rect(0, 0, 4, 4)), "Hero/star.png");
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("Hero.ExportJson"));
    }
    void TearDown() override {
        ArmatureDataManager::shared().removeAll();
        SpriteFrameCache::shared().removeSpriteFrames();
        FileUtils::shared().setSearchPaths(m_paths);
        DrawingFixture::TearDown();
    }

    testsupport::TempFolder m_folder{"armature-drawing"};
    std::vector<std::string> m_paths;
};

} // namespace

TEST_F(ArmatureDrawingTest, BonesAreDrawnWithTheirFramesAtTheirPose) {
    Armature* hero = Armature::create("Hero");
    ASSERT_NE(hero, nullptr);
    hero->setPosition(Point(10, 10));
    m_scene->addChild(hero);
    frame();
    // Body centred at (20, 30), star at (26, 30) over it.
    EXPECT_EQ(pixel(18, 30), kRed);
    EXPECT_EQ(pixel(27, 30), kGreen);
    EXPECT_EQ(pixel(40, 30), kBlack);
    EXPECT_GE(renderer().getDrawCalls(), 1u);

    hero->getAnimation()->play("Walk");
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    // The body has walked 20 points; the star is hidden.
    EXPECT_EQ(pixel(18, 30), kBlack);
    EXPECT_EQ(pixel(40, 30), kRed);
    EXPECT_NE(pixel(47, 30), kGreen);
    EXPECT_TRUE(hero->getAnimation()->isComplete());
}
