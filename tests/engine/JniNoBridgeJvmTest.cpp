// A Java layer without the bridge class: every bridge method is missing, and the calls go
// on with their defaults.
#include "engine/services/Jni.h"
#include "engine/services/JniStaticMethod.h"
#include "support/JvmFixture.h"

#include <gtest/gtest.h>

using engine::JniStaticMethod;

namespace {

class JniNoBridgeJvmTest : public testsupport::JvmTest {
protected:
    testsupport::JavaClassPath classPath() const override {
        return testsupport::JavaClassPath::WithoutBridge;
    }
};

TEST_F(JniNoBridgeJvmTest, EveryBridgeLookupReportsThatItCannot) {
    ASSERT_NE(engine::Jni::getEnv(), nullptr) << "the VM is there";
    EXPECT_TRUE(JniStaticMethod("com/qorvex/Brimvale/harness/Probe", "nothing", "()Ljava/lang/String;"));

    JniStaticMethod ads("com/qorvex/Brimvale/QXJniHelper", "showInterstitialAd", "()Z");
    EXPECT_FALSE(ads);
    EXPECT_FALSE(ads.callBoolean());
    JniStaticMethod event("com/qorvex/Brimvale/QXJniUmengHelper", "event", "(Ljava/lang/String;)V");
    EXPECT_FALSE(event);
    event.callVoid(static_cast<jstring>(nullptr));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(testsupport::JavaRecorder::count(), 0u);
}

} // namespace
