// The app as the phone runs it, in a real Java VM: the library's load entry, the engine's
// renderer calling the first and a second initialisation, the start-up sequence as the Java
// stand-ins and the engine's audio record it, and the trips to the background and back.
#include "app/GameApplication.h"
#include "app/SplashLayer.h"
#include "lobby/LobbyLayer.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/GlobalSchedule.h"

#include "support/JvmFixture.h"
#include "support/TempFolder.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"
#include "engine/runtime/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Jni.h"
#include "engine/services/JniStaticMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using engine::JniStaticMethod;
using testsupport::JavaRecorder;
using testsupport::Jvm;

namespace {

const char* const kRenderer = "com/qorvex/engine/EngineRenderer";

// Enters through the Java method, as the phone does. A failed `ASSERT_TRUE` leaves only this
// helper, not the test that called it, so the test goes on with its own checks.
void surfaceCreated(int width, int height) {
    JniStaticMethod method(kRenderer, "onSurfaceCreated", "(II)V");
    ASSERT_TRUE(method);
    method.callVoid(static_cast<jint>(width), static_cast<jint>(height));
}

// Each call asks for one frame; whether the director really draws it depends on its state, which
// the background test uses.
void drawFrames(int frames) {
    JniStaticMethod method(kRenderer, "onDrawFrame", "()V");
    ASSERT_TRUE(method);
    for (int i = 0; i < frames; ++i) {
        method.callVoid();
    }
}

// `name` must be a renderer method without arguments or result, as the signature is fixed here.
void lifecycle(const char* name) {
    JniStaticMethod method(kRenderer, name, "()V");
    ASSERT_TRUE(method);
    method.callVoid();
}

// The names of the Java calls recorded since the last clear, analytics events as "event NAME".
std::vector<std::string> javaSteps() {
    std::vector<std::string> steps;
    for (const testsupport::JavaCall& call : JavaRecorder::calls()) {
        // An event is listed with its first argument, which lets a test find one event among
        // several; an event without arguments stays plain "event".
        steps.push_back(call.name == "event" && !call.args.empty() ? "event " + call.args[0].text
                                                                   : call.name);
    }
    return steps;
}

// The engine's list of audio calls is not cleared here, so a test notes its size first and passes
// that as `from`. A call without a name leaves a space at the end, as in "pauseBackgroundMusic ".
std::vector<std::string> audioSteps(std::size_t from) {
    std::vector<std::string> steps;
    const auto& calls = engine::AudioEngine::shared().calls();
    for (std::size_t i = from; i < calls.size(); ++i) {
        steps.push_back(std::string(engine::AudioEngine::kindName(calls[i].kind)) + " " + calls[i].name);
    }
    return steps;
}

// The posts of one name since it was made.
class PostCount {
public:
    // `new` already counts one reference and `m_owner` takes another, so the release leaves
    // `m_owner` as the only holder. The callback keeps `this`, so the object must stay where it
    // was made and not be copied.
    explicit PostCount(const char* name) : m_owner(new engine::Object()), m_name(name) {
        m_owner->release();
        engine::NotificationCenter::shared().addObserver(m_owner.get(), name,
                                                         [this](engine::Object*) { ++count; });
    }
    // Without this, a later post would call back into a counter that is gone.
    ~PostCount() { engine::NotificationCenter::shared().removeObserver(m_owner.get(), m_name); }
    int count = 0;

private:
    engine::Ref<engine::Object> m_owner;
    std::string m_name;
};

// Shares one resource folder, one temporary save folder and one set of build settings among all
// cases. They are set before the first case, so the application already finds them when it
// launches.
class GameApplicationJvmTest : public testsupport::JvmTest {
protected:
    static void SetUpTestSuite() {
        const char* data = std::getenv("BRIMVALE_DATA_DIR");
        engine::FileUtils::shared().setResourceRoot(data ? data : ".");
        // Saves go to a temporary folder, so a run neither reads nor changes those of another.
        s_saves = new testsupport::TempFolder("app");
        engine::FileUtils::shared().setWritablePath(s_saves->path());
        // Outside requests go nowhere: a closed port on this machine.
        qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
        settings.serverTimeHttpsUrl = "https://127.0.0.1:9/";
        settings.houseAdHttpsRoot = "https://127.0.0.1:9";
    }
    static void TearDownTestSuite() {
        delete s_saves;
        s_saves = nullptr;
    }
    static testsupport::TempFolder* s_saves;
};

testsupport::TempFolder* GameApplicationJvmTest::s_saves = nullptr;

// One program, one process, one application: the cases run in this order.
TEST_F(GameApplicationJvmTest, LoadEntryHandsTheVmToTheEngine) {
    EXPECT_EQ(engine::Jni::getJavaVM(), Jvm::vm());
    // This holds only until the first `surfaceCreated`, so this case must come before the others.
    EXPECT_EQ(GameApplication::shared(), nullptr) << "no application before the renderer";
    EXPECT_EQ(engine::Director::shared().getOpenGLView(), nullptr);
}

TEST_F(GameApplicationJvmTest, FirstInitialisationLaunchesAndTheSplashStartsTheGame) {
    // Taken before the launch, so that the sounds it loads are counted.
    const std::size_t audioBefore = engine::AudioEngine::shared().calls().size();
    surfaceCreated(480, 800);
    GameApplication* application = GameApplication::shared();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->hasLaunched());
    engine::Director& director = engine::Director::shared();
    EXPECT_EQ(director.getOpenGLView(), &engine::GLView::shared());
    // Frame and design size are equal, so one point is one pixel; the pixel check after the
    // context loss relies on this.
    EXPECT_EQ(engine::GLView::shared().getFrameSize(), engine::Size(480, 800));
    EXPECT_EQ(engine::GLView::shared().getDesignResolutionSize(), engine::Size(480, 800));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_FALSE(application->isDeveloperSwitchA());
    EXPECT_FALSE(application->isDeveloperSwitchB());
    EXPECT_TRUE(engine::Texture2D::getPvrImagesHavePremultipliedAlpha());
    const qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
    // The parts count from 0 and the settings from 1, so part 0 is key part 1 and part 3 is key
    // part 4.
    EXPECT_EQ(engine::Texture2D::getPvrEncryptionKeyPart(0), settings.texturePvrKeyPart1);
    EXPECT_EQ(engine::Texture2D::getPvrEncryptionKeyPart(3), settings.texturePvrKeyPart4);
    EXPECT_EQ(engine::FileUtils::shared().searchPaths(),
              (std::vector<std::string>{"480x800/", "Sound/", "Font/", "Android/"}));
    EXPECT_TRUE(JavaRecorder::calls().empty()) << "nothing starts before the splash has entered";

