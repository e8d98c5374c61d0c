#pragma once

#include <string>

namespace qorvex {

// The built-in values of the build: archive key texts, service identifiers, hosts and
// tunables. Nothing else in the code spells them. The host and the tests may change them
// through `current()` before the game starts.
struct BuildSettings {
    // Key texts of the enciphered archives.
    std::string userDataKey = "kVesperLedgerCipher";
    std::string statisticsKey = "kOrchardTallyWhisperSeal";
    std::string achievementKey = "kLanternHarborQuiltDrumBox";

    // Seconds a string table found missing is taken as missing before it is looked for again.
    double missingTextTableRetrySeconds = 5.0;

    static BuildSettings& current();
    // Back to the values of the build.
    static void restoreDefaults();
};

} // namespace qorvex
