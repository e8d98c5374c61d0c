// The platform facades that need no Java VM: files, names, placeholders and notifications.
#include "engine/base/String.h"
#include "platform/NotificationLog.h"
#include "platform/QXGameCenter.h"
#include "platform/QXGameCommon.h"
#include "platform/QXJniHelper.h"
#include "platform/QXKitVersion.h"
#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

using namespace qorvex;

// The process umask can only be read by setting it, so this sets 0 and puts the old mask back at
// once. The mask belongs to the whole process, so nothing else may create files between the two
// calls.
mode_t currentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file type. A path that cannot
// be read gives 0, which can never equal the 0700 expected below.
mode_t permissions(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(QXGameCommonFiles, CreateFileDirectoryMakesAPrivateFolderAndLeavesTheUmaskAlone) {
    testsupport::TempFolder folder("folders");
    // The result must not depend on the mask: a folder made with 0777 under mask 022 would come
    // out as 0755 and fail the check for 0700.
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        mode_t previous = umask(mask);
        // The mask is written in decimal, so 022 gives "made-18" and 077 gives "made-63". Each
        // pass has its own name and really creates a folder.
        std::string path = folder.file("made-" + std::to_string(mask));
        EXPECT_TRUE(QXGameCommon::createFileDirectory(path.c_str()));
        EXPECT_EQ(currentUmask(), mask);
        // The checks before this are EXPECT, not ASSERT, so a failed one still reaches this
        // restore and later tests keep their own mask.
        umask(previous);
        EXPECT_EQ(permissions(path), mode_t(0700));
        EXPECT_TRUE(QXGameCommon::createFileDirectory(path.c_str())) << "already a folder";
    }
}

TEST(QXGameCommonFiles, CreateFileDirectoryRefusesWhatItCannotMake) {
    testsupport::TempFolder folder("folders");
    std::string file = folder.file("plain.txt");
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);

    EXPECT_FALSE(QXGameCommon::createFileDirectory(nullptr));
    EXPECT_FALSE(QXGameCommon::createFileDirectory(""));
    EXPECT_FALSE(QXGameCommon::createFileDirectory(file.c_str())) << "a file is not a folder";
    // The parent "missing" does not exist, so only the last level of a path is ever made. In the
    // next line the parent exists but is a plain file.
    EXPECT_FALSE(QXGameCommon::createFileDirectory(folder.file("missing/child").c_str()));
    EXPECT_FALSE(QXGameCommon::createFileDirectory((file + "/child").c_str()));
}

TEST(QXGameCommonFiles, IsFileExistAtPath) {
    testsupport::TempFolder folder("exists");
    std::string file = folder.file("a.bin");
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_FALSE(QXGameCommon::isFileExistAtPath(nullptr));
    EXPECT_TRUE(QXGameCommon::isFileExistAtPath(file.c_str()));
    // A folder counts as existing just as a file does.
    EXPECT_TRUE(QXGameCommon::isFileExistAtPath(folder.path().c_str()));
    EXPECT_FALSE(QXGameCommon::isFileExistAtPath(folder.file("b.bin").c_str()));
}

TEST(QXPlatformFacades, PlaceholdersAndConstants) {
    EXPECT_TRUE(QXGameCenter::isAvailable());
    EXPECT_FALSE(QXGameCenter::isAuthenticated());
    EXPECT_FALSE(QXGameCenter::isAuthenticating());
    EXPECT_FALSE(QXGameCenter::isUserCancelled());
    EXPECT_FALSE(QXGameCommon::isRunOniPad());
    EXPECT_STREQ(QXKitVersion(), "QXKit 1.2.0");
}

TEST(QXPlatformFacades, WithoutAJavaVmEveryCallAnswersItsDefault) {
    // The result is used without a null check: these two answer an empty String object, while the
    // folder path and the config value below answer null.
    EXPECT_EQ(QXGameCommon::getAppName()->getString(), "");
    EXPECT_EQ(QXGameCommon::getAppVersion()->getString(), "");
    EXPECT_EQ(QXJniGetQXAdKitFolderPath(), nullptr);
    EXPECT_EQ(QXUmengHelper::getConfigParams("key"), nullptr);
    EXPECT_FALSE(QXJniShowVideoAd());
    // There is no result to check; the call only has to return.
    QXUmengHelper::event("LaunchGame");
}

TEST(QXVideoAdCallbackNames, EachNetworkHasItsName) {
    // The index is the platform number, so 2 is Vungle and 8 is Facebook. Both 0 and 9 give
    // "Other", and so does a negative number.
    const char* names[] = {"Other",    "Chartboost", "Vungle", "AdColony", "Admob",
                           "MyTarget", "Mobvista",   "Adxmi",  "Facebook", "Other"};
    for (int value = 0; value <= 9; ++value) {
        EXPECT_EQ(QXVideoAdCallback::getPlatformName(static_cast<QXVideoAdsPlatform>(value))->getString(),
                  names[value])
            << value;
    }
    EXPECT_EQ(QXVideoAdCallback::getPlatformName(static_cast<QXVideoAdsPlatform>(-1))->getString(), "Other");
}

TEST(QXPlatformNotifications, OnlineConfigAndVideoReportsArePostedWithTheirPayload) {
    // Nobody observes: posting is harmless.
    QXUmengHelper::didUpdateUmengOnlineConfig();

    // The log starts after the first post, so that post is missing from the list expected below.
    platformtest::NotificationLog log({kNotificationUpdateUmengOnlineConfig, kNotificationVideoAdsCompleted,
                                       kNotificationVideoAdsDidShow, kNotificationVideoAdsDidDismiss,
                                       kNotificationVideoAdsDidCache});
    QXUmengHelper::didUpdateUmengOnlineConfig();
    // The payload is the raw number: 9 is named "Other" but is still posted as 9, not turned into
    // 0.
    QXVideoAdCallback::videoAdsCompleted(static_cast<QXVideoAdsPlatform>(9));
    QXVideoAdCallback::videoAdsDidShow(kQXVideoAdsPlatformVungle);
    QXVideoAdCallback::videoAdsDidDismiss(kQXVideoAdsPlatformAdmob);
    QXVideoAdCallback::videoAdsDidCache(kQXVideoAdsPlatformFacebook);
    EXPECT_EQ(log.posts(), (std::vector<std::string>{
                               "kNotificationUpdateUmengOnlineConfig:null",
                               "kNotificationVideoAdsCompleted:9", "kNotificationVideoAdsDidShow:2",
                               "kNotificationVideoAdsDidDismiss:4", "kNotificationVideoAdsDidCache:8"}));
}

} // namespace
