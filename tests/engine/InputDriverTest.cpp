/*
 * Checks that scripted drags, long presses and back presses reach a layer at the right places and
 * in the right frames. A Recorder on the running scene writes down each touch event with the
 * director's clock turned into a frame number. The tests compare that journal with the frame in
 * which the gesture started, as the clock need not begin at zero.
 */
#include "RuntimeTestSupport.h"

#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "support/InputDriver.h"

#include <cmath>

using namespace engine;
using runtimetest::RuntimeTest;
using testsupport::InputDriver;

namespace {

// A layer that writes what reaches it, with the director's clock in frames.
class Recorder : public Layer {
public:
    static Recorder* create() {
        Recorder* layer = new Recorder();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return autoreleased(layer);
    }
    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        return true;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void keyBackClicked() override { journal.push_back("back"); }

    std::vector<std::string> journal;
    std::vector<Point> points;

private:
    void note(const char* what, Touch* touch) {
        // The clock adds up fractions of a second, so 59.999 has to count as frame 60; cutting off
        // the decimals would give 59.
        const long frame = std::lround(Director::shared().getElapsedTime() * 60.0);
        journal.push_back(std::string(what) + "@" + std::to_string(frame));
        points.push_back(touch->getLocation());
    }
};

class InputDriverTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Scene* scene = runScene();
        recorder = Recorder::create();
        scene->addChild(recorder);
    }
    Recorder* recorder = nullptr;
};

TEST_F(InputDriverTest, DragMovesEvenlyOneFrameApart) {
    const long start = std::lround(director().getElapsedTime() * 60.0);
    // Four steps move by (25, 12.5) each. The first move shares its frame with the touch-down, and
    // the end follows one frame after the last move, at the same point.
    InputDriver::drag(Point(0, 0), Point(100, 50), 4);
    const std::string s = std::to_string(start);
    EXPECT_EQ(
        recorder->journal,
        (std::vector<std::string>{"began@" + s, "moved@" + s, "moved@" + std::to_string(start + 1),
                                  "moved@" + std::to_string(start + 2), "moved@" + std::to_string(start + 3),
                                  "ended@" + std::to_string(start + 4)}));
    EXPECT_EQ(recorder->points, (std::vector<Point>{Point(0, 0), Point(25, 12.5f), Point(50, 25),
                                                    Point(75, 37.5f), Point(100, 50), Point(100, 50)}));
}

TEST_F(InputDriverTest, LongPressHoldsForItsTimeAndCanStayDown) {
    const long start = std::lround(director().getElapsedTime() * 60.0);
    // One second is 60 frames, so the end is due at start + 60.
    InputDriver::longPress(Point(5, 5), 1.0f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"began@" + std::to_string(start),
                                                           "ended@" + std::to_string(start + 60)}));
    recorder->journal.clear();
    // With false the finger stays down: only "began" is noted, and the dispatcher still knows the
    // touch.
    InputDriver::longPress(Point(5, 5), 0.5f, false);
    EXPECT_EQ(recorder->journal.size(), 1u);
    EXPECT_NE(director().getTouchDispatcher()->touchForId(InputDriver::touchId), nullptr);
}

TEST_F(InputDriverTest, StepsFramesAndSecondsAndPressesBack) {
    const std::uint64_t frames = director().getTotalFrames();
    InputDriver::stepFrames(3);
    InputDriver::stepSeconds(0.5f);
    InputDriver::stepSeconds(0.01f); // rounds to one frame
    // Half a second gives 30 frames, and 0.01 s is 0.6 of a frame, rounded up to 1.
    EXPECT_EQ(director().getTotalFrames() - frames, 3u + 30u + 1u);
    InputDriver::pressBack();
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"back"}));
}

} // namespace
