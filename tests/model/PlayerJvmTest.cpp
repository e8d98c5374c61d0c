// What the player tells the Java layer: the analytics events of a load that falls back, of a
// level-up, of a booster and of paid users; the copy "userdata_bk.bin" through Java; the
// app version that resets the rate prompt; and the remove-ads purchase that keeps
// interstitials away.
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "config/GameConfig.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/IAPInfo.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXDate.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"
#include "platform/QXAdController.h"
#include "slots/SlotsDefine.h"

#include "support/JvmFixture.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using qorvex::QXCoder;
using testsupport::JavaRecorder;

namespace {

// The events sent, each as "<name> <arguments>".
std::vector<std::string> events() {
    return JavaRecorder::joinedCalls("event");
}

// A line counts when it is the bare name or the name followed by a space, so "Level" does not pick
// up "LevelUp 3". The level-up test asks for both names and relies on this.
std::vector<std::string> eventsNamed(const std::string& name) {
    std::vector<std::string> named;
    for (const std::string& line : events()) {
        if (line == name || line.rfind(name + " ", 0) == 0) {
            named.push_back(line);
        }
    }
    return named;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A missing file is no error: the results of std::remove are ignored, so this can run before
// anything was saved.
void removeFile(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + ".bk").c_str());
}

// A save of a player with the coins, its app record holding the keys.
void writeSave(const std::string& path, long long coins, engine::Dictionary* appKeys = nullptr) {
    GameUser* user = GameUser::create();
    user->setCoinsCount(coins);
    engine::Dictionary* root = engine::Dictionary::create();
    engine::Dictionary* app = QXCoder::getObjectDictionary(AppInfo::create());
    if (appKeys) {
        // The given keys take the place of the whole "CodingValue" entry and are not merged into
        // it, so a key the caller leaves out is absent from the save.
        app->setObject(appKeys, "CodingValue");
    }
    root->setObject(app, "appInfo");
    root->setObject(QXCoder::getObjectDictionary(user), "gameUser");
    // A failed ASSERT leaves only this function; the calling test goes on and fails later at its
    // own expectations.
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().userDataKey.c_str(), path.c_str()));
    // Whatever stands beside the save as ".bk" goes away, so a load can find this player only at
    // the path itself.
    std::remove((path + ".bk").c_str());
}

// The stream is a temporary, closed at the end of the statement, so the whole text is on disk
// before a load reads it.
void writeGarbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "not a property list";
}

// The base class is set up first and torn down last, so the file and clock work here happens
// within its lifetime. Removing the saves at both ends keeps the player of one test out of the
// next.
class PlayerJvmTest : public testsupport::JvmTest {
protected:
    void SetUp() override {
        testsupport::JvmTest::SetUp();
        removeFile(DataSource::userDataPath());
        removeFile(DataSource::userDataBackupPath());
    }
    void TearDown() override {
        removeFile(DataSource::userDataPath());
        removeFile(DataSource::userDataBackupPath());
        engine::Clock::useSystemTime();
        engine::Clock::useSystemTimeZone();
        testsupport::JvmTest::TearDown();
    }
};

} // namespace

