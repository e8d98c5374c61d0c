#pragma once

// Shared set-up of the scrolling layers' tests: a running 480 x 800 scene, one finger driven
// through the director's touch dispatcher, and frames stepped by hand.
#include "../engine/RuntimeTestSupport.h"

#include "engine/runtime/TouchDispatcher.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

namespace scrolltest {

class ScrollTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        m_scene = runScene();
    }

    static engine::TouchDispatcher* touches() { return director().getTouchDispatcher(); }
    static void down(float x, float y) { touches()->touchBegan(kFinger, engine::Point(x, y)); }
    static void move(float x, float y) { touches()->touchMoved(kFinger, engine::Point(x, y)); }
    static void up(float x, float y) { touches()->touchEnded(kFinger, engine::Point(x, y)); }
    static void cancel(float x, float y) { touches()->touchCancelled(kFinger, engine::Point(x, y)); }
    // Down at the start, then `moves` moves of (dx, dy) with a frame after each, then up where
    // the finger is: the last move's speed is its length over two frames.
    static engine::Point flick(float x, float y, float dx, float dy, int moves) {
        down(x, y);
        step();
        for (int i = 1; i <= moves; ++i) {
            move(x + dx * i, y + dy * i);
            step();
        }
        const engine::Point end(x + dx * moves, y + dy * moves);
        up(end.x, end.y);
        return end;
    }

    static constexpr int kFinger = testsupport::InputDriver::touchId;
    engine::Scene* m_scene = nullptr;
};

} // namespace scrolltest
