#pragma once

// The feature stage (FeatureStage.h) with the Java VM of the stand-ins and English texts: for
// the lobby popups whose flow goes through Java (videos, analytics).
#include "FeatureStage.h"

#include "support/JvmFixture.h"

namespace lobbytest {

class FeatureStageJvmTest : public testsupport::EnglishJvmTest {
protected:
    void SetUp() override {
        EnglishJvmTest::SetUp();
        m_pScene = startStage(m_pView);
        ASSERT_NE(m_pScene, nullptr);
    }
    void TearDown() override {
        stopStage();
        EnglishJvmTest::TearDown();
    }

    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

} // namespace lobbytest
