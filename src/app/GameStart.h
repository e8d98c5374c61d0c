#pragma once

// The start of the game: the top area links the areas below it, which call upward only
// through delegates with empty defaults.
class GameStart {
public:
    GameStart() = delete;

    // Registers every upward delegate: the platform's answers to the kit (save-file events,
    // the Java file copy, the Chinese script), the player's sound switches to GameSound, the
    // player and the catalogue to the platform seams, the player to the daily wheel and the
    // lobby's mission toast to the missions. Safe to call again. The library's JNI load entry
    // and the desktop host call it first; so does every game test program.
    static void connectAreas();
};
