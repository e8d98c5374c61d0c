#pragma once

#include <string>

namespace engine {

// Device languages the engine tells apart. `Other` is any language not in the list; its
// code text is still known through `Application::getCurrentLanguageCode()`.
enum class Language {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Portuguese,
    Arabic,
    Other,
};

// The application object: one per process, made by the platform's start-up code (a subclass
// with the game's launch, background and foreground steps) and never freed in the game.
//
// The device language is a process-wide setting of the engine, so it can be read before any
// application exists; the platform (and the tests) set it, English by default.
class Application {
public:
    // The newest application becomes the shared one.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null until an application was made.
    static Application* shared();

    // Launches once: the first call runs `applicationDidFinishLaunching` and answers its
    // result; later calls do nothing and answer false.
    bool run();
    bool hasLaunched() const { return m_bLaunched; }

    // The game's steps. The defaults do nothing (launch answers true).
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Entry points of the platform shell for the app leaving the screen and coming back.
    // Each runs the shared application's step (when there is one) only on a change, so a
    // repeated pause or resume from the platform is harmless.
    static void enterBackground();
    static void enterForeground();
    static bool isInBackground();

    // Seconds between frames as the platform should drive them (1/60 by default). The
    // director sets it when its own interval changes.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_dAnimationInterval; }

    static Language getCurrentLanguage();
    static void setCurrentLanguage(Language language);
    // The ISO 639-1 code of the device language, lower case ("en", "zh", "ru").
    static std::string getCurrentLanguageCode();
    // Takes a code or a locale text ("ru", "zh_CN", "zh-Hant-TW", "PT-br"): the part before
    // the first '-' or '_', lower-cased. An empty text sets English.
    static void setCurrentLanguageCode(const std::string& code);
    // The language of a two-letter code; `Other` for codes not in the list.
    static Language languageForCode(const std::string& code);

private:
    bool m_bLaunched = false;
    double m_dAnimationInterval = 1.0 / 60.0;
};

} // namespace engine
