/*
 * Runs one Java VM inside the test process and turns what its recorder class logged into C++
 * values that tests can compare. Jvm::start has to come first: it creates the VM, loads the shared
 * library through Java and keeps the VM in a process-wide pointer. After that the recorder methods
 * make static calls to one Java class, some to read logged calls back and others to set answers.
 * The VM's printing takes a separate route, through a hook into a mutex-guarded string, which
 * JvmTest empties before a test and searches for warnings after it.
 */
#include "support/JvmFixture.h"

#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/JniStaticMethod.h"
#include "kit/QXLanguageHelper.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>

using engine::Jni;
using engine::JniLocalRef;
using engine::JniStaticMethod;

namespace testsupport {

namespace {

const char* const kRecorder = "com/qorvex/Brimvale/harness/Recorder";

JavaVM* g_vm = nullptr;
// The choice the running VM was started with. It means something only once g_vm is set; later
// calls of start compare their own choice with it.
JavaClassPath g_classPath = JavaClassPath::WithBridge;
// Guards g_output, since the VM may print from its own threads while a test reads or clears the
// text.
std::mutex g_outputMutex;
std::string g_output;

// The VM's printing goes here (and on to standard error, to be seen in a failing run).
jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // Formatting uses up a va_list, and args is needed again for the print at the end, so the
    // buffer is filled from a copy.
    va_copy(copy, args);
    char buffer[4096];
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        // vsnprintf answers the length the whole text would have had, not what fitted. A text of
        // 5000 characters leaves 4095 and a terminator in the buffer, so 4095 are appended; one of
        // 100 is appended whole.
        g_output.append(buffer,
                        static_cast<std::size_t>(length) < sizeof buffer ? length : sizeof buffer - 1);
    }
    return std::vfprintf(stream ? stream : stderr, format, args);
}

std::string classPathText(JavaClassPath classPath) {
    std::string path = BRIMVALE_JAVA_HARNESS_JAR;
    if (classPath == JavaClassPath::WithBridge) {
        path += ":";
        path += BRIMVALE_JAVA_BRIDGE_JAR;
    }
    return path;
}

// Converts by runtime type and calls itself for array elements, so the arguments "Name" and {"a",
// "b"} become a Text and an Array of two Texts. A null reference keeps the default kind, Null, at
// any depth.
JavaValue valueOf(JNIEnv* env, jobject object) {
    JavaValue value;
    if (!object) {
        return value;
    }
    JniLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    // A String[] or an array of any other class also counts as an instance of Object[]. An array
    // of primitives such as int[] does not, and ends up as Other with its toString.
    JniLocalRef<jclass> arrayClass(env, env->FindClass("[Ljava/lang/Object;"));
    if (env->IsInstanceOf(object, stringClass.get())) {
        value.kind = JavaValue::Kind::Text;
        value.text = Jni::toString(env, static_cast<jstring>(object));
    } else if (env->IsInstanceOf(object, arrayClass.get())) {
        value.kind = JavaValue::Kind::Array;
        jobjectArray array = static_cast<jobjectArray>(object);
        jsize length = env->GetArrayLength(array);
        for (jsize i = 0; i < length; ++i) {
            JniLocalRef<jobject> item(env, env->GetObjectArrayElement(array, i));
            value.items.push_back(valueOf(env, item.get()));
        }
    } else {
        value.kind = JavaValue::Kind::Other;
        JniLocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
        // The method is looked up on Object but the call is virtual, so a boxed Boolean gives
        // "true" and a boxed Integer 3 gives "3".
        jmethodID toString = env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;");
        JniLocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(object, toString)));
        // Checked JNI wants the exception checked before the next call.
        Jni::clearException(env, "describing a recorded argument");
        value.text = Jni::toString(env, text.get());
    }
    return value;
}

// Shared by answerText and answerNull: the Java side takes a plain Object, so a string and null go
// through one signature.
void answerObject(const std::string& method, jobject value) {
    JniStaticMethod answer(kRecorder, "answer", "(Ljava/lang/String;Ljava/lang/Object;)V");
    ASSERT_TRUE(answer) << "the Java VM is not running";
    JniLocalRef<jstring> name(answer.env(), Jni::newString(answer.env(), method));
    answer.callVoid(name.get(), value);
}

} // namespace

