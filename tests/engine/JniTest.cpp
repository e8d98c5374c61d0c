// Without a Java VM (the desktop host, every ordinary test) the JNI utility reports that
// it cannot, and callers go on with their defaults.
#include "engine/services/Jni.h"
#include "engine/services/JniStaticMethod.h"
#include "engine/services/JniText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Jni;
using engine::JniStaticMethod;

namespace {

TEST(JniTest, WithoutAJavaVmEveryLookupReportsThatItCannot) {
    ASSERT_EQ(Jni::getJavaVM(), nullptr);
    EXPECT_EQ(Jni::getEnv(), nullptr);

    JniStaticMethod method("com/qorvex/Brimvale/QXJniHelper", "showInterstitialAd", "()Z");
    EXPECT_FALSE(method);
    EXPECT_EQ(method.env(), nullptr);
    EXPECT_EQ(method.methodId(), nullptr);
    // The calls answer their defaults.
    EXPECT_FALSE(method.callBoolean());
    EXPECT_EQ(method.callInt(), 0);
    EXPECT_EQ(method.callString(), "");
    std::string text = "left over";
    EXPECT_FALSE(method.callString(text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(method.callObject());
    method.callVoid();
}

TEST(JniTest, TextHelpersWithoutAnEnvironmentGiveNothing) {
    EXPECT_EQ(Jni::newString(nullptr, "text"), nullptr);
    EXPECT_EQ(Jni::newStringArray(nullptr, {"a"}), nullptr);
    EXPECT_EQ(Jni::toString(nullptr, nullptr), "");
    EXPECT_FALSE(Jni::clearException(nullptr));
    engine::JniText text(nullptr, nullptr);
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(text.c_str(), nullptr);
}

TEST(JniTest, MissingArgumentsOfALookupAreRefused) {
    EXPECT_FALSE(JniStaticMethod(nullptr, "m", "()V"));
    EXPECT_FALSE(JniStaticMethod("a/B", nullptr, "()V"));
    EXPECT_FALSE(JniStaticMethod("a/B", "m", nullptr));
}

} // namespace
