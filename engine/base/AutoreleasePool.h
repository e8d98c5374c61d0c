#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object;

// Holds the references handed over by `Object::autorelease` until it is drained.
// The director drains it at the end of every frame; tests drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Object* object);
    // Releases every reference it holds, including those added while draining.
    void drain();
    std::size_t size() const { return m_objects.size(); }
    bool contains(const Object* object) const;

private:
    AutoreleasePool() = default;
    std::vector<Object*> m_objects;
};

} // namespace engine