// Creates the VM once per process; later calls return early with the calling thread's environment.
// A different class path on a later call is recorded as a failure, yet the running VM is still
// used, because it cannot be replaced.
JNIEnv* Jvm::start(JavaClassPath classPath) {
    if (g_vm) {
        EXPECT_EQ(static_cast<int>(classPath), static_cast<int>(g_classPath))
            << "one test program starts its Java VM with one class path";
        return env();
    }
    g_classPath = classPath;
    // Both option strings are named locals because the array below holds bare pointers into them,
    // which must stay valid until JNI_CreateJavaVM returns.
    std::string classPathOption = "-Djava.class.path=" + classPathText(classPath);
    std::string libraryOption = std::string("-Dbrimvale.library=") + BRIMVALE_SHARED_LIBRARY;
    // JNI declares the option text as a non-const char*, hence the casts. The "vfprintf" entry is
    // a special one: its second field carries the function that the VM calls in place of its own
    // printing.
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>(libraryOption.c_str()), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs arguments;
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    arguments.options = options;
    // An option the VM does not know makes the start fail instead of being skipped, so a misspelt
    // one shows up at once.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* created = nullptr;
    JavaVM* vm = nullptr;
    jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &arguments);
    if (status != JNI_OK || !vm) {
        ADD_FAILURE() << "the Java VM did not start (error " << status << ")";
        return nullptr;
    }
    // Kept before the library is loaded, so if loading fails the next call finds this VM and does
    // not try to create a second one.
    g_vm = vm;

    // The app loads the library from Java; the library's load entry hands the VM over.
    jclass loader = created->FindClass("com/qorvex/Brimvale/harness/NativeLibrary");
    // A failed lookup leaves a Java exception pending, and further lookups or calls are not
    // allowed then, so each step runs only if the one before it succeeded. The single check below
    // covers a missing class, a missing method and an exception thrown by load.
    jmethodID load = loader ? created->GetStaticMethodID(loader, "load", "()V") : nullptr;
    if (load) {
        created->CallStaticVoidMethod(loader, load);
    }
    if (created->ExceptionCheck()) {
        // Describing the exception prints its stack trace and also clears it, so no separate
        // clearing is needed.
        created->ExceptionDescribe();
        ADD_FAILURE() << "the game's shared library did not load through Java";
    }
    if (loader) {
        created->DeleteLocalRef(loader);
    }
    // Later calls of env() ask the engine for the environment and not g_vm, so the engine has to
    // hold this same VM.
    EXPECT_EQ(Jni::getJavaVM(), vm) << "the library's load entry did not hand the VM to the engine";
    return created;
}

JavaVM* Jvm::vm() {
    return g_vm;
}

JNIEnv* Jvm::env() {
    if (!g_vm) {
        return nullptr;
    }
    return Jni::getEnv();
}

// Returns a copy made under the lock, so callers can go through the text while the VM keeps
// appending.
std::string Jvm::output() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return g_output;
}

void Jvm::clearOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output.clear();
}

std::vector<std::string> Jvm::jniWarnings() {
    std::vector<std::string> warnings;
    std::istringstream lines(output());
    std::string line;
    while (std::getline(lines, line)) {
        // The match is case-sensitive and may be anywhere in the line, so every line containing
        // one of these words counts, whoever printed it.
        if (line.find("WARNING") != std::string::npos || line.find("FATAL ERROR") != std::string::npos) {
            warnings.push_back(line);
        }
    }
    return warnings;
}

// Nested arrays are described recursively, as in "[a, [b, null]]", and an empty one gives "[]". A
// null reference and the string "null" read the same here; compare the kind to tell them apart.
std::string JavaValue::describe() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Array: {
        std::string text = "[";
        for (std::size_t i = 0; i < items.size(); ++i) {
            text += (i ? ", " : "") + items[i].describe();
        }
        return text + "]";
    }
    case Kind::Text:
    case Kind::Other:
        break;
    }
    return text;
}

std::vector<std::string> JavaCall::texts() const {
    std::vector<std::string> out;
    for (const JavaValue& arg : args) {
        out.push_back(arg.describe());
    }
    return out;
}

std::string JavaCall::joined() const {
    std::string line;
    for (const std::string& text : texts()) {
        line += (line.empty() ? "" : " ") + text;
    }
    return line;
}

std::vector<JavaCall> JavaRecorder::calls() {
    std::vector<JavaCall> calls;
    JniStaticMethod name(kRecorder, "name", "(I)Ljava/lang/String;");
    JniStaticMethod args(kRecorder, "args", "(I)[Ljava/lang/Object;");
    // ASSERT_TRUE works only in functions returning void, so this one adds the failure and returns
    // an empty list itself.
    if (!name || !args) {
        ADD_FAILURE() << "the Java VM is not running";
        return calls;
    }
    // The total is read once, so a call logged while the loop runs is left out of the result.
    std::size_t total = count();
    for (std::size_t i = 0; i < total; ++i) {
        JavaCall call;
        call.name = name.callString(static_cast<jint>(i));
        JniLocalRef<jobject> values = args.callObject(static_cast<jint>(i));
        // The argument array is converted as one value and only its items are kept; a null array
        // therefore gives a call without arguments.
        call.args = valueOf(args.env(), values.get()).items;
        calls.push_back(std::move(call));
    }
    return calls;
}

