/*
 * Shows the splash picture and, shortly after its scene has entered, runs the start-up calls in
 * one pass before fading to the next scene. The next scene comes from a maker function shared by
 * the whole class, so it must be registered with setNextScene before the start-up reaches its end.
 * A missing picture does not stop the start-up; a missing next scene leaves the splash on screen.
 */
#include "app/SplashLayer.h"

#include "app/GameApplication.h"

#include "config/GameConfig.h"
#include "kit/DateUtil.h"
#include "kit/QXDate.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPHelper.h"
#include "platform/GameSound.h"
#include "platform/QXAdController.h"
#include "platform/QXThirdPartyLib.h"
#include "platform/QXUmengHelper.h"
#include "ui/GlobalSchedule.h"

#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/TransitionFade.h"

namespace {

// Empty until setNextScene is called; read once the start-up calls are through.
SplashLayer::NextScene s_nextScene;

const float kEnterDelaySeconds = 0.1f;
const float kFadeSeconds = 0.5f;

} // namespace

const char* const SplashLayer::kName = "SplashLayer";

engine::Scene* SplashLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    SplashLayer* layer = create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

SplashLayer* SplashLayer::create() {
    SplashLayer* layer = new SplashLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool SplashLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setName(kName);
    // The same string is the file to load and the cache key to remove below, so both must stay in
    // step.
    const std::string file = getSplashTextureFile()->getCString();
    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture) {
        const engine::Size size = engine::Director::shared().getWinSize();
        picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
        picture->setPosition(size.width / 2, size.height / 2);
        picture->setScale(qorvex::QXResolutionHelper::getBackgroundContentScale());
        addChild(picture, 0);
    } else {
        // A missing picture is only logged: init still succeeds, so the start-up runs without it.
        engine::log("SplashLayer: no picture %s", file.c_str());
    }
    // The sprite keeps its texture; the cache need not hold it beyond the splash.
    engine::TextureCache::shared().removeTextureForKey(file);
    return true;
}

void SplashLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Scheduled rather than called, so this callback returns before the start-up work begins.
    scheduleOnce(engine::scheduleSelector(&SplashLayer::loadAndEnterGame), kEnterDelaySeconds);
}

engine::String* SplashLayer::getSplashTextureFile() const {
    return engine::String::create("Splash.jpg");
}

void SplashLayer::preLoadEffect() {
    GameSound* sound = GameSound::sharedGameSound();
    for (SoundEffect effect :
         {kSoundEffectCoinsFly, kSoundEffectCoins, kSoundEffectBigWin, kSoundEffectBigWinCoins,
          kSoundEffectSymbolBonus, kSoundEffectButtonTap, kSoundEffectCoinsAcrossHigh,
          kSoundEffectCoinsAcrossLow, kSoundEffectLevelUp, kSoundEffectMegaWin, kSoundEffectSuperWin,
          kSoundEffectReelsStopSpin, kSoundEffectMiniGameRewardBad, kSoundEffectMiniGameRewardGood,
          kSoundEffectSymbolScatter, kSoundEffectSymbolWild, kSoundEffectReelsExtraSpin}) {
        sound->preloadEffect(effect);
    }
    sound->preloadBackground(kSoundBackgroundLobby);
}

void SplashLayer::loadAndEnterGame(float dt) {
    (void)dt;
    // Keeps the start-up to one run per layer, even if the layer enters again. The flag also stays
    // set when no next scene follows, so that case is not retried.
    if (m_bEnteredGame) {
        return;
    }
    m_bEnteredGame = true;
    // Start of the load time sent with LaunchGame. It covers the calls down to initQXAdKit, but
    // not the making of the next scene.
    engine::Ref<qorvex::QXDate> start = qorvex::QXDate::now(true);
    GlobalSchedule::start(1.0f, 0.0f);
    DateUtil::sharedDateUtil()->requestServerTimeStamp();
    DataSource* source = DataSource::sharedDataSource();
    GameConfig::sharedGameConfig()->initGameConfig();
    preLoadEffect();
    qorvex::QXUmengHelper::updateOnlineConfig();
    // Order matters in this group: ads are prepared after initAds, and prices are requested after
    // initIAP.
    qorvex::QXAdController::initAds();
    qorvex::QXAdController::prepareInterstitialAd();
    qorvex::QXAdController::prepareVideoAds();
    qorvex::QXThirdPartyLib::initIAP();
    IAPHelper::sharedIAPHelper()->requestAllLocalizedPrice();
    qorvex::QXThirdPartyLib::initQXAdKit();
    // The cast drops the fraction, so an interval of 2.9 is reported as 2.
    const long long loading = static_cast<long long>(qorvex::QXDate::now(true)->timeIntervalSinceDate(start));
    GameUser* user = source->getGameUser();
    qorvex::QXUmengHelper::event(
        "LaunchGame", GameApplication::launchAttributes(loading, user->getLevel(), user->getCoinsCount(),
                                                        qorvex::QXLanguageHelper::getCurrentLanguage()));
    if (!s_nextScene) {
        engine::log("SplashLayer: no next scene registered; the splash stays");
        return;
    }
    // Called only now, so the maker runs after the configuration, sound and service calls above.
    engine::Scene* next = s_nextScene();
    if (!next) {
        engine::log("SplashLayer: the next scene could not be made; the splash stays");
        return;
    }
    engine::Director::shared().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

void SplashLayer::setNextScene(NextScene make) {
    // Replaces an earlier maker; passing an empty function makes hasNextScene false again.
    s_nextScene = std::move(make);
}

bool SplashLayer::hasNextScene() {
    return static_cast<bool>(s_nextScene);
}
