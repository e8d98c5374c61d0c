#include "engine/base/AutoreleasePool.h"

#include "engine/base/Object.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::shared() {
    // Never destroyed: objects may still be autoreleased while the process ends.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Object* object) {
    if (object) {
        m_objects.push_back(object);
    }
}

void AutoreleasePool::drain() {
    std::vector<Object*> batch;
    while (!m_objects.empty()) {
        batch.swap(m_objects);
        for (Object* object : batch) {
            object->release();
        }
        batch.clear();
    }
    // Keep the room of the largest batch: the next frame autoreleases about as many.
    if (batch.capacity() > m_objects.capacity()) {
        m_objects.swap(batch);
    }
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
