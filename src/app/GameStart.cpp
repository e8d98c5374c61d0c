/*
 * Joins the lower areas of the game to the saved player, the store, the lobby and the splash.
 * Small adapter classes implement the areas' delegate interfaces and forward each call to a shared
 * object, a screen or a platform helper. connectAreas() keeps one static instance of each adapter
 * and registers its address, together with a shader reload function and a maker of the first
 * scene. The adapters hold no data and look up what they need during the call, so they still work
 * after resetGame() has freed the shared objects.
 */
#include "app/GameStart.h"

#include "app/GameApplication.h"
#include "app/SplashLayer.h"

#include "lobby/LobbyLayer.h"
#include "lobby/NewMissionsNode.h"
#include "lobby/SettingsAlert.h"
#include "lobby/TestLayer.h"

#include "app/SplashLayer.h"

#include "game/GameSceneLinks.h"

#include "store/BoostersAlert.h"
#include "store/FirstPurchaseAlert.h"
#include "store/OutOfCoinsAlert.h"
#include "store/StoreAlert.h"

#include "bonus/DoubleUpLayer.h"
#include "bonus/DoubleUpLinks.h"
#include "bonus/MiniGameAlert.h"

#include "game/GameSceneLinks.h"

#include "ui/AlertBase.h"
#include "ui/ShaderEffects.h"

#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"

#include "config/IAPProductCfg.h"

#include "slots/TurnTable.h"

#include "platform/GameSound.h"
#include "platform/QXGameCommon.h"
#include "platform/QXJniHelper.h"
#include "platform/QXPlatformSeams.h"
#include "platform/QXPointWallHandler.h"
#include "platform/QXUmengHelper.h"

#include "kit/KitPlatformDelegate.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/SharedInstance.h"

#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"

