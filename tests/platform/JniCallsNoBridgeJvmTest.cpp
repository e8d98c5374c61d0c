// Every call into Java with a Java layer that has neither the bridge nor the analytics class:
// each is skipped and answers its default.
#include "engine/services/Jni.h"
#include "platform/JniCallCases.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace jnicalls;
using testsupport::JavaRecorder;

class JniCallsNoBridgeJvmTest : public testsupport::EnglishJvmTest {
protected:
    testsupport::JavaClassPath classPath() const override {
        return testsupport::JavaClassPath::WithoutBridge;
    }
};

TEST_F(JniCallsNoBridgeJvmTest, EveryCallAnswersItsDefaultWhenItsJavaMethodIsMissing) {
    ASSERT_NE(engine::Jni::getEnv(), nullptr) << "the VM is there, the classes are not";
    testsupport::LogCapture log;
    for (const JniCallCase& c : allCalls()) {
        SCOPED_TRACE(c.function);
        c.prepare();
        EXPECT_EQ(c.call(), c.missing);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_EQ(JavaRecorder::count(), 0u);
    EXPECT_TRUE(log.contains("class com/qorvex/Brimvale/QXJniHelper not found"));
    EXPECT_TRUE(log.contains("class com/qorvex/Brimvale/QXJniUmengHelper not found"));
}

} // namespace
