// The completion toast: its tag, its place in the running scene as it slides into view and
// out again, its sound and stamp, and its end after 3 s.
#include "../model/MissionFixture.h"

#include "kit/QXResolutionHelper.h"

#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/Texture2D.h"
#include "engine/runtime/TextureCache.h"
#include "engine/services/AudioEngine.h"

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
    // Without a mission there is nothing to announce, so no toast is made.
    EXPECT_EQ(NewMissionsNode::createWithData(nullptr), nullptr);

    AchievementData* mission = AchievementData::create();
    NewMissionsNode* toast = NewMissionsNode::createWithData(mission);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getTag(), 262);
    EXPECT_EQ(toast->getAchievementData(), mission);
    // The scene lets go of the toast when it ends. This reference keeps it alive for the checks
    // that follow.
    engine::Ref<NewMissionsNode> kept = toast;

    // Nowhere to show it yet.
    toast->showInScene();
    // Without a running scene the call has no effect, and the same toast can still be shown later.
    EXPECT_EQ(toast->getParent(), nullptr);

    engine::Scene* scene = Stage::runScene();
    toast->showInScene();
    // A second call while the toast is showing must not add it again, so the count stays at 1.
    toast->showInScene();
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(scene->getChildByTag(262), toast);
    EXPECT_EQ(toast->getAnchorPoint(), engine::Point(0.5f, 0.0f));
    // The anchor is the middle of the bottom edge, so at y 800 the toast sits just above a screen
    // 800 points high, centred at x 240.
    EXPECT_EQ(toast->getPosition(), engine::Point(240.0f, 800.0f));

    // 2.95 s and then 0.1 s more bracket the end at 3 s from both sides.
    Stage::stepSeconds(2.95f);
    EXPECT_EQ(toast->getParent(), scene);
    Stage::stepSeconds(0.1f);
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_EQ(Stage::toastCount(), 0);
    EXPECT_EQ(toast->getAchievementData(), mission) << "the toast keeps its mission";
}

namespace {

// The toast's y at each moment of its show, with or without its background: it comes 150
// points down into view at the 480 x 800 fit whatever its own height (halfway back up at
// 2.75 s, sine-in easing).
void expectSlide(NewMissionsNode* toast) {
    // Held because the toast is still asked for its parent after the scene has dropped it.
    engine::Ref<NewMissionsNode> kept = toast;
    // Uses the scene that is already running, if there is one, so the helper works both at the
    // start of a test and after an earlier toast.
    engine::Scene* scene = Stage::director().getRunningScene();
    if (!scene) {
        scene = Stage::runScene();
    }
    toast->showInScene();
    struct Moment {
        float at;
        float y;
    };
    // The toast is down by 0.5 s, at 800 - 150 = 650, and rests there until 2.5 s. Halfway through
    // the last half second a sine-in move has covered 1 - cos(45°), about 0.293 of the way: 650 +
    // 43.93 = 693.93.
    const Moment moments[] = {{0.5f, 650.0f}, {1.0f, 650.0f}, {2.5f, 650.0f}, {2.75f, 693.93f}};
    float now = 0.0f;
    for (const Moment& moment : moments) {
        Stage::stepSeconds(moment.at - now);
        now = moment.at;
        EXPECT_NEAR(toast->getPositionY(), moment.y, 0.5f) << "at " << moment.at << " s";
        EXPECT_EQ(toast->getParent(), scene) << "at " << moment.at << " s";
    }
    // Brings the total to 3.05 s, just past the end of the show.
    Stage::stepSeconds(0.3f);
    EXPECT_EQ(toast->getParent(), nullptr);
}

} // namespace

TEST_F(NewMissionsNodeTest, SlidesIntoViewWithoutItsPicture) {
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    NewMissionsNode* toast = NewMissionsNode::createWithData(AchievementData::create());
    ASSERT_NE(toast, nullptr);
    // The background frame is not in the cache here, so the toast has no height. The slide must
    // not depend on it.
    EXPECT_EQ(toast->getContentSize().height, 0.0f);
    expectSlide(toast);
}

TEST_F(NewMissionsNodeTest, ShowsItsBackgroundSoundAndStamp) {
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    // A plain white 8 x 8 image made in memory, four bytes to a pixel, stands in for the sheet, so
    // the test needs no art files.
    engine::Texture2D* sheet = engine::TextureCache::shared().addImage(
        engine::Image::createWithRgba(8, 8, std::vector<unsigned char>(8 * 8 * 4, 255), false),
        "toast-sheet");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The two frames differ in size, so a content size of 8 x 4 can only come from the background.
    frames.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 8, 4)),
                          "Common/NewMission/NewMissionBg.png");
    frames.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 4, 2)),
                          "Common/NewMission/done.png");
    NewMissionsNode* toast = NewMissionsNode::createWithData(AchievementData::create());
    ASSERT_NE(toast, nullptr);
    engine::Ref<NewMissionsNode> kept = toast;
    EXPECT_EQ(toast->getContentSize(), engine::Size(8, 4)) << "the toast is as large as its background";

    // The audio log is shared and may already hold calls, so only those made from this index on
    // are counted.
    const std::size_t before = engine::AudioEngine::shared().calls().size();
    Stage::runScene();
    toast->showInScene();
    // The toast lands at 0.5 s: at 0.45 s there must be no stamp yet, and at 0.55 s it must be
    // there.
    Stage::stepSeconds(0.45f);
    EXPECT_EQ(toast->getStamp(), nullptr) << "the stamp comes once the toast is down";
    Stage::stepSeconds(0.1f);
    ASSERT_NE(toast->getStamp(), nullptr);
    EXPECT_EQ(toast->getStamp()->getParent(), toast);
    int good = 0;
    const auto& calls = engine::AudioEngine::shared().calls();
    for (std::size_t i = before; i < calls.size(); ++i) {
        good += calls[i].kind == engine::AudioCall::Kind::PlayEffect &&
                calls[i].name == "minigame_reward_good.wav";
    }
    EXPECT_EQ(good, 1);
    // By 0.95 s the stamp has settled at its natural size.
    Stage::stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(toast->getStamp()->getScale(), 1.0f);
    // Runs past the 3 s, so this toast has left the scene before the next one is shown in it.
    Stage::stepSeconds(2.5f);
    // The frame cache is shared by all tests in the process, and a frame left in it would give the
    // test without a picture a background.
    frames.removeSpriteFrameByName("Common/NewMission/NewMissionBg.png");
    frames.removeSpriteFrameByName("Common/NewMission/done.png");

    expectSlide(NewMissionsNode::createWithData(AchievementData::create()));
}
