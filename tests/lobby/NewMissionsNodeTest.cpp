// The completion toast as far as the missions rely on it: its tag, its place in the running
// scene, and its end after 3 s.
#include "../model/MissionFixture.h"

#include <gtest/gtest.h>

using missiontest::Stage;

namespace {

class NewMissionsNodeTest : public testing::Test {
protected:
    void SetUp() override { m_stage.start(); }
    void TearDown() override { m_stage.stop(); }

    Stage m_stage;
};

} // namespace

TEST_F(NewMissionsNodeTest, ShowsInTheRunningSceneForThreeSeconds) {
    EXPECT_EQ(NewMissionsNode::createWithData(nullptr), nullptr);

    AchievementData* mission = AchievementData::create();
    NewMissionsNode* toast = NewMissionsNode::createWithData(mission);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getTag(), 262);
    EXPECT_EQ(toast->getAchievementData(), mission);
    engine::Ref<NewMissionsNode> kept = toast;

    // Nowhere to show it yet.
    toast->showInScene();
    EXPECT_EQ(toast->getParent(), nullptr);

    engine::Scene* scene = Stage::runScene();
    toast->showInScene();
    toast->showInScene();
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(scene->getChildByTag(262), toast);
    EXPECT_EQ(toast->getAnchorPoint(), engine::Point(0.5f, 0.0f));
    EXPECT_EQ(toast->getPosition(), engine::Point(240.0f, 800.0f));

    Stage::stepSeconds(2.95f);
    EXPECT_EQ(toast->getParent(), scene);
    Stage::stepSeconds(0.1f);
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_EQ(Stage::toastCount(), 0);
    EXPECT_EQ(toast->getAchievementData(), mission) << "the toast keeps its mission";
}
