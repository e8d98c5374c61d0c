#pragma once

#include "engine/runtime/Layer.h"

#include <functional>

namespace engine {
class Scene;
class String;
} // namespace engine

// The first scene: the splash picture, and the start-up sequence that brings the player,
// the configuration, the sounds and the outside services up before the next scene (the
// lobby) replaces it with a 0.5 s fade.
class SplashLayer : public engine::Layer {
public:
    // The layer's node name, "SplashLayer".
    static const char* const kName;

    static engine::Scene* scene();
    static SplashLayer* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // "Splash.jpg".
    engine::String* getSplashTextureFile() const;
    // The sounds of the start-up: seventeen effects and the lobby music.
    void preLoadEffect();
    // The start-up sequence; run once, 0.1 s after the splash has entered.
    void loadAndEnterGame(float dt);

    // The scene the splash gives way to, made when the start-up is done. The lobby registers
    // it; without one the splash stays and `hasNextScene()` says so.
    using NextScene = std::function<engine::Scene*()>;
    static void setNextScene(NextScene make);
    static bool hasNextScene();

    bool hasEnteredGame() const { return m_bEnteredGame; }

protected:
    SplashLayer() = default;

private:
    bool m_bEnteredGame = false;
};
