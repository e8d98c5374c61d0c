/*
 * Starts the game on a GL surface and carries it through the background, the foreground and a lost
 * context. initRenderer serves both the first start and the lost context, and tells them apart by
 * whether the Director has a view, which applicationDidFinishLaunching sets. That method also fits
 * the resolution and sets up textures before it runs the first scene. The background handler stops
 * and saves what the foreground handler starts again, while searchPathsFor and launchAttributes
 * work out their results from their arguments alone.
 */
#include "app/GameApplication.h"

#include "app/SplashLayer.h"

#include "lobby/TestLayer.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/QXAdKitHelper.h"
#include "ui/GlobalSchedule.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Texture2D.h"
#include "engine/services/AudioEngine.h"

#include <cstdio>

namespace {

// Stays empty until setCustomShaderReload is called; initRenderer uses it only after a lost
// context.
std::function<void()> s_reloadCustomShaders;

} // namespace

GameApplication::GameApplication() = default;

// Null when there is no application yet or when it is of another type, so callers have to allow
// for that.
GameApplication* GameApplication::shared() {
    return dynamic_cast<GameApplication*>(engine::Application::shared());
}

bool GameApplication::initRenderer(int width, int height) {
    engine::Director& director = engine::Director::shared();
    // No view yet means the first start. If the renderer fails here, the view stays unset and a
    // later call tries the first start again.
    if (!director.getOpenGLView()) {
        if (!engine::Renderer::shared().init(width, height)) {
            return false;
        }
        // Set before run(), because fitting the design resolution during launch needs the frame's
        // size.
        engine::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Not deleted here: the object has to outlive this call, since shared() goes on handing it
        // out.
        GameApplication* application = new GameApplication();
        application->run();
        return true;
    }
    // The context was lost: the renderer's init makes it again, invalidates the GL state
    // cache, rebuilds the engine's programs under their keys and reloads every cached
    // texture; then the game's own programs follow.
    if (!engine::Renderer::shared().init(width, height)) {
        return false;
    }
    // Runs after the renderer's init, because programs can only be built in the new context.
    // Calling an empty std::function would throw, hence the test.
    if (s_reloadCustomShaders) {
        s_reloadCustomShaders();
    }
    // Posted last, so that observers find textures and programs already rebuilt.
    engine::NotificationCenter::shared().postNotification(kEventComeToForeground);
    return true;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    // From here on, initRenderer treats a further call as a lost context.
    director.setOpenGLView(&engine::GLView::shared());
    director.setDisplayStats(false);
    const qorvex::BuildSettings& developer = qorvex::BuildSettings::current();
    m_bDeveloperSwitchA = developer.developerLanguageTest;
    m_bDeveloperSwitchB = developer.developerResolutionTest;
    // Done before a scene is made, since scenes depend on the design size, the content scale and
    // the search paths.
    fitResolution();
    director.setAnimationInterval(1.0 / 60.0);
    const qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
    // The key parts must be in place before the first scene loads an encrypted texture. The
    // indexes run from 0 and the setting names from 1, so index 0 takes part 1.
    if (settings.textureEncryptionEnabled) {
        engine::Texture2D::setPvrEncryptionKeyPart(0, settings.texturePvrKeyPart1);
        engine::Texture2D::setPvrEncryptionKeyPart(1, settings.texturePvrKeyPart2);
        engine::Texture2D::setPvrEncryptionKeyPart(2, settings.texturePvrKeyPart3);
        engine::Texture2D::setPvrEncryptionKeyPart(3, settings.texturePvrKeyPart4);
    }
    engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
    // The developer test screen comes first while one of its switches is set.
    if (m_bDeveloperSwitchA || m_bDeveloperSwitchB) {
        director.runWithScene(TestLayer::scene(m_bDeveloperSwitchA, m_bDeveloperSwitchB));
    } else {
        director.runWithScene(SplashLayer::scene());
    }
    return true;
}

void GameApplication::fitResolution() {
    qorvex::QXResolutionHelper* helper = qorvex::QXResolutionHelper::sharedResolutionHelper();
    const engine::Size design = helper->getDesignResolution();
    engine::GLView::shared().setDesignResolutionSize(design.width, design.height,
                                                     engine::ResolutionPolicy::ShowAll);
    engine::Director::shared().setContentScaleFactor(helper->getFitContentScale());
    // May be null; the empty string passed on instead is left out by searchPathsFor.
    engine::String* folder = helper->getSearchPatch();
    engine::FileUtils::shared().setSearchPaths(searchPathsFor(
        folder ? folder->getCString() : "", helper->getFitResolutionType(), helper->getResolutionType()));
}

