#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"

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
    if (--m_uReferenceCount == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

std::string Object::kindName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace engine
