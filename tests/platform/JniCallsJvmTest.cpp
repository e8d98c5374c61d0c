// Every call into Java against the recording stand-ins of the app's bridge and analytics classes.
#include "engine/services/JniStaticMethod.h"
#include "kit/QXLanguageHelper.h"
#include "platform/JniCallCases.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace jnicalls;
using testsupport::JavaRecorder;

// English is needed for the table's expectations: the support mail case has "for Android" written
// into its subject.
class JniCallsJvmTest : public testsupport::EnglishJvmTest {};

TEST_F(JniCallsJvmTest, EveryCallReachesItsJavaMethodWithItsArgumentsAndConvertsTheAnswer) {
    for (const JniCallCase& c : allCalls()) {
        SCOPED_TRACE(c.function);
        // Drops what the previous case recorded, so that the counts below cover this case alone.
        JavaRecorder::clear();
        EXPECT_TRUE(engine::JniStaticMethod(c.javaClass, c.javaMethod, c.signature))
            << "the stand-in declares " << c.javaMethod << c.signature;
        c.prepare();
        EXPECT_EQ(c.call(), c.answer);
        std::vector<testsupport::JavaCall> calls = JavaRecorder::calls(c.javaMethod);
        // Must be an ASSERT, since the next line indexes the first call. It ends the whole test,
        // so the cases after a failing one are not run.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].texts(), c.javaArgs);
        // Counts calls of all methods, which catches extra ones under another name. The support
        // mail is the case with more than one: it makes 3.
        EXPECT_EQ(JavaRecorder::count(), c.javaCalls);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
}

TEST_F(JniCallsJvmTest, ANullTextAnswerGivesAnEmptyStringObject) {
    for (const JniCallCase& c : allCalls()) {
        if (c.kind != ResultKind::Text) {
            continue;
        }
        SCOPED_TRACE(c.function);
        JavaRecorder::clear();
        // Takes the place of prepare(). Cases whose missing text is null, such as
        // QXUmengGetConfigParams, must still answer an empty string here, because the method does
        // exist.
        JavaRecorder::answerNull(c.javaMethod);
        EXPECT_EQ(c.call(), "\"\"") << "empty, never null, once the method was found";
    }
}

TEST_F(JniCallsJvmTest, AJavaExceptionNeverSurvivesACall) {
    testsupport::LogCapture log;
    for (const JniCallCase& c : allCalls()) {
        SCOPED_TRACE(c.function);
        JavaRecorder::clear();
        c.prepare();
        // Set after prepare(), so a good answer is already waiting: a bool call prepared with true
        // must still give false once Java throws.
        JavaRecorder::fail(c.javaMethod, "thrown in Java");
        std::string expected = c.kind == ResultKind::Bool   ? "false"
                               : c.kind == ResultKind::Text ? "\"\""
                                                            : "-";
        EXPECT_EQ(c.call(), expected);
        EXPECT_EQ(JavaRecorder::calls(c.javaMethod).size(), 1u);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_TRUE(log.contains("thrown in Java"));

    // One left pending by earlier JNI use is cleared before the call, which goes ahead.
    JavaRecorder::clear();
    JavaRecorder::answerBoolean("showInterstitialAd", true);
    jclass kind = env()->FindClass("java/lang/IllegalStateException");
    ASSERT_NE(kind, nullptr);
    env()->ThrowNew(kind, "left over");
    // DeleteLocalRef is one of the few JNI functions that may be called while an exception is
    // pending.
    env()->DeleteLocalRef(kind);
    ASSERT_TRUE(env()->ExceptionCheck());
    // True can come only from Java, as the fallback is false; it shows that the call was made and
    // not merely skipped after the clearing.
    EXPECT_TRUE(QXJniShowInterstitialAd());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("left over"));
}

TEST_F(JniCallsJvmTest, TheSupportMailSubjectSaysAndroidAloneInChinese) {
    struct Case {
        QXLanguageType language;
        const char* platform;
    } cases[] = {
        {kQXLanguageEnglish, "for Android"},
        {kQXLanguageRussian, "for Android"},
        {kQXLanguageSimplifiedChinese, "Android"},
        {kQXLanguageTraditionalChinese, "Android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // Set before the call and before the lookups below, so both sides read the same string
        // table. Russian expects "Brimvale for Android V1.0 " before the support word, Simplified
        // Chinese "Brimvale Android V1.0 ".
        QXLanguageHelper::setCurrentLanguage(c.language);
        JavaRecorder::clear();
        JavaRecorder::answerText("getAppName", "Brimvale");
        JavaRecorder::answerText("getAppVersion", "1.0");
        QXJniOpenSupportMail();
        auto calls = JavaRecorder::calls("openSupportMail");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].texts().at(1),
                  "Brimvale " + std::string(c.platform) + " V1.0 " + localized("Support"));
        EXPECT_EQ(calls[0].texts().at(2), localized("SupportMessage"));
        // Both sides of the comparison above use the same lookup, so an empty text would match
        // itself unnoticed.
        EXPECT_FALSE(localized("Support").empty());
    }
    // Without app name and version from Java the subject keeps its form.
    QXLanguageHelper::setCurrentLanguage(kQXLanguageEnglish);
    // Clearing also drops the answers set in the loop. Name and version are then empty, which
    // leaves the subject starting with a space and nothing after the V.
    JavaRecorder::clear();
    QXJniOpenSupportMail();
    EXPECT_EQ(JavaRecorder::calls("openSupportMail").at(0).texts().at(1), " for Android V Support");
}

