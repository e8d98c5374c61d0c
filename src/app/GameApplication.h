#pragma once

#include "kit/AppLifecycle.h"

#include "engine/runtime/Application.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

// The game's application object: the launch, the fitting of the screen, and what is saved
// and stopped when the app leaves the screen and started again when it comes back. One per
// process, made by the renderer's first initialisation and never freed.
class GameApplication : public engine::Application {
public:
    GameApplication();

    // The shared application as this class; null before the renderer's first initialisation.
    static GameApplication* shared();

    // The renderer's initialisation with the surface size in pixels. The first call of the
    // process sizes the GL view, makes the application and launches it. Any later call means
    // the GL context was lost and made again: the engine's state cache, programs and
    // textures are restored, the game's own shaders rebuilt, and "event_come_to_foreground"
    // posted; the scenes and the game stay as they were. False when no GL context could be had.
    static bool initRenderer(int width, int height);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design resolution and content scale of the chosen resolution, and the resource
    // search paths (the complete list, replacing any earlier one).
    void fitResolution();
    // The search folders for a resolution folder, a fit type and a resolution type.
    static std::vector<std::string> searchPathsFor(const std::string& resolutionFolder, int fitType,
                                                   int resolutionType);

    // Local notifications when the app goes to the background; none are scheduled.
    virtual void scheduleLocalNotifications() {}

    // The attributes of the "LaunchGame" event: the loading time in whole seconds, the
    // player's level and coins, and the app language.
    static engine::Dictionary* launchAttributes(long long loadingSeconds, int level, long long coins,
                                                int language);

    // Rebuilds the game's own shader programs after a context loss; the toolkit's shader
    // effects register it. Without one nothing is rebuilt beyond the engine's programs.
    static void setCustomShaderReload(std::function<void()> reload);

    bool isDeveloperSwitchA() const { return m_bDeveloperSwitchA; }
    bool isDeveloperSwitchB() const { return m_bDeveloperSwitchB; }

private:
    bool m_bDeveloperSwitchA = false;
    bool m_bDeveloperSwitchB = false;
};
