#pragma once

#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"

#include <string>

namespace engine {

// One static Java method, found by class name, method name and JNI signature, with the
// calling thread's environment: the first step of every call into Java.
//
//     JniStaticMethod method("com/qorvex/Brimvale/QXJniHelper", "isInstalledApp", "(Ljava/lang/String;)Z");
//     if (!method) {
//         return false;
//     }
//     JniLocalRef<jstring> id(method.env(), Jni::newString(method.env(), appId));
//     return method.callBoolean(id.get());
//
// A class or method that cannot be found leaves the object empty (`!method`), with no Java
// exception pending. The calls clear any exception that Java throws and then answer the
// default of their kind (false, 0, the empty text, null).
class JniStaticMethod {
public:
    JniStaticMethod(const char* className, const char* methodName, const char* signature);
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    explicit operator bool() const { return m_methodId != nullptr; }
    bool isValid() const { return m_methodId != nullptr; }
    JNIEnv* env() const { return m_pEnv; }
    jclass classId() const { return m_class.get(); }
    jmethodID methodId() const { return m_methodId; }

    // Arguments go as JNI values (jstring, jobjectArray, jint, jboolean, ...).
    template <class... Args> void callVoid(Args... args) const {
        if (isValid()) {
            m_pEnv->CallStaticVoidMethod(classId(), m_methodId, args...);
            clear();
        }
    }
    template <class... Args> bool callBoolean(Args... args) const {
        if (!isValid()) {
            return false;
        }
        jboolean answer = m_pEnv->CallStaticBooleanMethod(classId(), m_methodId, args...);
        return !clear() && answer != JNI_FALSE;
    }
    template <class... Args> jint callInt(Args... args) const {
        if (!isValid()) {
            return 0;
        }
        jint answer = m_pEnv->CallStaticIntMethod(classId(), m_methodId, args...);
        return clear() ? 0 : answer;
    }
    // The object answer as a local reference the caller owns; null for none or an exception.
    template <class... Args> JniLocalRef<jobject> callObject(Args... args) const {
        if (!isValid()) {
            return JniLocalRef<jobject>();
        }
        jobject answer = m_pEnv->CallStaticObjectMethod(classId(), m_methodId, args...);
        if (clear()) {
            if (answer) {
                m_pEnv->DeleteLocalRef(answer);
            }
            return JniLocalRef<jobject>();
        }
        return JniLocalRef<jobject>(m_pEnv, answer);
    }
    // A string answer as UTF-8. False (with the empty text) when Java answered null, threw,
    // or the method is not there.
    template <class... Args> bool callString(std::string& answer, Args... args) const {
        answer.clear();
        JniLocalRef<jobject> text = callObject(args...);
        return text && Jni::readString(m_pEnv, static_cast<jstring>(text.get()), answer);
    }
    // A string answer as UTF-8, empty for null, an exception or a missing method.
    template <class... Args> std::string callString(Args... args) const {
        std::string answer;
        callString(answer, args...);
        return answer;
    }

private:
    // Clears an exception the call raised; true when there was one.
    bool clear() const;

    JNIEnv* m_pEnv = nullptr;
    JniLocalRef<jclass> m_class;
    jmethodID m_methodId = nullptr;
    std::string m_sWhere;
};

} // namespace engine
