#pragma once

#include <string>
#include <vector>

// The commands of a `brimvale play` script, one a line; '#' starts a comment.
//
//   wait 1.5            seconds of frames (rounded to whole frames)
//   wait 30f            frames
//   tap NAME            the centre of the first node of that name in the running scene
//   tap 256/menu/3      a path of tags and names from the running scene
//   tap 240,400         a point in design points (origin at the lower left)
//   drag 100,400 380,400 [SECONDS]
//   press TARGET SECONDS  a long press (TARGET as for tap)
//   back  background  foreground  lose-context  dump  quit
//   shot FILE.png       the frame as PNG (under --shots DIR when the name is relative)
//   clock +N[s|m|h|d]   the game clock moves forward (no frame is stepped)
//   until NAME SECONDS  frames until a node of that name is in the running scene
//   expect NAME  expect-not NAME
//   repeat N [until NAME] ... end    the steps inside N times (or until NAME is there)
//   mark                the player's numbers, for the `change` steps after it
//   change FIELD VALUE  FIELD moved by VALUE (+N, -N, 0, >0, <0) since the last mark
//   billing prices|buy|fail  video ready|done   answers of the Java stand-in
struct PlayStep {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Press,
        Back,
        Background,
        Foreground,
        LoseContext,
        Shot,
        Dump,
        Quit,
        Clock,
        Until,
        Expect,
        ExpectNot,
        Repeat,
        Mark,
        Change,
        Billing,
        Video
    };
    // How a `change` compares the move of its field with its amount.
    enum class Compare { Equal, Above, Below };

    Kind kind = Kind::Wait;
    int line = 0;
    // The line as written, without its comment and outer blanks.
    std::string text;
    int frames = 0;
    float seconds = 0.0f;
    // Seconds of a clock step, rounds of a repeat, the amount of a change.
    long long amount = 0;
    Compare compare = Compare::Equal;
    // The node, field or answer the step names.
    std::string target;
    std::string to;
    // The steps of a repeat block.
    std::vector<PlayStep> body;
};

// The fields a `change` step may name.
const std::vector<std::string>& playChangeFields();

// False, with the reason ("line N: ..."), when a line cannot be read.
bool parsePlayScript(const std::string& text, std::vector<PlayStep>& steps, std::string& error);
