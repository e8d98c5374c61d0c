#pragma once

#include <string>

// The game's clock in a play: frozen at a chosen moment (or the system time), on the UTC
// calendar, and moved only by the host: a frame's worth with every frame stepped, or a jump.
class GameClock {
public:
    // 'YYYY-MM-DD HH:MM:SS' read as UTC, as seconds since 1970; false when it does not read
    // or lies before 1970.
    static bool parse(const std::string& text, long long& seconds);
    // "YYYY-MM-DD HH:MM:SS" of a moment, in UTC.
    static std::string format(long long seconds);

    // Freezes the game's clock at the moment (at the system time when negative), with the
    // local calendar at UTC.
    static void start(long long seconds);
    static void advance(double seconds);
    static long long now();
};
