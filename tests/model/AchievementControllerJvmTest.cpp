// The analytics event of a completed mission, as the Java analytics class receives it: one
// per toast shown, none for a completion while a toast is in view or while loading.
#include "MissionFixture.h"

#include "support/JvmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using missiontest::Stage;
using testsupport::JavaRecorder;

namespace {

// The events sent, each as "<name> <label>".
std::vector<std::string> events() {
    return JavaRecorder::joinedCalls("event");
}

class AchievementControllerJvmTest : public testsupport::JvmTest {
protected:
    void SetUp() override {
        testsupport::JvmTest::SetUp();
        m_stage.start();
    }
    void TearDown() override {
        m_pController = nullptr;
        m_stage.stop();
        testsupport::JvmTest::TearDown();
    }

    Stage m_stage;
    engine::Ref<AchievementController> m_pController;
};

} // namespace

TEST_F(AchievementControllerJvmTest, OneEventPerToastShown) {
    // A toast needs a running scene, and the event goes out with the toast.
    Stage::runScene();
    m_pController = AchievementController::create(nullptr);
    EXPECT_EQ(events(), std::vector<std::string>{}) << "the first launch completes nothing";

    // Passes the targets of missions 1 and 2 in one call. Only mission 1 gets the toast, so only
    // its event is sent, with its target of 5000000 in the label.
    m_pController->coins(10000000);
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(events(), std::vector<std::string>{"Missions Rich_5000000"});

    m_pController->levelUp(10);
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(events().size(), 1u) << "no event while a toast is in view";

    // Just past the 3 s of a toast, so the view is free for the next one.
    Stage::stepSeconds(3.1f);
    EXPECT_EQ(Stage::toastCount(), 0);
    for (int i = 0; i < 5; ++i) {
        m_pController->doubleUp();
    }
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Missions Rich_5000000", "Missions DoubleUp_5"}));
}

TEST_F(AchievementControllerJvmTest, CompletionsWhileLoadingSendNothing) {
    m_pController = AchievementController::create(nullptr);
    // A count as an earlier session might have left it; loading has to complete the missions it
    // has passed.
    m_pController->setSpinCount(600);
    m_pController->save();
    m_pController = nullptr;
    // Leaves only what the second controller sends while it loads.
    JavaRecorder::clear();

    Stage::runScene();
    m_pController = AchievementController::create(nullptr);
    EXPECT_EQ(m_pController->getAchievementData(83)->getAchievementStatus(), kAchievementStatusCompleted);
    EXPECT_EQ(events(), std::vector<std::string>{});
    EXPECT_EQ(Stage::toastCount(), 0);
}
