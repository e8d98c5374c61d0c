/*
 * Checks the rules of the single application object and of the device language. An application
 * becomes the shared one when it is constructed and stops being so when it is destroyed, and the
 * static background and foreground calls reach it in between. The language is static state that
 * needs no application object.
 */
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class RecordingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        steps.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { steps.push_back("background"); }
    void applicationWillEnterForeground() override { steps.push_back("foreground"); }
    std::vector<std::string> steps;
};

} // namespace

TEST(Application, LaunchesOnceAndRoutesBackgroundAndForegroundOnChange) {
    EXPECT_EQ(Application::shared(), nullptr);
    {
        RecordingApplication app;
        EXPECT_EQ(Application::shared(), &app);
        EXPECT_TRUE(app.run());
        // A second run() is refused and launches nothing, which is why steps holds a single
        // "launch" below.
        EXPECT_FALSE(app.run());
        Application::enterForeground(); // already on screen: nothing
        Application::enterBackground();
        Application::enterBackground();
        EXPECT_TRUE(Application::isInBackground());
        Application::enterForeground();
        EXPECT_EQ(app.steps, (std::vector<std::string>{"launch", "background", "foreground"}));
        app.setAnimationInterval(1.0 / 30.0);
        // A zero interval is ignored, so the 1/30 set before it stays.
        app.setAnimationInterval(0.0);
        EXPECT_DOUBLE_EQ(app.getAnimationInterval(), 1.0 / 30.0);
    }
    EXPECT_EQ(Application::shared(), nullptr);
}

TEST(Application, DeviceLanguageFromCodeOrLocale) {
    struct Case {
        const char* text;
        Language language;
        const char* code;
    };
    // Only the part before '_' or '-' counts, in lower case: "PT-br" gives "pt". A code with no
    // Language value, such as "fi", reads as Other but keeps its text.
    const Case cases[] = {
        {"ru", Language::Russian, "ru"},         {"zh_CN", Language::Chinese, "zh"},
        {"zh-Hant-TW", Language::Chinese, "zh"}, {"PT-br", Language::Portuguese, "pt"},
        {"fi", Language::Other, "fi"},           {"", Language::English, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Application::setCurrentLanguageCode(c.text);
        EXPECT_EQ(Application::getCurrentLanguage(), c.language);
        EXPECT_EQ(Application::getCurrentLanguageCode(), c.code);
    }
    Application::setCurrentLanguage(Language::Japanese);
    EXPECT_EQ(Application::getCurrentLanguageCode(), "ja");
    Application::setCurrentLanguage(Language::Other);
    EXPECT_EQ(Application::getCurrentLanguage(), Language::Other);
    // The language outlives the test, so English is put back.
    Application::setCurrentLanguage(Language::English);
}
