// The desktop host of the game: the sample data's listing and the designer's tools.
#include "app/GameStart.h"

#include "DataListing.h"
#include "HostArguments.h"
#include "PlayCommand.h"
#include "RtpCommand.h"
#include "ShotCommand.h"
#include "SimCommand.h"

#include <cstdio>
#include <string>

namespace {

// Printed to stdout when help is asked for, and to stderr with status 2 for an unexpected
// argument.
const char* const kUsage =
    "usage: brimvale [--data DIR]            list every property list of the data folder\n"
    "       brimvale rtp MACHINE [options]   expected return of a machine (brimvale rtp --help)\n"
    "       brimvale sim [options]           the game played without a screen (brimvale sim --help)\n"
    "       brimvale shot [PICTURE] [options] one frame drawn offscreen as PNG (brimvale shot --help)\n"
    "       brimvale play [options]          the game itself, scripted or in a window (brimvale play "
    "--help)\n"
    "The data folder defaults to the bundled sample data.\n";

// Reads from argv[1], since no command word was recognised. A mistyped command such as "simm"
// therefore ends here with the usage text.
int runListing(int argc, char** argv) {
    std::string data = BRIMVALE_DEFAULT_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Given twice, the last folder wins.
        if (argument == "--data") {
            if (!hostargs::takeValue(argc, argv, i, data)) {
                return 2;
            }
        } else {
            bool help = argument == "--help" || argument == "-h";
            std::fputs(kUsage, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    }
    if (!hostargs::useDataFolder(data, "brimvale")) {
        return 1;
    }
    return listDataFolder(data);
}

} // namespace

int main(int argc, char** argv) {
    // Runs before the command is chosen, so each of them starts with this done.
    GameStart::connectAreas();
    // Empty without arguments, which matches no command and leads to the listing.
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "rtp") {
        // 2 is the index of the first argument after the command word; argv[0] is the program.
        return runRtpCommand(argc, argv, 2, BRIMVALE_DEFAULT_DATA_DIR);
    }
    if (command == "sim") {
        return runSimCommand(argc, argv, 2, BRIMVALE_DEFAULT_DATA_DIR);
    }
    if (command == "play") {
        return runPlayCommand(argc, argv, 2, BRIMVALE_DEFAULT_DATA_DIR, BRIMVALE_DEFAULT_RESOURCE_DIR);
    }
    if (command == "shot") {
        return runShotCommand(argc, argv, 2);
    }
    return runListing(argc, argv);
}
