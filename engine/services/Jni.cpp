/*
 * Keeps the process-wide Java VM pointer and, through it, gives each thread its environment,
 * attaching the thread when needed. Strings cross in both directions as UTF-16 units, converted by
 * Utf16. The string and array helpers check for an exception after the JNI calls that may raise
 * one, and clearException logs and clears it. The VM must be set before getEnv can answer anything
 * but null.
 */
#include "engine/services/Jni.h"

#include "engine/base/Log.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/Utf16.h"

#include <pthread.h>

#include <atomic>

namespace engine {

namespace {

std::atomic<JavaVM*> g_javaVM{nullptr};
// Holds the VM for each thread the engine attached; a non-null value is what makes pthread call
// detachThread when that thread ends.
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that the engine attached ends.
void detachThread(void* value) {
    JavaVM* vm = static_cast<JavaVM*>(value);
    if (vm) {
        vm->DetachCurrentThread();
    }
}

void makeDetachKey() {
    pthread_key_create(&g_detachKey, detachThread);
}

// The exception's own text (its toString), read with the exception already cleared.
std::string describe(JNIEnv* env, jthrowable exception) {
    JniLocalRef<jclass> kind(env, env->GetObjectClass(exception));
    jmethodID toString = env->GetMethodID(kind.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return "a Java exception";
    }
    JniLocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(exception, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception";
    }
    std::string utf8;
    Jni::readString(env, text.get(), utf8);
    return utf8;
}

// The Java string of the UTF-8 bytes (none for null); null when it cannot be made.
jstring newJavaString(JNIEnv* env, const char* utf8, std::size_t length) {
    if (!env) {
        return nullptr;
    }
    // A null text arrives with length 0 and so becomes an empty Java string.
    std::u16string units = Utf16::fromUtf8(utf8, length);
    static_assert(sizeof(char16_t) == sizeof(jchar), "UTF-16 units are JNI chars");
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (Jni::clearException(env, "making a Java string")) {
        if (text) {
            env->DeleteLocalRef(text);
        }
        return nullptr;
    }
    return text;
}

} // namespace

void Jni::setJavaVM(JavaVM* vm) {
    g_javaVM.store(vm);
}

JavaVM* Jni::getJavaVM() {
    return g_javaVM.load();
}

JNIEnv* Jni::getEnv() {
    JavaVM* vm = g_javaVM.load();
    if (!vm) {
        return nullptr;
    }
    void* env = nullptr;
    jint status = vm->GetEnv(&env, kVersion);
    // A thread that is already attached returns here without the detach key being set, so the
    // engine detaches only threads it attached itself.
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status != JNI_EDETACHED) {
        log("JNI: no environment for this thread (error %d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        log("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // The key is made once per process, however many threads attach at the same time.
    pthread_once(&g_detachKeyOnce, makeDetachKey);
    pthread_setspecific(g_detachKey, vm);
    return static_cast<JNIEnv*>(env);
}

bool Jni::clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) {
        return false;
    }
    // The reference is taken before the clear, since afterwards the VM no longer reports the
    // exception and its text could not be read.
    JniLocalRef<jthrowable> exception(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = exception ? describe(env, exception.get()) : std::string("a Java exception");
    log("JNI: %s%s%s", where ? where : "", where ? ": " : "", text.c_str());
    return true;
}

jstring Jni::newString(JNIEnv* env, const char* utf8) {
    // The length ends at the first NUL; the std::string overload passes its size, so the three
    // bytes 'a', NUL, 'b' stay three units there but become one here.
    return newJavaString(env, utf8, utf8 ? std::char_traits<char>::length(utf8) : 0);
}

jstring Jni::newString(JNIEnv* env, const std::string& utf8) {
    return newJavaString(env, utf8.data(), utf8.size());
}

bool Jni::readString(JNIEnv* env, jstring text, std::string& utf8) {
    utf8.clear();
    if (!env || !text) {
        return false;
    }
    jsize length = env->GetStringLength(text);
    if (clearException(env, "reading a Java string") || length < 0) {
        return false;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // An empty string has no units to copy and succeeds with the empty text.
    if (length > 0) {
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
        if (clearException(env, "reading a Java string")) {
            return false;
        }
    }
    utf8 = Utf16::toUtf8(units);
    return true;
}

std::string Jni::toString(JNIEnv* env, jstring text) {
    std::string utf8;
    readString(env, text, utf8);
    return utf8;
}

jobjectArray Jni::newStringArray(JNIEnv* env, const std::vector<std::string>& texts) {
    if (!env) {
        return nullptr;
    }
    JniLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (clearException(env, "finding java/lang/String") || !stringClass) {
        return nullptr;
    }
    JniLocalRef<jobjectArray> array(
        env, env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr));
    if (clearException(env, "making a Java string array") || !array) {
        return nullptr;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each element's local reference goes at the end of its pass, so a long list holds one
        // element reference at a time rather than one per text. The array itself keeps the strings
        // alive.
        JniLocalRef<jstring> element(env, newString(env, texts[i]));
        if (!element) {
            return nullptr;
        }
        env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), element.get());
        if (clearException(env, "filling a Java string array")) {
            return nullptr;
        }
    }
    // Releasing hands the local reference to the caller; otherwise the wrapper would delete it on
    // return.
    return array.release();
}

} // namespace engine
