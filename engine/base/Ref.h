#pragma once

#include "engine/base/Object.h"

#include <cstddef>
#include <utility>

namespace engine {

// A handle that keeps one reference to an object for as long as it holds it.
// Fields that retain an object are `Ref<T>`; there are no paired retain and release calls.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_pObject(object) { retainObject(); }
    Ref(const Ref& other) : m_pObject(other.m_pObject) { retainObject(); }
    Ref(Ref&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    template <class U> Ref(const Ref<U>& other) : m_pObject(other.get()) { retainObject(); }
    ~Ref() { releaseObject(); }

    // Takes over the one reference of an object born with it (made by new, never handed to
    // the pool), so that no release is paired with the making.
    static Ref adopt(T* object) {
        Ref ref;
        ref.m_pObject = object;
        return ref;
    }

    Ref& operator=(const Ref& other) {
        reset(other.m_pObject);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            releaseObject();
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* object) {
        reset(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Holds another object (or none); the new one is retained before the old one is released.
    void reset(T* object = nullptr) {
        if (object) {
            object->retain();
        }
        T* old = m_pObject;
        m_pObject = object;
        if (old) {
            old->release();
        }
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    operator T*() const { return m_pObject; }

private:
    void retainObject() {
        if (m_pObject) {
            m_pObject->retain();
        }
    }
    void releaseObject() {
        if (m_pObject) {
            T* old = m_pObject;
            m_pObject = nullptr;
            old->release();
        }
    }

    T* m_pObject = nullptr;
};

} // namespace engine
