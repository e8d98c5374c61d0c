#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

// An ordered list of objects, each retained by the array. Null is never stored.
// Iterate with `for (Object* item : *array)`; do not change the array while iterating it.
class Array : public Object {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    // A new array holding the same objects (not copies of them); null gives an empty array.
    static Array* createWithArray(const Array* other);

    std::size_t count() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    // Null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    Object* lastObject() const;
    std::size_t indexOfObject(const Object* object) const; // npos when absent
    bool containsObject(const Object* object) const { return indexOfObject(object) != npos; }

    void addObject(Object* object); // null is ignored
    void addObjectsFromArray(const Array* other);
    // Index at most count(); an index past the end or a null object is ignored.
    void insertObject(Object* object, std::size_t index);
    void replaceObjectAtIndex(std::size_t index, Object* object);
    void removeObjectAtIndex(std::size_t index);
    void removeObject(const Object* object); // the first occurrence
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(std::size_t first, std::size_t second);
    void reserve(std::size_t capacity) { m_objects.reserve(capacity); }

    // A new array of clones of the elements (elements that cannot be cloned are shared).
    Object* clone() const override;
    bool isSameValue(const Object* other) const override { return sameTree(this, other); }

    std::vector<Ref<Object>>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<Ref<Object>>::const_iterator end() const { return m_objects.end(); }

private:
    Array() = default;
    std::vector<Ref<Object>> m_objects;
};

} // namespace engine
