// Picture readers (PNG, JPEG, .pvr.ccz) on arbitrary bytes: never a crash, and a picture
// that is read has sides within the cap and exactly width x height x 4 bytes of pixels.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Image.h"

#include <cstddef>
#include <cstdint>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Image* image = Image::createWithBytes(data, size, "fuzz")) {
        const int width = image->getWidth();
        const int height = image->getHeight();
        if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide ||
            image->getRgba().size() !=
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            __builtin_trap();
        }
    }
    AutoreleasePool::shared().drain();
    return 0;
}
