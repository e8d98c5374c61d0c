/*
 * Keeps the process-wide application pointer, background flag and device language, and turns the
 * platform's calls into the game's steps. The flag and the language live outside the object, so
 * they work with no application made. Language changes are stored as code text, and the enum value
 * is looked up from that text on each request.
 */
#include "engine/runtime/Application.h"

#include <cctype>

namespace engine {

namespace {

Application* g_sharedApplication = nullptr;
bool g_bInBackground = false;
std::string g_languageCode = "en";

struct LanguageCode {
    Language language;
    const char* code;
};

const LanguageCode kLanguageCodes[] = {
    {Language::English, "en"},  {Language::Chinese, "zh"},    {Language::French, "fr"},
    {Language::Italian, "it"},  {Language::German, "de"},     {Language::Spanish, "es"},
    {Language::Dutch, "nl"},    {Language::Russian, "ru"},    {Language::Korean, "ko"},
    {Language::Japanese, "ja"}, {Language::Portuguese, "pt"}, {Language::Arabic, "ar"},
};

} // namespace

Application::Application() {
    g_sharedApplication = this;
}

Application::~Application() {
    // A newer application may have taken the pointer over; destroying the older one must not clear
    // it.
    if (g_sharedApplication == this) {
        g_sharedApplication = nullptr;
    }
}

Application* Application::shared() {
    return g_sharedApplication;
}

bool Application::run() {
    if (m_bLaunched) {
        return false;
    }
    // Set before the launch step, so a run() from inside that step answers false and a failed
    // launch is not repeated.
    m_bLaunched = true;
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (g_bInBackground) {
        return;
    }
    // Changed before the step runs, so isInBackground() already answers true inside it.
    g_bInBackground = true;
    if (g_sharedApplication) {
        g_sharedApplication->applicationDidEnterBackground();
    }
}

void Application::enterForeground() {
    if (!g_bInBackground) {
        return;
    }
    g_bInBackground = false;
    if (g_sharedApplication) {
        g_sharedApplication->applicationWillEnterForeground();
    }
}

bool Application::isInBackground() {
    return g_bInBackground;
}

void Application::setAnimationInterval(double seconds) {
    if (seconds > 0.0) {
        m_dAnimationInterval = seconds;
    }
}

Language Application::getCurrentLanguage() {
    return languageForCode(g_languageCode);
}

void Application::setCurrentLanguage(Language language) {
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.language == language) {
            g_languageCode = entry.code;
            return;
        }
    }
    // `Other` has no code of its own; keep a code that names no listed language.
    g_languageCode = "xx";
}

std::string Application::getCurrentLanguageCode() {
    return g_languageCode;
}

void Application::setCurrentLanguageCode(const std::string& code) {
    std::string language;
    for (char c : code) {
        if (c == '-' || c == '_') {
            break;
        }
        // The cast matters: tolower is undefined for negative char values.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    g_languageCode = language.empty() ? "en" : language;
}

Language Application::languageForCode(const std::string& code) {
    for (const LanguageCode& entry : kLanguageCodes) {
        // The match is exact: "en" is found, while "EN" or "en-US" gives Other.
        if (code == entry.code) {
            return entry.language;
        }
    }
    return Language::Other;
}

} // namespace engine
