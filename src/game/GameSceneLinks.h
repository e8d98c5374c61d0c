#pragma once

class AlertBase;

namespace engine {
class Scene;
} // namespace engine

// The screens of the areas above the machine scene that it opens. The app registers the real
// ones at start-up; until then every opener makes nothing and the scene stays as it is.
class GameSceneLinks {
public:
    virtual ~GameSceneLinks() = default;

    // Popups, autoreleased and not yet shown; null when they cannot be made.
    virtual AlertBase* createStoreAlert(int tabType, int source) {
        (void)tabType;
        (void)source;
        return nullptr;
    }
    virtual AlertBase* createBoostersAlert() { return nullptr; }
    virtual AlertBase* createSettingsAlert() { return nullptr; }
    virtual AlertBase* createMiniGameAlert(int slotsType) {
        (void)slotsType;
        return nullptr;
    }
    virtual AlertBase* createFirstPurchaseAlert(int source) {
        (void)source;
        return nullptr;
    }
    virtual AlertBase* createOutOfCoinsAlert(int source) {
        (void)source;
        return nullptr;
    }

    // Scenes, autoreleased; null when they cannot be made.
    virtual engine::Scene* createDoubleUpScene() { return nullptr; }
    virtual engine::Scene* createLobbyScene(int fromWhere, bool interstitialShown) {
        (void)fromWhere;
        (void)interstitialShown;
        return nullptr;
    }

    // Not owned; null restores the empty links.
    static void setCurrent(GameSceneLinks* links);
    static GameSceneLinks& current();
};
