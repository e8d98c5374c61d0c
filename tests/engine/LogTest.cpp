/*
 * Replaces the log's sink, nests a capture inside it, and checks that each line reaches only the
 * sink in force. The sink is shared by the whole program, so the previous one is put back last.
 */
#include "engine/base/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, CaptureSeesEachLineAndRestoresTheSink) {
    std::vector<std::string> outer;
    engine::Log::Sink previous =
        engine::Log::setSink([&](const std::string& line) { outer.push_back(line); });
    {
        testsupport::LogCapture capture;
        engine::log("spin %d of %s", 3, "Slots_1");
        // Long enough to show that formatting does not cut a line at a small fixed buffer.
        engine::log("%s", std::string(10000, 'x').c_str());
        engine::log("%s", "");
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.lines()[0], "spin 3 of Slots_1");
        EXPECT_EQ(capture.lines()[1], std::string(10000, 'x'));
        EXPECT_EQ(capture.lines()[2], "");
        EXPECT_TRUE(capture.contains("of Slots"));
        EXPECT_FALSE(capture.contains("Slots_2"));
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    engine::log("after");
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));

    engine::Log::silence();
    engine::log("dropped");
    EXPECT_EQ(outer.size(), 1u);
    engine::Log::setSink(previous);
}