TEST_F(PlayerJvmTest, AFailedLoadIsReportedOncePerFallback) {
    const std::string main = DataSource::userDataPath();
    const std::string copy = DataSource::userDataBackupPath();
    const std::string backupFailed =
        "QXKeyedArchiverExceptionNew [ReadUserDataException] [LoadBackupUserDataError]";
    const std::string newPlayer = "QXKeyedArchiverExceptionNew [ReadUserDataException] [LoadUserDataError]";
    struct Case {
        const char* name;
        bool mainGarbage;
        int copyKind; // 0 none, 1 good, 2 garbage
        std::vector<std::string> reported;
    };
    // The copy is consulted only when a main save exists and cannot be read. With no main save at
    // all, the first case expects a new player and no report, although the copy is good. A copy
    // that is present but unreadable adds its own report before the one for the new player; a copy
    // that is absent adds none.
    const Case cases[] = {
        {"only the copy", false, 1, {}},
        {"an unreadable save with a good copy", true, 1, {}},
        {"both unreadable", true, 2, {backupFailed, newPlayer}},
        {"an unreadable save alone", true, 0, {newPlayer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeFile(main);
        removeFile(copy);
        if (c.mainGarbage) {
            writeGarbage(main);
        }
        if (c.copyKind == 1) {
            writeSave(copy, 5);
        } else if (c.copyKind == 2) {
            writeGarbage(copy);
        }
        // Cleared after the files are written and before the load, so only what the DataSource
        // itself sends is compared.
        JavaRecorder::clear();
        DataSource source;
        std::vector<std::string> reported;
        for (const std::string& line : eventsNamed("QXKeyedArchiverExceptionNew")) {
            // Lines of the same event that do not carry "ReadUserDataException" are left out,
            // which limits the comparison to the fallbacks of reading the player.
            if (line.find("ReadUserDataException") != std::string::npos) {
                reported.push_back(line);
            }
        }
        EXPECT_EQ(reported, c.reported);
        // The 5 coins can come only from the copy; 2000000 is what a new player starts with, so
        // the amount tells which source was used.
        EXPECT_EQ(source.getGameUser()->getCoinsCount(), c.mainGarbage && c.copyKind == 1 ? 5 : 2000000);
    }
}

// The copy of a good save is made by Java; where Java cannot, by the game itself.
TEST_F(PlayerJvmTest, TheCopyOfAGoodSaveIsMadeThroughJava) {
    const std::string main = DataSource::userDataPath();
    const std::string copy = DataSource::userDataBackupPath();
    writeSave(main, 7);
    JavaRecorder::answerBoolean("keyedArchiverCopyFile", true);
    { DataSource source; }
    // The ASSERT guards the index into the calls on the next line. One load of a readable save
    // must ask Java exactly once, with the save first and the copy second.
    ASSERT_EQ(JavaRecorder::calls("keyedArchiverCopyFile").size(), 1u);
    EXPECT_EQ(JavaRecorder::calls("keyedArchiverCopyFile")[0].texts(),
              (std::vector<std::string>{main, copy}));
    EXPECT_FALSE(exists(copy)) << "Java's stand-in copies nothing, and Java said it copied";

    JavaRecorder::answerBoolean("keyedArchiverCopyFile", false);
    { DataSource source; }
    EXPECT_TRUE(exists(copy)) << "Java could not copy";
}

// The first run of another app version resets the rate prompt; a new player takes the
// running version (and the level-1 target of the current experience scheme).
TEST_F(PlayerJvmTest, ANewAppVersionResetsTheRatePrompt) {
    // The answer has to be in place before a DataSource is built, because the stored version is
    // compared with it during the load.
    JavaRecorder::answerText("getAppVersion", "1.12.3");
    {
        DataSource source;
        EXPECT_EQ(source.getAppInfo()->localAppVersion()->getString(), "1.12.3");
        EXPECT_EQ(source.getGameUser()->getNextLevelMaxExp(), 3000);
        EXPECT_EQ(source.getAppInfo()->getShowRatePlayTimes(), 5);
    }

    struct Case {
        const char* stored;
        bool reset;
    };
    for (const Case& c : {Case{"1.12.0", true}, Case{"1.12.3", false}}) {
        SCOPED_TRACE(c.stored);
        // All three values differ from those after a reset (false, 5 and 0), so a reset and a kept
        // record cannot be confused. With "1.12.0" stored they are reset; with "1.12.3", the
        // running version, they stay true, 15 and 3.
        engine::Dictionary* keys = engine::Dictionary::create();
        keys->setObject(engine::String::create(c.stored), "localAppVersion");
        keys->setObject(qorvex::QXNumber::create(true), "didRate");
        keys->setObject(qorvex::QXNumber::create(15), "showRatePlayTimes");
        keys->setObject(qorvex::QXNumber::create(3), "playGameTimes");
        writeSave(DataSource::userDataPath(), 9, keys);
        DataSource source;
        AppInfo* app = source.getAppInfo();
        EXPECT_EQ(app->localAppVersion()->getString(), "1.12.3");
        EXPECT_EQ(app->getDidRate(), !c.reset);
        EXPECT_EQ(app->getShowRatePlayTimes(), c.reset ? 5 : 15);
        EXPECT_EQ(app->getPlayGameTimes(), c.reset ? 0 : 3);
    }
}

// Two levels in one go report the level-up once, with the final level.
TEST_F(PlayerJvmTest, ALevelUpIsReportedOnceWithTheFinalLevel) {
    GameUser* user = GameUser::create();
    user->correctExp();
    // Level 1 takes 3000 points and level 2 takes 6960, so 9970 points pass both and leave 10
    // towards the next level.
    user->addExp(3000 + 6960 + 10);
    EXPECT_EQ(user->getLevel(), 3);
    EXPECT_EQ(eventsNamed("LevelUp"), std::vector<std::string>{"LevelUp 3"});
    EXPECT_EQ(eventsNamed("Level"), std::vector<std::string>{"Level Level_3"});

    JavaRecorder::clear();
    user->clearLevelUp();
    // With the 10 points left over this makes 15, far from another level, so no second "LevelUp"
    // may be sent.
    user->addExp(5);
    EXPECT_EQ(eventsNamed("LevelUp"), std::vector<std::string>{}) << "no level gained";
}

TEST_F(PlayerJvmTest, AUsedBoosterIsReportedByItsFactor) {
    GameUser* user = GameUser::create();
    user->setCurrentSlotsType(kSlotsType1, false);
    const std::pair<int, const char*> boosters[] = {{kBoostersTypeX2, "UseBooster X2"},
                                                    {kBoostersTypeX3, "UseBooster X3"},
                                                    {kBoostersTypeX5, "UseBooster X5"},
                                                    {kBoostersTypeX10, "UseBooster X10"}};
    for (const auto& [type, event] : boosters) {
        JavaRecorder::clear();
        // The booster is chosen again before each spin and the recorder emptied, so each event
        // belongs to the spin just made. The ASSERT on the result matters because a refused spin
        // would say nothing about the event.
        user->setUseBoostersType(type);
        ASSERT_EQ(user->spin(), kGameUserResultTypeDone);
        EXPECT_EQ(eventsNamed("UseBooster"), std::vector<std::string>{event});
    }
    JavaRecorder::clear();
    user->setUseBoostersType(kBoostersTypeNone);
    ASSERT_EQ(user->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(eventsNamed("UseBooster"), std::vector<std::string>{});
}

// Two purchases in a week send "WeekPaidUser" once; the Monday after a Sunday sends it again.
TEST_F(PlayerJvmTest, PaidUsersAreReportedOncePerWeekAndMonth) {
    // With no offset, local days and weeks change at midnight UTC, so the weekdays named below
    // hold on a machine in any time zone.
    engine::Clock::setLocalOffset(0);
    const long long sunday = 1712491200;     // 2024-04-07 12:00 UTC
    const long long monday = sunday + 86400; // 2024-04-08
    IAPInfo* info = IAPInfo::create();
    auto purchaseAt = [info](long long time) {
        // The clock moves first, so that the paid date taken from now() is the time of this
        // purchase.
        engine::Clock::setTime(time);
        info->setLastPaidDate(qorvex::QXDate::now());
        info->reportMonthPaidUser();
        info->reportWeekPaidUser();
    };
    purchaseAt(sunday - 3600);
    purchaseAt(sunday);
    EXPECT_EQ(events(), (std::vector<std::string>{"MonthPaidUser", "WeekPaidUser"}));
    // The list was not cleared and keeps growing. The 8th of April is a new week but the same
    // month, so only "WeekPaidUser" is added.
    purchaseAt(monday);
    EXPECT_EQ(events(), (std::vector<std::string>{"MonthPaidUser", "WeekPaidUser", "WeekPaidUser"}));
}

TEST_F(PlayerJvmTest, RemovedAdsShowNoInterstitial) {
    // Java would agree to show the ad, so a false result below can come only from the game's own
    // check of the purchase.
    JavaRecorder::answerBoolean("showInterstitialAd", true);
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    app->setDidRemoveAd(true);
    EXPECT_FALSE(qorvex::QXAdController::showInterstitialAd());
    // Java must not even be asked: a false result alone would not show that the ad was kept back
    // before the call.
    EXPECT_TRUE(JavaRecorder::calls("showInterstitialAd").empty());
    app->setDidRemoveAd(false);
    EXPECT_TRUE(qorvex::QXAdController::showInterstitialAd());
}
