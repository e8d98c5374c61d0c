/*
 * Looks up a class and then its static method in the constructor, for the call templates to use;
 * exceptions from those calls are cleared under the method's full name.
 */
#include "engine/services/JniStaticMethod.h"

#include "engine/base/Log.h"

namespace engine {

JniStaticMethod::JniStaticMethod(const char* className, const char* methodName, const char* signature) {
    if (!className || !methodName || !signature) {
        return;
    }
    JNIEnv* env = Jni::getEnv();
    if (!env) {
        return;
    }
    // Class "a/B", method "run" and signature "()V" give "a/B.run()V".
    m_sWhere = std::string(className) + "." + methodName + signature;
    JniLocalRef<jclass> found(env, env->FindClass(className));
    if (env->ExceptionCheck() || !found) {
        env->ExceptionClear();
        log("JNI: class %s not found", className);
        return;
    }
    jmethodID method = env->GetStaticMethodID(found.get(), methodName, signature);
    if (env->ExceptionCheck() || !method) {
        env->ExceptionClear();
        log("JNI: static method %s not found", m_sWhere.c_str());
        return;
    }
    // Set only once both lookups succeed, so every earlier return leaves the object empty.
    m_pEnv = env;
    m_class = std::move(found);
    m_methodId = method;
}

bool JniStaticMethod::clear() const {
    return Jni::clearException(m_pEnv, m_sWhere.c_str());
}

} // namespace engine
