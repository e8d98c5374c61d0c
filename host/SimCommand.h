#pragma once

#include <string>

// `brimvale sim [--machine N] [--spins N] [--bet N|max] [--booster x2|x3|x5|x10] [--seed N]
// [--data DIR] [--save-dir DIR] [--json]`: the game played without a screen. The player of the
// save folder (a new one when it holds none) plays N spins on the machine the way the game
// scene plays them, saving where the game saves, and the run's summary is printed. The
// arguments after "sim" start at argv[first]. 0 on success, 1 when the data, the machine or
// the save folder cannot be used, 2 for bad arguments.
int runSimCommand(int argc, char** argv, int first, const std::string& defaultData);

// $XDG_DATA_HOME/brimvale (when that is an absolute path), else ~/.local/share/brimvale; empty
// when neither is known.
std::string defaultSaveFolder();

extern const char* const kSimUsage;