namespace {

// Answers the kit by passing its arguments on unchanged; the results of the file copy and the
// language test come straight back to the caller.
class PlatformForKit : public qorvex::KitPlatformDelegate {
    void sendEvent(const char* name, engine::Dictionary* attributes) override {
        qorvex::QXUmengHelper::event(name, attributes);
    }
    bool copyFile(const char* source, const char* destination) override {
        return qorvex::QXJniKeyedArchiverCopyFile(source, destination);
    }
    bool isTraditionalChineseLanguage() override {
        return qorvex::QXGameCommon::isTraditionalChineseLanguage();
    }
};

// The settings are read at each question and nothing is kept here, so a switch the player has just
// changed counts from the next question on.
class PlayerSoundSwitches : public GameSound::Switches {
    bool isMusicOn() override {
        return DataSource::sharedDataSource()->getAppSetting()->getIsBackgroundSoundOn();
    }
    bool isEffectsOn() override {
        return DataSource::sharedDataSource()->getAppSetting()->getIsEffectSoundOn();
    }
};

class GameForPlatform : public qorvex::QXPlatformSeams::Delegate {
    bool didRemoveAd() override { return DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd(); }
    std::vector<std::string> catalogueProductIds() override {
        return IAPHelper::sharedIAPHelper()->getAllProductIds();
    }
    // Walks from the product to its configuration to its id, and a null at any step counts as no
    // id. The pointer returned points into the configuration's own string, so it is good only
    // while that string lives and is unchanged.
    const char* purchasableProductId(IAPProduct* product) override {
        IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
        const engine::String* id = cfg ? cfg->getProductId() : nullptr;
        if (id && !id->empty()) {
            return id->getCString();
        }
        // A missing, null or empty id ends here. The message is looked up in the default string
        // table, and a missing entry gives a null message rather than a crash.
        engine::String* text = qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(
            "InvalidProduct", nullptr);
        // The failure is reported before null is returned, so a caller that gets null should not
        // report it a second time. The product passed on may itself be null.
        IAPCallback::purchaseProductFailed(product, text ? text->getCString() : nullptr,
                                           kIAPErrorCodeInvalidProduct);
        return nullptr;
    }
};

// The house-ad kit's install rewards, paid to the saved player as coins (which posts the coin
// notification and saves).
class PlayerForPointWall : public qorvex::QXPointWallDelegate {
    void creditPointWallCoins(long long coins) override {
        DataSource::sharedDataSource()->getGameUser()->chargeProduct(coins, 1);
    }
};

// Gives the daily wheel the saved player's figures. Claiming goes to GameUser, whose bool answer
// is handed back as it is.
class SavedPlayerForWheel : public TurnTable::Player {
    int getDailyBonusIndex() override {
        return DataSource::sharedDataSource()->getGameUser()->getDailyBonusIndex();
    }
    int getLevel() override { return DataSource::sharedDataSource()->getGameUser()->getLevel(); }
    bool claimDailyBonus(int coins) override {
        return DataSource::sharedDataSource()->getGameUser()->claimDailyBonus(coins);
    }
};

class LobbyMissionToast : public AchievementController::Toast {
    bool isInView() override {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        // False both without a running scene and when that scene has no child with the missions
        // tag.
        return scene && scene->getChildByTag(kNewMissionsNodeTag);
    }
    void show(AchievementData* mission) override {
        // Without a scene there is nowhere to show it, so its look is not even loaded.
        if (!engine::Director::shared().getRunningScene()) {
            return;
        }
        // A mission for which no node can be made is passed over silently.
        if (NewMissionsNode* toast = NewMissionsNode::createWithData(mission)) {
            // Over any popup, such as the missions list itself.
            toast->setZOrder(AlertBase::kZOrder + 1);
            // Shown only after its order is set, so it enters the scene already above the popups.
            toast->showInScene();
        }
    }
};

// The screens of the areas above the machine scene that it opens.
class SceneLinks : public GameSceneLinks {
    AlertBase* createSettingsAlert() override { return SettingsAlert::create(); }
    AlertBase* createMiniGameAlert(int slotsType) override {
        return MiniGameAlert::createWithSlotsType(slotsType);
    }
    AlertBase* createStoreAlert(int tabType, int source) override {
        return StoreAlert::create(tabType, source);
    }
    AlertBase* createBoostersAlert() override { return BoostersAlert::create(); }
    AlertBase* createFirstPurchaseAlert(int source) override { return FirstPurchaseAlert::create(source); }
    AlertBase* createOutOfCoinsAlert(int source) override { return OutOfCoinsAlert::create(source); }
    engine::Scene* createLobbyScene(int fromWhere, bool interstitialShown) override {
        // The number is cast without a check, so callers must pass the value of a LobbyFromWhere
        // enumerator.
        return LobbyLayer::scene(static_cast<LobbyFromWhere>(fromWhere), interstitialShown);
    }
    // No scene at all when double up cannot start, rather than an empty one.
    engine::Scene* createDoubleUpScene() override {
        // canStart() is asked first, so no layer is built when the answer is no. A refusal and a
        // failed create() both end as null, which the caller must handle.
        DoubleUpLayer* layer = DoubleUpLayer::canStart() ? DoubleUpLayer::create() : nullptr;
        if (!layer) {
            return nullptr;
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
};

// Opens the same store popup as SceneLinks does; double up asks for it through an interface of its
// own.
class StoreForDoubleUp : public DoubleUpLinks {
    AlertBase* createStoreAlert(int tabType, int source) override {
        return StoreAlert::create(tabType, source);
    }
};

// The developer test screen's way on to the game.
class TestScreenEntry : public TestLayer::Entry {
    void fitResolution() override {
        // Before the renderer's first initialisation there is no application, and the request then
        // does nothing.
        if (GameApplication* application = GameApplication::shared()) {
            application->fitResolution();
        }
    }
    engine::Scene* splashScene() override { return SplashLayer::scene(); }
};

} // namespace

// The delegates are registered by address, so they must outlive this call: as function statics
// they are built on the first call and last until the process ends. A second call registers the
// same objects again.
void GameStart::connectAreas() {
    static PlatformForKit platformForKit;
    static PlayerSoundSwitches soundSwitches;
    static GameForPlatform gameForPlatform;
    static PlayerForPointWall playerForPointWall;
    static SavedPlayerForWheel playerForWheel;
    static LobbyMissionToast missionToast;
    static SceneLinks sceneLinks;
    static TestScreenEntry testScreenEntry;
    static StoreForDoubleUp storeForDoubleUp;
    qorvex::KitPlatformDelegate::setCurrent(&platformForKit);
    GameSound::setSwitches(&soundSwitches);
    qorvex::QXPlatformSeams::setDelegate(&gameForPlatform);
    qorvex::QXPointWallHandler::setDelegate(&playerForPointWall);
    TurnTable::setPlayer(&playerForWheel);
    AchievementController::setToast(&missionToast);
    GameSceneLinks::setCurrent(&sceneLinks);
    TestLayer::setEntry(&testScreenEntry);
    DoubleUpLinks::setCurrent(&storeForDoubleUp);
    GameApplication::setCustomShaderReload(&ShaderEffects::reloadAllCustomShader);
    // Only the function is stored here; the lobby scene is built when it is called. That matters
    // because this runs while the library loads, before any GL context or application exists.
    SplashLayer::setNextScene([] { return LobbyLayer::scene(kLobbyFromWhereSplash, false); });
}

// Pointers to shared objects taken before this call must not be used after it. The delegates stay
// registered, so connectAreas() need not be called again.
void GameStart::resetGame() {
    qorvex::SharedInstances::resetAll();
    // The language is kept by QXLanguageHelper and needs this reset of its own; kQXLanguageNone
    // marks it as not yet decided.
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
}
