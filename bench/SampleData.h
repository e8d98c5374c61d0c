#pragma once

// The sample data of the benchmarks.
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchdata {

// The sample data folder: $BRIMVALE_DATA_DIR, else the data folder of the source tree.
inline std::string sampleDataRoot() {
    const char* data = std::getenv("BRIMVALE_DATA_DIR");
    const std::string here = __FILE__;
    return data ? data : here.substr(0, here.rfind('/')) + "/../data";
}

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
