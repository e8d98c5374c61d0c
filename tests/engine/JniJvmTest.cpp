// The JNI utility against a real Java VM with the stand-ins of the app's classes.
#include "engine/services/Jni.h"
#include "engine/services/JniStaticMethod.h"
#include "engine/services/JniText.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

using engine::Jni;
using engine::JniLocalRef;
using engine::JniStaticMethod;
using testsupport::JavaRecorder;

namespace {

const char* const kBridge = "com/qorvex/Brimvale/QXJniHelper";
const char* const kProbe = "com/qorvex/Brimvale/harness/Probe";

class JniJvmTest : public testsupport::JvmTest {
protected:
    // The UTF-16 units of the Java string made from the UTF-8 text, as Java sees them.
    std::string unitsOf(const std::string& utf8) {
        // The probe reports the string as hexadecimal units separated by spaces and without
        // leading zeros, so "Hi" gives "48 69" and a NUL gives "0". Comparing this text tests
        // newString without relying on the conversion back of anything but ASCII.
        JniStaticMethod units(kProbe, "units", "(Ljava/lang/String;)Ljava/lang/String;");
        JniLocalRef<jstring> text(env(), Jni::newString(env(), utf8));
        return units.callString(text.get());
    }
    // The UTF-8 text read back from a Java string of the given units.
    std::string utf8Of(const std::vector<jint>& units) {
        // One jint carries one UTF-16 unit. Building the string from numbers in Java allows lone
        // surrogates and NULs, and keeps newString out of the test of the way back.
        JniLocalRef<jintArray> array(env(), env()->NewIntArray(static_cast<jsize>(units.size())));
        env()->SetIntArrayRegion(array.get(), 0, static_cast<jsize>(units.size()), units.data());
        JniStaticMethod fromUnits(kProbe, "fromUnits", "([I)Ljava/lang/String;");
        return fromUnits.callString(array.get());
    }
};

TEST_F(JniJvmTest, TheLoadEntryHandsTheVmOverAndAnswersVersionOnePointFour) {
    EXPECT_EQ(Jni::getJavaVM(), testsupport::Jvm::vm()) << "stored when Java loaded the library";
    // The VM has already loaded the library, so this is a second run of the entry; it must leave
    // the stored VM as it was.
    EXPECT_EQ(JNI_OnLoad(testsupport::Jvm::vm(), nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(Jni::getJavaVM(), testsupport::Jvm::vm());
    EXPECT_EQ(Jni::getEnv(), env());
}

TEST_F(JniJvmTest, FindsAStaticMethodAndCallsIt) {
    // The answer has to be set before the call. True differs from the default false, so the result
    // proves that Java was reached.
    JavaRecorder::answerBoolean("showInterstitialAd", true);
    JniStaticMethod method(kBridge, "showInterstitialAd", "()Z");
    ASSERT_TRUE(method);
    EXPECT_EQ(method.env(), env());
    EXPECT_NE(method.classId(), nullptr);
    EXPECT_TRUE(method.callBoolean());

    JavaRecorder::answerText("getAppName", "Brimvale \xF0\x9F\x8E\xB0");
    EXPECT_EQ(JniStaticMethod(kBridge, "getAppName", "()Ljava/lang/String;").callString(),
              "Brimvale \xF0\x9F\x8E\xB0");

    JniStaticMethod alert(kBridge, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    JniLocalRef<jstring> title(env(), Jni::newString(env(), "Congratulations"));
    JniLocalRef<jstring> message(env(), Jni::newString(env(), static_cast<const char*>(nullptr)));
    JniLocalRef<jstring> button(env(), Jni::newString(env(), "OK"));
    alert.callVoid(title.get(), message.get(), button.get());

    auto calls = JavaRecorder::calls();
    // The count must hold before the indexing below. Calls are kept in the order made: index 1 is
    // getAppName, which is why showAlert is at 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "showInterstitialAd");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[2].name, "showAlert");
    EXPECT_EQ(calls[2].texts(), (std::vector<std::string>{"Congratulations", "", "OK"}))
        << "null text becomes \"\"";
}

TEST_F(JniJvmTest, ALookupThatFailsLeavesNoExceptionPending) {
    // Lookups that fail for different reasons: no class, no method, or a signature that does not
    // match. The return type is part of a JNI signature, so "()V" does not find a method declared
    // as "()Z".
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    } cases[] = {
        {"com/qorvex/Brimvale/NoSuchClass", "initAds", "()V"},
        {kBridge, "noSuchMethod", "()V"},
        {kBridge, "showInterstitialAd", "()V"},                   // another signature
        {kBridge, "showInterstitialAd", "(Ljava/lang/String;)Z"}, // another signature
        {kBridge, "getAppName", "not a signature"},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        JniStaticMethod method(c.className, c.method, c.signature);
        EXPECT_FALSE(method) << c.className << "." << c.method << c.signature;
        // JNI allows hardly any calls while an exception is pending, so one left by this lookup
        // would spoil the next round of the loop.
        EXPECT_FALSE(env()->ExceptionCheck());
        // An object whose lookup failed may still be called: it answers the default for the type
        // and does not reach Java, as the zero count at the end confirms.
        EXPECT_FALSE(method.callBoolean());
        EXPECT_EQ(method.callString(), "");
    }
    EXPECT_TRUE(log.contains("class com/qorvex/Brimvale/NoSuchClass not found"));
    EXPECT_TRUE(log.contains("static method com/qorvex/Brimvale/QXJniHelper.noSuchMethod()V not found"));
    EXPECT_EQ(JavaRecorder::count(), 0u);
}

TEST_F(JniJvmTest, AJavaExceptionInACallIsClearedAndTheCallAnswersItsDefault) {
    testsupport::LogCapture log;
    // The probe throws an IllegalArgumentException with the given text as its message, so the log
    // line shows that the exception was described before it was cleared.
    JniStaticMethod raise(kProbe, "raise", "(Ljava/lang/String;)V");
    JniLocalRef<jstring> text(env(), Jni::newString(env(), "boom"));
    raise.callVoid(text.get());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("java.lang.IllegalArgumentException: boom"));

    EXPECT_FALSE(JniStaticMethod(kProbe, "raiseBoolean", "()Z").callBoolean());
    // Starts with text so that the check below shows the failed call emptied it, not merely left
    // it alone.
    std::string answer = "left over";
    EXPECT_FALSE(JniStaticMethod(kProbe, "raiseString", "()Ljava/lang/String;").callString(answer));
    EXPECT_EQ(answer, "");

    // A stand-in told to fail throws after recording, whatever its answer.
    JavaRecorder::answerBoolean("showInterstitialAd", true);
    JavaRecorder::fail("showInterstitialAd");
    EXPECT_FALSE(JniStaticMethod(kBridge, "showInterstitialAd", "()Z").callBoolean());
    EXPECT_FALSE(env()->ExceptionCheck());
    // One recorded call proves that the method ran and threw; a failed lookup would also have
    // answered false, but with nothing recorded.
    EXPECT_EQ(JavaRecorder::calls("showInterstitialAd").size(), 1u);
}

// Modified UTF-8, which JNI's own NewStringUTF expects, writes NUL as two bytes and characters
// above U+FFFF as two three-byte surrogates. Ordinary UTF-8 with such characters therefore needs
// its own conversion to UTF-16.
TEST_F(JniJvmTest, Utf8BecomesJavaStringsWithoutModifiedUtf8) {
    struct Case {
        const char* name;
        // A std::string keeps its length, so the NUL case passes 3 explicitly. The invalid literal
        // is split before "b" because b is a hex digit and would otherwise join the \xAF escape.
        std::string utf8;
        // F0 9F 8E B0 is U+1F3B0. Less 0x10000 that leaves 0xF3B0, whose upper ten bits 0x3C give
        // d83c and lower ten 0x3B0 give dfb0. FF, C0 and AF each become their own fffd, while a
        // sequence cut after three good bytes becomes a single one.
        const char* units;
    } cases[] = {
        {"ascii", "Hi", "48 69"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x8E\xB0", "d83c dfb0"},
        {"three bytes", "\xE9\x87\x91", "91d1"},
        {"NUL inside", std::string("a\0b", 3), "61 0 62"},
        {"invalid bytes",
         "a\xFF\xC0\xAF"
         "b",
         "61 fffd fffd fffd 62"},
        {"cut sequence", "\xF0\x9F\x8E", "fffd"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unitsOf(c.utf8), c.units) << c.name;
    }
}

TEST_F(JniJvmTest, JavaStringsComeBackAsUtf8) {
    struct Case {
        const char* name;
        // D83C DF30 joins to 0x10000 + (0x3C << 10) + 0x330 = U+1F330, four bytes in UTF-8. A
        // surrogate without its partner has no UTF-8 form and comes back as U+FFFD, the bytes EF
        // BF BD.
        std::vector<jint> units;
        std::string utf8;
    } cases[] = {
        {"surrogate pair", {0xD83C, 0xDF30}, "\xF0\x9F\x8C\xB0"},
        {"NUL", {0x61, 0x0, 0x62}, std::string("a\0b", 3)},
        {"lone surrogate", {0x61, 0xD83C}, "a\xEF\xBF\xBD"},
        {"two bytes", {0xE9}, "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Of(c.units), c.utf8) << c.name;
    }

    // A round trip through Java keeps the text as it was.
    std::string text = "\xE9\x87\x91\xE5\xB8\x81 \xF0\x9F\x8E\xB0 coins";
    JniStaticMethod echo(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
    JniLocalRef<jstring> java(env(), Jni::newString(env(), text));
    EXPECT_EQ(echo.callString(java.get()), text);

    // A native's string argument: null reads as a null C text.
    engine::JniText argument(env(), java.get());
    EXPECT_FALSE(argument.isNull());
    EXPECT_EQ(argument.str(), text);
    engine::JniText none(env(), nullptr);
    // Null stays distinct from empty here, unlike in callString, where a null answer is turned
    // into empty text and reported by the false result.
    EXPECT_EQ(none.c_str(), nullptr);

    std::string answer = "left over";
    EXPECT_FALSE(JniStaticMethod(kProbe, "nothing", "()Ljava/lang/String;").callString(answer));
    EXPECT_EQ(answer, "") << "a null answer reads as the empty text";
}

TEST_F(JniJvmTest, StringArraysAndPrimitiveArgumentsCross) {
    std::vector<std::string> keys = {"Level", "\xF0\x9F\x8E\xB0", ""};
    JniLocalRef<jobjectArray> keyArray(env(), Jni::newStringArray(env(), keys));
    JniLocalRef<jobjectArray> empty(env(), Jni::newStringArray(env(), {}));
    ASSERT_TRUE(keyArray);
    ASSERT_TRUE(empty);
    JniStaticMethod length(kProbe, "length", "([Ljava/lang/String;)I");
    EXPECT_EQ(length.callInt(keyArray.get()), 3);
    // An empty list gives a real array of length 0, not null, so Java can read its length.
    EXPECT_EQ(length.callInt(empty.get()), 0);

    JniStaticMethod event("com/qorvex/Brimvale/QXJniUmengHelper", "event",
                          "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
    JniLocalRef<jstring> name(env(), Jni::newString(env(), "LaunchGame"));
    event.callVoid(name.get(), keyArray.get(), empty.get());
    auto calls = JavaRecorder::calls("event");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[1].kind, testsupport::JavaValue::Kind::Array);
    ASSERT_EQ(calls[0].args[1].items.size(), 3u);
    EXPECT_EQ(calls[0].args[1].items[1].text, "\xF0\x9F\x8E\xB0");
    // texts() writes an array as its items joined by ", " in brackets. The empty third key
    // therefore shows as a trailing separator, and the empty array as "[]".
    EXPECT_EQ(calls[0].texts(),
              (std::vector<std::string>{"LaunchGame", "[Level, \xF0\x9F\x8E\xB0, ]", "[]"}));

    // JNI_TRUE is a plain integer constant; the cast gives the argument the JNI type that Z in the
    // signature names.
    EXPECT_TRUE(JniStaticMethod(kProbe, "isTrue", "(Z)Z").callBoolean(static_cast<jboolean>(JNI_TRUE)));
    EXPECT_FALSE(JniStaticMethod(kProbe, "isTrue", "(Z)Z").callBoolean(static_cast<jboolean>(JNI_FALSE)));
    EXPECT_EQ(JniStaticMethod(kProbe, "sum", "(II)I").callInt(static_cast<jint>(40), static_cast<jint>(2)),
              42);
}

TEST_F(JniJvmTest, AnotherThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    JNIEnv* mainEnv = env();
    JNIEnv* workerEnv = nullptr;
    std::string workerName;
    std::thread worker([&] {
        // A JNIEnv belongs to one thread. The VM does not know this thread yet, so the first
        // getEnv has to attach it and the second must find it attached.
        workerEnv = Jni::getEnv();
        EXPECT_EQ(Jni::getEnv(), workerEnv) << "attached once";
        workerName = JniStaticMethod(kProbe, "threadName", "()Ljava/lang/String;").callString();
    });
    // The join comes before any read of what the worker wrote, as nothing else orders the two
    // threads, and it ensures that the thread has ended before Java is asked about it.
    worker.join();
    EXPECT_NE(workerEnv, nullptr);
    EXPECT_NE(workerEnv, mainEnv);
    // An empty name would match no thread, and the check for a detached thread would then pass
    // without proving anything.
    ASSERT_FALSE(workerName.empty());
    EXPECT_NE(workerName, "main");

    JniStaticMethod alive(kProbe, "isThreadAlive", "(Ljava/lang/String;)Z");
    JniLocalRef<jstring> name(env(), Jni::newString(env(), workerName));
    EXPECT_FALSE(alive.callBoolean(name.get())) << "the ended thread was detached";
}

TEST_F(JniJvmTest, ManyCallsFromANativeThreadLeaveNoLocalReferencesBehind) {
    // The test thread has no Java frame to free local references: a call that kept one
    // would pile them up, and checked JNI warns past its limit (the fixture fails on it).
    testsupport::LogCapture quiet;
    // Each round takes a call with a string result, an array of strings, a thrown exception and a
    // failed lookup, so a reference kept on one of these paths would add up over 200 rounds.
    for (int i = 0; i < 200; ++i) {
        JniStaticMethod echo(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
        JniLocalRef<jstring> text(env(), Jni::newString(env(), "again"));
        ASSERT_EQ(echo.callString(text.get()), "again");
        JniLocalRef<jobjectArray> array(env(), Jni::newStringArray(env(), {"a", "b"}));
        JniStaticMethod(kProbe, "raiseBoolean", "()Z").callBoolean();
        JniStaticMethod(kProbe, "missing", "()V").callVoid();
    }
    EXPECT_TRUE(testsupport::Jvm::jniWarnings().empty());
}

} // namespace
