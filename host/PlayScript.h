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
struct PlayStep {
    enum class Kind { Wait, Tap, Drag, Press, Back, Background, Foreground, LoseContext, Shot, Dump, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    float seconds = 0.0f;
    std::string target;
    std::string to;
};

// False, with the reason ("line N: ..."), when a line cannot be read.
bool parsePlayScript(const std::string& text, std::vector<PlayStep>& steps, std::string& error);