    // The splash enters at the first frame; the start-up runs 0.1 s later.
    drawFrames(4);
    auto* splash = dynamic_cast<SplashLayer*>(director.getRunningScene()->getChildren().at(0).get());
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->hasEnteredGame());
    EXPECT_TRUE(JavaRecorder::calls().empty());
    EXPECT_EQ(GlobalSchedule::getInstance(), nullptr);
    drawFrames(4);
    EXPECT_TRUE(splash->hasEnteredGame());
    EXPECT_NE(GlobalSchedule::getInstance(), nullptr);

    // Java side: the services in start-up order, then the launch event.
    const std::vector<std::string> java = javaSteps();
    const std::vector<std::string> expected = {"updateOnlineConfig", "initAds", "prepareInterstitialAd",
                                               "prepareVideoAds",    "initIAP", "requestLocalizedPrice"};
    // Keeps just the expected calls, in the order they came. Other calls between them do no harm,
    // but a wrong order, a missing call or a repeated one fails the comparison.
    std::vector<std::string> seen;
    for (const std::string& step : java) {
        for (const std::string& wanted : expected) {
            if (step == wanted) {
                seen.push_back(step);
            }
        }
    }
    EXPECT_EQ(seen, expected) << testing::PrintToString(java);
    // The launch event closes the start-up; what follows is the lobby's.
    const std::vector<testsupport::JavaCall> calls = JavaRecorder::calls();
    // The size of the list stands for "not found", which the assertion after the loop catches
    // before the index is used. No frame is drawn between the two readings of the recorder, so one
    // index fits both `java` and `calls`.
    std::size_t launchAt = calls.size();
    for (std::size_t i = 0; i < java.size(); ++i) {
        if (java[i] == "event LaunchGame") {
            launchAt = i;
            break;
        }
    }
    ASSERT_LT(launchAt, calls.size()) << testing::PrintToString(java);
    // The check above would also pass if a service started after the event, so this one makes sure
    // that all six came before it.
    for (const std::string& wanted : expected) {
        EXPECT_EQ(std::count(java.begin() + static_cast<std::ptrdiff_t>(launchAt), java.end(), wanted), 0)
            << wanted << " after the launch event";
    }
    EXPECT_EQ(calls[launchAt].joined(),
              "LaunchGame [LoadingTime, Level, CoinsCount, Language] [0, Level_1, Large than 1200, English]");

    // Engine side: the sounds in their order, then the lobby music and the lobby's own.
    const std::vector<std::string> audio = audioSteps(audioBefore);
    // The whole list is compared, so an extra, missing or moved sound fails. The stop-spin sound
    // appears twice because the start-up and the lobby each load it.
    EXPECT_EQ(audio, (std::vector<std::string>{
                         "preloadEffect coins_fly.wav", "preloadEffect coins.wav",
                         "preloadEffect big_win.mp3", "preloadEffect big_win_coins.wav",
                         "preloadEffect symbol_bonus.wav", "preloadEffect button_tap.wav",
                         "preloadEffect coins_across_high.wav", "preloadEffect coins_across_low.wav",
                         "preloadEffect level_up.wav", "preloadEffect mega_win.mp3",
                         "preloadEffect super_win.mp3", "preloadEffect reels_stopspin.wav",
                         "preloadEffect minigame_reward_bad.wav", "preloadEffect minigame_reward_good.wav",
                         "preloadEffect symbol_scatter.wav", "preloadEffect symbol_wild.wav",
                         "preloadEffect reels_extraSpin.wav", "preloadBackgroundMusic lobbyBg.mp3",
                         // The lobby's mini slots.
                         "preloadEffect reels_stopspin.wav"}));

    // The lobby replaces the splash with a 0.5 s fade.
    EXPECT_TRUE(SplashLayer::hasNextScene());
    // Sixty frames are about one second, enough for the fade to finish and the lobby to be the
    // running scene.
    drawFrames(60);
    engine::Scene* running = director.getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->getChildByName(LobbyLayer::kName), nullptr);
}

