// The completion toast drawn on the generated art at 800 x 480 as the player sees it one
// second after it appeared (shots/mission_toast.png): background, banner, title and stamp
// inside the screen's top edge.
#include "lobby/NewMissionsNode.h"

#include "model/AchievementController.h"
#include "model/AchievementData.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"

#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"

#include <gtest/gtest.h>

using testsupport::InputDriver;

TEST(NewMissionsToastShotTest, ComesDownIntoTheTopOfTheScreenWithItsArt) {
    engine::Ref<engine::GLView> view = testsupport::startDrawing(800, 480);
    ASSERT_NE(view, nullptr);
    engine::Director& director = engine::Director::shared();
    director.reset();
    qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
    engine::FileUtils::shared().addSearchPath(
        testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(40, 60, 110, 255)));
    director.runWithScene(scene);
    director.stepFrame(InputDriver::kFrame);

    AchievementData* mission = AchievementController::sharedController()->getAchievementData(1);
    ASSERT_NE(mission, nullptr);
    NewMissionsNode* toast = NewMissionsNode::createWithData(mission);
    ASSERT_NE(toast, nullptr);
    engine::Ref<NewMissionsNode> kept = toast;
    ASSERT_GT(toast->getContentSize().height, 0.0f) << "the background frame comes from the sheet";
    toast->showInScene();
    InputDriver::stepSeconds(1.0f);

    // Wholly inside the screen, its top at the top edge's slide distance.
    const engine::Rect box = toast->boundingBox();
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), 480.0f);
    EXPECT_NEAR(toast->getPositionY(), 330.0f, 0.5f);
    ASSERT_NE(toast->getStamp(), nullptr);

    director.stepFrame(InputDriver::kFrame);
    const engine::Image* frame = engine::Renderer::shared().readPixels();
    ASSERT_NE(frame, nullptr);
    // The toast's centre is not the plain background any more.
    const engine::Point centre(box.getMidX(), box.getMidY());
    const unsigned int pixel = frame->pixelAt(static_cast<int>(centre.x), static_cast<int>(480 - centre.y));
    EXPECT_NE(pixel >> 8, 0x283c6eu);
    EXPECT_FALSE(testsupport::saveShot(frame, "mission_toast.png").empty());

    director.reset();
    engine::AutoreleasePool::shared().drain();
}
