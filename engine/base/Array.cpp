/*
 * Keeps an ordered, growable list of retained objects in one vector, and ignores null objects and
 * bad indexes instead of failing. The factories return autoreleased arrays, so a caller that wants
 * one past the next pool drain must retain it. Removal by value and from the end both go through
 * removeObjectAtIndex, so its bounds check and its care over destructors cover them too.
 */
#include "engine/base/Array.h"

#include <utility>

namespace engine {

Array* Array::create() { return autoreleased(new Array()); }

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = create();
    array->m_objects.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other) {
    Array* array = create();
    if (other) {
        array->m_objects = other->m_objects;
    }
    return array;
}

Object* Array::objectAtIndex(std::size_t index) const {
    return index < m_objects.size() ? m_objects[index].get() : nullptr;
}

Object* Array::lastObject() const { return m_objects.empty() ? nullptr : m_objects.back().get(); }

std::size_t Array::indexOfObject(const Object* object) const {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object) {
            return i;
        }
    }
    return npos;
}

void Array::addObject(Object* object) {
    if (object) {
        m_objects.emplace_back(object);
    }
}

void Array::addObjectsFromArray(const Array* other) {
    if (other && other != this) {
        m_objects.insert(m_objects.end(), other->m_objects.begin(), other->m_objects.end());
    } else if (other) {
        // Inserting a vector's own range into itself is undefined, since growth can move the
        // elements being read. Going through a copy makes [a, b] become [a, b, a, b].
        std::vector<Ref<Object>> copy = m_objects;
        m_objects.insert(m_objects.end(), copy.begin(), copy.end());
    }
}

void Array::insertObject(Object* object, std::size_t index) {
    if (object && index <= m_objects.size()) {
        m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(index), Ref<Object>(object));
    }
}

void Array::replaceObjectAtIndex(std::size_t index, Object* object) {
    if (object && index < m_objects.size()) {
        m_objects[index] = object;
    }
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index < m_objects.size()) {
        // Keep the object alive until the array is consistent again: its destructor may look here.
        Ref<Object> removed = std::move(m_objects[index]);
        m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// An absent object gives npos, the largest size_t, which fails the bounds check there, so nothing
// is removed.
void Array::removeObject(const Object* object) { removeObjectAtIndex(indexOfObject(object)); }

void Array::removeLastObject() {
    if (!m_objects.empty()) {
        removeObjectAtIndex(m_objects.size() - 1);
    }
}

void Array::removeAllObjects() {
    // The elements are released when this local goes out of scope, after the member is already
    // empty, so a destructor that looks at the array never sees it half cleared.
    std::vector<Ref<Object>> removed;
    removed.swap(m_objects);
}

void Array::exchangeObjectAtIndex(std::size_t first, std::size_t second) {
    if (first < m_objects.size() && second < m_objects.size()) {
        std::swap(m_objects[first], m_objects[second]);
    }
}

Object* Array::clone() const {
    Array* copy = createWithCapacity(m_objects.size());
    for (const Ref<Object>& item : m_objects) {
        Object* cloned = item->clone();
        // Falling back to the original keeps the count and positions equal, and keeps null out of
        // the vector, which this direct emplace does not check for.
        copy->m_objects.emplace_back(cloned ? cloned : item.get());
    }
    return copy;
}

} // namespace engine
