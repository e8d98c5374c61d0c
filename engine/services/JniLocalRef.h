#pragma once

#include <jni.h>

namespace engine {

// Owns one JNI local reference and deletes it when it goes, so that calls made from a
// native thread (which has no Java frame to free them) do not pile references up.
template <class T> class JniLocalRef {
public:
    JniLocalRef() = default;
    JniLocalRef(JNIEnv* env, T object) : m_pEnv(env), m_object(object) {}
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept : m_pEnv(other.m_pEnv), m_object(other.release()) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_pEnv = other.m_pEnv;
            m_object = other.release();
        }
        return *this;
    }
    ~JniLocalRef() { reset(); }

    T get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Gives the reference up to the caller (to hand it back to Java, say).
    T release() {
        T object = m_object;
        m_object = nullptr;
        return object;
    }
    void reset() {
        if (m_object && m_pEnv) {
            m_pEnv->DeleteLocalRef(m_object);
        }
        m_object = nullptr;
    }

private:
    JNIEnv* m_pEnv = nullptr;
    T m_object = nullptr;
};

} // namespace engine
