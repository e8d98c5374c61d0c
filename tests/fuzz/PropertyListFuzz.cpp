// Property-list reader on arbitrary bytes: it must never crash, and whatever it reads must
// write out and read back as the same tree.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Object* root = PropertyList::parse(reinterpret_cast<const char*>(data), size);
    if (root) {
        std::string xml;
        // Texts from <data> may hold bytes that XML cannot carry; such trees do not write.
        if (PropertyList::serialize(root, xml)) {
            Object* again = PropertyList::parse(xml.data(), xml.size());
            if (!sameTree(root, again)) {
                __builtin_trap();
            }
            std::string second;
            if (!PropertyList::serialize(again, second) || second != xml) {
                __builtin_trap();
            }
        }
    }
    AutoreleasePool::shared().drain();
    return 0;
}
