// The spin button keeps the screen awake on the stop-auto and free faces only, through the
// app's Java layer.
#include "game/SpinButton.h"

#include "support/JvmFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::JavaRecorder;

namespace {

// The test walks one button through a list of states and compares, after each change, the idle
// timer calls that reached the Java side.
class SpinButtonJvmTest : public testsupport::JvmTest {};

} // namespace

TEST_F(SpinButtonJvmTest, TheAutoAndFreeFacesKeepTheScreenAwake) {
    engine::Ref<SpinButton> button(SpinButton::create());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(JavaRecorder::calls("idleTimerDisabled").empty()) << "the first spin face touches nothing";
    struct Step {
        int state;
        std::vector<std::string> calls;
    };
    // States 2 and 3 send "true" each time, even one after the other. Going from them to 0, 1 or
    // -1 sends one "false"; state 4 sends nothing, nor does 0 after it.
    const Step steps[] = {
        {2, {"true"}},   {3, {"true"}}, {0, {"false"}}, {1, {}}, {3, {"true"}},
        {4, {}},         {2, {"true"}}, {1, {"false"}}, {5, {}}, {3, {"true"}},
        {-1, {"false"}}, {7, {}},       {2, {"true"}},  {4, {}}, {0, {}},
    };
    for (const Step& step : steps) {
        JavaRecorder::clear();
        button->updateSpinButtonState(step.state);
        EXPECT_EQ(JavaRecorder::joinedCalls("idleTimerDisabled"), step.calls) << "to " << step.state;
    }
    // Drops the test's reference before the pool drains, so the button can go while the fixture
    // still stands.
    button = nullptr;
    engine::AutoreleasePool::shared().drain();
}
