#pragma once

#include "engine/services/JniStaticMethod.h"

#include <jni.h>

#include <string>
#include <vector>

namespace engine {
class String;
}

namespace qorvex {

// One call of a static method of the app's Java layer, in four steps:
//   1. resolve the method by class, name and signature, with the calling thread's environment;
//   2. make the arguments (texts become Java strings made from UTF-8, a null text "");
//   3. call it with the kind its result needs;
//   4. convert the answer (a Java boolean to bool, a Java string to a new string object).
// A method that cannot be resolved leaves the call empty and the caller answers its default.
// No Java exception survives a call: one left pending by earlier JNI use is cleared before
// the lookup, one thrown by the method is cleared (and logged) after it.
//
//     QXJniCall call(kClass, "isInstalledApp", "(Ljava/lang/String;)Z");
//     if (!call) {
//         return false;
//     }
//     return call.callBoolean(call.text(appId));
class QXJniCall {
public:
    QXJniCall(const char* className, const char* methodName, const char* signature);
    // Deletes the arguments it made.
    ~QXJniCall();
    QXJniCall(const QXJniCall&) = delete;
    QXJniCall& operator=(const QXJniCall&) = delete;

    explicit operator bool() const { return m_method.isValid(); }

    // Arguments, owned by the call until it goes.
    jstring text(const char* utf8);
    jstring text(const std::string& utf8);
    jobjectArray texts(const std::vector<std::string>& utf8);
    static jboolean flag(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

    template <class... Args> void callVoid(Args... args) const { m_method.callVoid(args...); }
    // False for a false answer, an exception or an unresolved method.
    template <class... Args> bool callBoolean(Args... args) const { return m_method.callBoolean(args...); }
    // The string answer as a new autoreleased string object; empty for a null answer, one
    // that cannot be read, or an exception.
    template <class... Args> engine::String* callString(Args... args) const {
        return stringObject(m_method.callString(args...));
    }

private:
    // Clears an exception left pending by earlier JNI use; answers the class name.
    static const char* afterClearingPending(const char* className);
    static engine::String* stringObject(const std::string& utf8);
    jobject keep(jobject argument);

    engine::JniStaticMethod m_method;
    std::vector<jobject> m_arguments;
};

} // namespace qorvex