// Builds the list from the resolution's own folder to the more general ones. For the folder
// "640x1136" with the fit 320x568 and the resolution 640x1136 it gives 640x1136, Sound, Font,
// iPhone, 640x960. The order is part of the result, so a new folder's place matters.
std::vector<std::string> GameApplication::searchPathsFor(const std::string& resolutionFolder, int fitType,
                                                         int resolutionType) {
    std::vector<std::string> paths;
    if (!resolutionFolder.empty()) {
        paths.push_back(resolutionFolder);
    }
    paths.push_back("Sound");
    paths.push_back("Font");
    switch (fitType) {
    case qorvex::kQXFitResolution_320x480:
    case qorvex::kQXFitResolution_320x568:
        paths.push_back("iPhone");
        break;
    case qorvex::kQXFitResolution_480x800:
    case qorvex::kQXFitResolution_480x854:
        paths.push_back("Android");
        break;
    case qorvex::kQXFitResolution_768x1024:
        paths.push_back("iPad");
        break;
    default:
        break;
    }
    // Adds folders of other sizes as fallbacks for pictures that the resolution's own folder
    // lacks. Resolutions without a case get none.
    switch (resolutionType) {
    case qorvex::kQXResolution_640x1136:
        paths.push_back("640x960");
        break;
    case qorvex::kQXResolution_480x854:
    case qorvex::kQXResolution_768x1280:
        paths.push_back("480x800");
        break;
    case qorvex::kQXResolution_720x1280:
        paths.push_back("480x800");
        paths.push_back("480x854");
        break;
    case qorvex::kQXResolution_768x1366:
        paths.push_back("768x1280");
        paths.push_back("480x854");
        paths.push_back("480x800");
        break;
    case qorvex::kQXResolution_1536x2048:
        paths.push_back("768x1024");
        break;
    default:
        break;
    }
    return paths;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::shared().stopAnimation();
    // Comes before saveDataSource(), so the save holds the cleared state.
    DataSource::sharedDataSource()->getGameUser()->clearFTUE();
    GlobalSchedule::stop();
    DataSource::saveDataSource();
    qorvex::QXAdKitHelper::saveAdKitData();
    // Resets the request state, so the time asked for on the return to the foreground starts
    // afresh.
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusNone);
    engine::AudioEngine::shared().pauseBackgroundMusic();
    scheduleLocalNotifications();
    // Posted last, after the player is saved; changes that observers make to the player now are
    // not covered by that save.
    engine::NotificationCenter::shared().postNotification(kNotificationDidEnterBackground);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().startAnimation();
    GlobalSchedule::start(1.0f, 0.0f);
    DateUtil::sharedDateUtil()->requestServerTimeStamp();
    qorvex::QXAdKitHelper::checkReward();
    DataSource::sharedDataSource()->getGameUser()->resetVideoAdsBonusCount();
    engine::AudioEngine::shared().resumeBackgroundMusic();
    // Observers are told once animation, schedule and music are running again.
    engine::NotificationCenter::shared().postNotification(kNotificationWillEnterForeground);
}

// Sorts the values into a few texts. 25 seconds, level 12 and 1100 coins give "20More", "Level_12"
// and "1000-1200".
engine::Dictionary* GameApplication::launchAttributes(long long loadingSeconds, int level, long long coins,
                                                      int language) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    char text[32];
    // 19 seconds is still written as "19", 20 and more share one text, and a negative time counts
    // as 0.
    if (loadingSeconds > 19) {
        attributes->setObject(engine::String::create("20More"), "LoadingTime");
    } else {
        std::snprintf(text, sizeof text, "%lld", loadingSeconds < 0 ? 0LL : loadingSeconds);
        attributes->setObject(engine::String::create(text), "LoadingTime");
    }
    // Above level 999 the "Level" entry is left out, so readers must not count on it.
    if (level <= 999) {
        std::snprintf(text, sizeof text, "Level_%d", level);
        attributes->setObject(engine::String::create(text), "Level");
    }
    // The limits fall so that 999 is in the lowest band, 1000 and 1199 are in the middle one, and
    // 1200 is already in the highest.
    const char* band = coins < 1000 ? "Less than 1000" : coins > 1199 ? "Large than 1200" : "1000-1200";
    attributes->setObject(engine::String::create(band), "CoinsCount");
    // Languages other than the two Chinese ones are reported as English.
    const char* name = language == qorvex::kQXLanguageSimplifiedChinese    ? "Simplified Chinese"
                       : language == qorvex::kQXLanguageTraditionalChinese ? "Traditional Chinese"
                                                                           : "English";
    attributes->setObject(engine::String::create(name), "Language");
    return attributes;
}

// Replaces the function set before; an empty one turns the extra reload off.
void GameApplication::setCustomShaderReload(std::function<void()> reload) {
    s_reloadCustomShaders = std::move(reload);
}
