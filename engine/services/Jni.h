#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// The engine's door to the Java VM of the app.
//
// The library's JNI load entry hands the VM over with `setJavaVM`; without a VM (the
// desktop host, ordinary tests) every environment and lookup reports that it cannot, and
// callers go on with their defaults. Every function here leaves no Java exception pending:
// one that was raised is logged and cleared.
class Jni {
public:
    // The version the library's load entry answers.
    static const jint kVersion = JNI_VERSION_1_4;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; a thread that is not yet known to the VM is attached
    // (and detached again when it ends). Null without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Clears a pending Java exception and logs it, saying where it arose; true when there was one.
    static bool clearException(JNIEnv* env, const char* where = nullptr);

    // A new Java string of the UTF-8 text, built from UTF-16 so that 4-byte sequences and
    // NUL bytes cross intact and malformed bytes become U+FFFD. A null text gives "".
    // Null (with the exception cleared) when the string cannot be made.
    static jstring newString(JNIEnv* env, const char* utf8);
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // The Java string as UTF-8 (surrogate pairs as 4-byte sequences, unpaired surrogates as
    // U+FFFD). False, with the empty text, for null or a string that cannot be read.
    static bool readString(JNIEnv* env, jstring text, std::string& utf8);
    // As `readString`, with the empty text for null or unreadable strings.
    static std::string toString(JNIEnv* env, jstring text);
    // A new Java array of strings holding the texts in order; null when it cannot be made.
    static jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& texts);
};

} // namespace engine
