#pragma once

// A real Java VM in the test process, with the stand-ins of the app's Java layer (java/) on
// its class path and the game's shared library loaded through Java, as on the device.
//
// Only programs named *JvmTest.cpp can use this: they link libbrimvale.so and libjvm.
//
//     class MyJvmTest : public testsupport::JvmTest {};
//     TEST_F(MyJvmTest, ShowsAnInterstitial) {
//         testsupport::JavaRecorder::answerBoolean("showInterstitialAd", true);
//         EXPECT_TRUE(QXJniShowInterstitialAd());
//         EXPECT_EQ(testsupport::JavaRecorder::calls("showInterstitialAd").size(), 1u);
//     }

#include <gtest/gtest.h>
#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

enum class JavaClassPath {
    // The recorder and the stand-ins of the bridge and analytics classes.
    WithBridge,
    // The recorder only: every bridge method is missing.
    WithoutBridge,
};

// The program's one Java VM (a process can start only one, so a program makes one choice
// of class path; the tests of missing methods live in their own program).
class Jvm {
public:
    // Starts the VM on the first call: checked JNI (-Xcheck:jni), the class path, and the
    // game's shared library loaded through Java, whose load entry hands the VM to the
    // engine. A later call with another class path is a test failure. Answers the calling
    // thread's environment (null, after a test failure, when the VM cannot start).
    static JNIEnv* start(JavaClassPath classPath);
    static JavaVM* vm();
    // The calling thread's environment (attaching it); null before `start`.
    static JNIEnv* env();

    // What the VM printed since the last clear; checked JNI prints its warnings here.
    static std::string output();
    static void clearOutput();
    // The lines of the output that report a misuse of JNI.
    static std::vector<std::string> jniWarnings();
};

// One argument of a recorded call.
struct JavaValue {
    enum class Kind { Null, Text, Array, Other };
    Kind kind = Kind::Null;
    // The text of a string; for other objects (boxed booleans and numbers) their toString.
    std::string text;
    std::vector<JavaValue> items;

    // "null", the text, or "[a, b]" for arrays.
    std::string describe() const;
};

// One call of a stand-in method.
struct JavaCall {
    std::string name;
    std::vector<JavaValue> args;

    // Each argument described (see JavaValue::describe), for quick comparisons.
    std::vector<std::string> texts() const;
    // The described arguments separated by spaces ("Name label", "Name [keys] [values]").
    std::string joined() const;
};

// The test side of the Java Recorder behind the stand-ins: the calls they logged and the
// answers they give. Answers are by method name (all overloads share one) and last until
// `clear`, which JvmTest runs before every test.
class JavaRecorder {
public:
    static std::vector<JavaCall> calls();
    static std::vector<JavaCall> calls(const std::string& method);
    // The calls of the method, each as its joined arguments (JavaCall::joined).
    static std::vector<std::string> joinedCalls(const std::string& method);
    static std::size_t count();
    static void clear();

    static void answerBoolean(const std::string& method, bool value);
    // The answer of the method when its first argument is this text (it wins over the
    // answer by name), as in "isInstalledApp" for one app id.
    static void answerBooleanFor(const std::string& method, const std::string& firstArgument, bool value);
    static void answerInt(const std::string& method, int value);
    static void answerText(const std::string& method, const std::string& utf8);
    static void answerNull(const std::string& method);
    // The method records its call and then throws an IllegalStateException with the message.
    static void fail(const std::string& method, const std::string& message = "failure set by the test");
};

// Base of the JVM tests: starts the VM with `classPath()`, clears the recorder before each
// test, and fails a test after which checked JNI warned or a Java exception is left pending.
class JvmTest : public testing::Test {
protected:
    virtual JavaClassPath classPath() const { return JavaClassPath::WithBridge; }
    void SetUp() override;
    void TearDown() override;
    JNIEnv* env() const { return Jvm::env(); }
};

// A JVM test with the game's language set to English for each test (and unset after it).
class EnglishJvmTest : public JvmTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testsupport