TEST_F(JniCallsJvmTest, TheRateDialogAndTheSupportMailCarryTheirLocalisedTexts) {
    for (const char* key : {"RateMessage", "Rate", "RateLater", "Support", "SupportMessage", "Send"}) {
        EXPECT_FALSE(localized(key).empty()) << key;
    }
    QXLanguageHelper::setCurrentLanguage(kQXLanguageSimplifiedChinese);
    QXJniShowRateAlert();
    EXPECT_EQ(
        JavaRecorder::calls("showAlertRate").at(0).texts(),
        (std::vector<std::string>{localized("RateMessage"), localized("Rate"), localized("RateLater")}));
    // A fixed text, because the comparison above would also hold if the language had not changed.
    EXPECT_EQ(localized("Rate"), "\xE5\x8E\xBB\xE8\xAF\x84\xE5\x88\x86"); // 去评分
}

TEST_F(JniCallsJvmTest, ACopyWithANullPathAnswersFalseWithoutCallingJava) {
    // With true on offer, false can come only from the null check on the C side. Empty paths are
    // not null and do go through to Java.
    JavaRecorder::answerBoolean("keyedArchiverCopyFile", true);
    EXPECT_FALSE(QXJniKeyedArchiverCopyFile(nullptr, "/data/userdata.bin"));
    EXPECT_FALSE(QXJniKeyedArchiverCopyFile("/data/userdata.bin.bk", nullptr));
    EXPECT_EQ(JavaRecorder::count(), 0u);
    EXPECT_TRUE(QXJniKeyedArchiverCopyFile("", ""));
    EXPECT_EQ(JavaRecorder::calls("keyedArchiverCopyFile").at(0).texts(), (std::vector<std::string>{"", ""}));
}

TEST_F(JniCallsJvmTest, AttributesKeepTheDictionaryOrderAndPairKeysWithTheirValues) {
    const std::string emoji = kSlotEmoji;
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create("1"), "Zeta");
    attributes->setObject(engine::String::create("\xE9\x87\x91\xE5\xB8\x81 " + emoji), "Alpha"); // 金币
    attributes->setObject(engine::String::create(""), emoji + "key");
    attributes->setObject(engine::String::create("3"), "Zeta"); // a new value keeps its place
    QXUmengEventAttributes("Pay_Coins", attributes);
    auto calls = JavaRecorder::calls("event");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].texts(), (std::vector<std::string>{"Pay_Coins", "[Zeta, Alpha, " + emoji + "key]",
                                                          "[3, \xE9\x87\x91\xE5\xB8\x81 " + emoji + ", ]"}));
    // Looks at the array element itself, since the joined text above would not show where one
    // element ends and the next begins.
    EXPECT_EQ(calls[0].args[2].items.at(1).text, "\xE9\x87\x91\xE5\xB8\x81 " + emoji);
}

TEST_F(JniCallsJvmTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // This thread has no Java frame to free local references; checked JNI warns past its
    // limit and the fixture fails on the warning.
    std::vector<JniCallCase> cases = allCalls();
    // The table holds 40 cases, so this makes 1600 C calls, and a single case that leaks one
    // reference per call still piles up 40.
    for (int round = 0; round < 40; ++round) {
        for (const JniCallCase& c : cases) {
            c.prepare();
            c.call();
        }
        JavaRecorder::clear();
    }
    EXPECT_TRUE(testsupport::Jvm::jniWarnings().empty());
}

} // namespace