std::vector<JavaCall> JavaRecorder::calls(const std::string& method) {
    std::vector<JavaCall> matching;
    // The list returned by calls() is a temporary that lives until the loop ends, so its elements
    // can be moved out and not copied.
    for (JavaCall& call : calls()) {
        if (call.name == method) {
            matching.push_back(std::move(call));
        }
    }
    return matching;
}

std::vector<std::string> JavaRecorder::joinedCalls(const std::string& method) {
    std::vector<std::string> lines;
    for (const JavaCall& call : calls(method)) {
        lines.push_back(call.joined());
    }
    return lines;
}

std::size_t JavaRecorder::count() {
    JniStaticMethod count(kRecorder, "count", "()I");
    return static_cast<std::size_t>(count.callInt());
}

void JavaRecorder::clear() {
    JniStaticMethod clear(kRecorder, "clear", "()V");
    // A failed assertion leaves only this function, not the test that called it. The same goes for
    // the answer setters below.
    ASSERT_TRUE(clear) << "the Java VM is not running";
    clear.callVoid();
}

void JavaRecorder::answerBoolean(const std::string& method, bool value) {
    JniStaticMethod answer(kRecorder, "answerBoolean", "(Ljava/lang/String;Z)V");
    ASSERT_TRUE(answer) << "the Java VM is not running";
    JniLocalRef<jstring> name(answer.env(), Jni::newString(answer.env(), method));
    // The cast passes a real jboolean, the type that Z in the signature stands for.
    answer.callVoid(name.get(), static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

void JavaRecorder::answerBooleanFor(const std::string& method, const std::string& firstArgument, bool value) {
    JniStaticMethod answer(kRecorder, "answerBooleanFor", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    ASSERT_TRUE(answer) << "the Java VM is not running";
    JniLocalRef<jstring> name(answer.env(), Jni::newString(answer.env(), method));
    JniLocalRef<jstring> argument(answer.env(), Jni::newString(answer.env(), firstArgument));
    answer.callVoid(name.get(), argument.get(), static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

void JavaRecorder::answerInt(const std::string& method, int value) {
    JniStaticMethod answer(kRecorder, "answerInt", "(Ljava/lang/String;I)V");
    ASSERT_TRUE(answer) << "the Java VM is not running";
    JniLocalRef<jstring> name(answer.env(), Jni::newString(answer.env(), method));
    answer.callVoid(name.get(), static_cast<jint>(value));
}

void JavaRecorder::answerText(const std::string& method, const std::string& utf8) {
    // The Java string has to exist before answerObject is called, so the environment is checked
    // here as well.
    JNIEnv* current = Jvm::env();
    ASSERT_NE(current, nullptr) << "the Java VM is not running";
    JniLocalRef<jstring> text(current, Jni::newString(current, utf8));
    answerObject(method, text.get());
}

void JavaRecorder::answerNull(const std::string& method) {
    answerObject(method, nullptr);
}

void JavaRecorder::fail(const std::string& method, const std::string& message) {
    JniStaticMethod fail(kRecorder, "fail", "(Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_TRUE(fail) << "the Java VM is not running";
    JniLocalRef<jstring> name(fail.env(), Jni::newString(fail.env(), method));
    JniLocalRef<jstring> text(fail.env(), Jni::newString(fail.env(), message));
    fail.callVoid(name.get(), text.get());
}

// The VM must run before the recorder can be cleared. The output is emptied last, so that lines
// printed by the start or the clearing do not count against this test.
void JvmTest::SetUp() {
    ASSERT_NE(Jvm::start(classPath()), nullptr);
    JavaRecorder::clear();
    Jvm::clearOutput();
}

void JvmTest::TearDown() {
    JNIEnv* current = Jvm::env();
    if (current && current->ExceptionCheck()) {
        // This also clears the exception; otherwise it would still be pending when the next test
        // runs in the same VM.
        current->ExceptionDescribe();
        ADD_FAILURE() << "a Java exception was left pending";
    }
    std::vector<std::string> warnings = Jvm::jniWarnings();
    for (const std::string& warning : warnings) {
        ADD_FAILURE() << "checked JNI: " << warning;
    }
}

void EnglishJvmTest::SetUp() {
    JvmTest::SetUp();
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
}

void EnglishJvmTest::TearDown() {
    // Undone before the base class checks, so a Java exception or JNI warning caused by this step
    // still fails the same test.
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
    JvmTest::TearDown();
}

} // namespace testsupport
