#pragma once

#include <string>
#include <vector>

// What the running game's saved player holds, one line a subject, in a fixed form: balances,
// level, machines, missions and their counters, per-machine statistics, the once-a-day and
// once-only timers and flags, purchases. Two reports are equal when the player is.
class PlayerReport {
public:
    static std::vector<std::string> lines();
};
