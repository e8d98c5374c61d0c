#pragma once

#include <string>

// `brimvale rtp MACHINE [--spins N] [--seed N] [--data DIR] [--json]`: the exact expected
// return of a machine, split into lines, scatter and bonus, and with --spins a simulation of
// the machine beside it. The arguments after "rtp" start at argv[first]. 0 on success, 1 when
// the machine cannot be read or counted, 2 for bad arguments.
int runRtpCommand(int argc, char** argv, int first, const std::string& defaultData);

extern const char* const kRtpUsage;
