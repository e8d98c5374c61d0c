/*
 * Feeds short scripts to parsePlayScript and checks the steps or the error text that come back.
 * One helper expects the script to be read and hands on its steps, the other expects it to be
 * refused and hands on the message. The tests compare only the fields of the steps; no step is
 * carried out. They share no state and can run in any order.
 */
#include "PlayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A refused script fails the test and prints the parser's message, but the steps are returned all
// the same. Callers therefore assert the number of steps before they index into them.
std::vector<PlayStep> parsed(const std::string& text) {
    std::vector<PlayStep> steps;
    std::string error;
    EXPECT_TRUE(parsePlayScript(text, steps, error)) << error;
    return steps;
}

// The reverse of parsed: a script that is accepted fails the test, and the script itself is
// printed.
std::string errorOf(const std::string& text) {
    std::vector<PlayStep> steps;
    std::string error;
    EXPECT_FALSE(parsePlayScript(text, steps, error)) << text;
    return error;
}

TEST(PlayScriptTest, ReadsEveryStepWithItsLineAndText) {
    const std::vector<PlayStep> steps = parsed("wait 1.5\n"
                                               "\n"
                                               "  tap Spin   # the button\n"
                                               "clock +2h\n"
                                               "until LobbyLayer 2.5\n"
                                               "expect Wheel\n"
                                               "expect-not Alert\n"
                                               "mark\n"
                                               "change coins +1_000_000\n"
                                               "billing buy\n"
                                               "video done\n"
                                               "quit\n");
    ASSERT_EQ(steps.size(), 11u);
    // Seconds are turned into frames at 60 to the second: 1.5 gives 90, and the 2.5 of the until
    // step gives 150.
    EXPECT_EQ(steps[0].frames, 90);
    EXPECT_EQ(steps[1].kind, PlayStep::Kind::Tap);
    EXPECT_EQ(steps[1].line, 3);
    // The kept text has lost its indentation and the comment after the hash sign.
    EXPECT_EQ(steps[1].text, "tap Spin");
    EXPECT_EQ(steps[1].target, "Spin");
    EXPECT_EQ(steps[2].kind, PlayStep::Kind::Clock);
    // A clock amount is kept in seconds: 2 hours are 2 * 3600.
    EXPECT_EQ(steps[2].amount, 7200);
    EXPECT_EQ(steps[3].kind, PlayStep::Kind::Until);
    EXPECT_EQ(steps[3].target, "LobbyLayer");
    EXPECT_EQ(steps[3].frames, 150);
    EXPECT_EQ(steps[4].kind, PlayStep::Kind::Expect);
    EXPECT_EQ(steps[5].kind, PlayStep::Kind::ExpectNot);
    EXPECT_EQ(steps[5].target, "Alert");
    EXPECT_EQ(steps[6].kind, PlayStep::Kind::Mark);
    EXPECT_EQ(steps[7].kind, PlayStep::Kind::Change);
    EXPECT_EQ(steps[7].target, "coins");
    EXPECT_EQ(steps[7].amount, 1000000);
    EXPECT_EQ(steps[8].kind, PlayStep::Kind::Billing);
    EXPECT_EQ(steps[8].target, "buy");
    EXPECT_EQ(steps[9].kind, PlayStep::Kind::Video);
    EXPECT_EQ(steps[10].kind, PlayStep::Kind::Quit);
}

TEST(PlayScriptTest, ClockUnitsAndChangeValues) {
    // Each row is a script of one line. The comparison matters for change steps; clock steps keep
    // Equal.
    struct Case {
        const char* line;
        long long amount;
        PlayStep::Compare compare;
    };
    // A clock amount without a unit is in seconds, 5m is 5 * 60 and 1d is 24 * 3600. A change is
    // an exact signed amount, or >0 and <0 for any rise or fall. Zero needs no sign, and an
    // underscore between digits is skipped, so +1_0 is 10.
    const Case cases[] = {
        {"clock +90", 90, PlayStep::Compare::Equal},
        {"clock +90s", 90, PlayStep::Compare::Equal},
        {"clock +5m", 300, PlayStep::Compare::Equal},
        {"clock +1d", 86400, PlayStep::Compare::Equal},
        {"change gems -12", -12, PlayStep::Compare::Equal},
        {"change spins 0", 0, PlayStep::Compare::Equal},
        {"change x10 +0", 0, PlayStep::Compare::Equal},
        {"change level >0", 0, PlayStep::Compare::Above},
        {"change coins <0", 0, PlayStep::Compare::Below},
        {"change free +1_0", 10, PlayStep::Compare::Equal},
    };
    for (const Case& c : cases) {
        const std::vector<PlayStep> steps = parsed(c.line);
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].amount, c.amount) << c.line;
        EXPECT_EQ(steps[0].compare, c.compare) << c.line;
    }
}