TEST_F(GameApplicationJvmTest, SecondInitialisationRestoresTheSameFrame) {
    // Uses the application and the lobby scene left by the case before, so it cannot run on its
    // own.
    engine::Director& director = engine::Director::shared();
    GameApplication* application = GameApplication::shared();
    engine::Scene* scene = director.getRunningScene();
    // Something textured on the running scene, whose texture must come back.
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 16 * 16; ++i) {
        bytes.insert(bytes.end(), {200, 40, 90, 255});
    }
    engine::Texture2D* texture =
        engine::TextureCache::shared().addImage(engine::Image::createWithRgba(16, 16, bytes, false), "probe");
    engine::Sprite* probe = engine::Sprite::createWithTexture(texture);
    // Sixteen pixels at scale 4 make a square 64 points wide, large enough that the pixel read
    // later does not lie on its edge.
    probe->setPosition(100, 100);
    probe->setScale(4);
    scene->addChild(probe);
    drawFrames(1);
    // Read before the context is lost, as the picture to compare with.
    engine::Ref<engine::Image> before = engine::Renderer::shared().readPixels();

    PostCount restored(kEventComeToForeground);
    // Losing the context and then calling the same entry again plays the renderer's second
    // initialisation, which must restore and not launch.
    engine::Renderer::shared().loseContext();
    surfaceCreated(480, 800);
    EXPECT_EQ(GameApplication::shared(), application) << "no second application";
    EXPECT_EQ(director.getRunningScene(), scene) << "the splash is not started again";
    EXPECT_EQ(restored.count, 1);
    EXPECT_EQ(texture->getReloadCount(), 1);
    EXPECT_TRUE(JavaRecorder::calls().empty()) << "the start-up does not run again";
    drawFrames(1);
    engine::Ref<engine::Image> after = engine::Renderer::shared().readPixels();
    ASSERT_NE(before.get(), nullptr);
    ASSERT_NE(after.get(), nullptr);
    // Image rows count from the top and points from the bottom, hence 800 - 1 - 100. The colour is
    // the probe's 200, 40, 90, 255 written as hex bytes C8, 28, 5A, FF.
    EXPECT_EQ(after->pixelAt(100, 800 - 1 - 100), 0xC8285AFFu);
    // Compares the full frame, so the lobby around the probe must come back as well and not change
    // between the two frames.
    EXPECT_EQ(before->getRgba(), after->getRgba());
    // Leaves the scene to the next case as this one found it.
    probe->removeFromParent();
}

