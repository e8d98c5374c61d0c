/*
 * Makes the Java arguments for one static method call and frees them with it: the constructor
 * resolves the method, the text functions record what they create, and the destructor deletes
 * those local references.
 */
#include "platform/QXJniCall.h"

#include "engine/base/String.h"
#include "engine/services/Jni.h"

namespace qorvex {

// The class name goes through afterClearingPending so that the clearing runs before the lookup in
// m_method's constructor.
QXJniCall::QXJniCall(const char* className, const char* methodName, const char* signature)
    : m_method(afterClearingPending(className), methodName, signature) {}

QXJniCall::~QXJniCall() {
    JNIEnv* env = m_method.env();
    if (!env) {
        return;
    }
    // Without this the references would last until the thread returns to Java, and could pile up
    // in a native loop.
    for (jobject argument : m_arguments) {
        env->DeleteLocalRef(argument);
    }
}

const char* QXJniCall::afterClearingPending(const char* className) {
    engine::Jni::clearException(engine::Jni::getEnv(), "left pending before a call into Java");
    return className;
}

engine::String* QXJniCall::stringObject(const std::string& utf8) {
    return engine::String::create(utf8);
}

jobject QXJniCall::keep(jobject argument) {
    if (argument) {
        m_arguments.push_back(argument);
    }
    return argument;
}

jstring QXJniCall::text(const char* utf8) {
    return static_cast<jstring>(keep(engine::Jni::newString(m_method.env(), utf8)));
}

jstring QXJniCall::text(const std::string& utf8) {
    return static_cast<jstring>(keep(engine::Jni::newString(m_method.env(), utf8)));
}

jobjectArray QXJniCall::texts(const std::vector<std::string>& utf8) {
    return static_cast<jobjectArray>(keep(engine::Jni::newStringArray(m_method.env(), utf8)));
}

} // namespace qorvex
