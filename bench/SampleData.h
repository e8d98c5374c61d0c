#pragma once

// The sample data of the benchmarks, and their temporary folders.
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchdata {

// The sample data folder: $BRIMVALE_DATA_DIR, else the data folder of the source tree. A
// folder without GameCfg/ ends the program: the figures would be those of missing files.
inline std::string sampleDataRoot() {
    const char* data = std::getenv("BRIMVALE_DATA_DIR");
    const std::string here = __FILE__;
    const std::string root = data ? data : here.substr(0, here.rfind('/')) + "/../data";
    std::error_code error;
    if (!std::filesystem::is_directory(root + "/GameCfg", error)) {
        std::fprintf(stderr, "no sample data in %s (set BRIMVALE_DATA_DIR)\n", root.c_str());
        std::exit(1);
    }
    return root;
}

// A new folder under the system's temporary folder, removed with all it holds when the
// object goes (keep one in a function-local static for the whole program). A folder that
// cannot be made ends the program.
class TempFolder {
public:
    explicit TempFolder(const char* name) {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "").string() + "brimvale-" +
                              name + "-bench-XXXXXX";
        if (error || !mkdtemp(&pattern[0])) {
            std::fprintf(stderr, "cannot make a temporary folder for the %s benchmark\n", name);
            std::exit(1);
        }
        m_path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With a trailing "/".
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The sample machine with its reels, pays, bonus and lines, kept for the whole program (which
// ends when the machine cannot be loaded). The resource root becomes the sample data.
inline Slots* loadSampleMachine(int type) {
    const std::string root = sampleDataRoot();
    engine::FileUtils::shared().setResourceRoot(root + "/");
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(type);
    if (!slots) {
        std::fprintf(stderr, "cannot load Slots_%d from %s\n", type, root.c_str());
        std::exit(1);
    }
    slots->retain();
    slots->initSlots();
    engine::AutoreleasePool::shared().drain();
    return slots;
}

} // namespace benchdata
