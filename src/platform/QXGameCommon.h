#pragma once

namespace engine {
class String;
}

namespace qorvex {

// The phone's app and device services, through the app's Java layer. Texts are UTF-8 and
// string objects autoreleased; when Java lacks a method the text is empty and a query false.
class QXGameCommon {
public:
    static engine::String* getAppVersion();
    static engine::String* getAppName();
    static engine::String* getPackageName();
    // The app's page on the store: the store host, its app page path and the package name
    // (an empty id when Java gives none).
    static engine::String* getAppUrl();
    static bool isRunOniPad() { return false; }

    static void showMoreGamesPage();
    // Java's rate dialog; the answer comes back through the rate-button natives.
    static void showRateAlert();
    static void openRateUrl();
    // A mail to the support address.
    static void showGameSupport();
    // Tells Java, then ends the director.
    static void gameExit();
    static void showAlert(const char* title, const char* message, const char* button);
    // True keeps the screen awake; false gives the idle timer back.
    static void appliationIdelTimer(bool disabled);
    static bool isTraditionalChineseLanguage();

    static bool isInstalledApp(const char* appId);
    // Whether the app was started.
    static bool launchLocalGame(const char* appId);
    static void openUrlByPackageName(const char* appId);

    // False for null; else whether the path exists.
    static bool isFileExistAtPath(const char* path);
    // Creates the folder, readable and writable by the app alone (0700). True when it was
    // created or is already a folder; false for null, for a path that is something else, and
    // on any other error.
    static bool createFileDirectory(const char* path);

    // Asks Java on the first call only and keeps the answer for the process.
    static bool isUMPPrivacyOptionsRequired();
    static void showUMPPrivacyOptionsForm();
};

} // namespace qorvex
