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

namespace {

bool sameTree(const Object* a, const Object* b) {
    if (!a || !b) {
        return a == b;
    }
    if (auto* x = cast<Dictionary>(a)) {
        auto* y = cast<Dictionary>(b);
        if (!y || x->count() != y->count()) {
            return false;
        }
        for (std::size_t i = 0; i < x->count(); ++i) {
            const Dictionary::Entry& ex = x->entries()[i];
            const Dictionary::Entry& ey = y->entries()[i];
            if (ex.stringKey != ey.stringKey || !sameTree(ex.object, ey.object)) {
                return false;
            }
        }
        return true;
    }
    if (auto* x = cast<Array>(a)) {
        auto* y = cast<Array>(b);
        if (!y || x->count() != y->count()) {
            return false;
        }
        for (std::size_t i = 0; i < x->count(); ++i) {
            if (!sameTree(x->objectAtIndex(i), y->objectAtIndex(i))) {
                return false;
            }
        }
        return true;
    }
    if (auto* x = cast<String>(a)) {
        auto* y = cast<String>(b);
        return y && x->getString() == y->getString();
    }
    if (auto* x = cast<Integer>(a)) {
        auto* y = cast<Integer>(b);
        return y && x->getValue() == y->getValue();
    }
    if (auto* x = cast<Double>(a)) {
        auto* y = cast<Double>(b);
        if (!y) {
            return false;
        }
        double u = x->getValue();
        double v = y->getValue();
        return (std::isnan(u) && std::isnan(v)) || (u == v && std::signbit(u) == std::signbit(v));
    }
    if (auto* x = cast<Bool>(a)) {
        auto* y = cast<Bool>(b);
        return y && x->getValue() == y->getValue();
    }
    return false;
}

} // namespace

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
