// The desktop host of the game: loads the sample data and reports what it found.
#include "engine/base/FileUtils.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string data = BRIMVALE_DEFAULT_DATA_DIR;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--data") {
            data = argv[i + 1];
        }
    }
    engine::FileUtils::shared().setResourceRoot(data);
    std::printf("brimvale: data folder %s\n", data.c_str());
    return 0;
}