TEST(PlayScriptTest, RepeatBlocksNest) {
    // Each end closes the innermost open repeat. The drag and the inner repeat go into the outer
    // step's body, which leaves two steps at the top level.
    const std::vector<PlayStep> steps = parsed("repeat 3\n"
                                               "  drag 400,380 400,150 0.1\n"
                                               "  repeat 2 until BonusLayer\n"
                                               "    wait 1\n"
                                               "  end\n"
                                               "end\n"
                                               "dump\n");
    ASSERT_EQ(steps.size(), 2u);
    const PlayStep& outer = steps[0];
    EXPECT_EQ(outer.kind, PlayStep::Kind::Repeat);
    EXPECT_EQ(outer.amount, 3);
    // An empty target means the repeat has no until condition; the inner one carries "BonusLayer".
    EXPECT_TRUE(outer.target.empty());
    ASSERT_EQ(outer.body.size(), 2u);
    EXPECT_EQ(outer.body[0].kind, PlayStep::Kind::Drag);
    const PlayStep& inner = outer.body[1];
    EXPECT_EQ(inner.kind, PlayStep::Kind::Repeat);
    // Lines are counted from the start of the script, not from the start of the block.
    EXPECT_EQ(inner.line, 3);
    EXPECT_EQ(inner.amount, 2);
    EXPECT_EQ(inner.target, "BonusLayer");
    ASSERT_EQ(inner.body.size(), 1u);
    EXPECT_EQ(inner.body[0].line, 4);
    EXPECT_EQ(steps[1].kind, PlayStep::Kind::Dump);
}

TEST(PlayScriptTest, LinesThatDoNotReadNameTheirLine) {
    // The error is only the beginning of the expected message, so most rows leave out the quoted
    // line that follows it.
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nhop 3\n", "line 2: cannot read \"hop 3\""},
        {"clock 1d", "line 1: cannot read"},
        {"clock +1w", "line 1: cannot read"},
        {"clock +", "line 1: cannot read"},
        {"clock +99999d", "line 1: cannot read"},
        {"until Lobby", "line 1: cannot read"},
        {"until Lobby soon", "line 1: cannot read"},
        {"expect", "line 1: cannot read"},
        {"change coin +1", "line 1: cannot read"},
        {"change coins 5", "line 1: cannot read"},
        {"change coins +1__000", "line 1: cannot read"},
        {"change coins +_1", "line 1: cannot read"},
        {"change coins >1", "line 1: cannot read"},
        {"change coins +99999999999999999999", "line 1: cannot read"},
        {"billing refund", "line 1: cannot read"},
        {"video", "line 1: cannot read"},
        {"mark now", "line 1: cannot read"},
        {"repeat 0\nend", "line 1: cannot read"},
        {"repeat 2 while Lobby\nend", "line 1: cannot read"},
        {"wait 1\nend\n", "line 2: end without repeat"},
        {"repeat 2\nwait 1\nrepeat 3\nend\n", "line 1: repeat without end"},
        {"repeat 2\nrepeat 3\nwait 1\nend\nbad\nend", "line 5: cannot read"},
    };
    for (const Case& c : cases) {
        // Searching backwards from position 0 finds the text only at the very start, so this tests
        // that the message begins with it.
        EXPECT_EQ(errorOf(c.script).rfind(c.error, 0), 0u) << c.script << " -> " << errorOf(c.script);
    }
}

} // namespace
