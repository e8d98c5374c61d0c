/*
 * Counts references for the engine's objects and compares value trees. A reference passed to
 * `autorelease` stays counted until the shared pool is drained and calls `release`, which deletes
 * the object at zero. `sameTree` walks containers itself and leaves other objects to `isSameValue`
 * or a given function.
 */
#include "engine/base/Object.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"

#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Object::~Object() = default;

void Object::retain() {
    assert(m_uReferenceCount > 0 && "retain of a released object");
    ++m_uReferenceCount;
}

void Object::release() {
    assert(m_uReferenceCount > 0 && "release of a released object");
    // The object is gone after the last release, so nothing here may touch a member past this
    // point.
    if (--m_uReferenceCount == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    // The count is not raised: the pool takes over a reference the caller already owns.
    AutoreleasePool::shared().add(this);
    return this;
}

std::string Object::kindName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // `__cxa_demangle` returns a malloc'd buffer, hence `std::free` as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool sameTree(const Object* a, const Object* b, bool (*sameLeaf)(const Object*, const Object*)) {
    if (!a || !b) {
        return a == b;
    }
    if (const Dictionary* x = cast<Dictionary>(a)) {
        const Dictionary* y = cast<Dictionary>(b);
        // Equal counts keep the index `i` valid for both sides in the loop below.
        if (!y || x->count() != y->count() || x->keyType() != y->keyType()) {
            return false;
        }
        for (std::size_t i = 0; i < x->count(); ++i) {
            const Dictionary::Entry& ex = x->entries()[i];
            const Dictionary::Entry& ey = y->entries()[i];
            if (ex.stringKey != ey.stringKey || ex.intKey != ey.intKey ||
                !sameTree(ex.object, ey.object, sameLeaf)) {
                return false;
            }
        }
        return true;
    }
    if (const Array* x = cast<Array>(a)) {
        const Array* y = cast<Array>(b);
        if (!y || x->count() != y->count()) {
            return false;
        }
        for (std::size_t i = 0; i < x->count(); ++i) {
            if (!sameTree(x->objectAtIndex(i), y->objectAtIndex(i), sameLeaf)) {
                return false;
            }
        }
        return true;
    }
    // Here `a` is a leaf, so a container `b` cannot match.
    if (cast<Dictionary>(b) || cast<Array>(b)) {
        return false;
    }
    return sameLeaf ? sameLeaf(a, b) : a->isSameValue(b);
}

} // namespace engine
