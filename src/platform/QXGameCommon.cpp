/*
 * Forwards app and device requests to the QXJni functions, while the two file methods ask the
 * system directly through POSIX calls. The privacy-options answer is the state kept here between
 * calls.
 */
#include "platform/QXGameCommon.h"

#include "engine/base/String.h"
#include "engine/runtime/Director.h"

#include "kit/BuildSettings.h"
#include "platform/QXJniHelper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qorvex {

namespace {

// Kept apart from the answer, so that a false answer counts as known and Java is not asked again.
bool s_bAskedPrivacyOptions = false;
bool s_bPrivacyOptionsRequired = false;

bool isFolder(const char* path) {
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

engine::String* QXGameCommon::getAppVersion() {
    return QXJniGetAppVersion();
}

engine::String* QXGameCommon::getAppName() {
    return QXJniGetAppName();
}

engine::String* QXGameCommon::getPackageName() {
    return QXJniGetAppPackageName();
}

engine::String* QXGameCommon::getAppUrl() {
    const BuildSettings& settings = BuildSettings::current();
    // The package name can be used without a null test, because a missing Java method gives an
    // empty string object.
    return engine::String::create(settings.storeHost + settings.storeAppPagePath +
                                  QXJniGetAppPackageName()->getString());
}

void QXGameCommon::showMoreGamesPage() {
    QXJniShowMoreGamesPage();
}

void QXGameCommon::showRateAlert() {
    QXJniShowRateAlert();
}

void QXGameCommon::openRateUrl() {
    QXJniOpenRateUrl();
}

void QXGameCommon::showGameSupport() {
    QXJniOpenSupportMail();
}

void QXGameCommon::gameExit() {
    QXJniGameExit();
    engine::Director::shared().end();
}

void QXGameCommon::showAlert(const char* title, const char* message, const char* button) {
    QXJniShowAlert(title, message, button);
}

void QXGameCommon::appliationIdelTimer(bool disabled) {
    QXJniAppliationIdelTimer(disabled);
}

bool QXGameCommon::isTraditionalChineseLanguage() {
    return QXJniIsTraditionalChineseLanguage();
}

bool QXGameCommon::isInstalledApp(const char* appId) {
    return QXJniIsInstalledApp(appId);
}

bool QXGameCommon::launchLocalGame(const char* appId) {
    return QXJniLaunchLocalGame(appId);
}

void QXGameCommon::openUrlByPackageName(const char* appId) {
    QXJniOpenUrlByPackageName(appId);
}

bool QXGameCommon::isFileExistAtPath(const char* path) {
    // F_OK tests existence alone: a folder or an unreadable file also gives true.
    return path && access(path, F_OK) == 0;
}

bool QXGameCommon::createFileDirectory(const char* path) {
    if (!path) {
        return false;
    }
    if (mkdir(path, S_IRWXU) == 0) {
        return true;
    }
    // EEXIST is also given when a plain file has the name, hence the second test. errno is read
    // first because stat may overwrite it. Parents are not created: with "a" missing, "a/b" fails
    // with ENOENT and gives false.
    return errno == EEXIST && isFolder(path);
}

bool QXGameCommon::isUMPPrivacyOptionsRequired() {
    if (!s_bAskedPrivacyOptions) {
        s_bPrivacyOptionsRequired = QXJniIsUMPPrivacyOptionsRequired();
        s_bAskedPrivacyOptions = true;
    }
    return s_bPrivacyOptionsRequired;
}

void QXGameCommon::showUMPPrivacyOptionsForm() {
    QXJniShowUMPPrivacyOptionsForm();
}

} // namespace qorvex