TEST_F(GameApplicationJvmTest, BackgroundSavesAndStopsForegroundStartsAgain) {
    engine::Director& director = engine::Director::shared();
    const std::string saved = DataSource::userDataPath();
    // Any older save is removed first, so the file found after the pause must have been written by
    // it.
    engine::FileUtils::shared().removeFile(saved);
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // The flag must still be set here, or the check after the pause would prove nothing.
    ASSERT_TRUE(user->isFTUE());
    PostCount background(kNotificationDidEnterBackground);
    PostCount foreground(kNotificationWillEnterForeground);
    const std::size_t audioBefore = engine::AudioEngine::shared().calls().size();

    lifecycle("onPause");
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(user->isFTUE());
    EXPECT_TRUE(engine::FileUtils::shared().isFileExist(saved)) << "the player is saved";
    EXPECT_EQ(DateUtil::sharedDateUtil()->getRequestServerTimeStatus(), kRequestServerTimeStatusNone);
    EXPECT_EQ(GlobalSchedule::getInstance(), nullptr);
    EXPECT_EQ(background.count, 1);
    EXPECT_EQ(foreground.count, 0);
    lifecycle("onPause");
    EXPECT_EQ(background.count, 1) << "a repeated pause changes nothing";

    // The count is kept to show two things: frames asked for during the pause are not drawn, and
    // they are not made up for later, since the end value is exactly three higher.
    const std::uint64_t frames = director.getTotalFrames();
    drawFrames(3);
    EXPECT_EQ(director.getTotalFrames(), frames) << "no frames while away";

    lifecycle("onResume");
    EXPECT_TRUE(director.isAnimating());
    // Checked right after the resume, with no frame drawn between, while the new request is still
    // open.
    EXPECT_EQ(DateUtil::sharedDateUtil()->getRequestServerTimeStatus(), kRequestServerTimeStatusRequesting);
    EXPECT_EQ(foreground.count, 1);
    EXPECT_NE(GlobalSchedule::getInstance(), nullptr);
    // One pause and one resume in the whole list also show that the second `onPause` did not reach
    // the music.
    EXPECT_EQ(audioSteps(audioBefore),
              (std::vector<std::string>{"pauseBackgroundMusic ", "resumeBackgroundMusic "}));
    drawFrames(3);
    EXPECT_EQ(director.getTotalFrames(), frames + 3);
}

} // namespace
