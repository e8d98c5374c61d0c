#pragma once

#include <string>

namespace engine {

// The reference-counted base of every engine and game object.
//
// An object is born with one reference. `create` functions hand that reference to the
// autorelease pool (`autorelease`), so a caller that keeps the object holds it in a `Ref<T>`;
// the pool gives up its reference when it is drained at the end of the frame.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the autorelease pool, which releases it when drained.
    Object* autorelease();
    unsigned int retainCount() const { return m_uReferenceCount; }

    template <class T> bool isKindOf() const { return dynamic_cast<const T*>(this) != nullptr; }

    // A copy of the object, deep for values and containers, handed out autoreleased;
    // null for kinds that cannot be copied.
    virtual Object* clone() const { return nullptr; }
    // Deep equality, the counterpart of clone(): true when `other` is of this kind with the
    // same value. Values override it; the default is identity; containers compare as sameTree.
    virtual bool isSameValue(const Object* other) const { return other == this; }
    // Per-frame hook for objects scheduled for updates.
    virtual void update(float dt) { (void)dt; }
    // The object's kind as a readable class name ("engine::Dictionary", "GameUser").
    std::string kindName() const;

private:
    unsigned int m_uReferenceCount = 1;
};

// Deep equality of two trees of values. Null equals only null; a Dictionary equals one with
// the same key kind and the same keys in the same order whose objects are sameTree; an Array
// one of the same length whose objects are sameTree by index; any other object is compared by
// isSameValue (a Double or Float equals an equal one of the same sign, NaN equals NaN). With
// `sameLeaf`, the objects that are no containers are compared by it instead.
bool sameTree(const Object* a, const Object* b, bool (*sameLeaf)(const Object*, const Object*) = nullptr);

// The object as T when it is of that kind, else null (null stays null).
template <class T> T* cast(Object* object) {
    return dynamic_cast<T*>(object);
}
template <class T> const T* cast(const Object* object) {
    return dynamic_cast<const T*>(object);
}

// Autoreleases a newly made object and hands it back with its own type.
template <class T> T* autoreleased(T* object) {
    if (object) {
        object->autorelease();
    }
    return object;
}

// The end of a `create` function: the newly made object autoreleased when its init
// succeeded, else released (which deletes it) and null.
template <class T> T* autoreleasedIf(T* object, bool initialized) {
    if (initialized) {
        return autoreleased(object);
    }
    object->release();
    return nullptr;
}

} // namespace engine
