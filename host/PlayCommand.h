#pragma once

#include <string>

// `brimvale play [--script FILE] [--shots DIR] [--save-dir DIR] [--data DIR] [--resources DIR]
// [--size WxH] [--offline] [--window]`: the real app, started and driven through the natives the Java
// layer calls (renderer init, frames, touches, the back key, pause and resume). Headless by
// default, running the script's steps; with --window the game is shown and played with the
// mouse in an SDL window. 0 on success, 1 when the app cannot run, 2 for bad arguments or
// a script that cannot be read.
int runPlayCommand(int argc, char** argv, int first, const std::string& defaultData,
                   const std::string& defaultResources);
