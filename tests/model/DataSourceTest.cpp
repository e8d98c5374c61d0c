// The player's archive on real files: a save read back into every model, the copy
// "userdata_bk.bin", the fallbacks for missing and unreadable files, the version migration,
// and the app, settings and purchase models on their own.
#include "model/DataSource.h"
#include "config/GameConfig.h"
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/GameUser.h"
#include "model/IAPInfo.h"
#include "model/IAPProduct.h"
#include "model/IAPPurchasedInfo.h"
#include "model/SlotsData.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXDate.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using qorvex::QXCoder;
using qorvex::QXDate;
using qorvex::QXNumber;

namespace {

// These two names are also the selectors that pathOf, writeArchive and writeText take, so tests
// speak of files by name and leave the directory to DataSource.
const std::string kMain = "userdata.bin";
const std::string kCopy = "userdata_bk.bin";

// Anything that is not exactly kMain resolves to the path of the copy, so a third name passed here
// would silently act on "userdata_bk.bin".
std::string pathOf(const std::string& name) {
    return name == kMain ? DataSource::userDataPath() : DataSource::userDataBackupPath();
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A missing file reads as an empty string, the same as an empty one. Two absent files therefore
// compare equal, and a test that needs a file to be there has to check that separately.
std::string bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Results of std::remove are ignored because the files are often absent. The ".bk" twin has to go
// too, or an earlier archive could still be read after its main file was deleted.
void removeFile(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + ".bk").c_str());
}

// An archive of the root dictionary at the name, without the archive layer's own ".bk" twin
// (so that only the file itself can be read).
void writeArchive(const std::string& name, engine::Dictionary* root) {
    const std::string path = pathOf(name);
    // ASSERT_TRUE in a void helper returns from the helper only. After a failed write the calling
    // test goes on, already marked as failed.
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().userDataKey.c_str(), path.c_str()));
    std::remove((path + ".bk").c_str());
}

void writeText(const std::string& name, const std::string& text) {
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // text is on disk before the helper returns. Earlier contents are truncated.
    std::ofstream(pathOf(name), std::ios::binary) << text;
}

// A root of the four records with a player of the coins (a new AppInfo of version 1.12.0).
engine::Dictionary* rootWithCoins(long long coins, const char* version = "1.12.0") {
    // A null version leaves the key out altogether, while "" stores an empty version. The
    // migration test relies on these being two different saves.
    engine::Dictionary* appKeys = engine::Dictionary::create();
    if (version) {
        appKeys->setObject(engine::String::create(version), "localAppVersion");
    }
    GameUser* user = GameUser::create();
    user->setCoinsCount(coins);
    // The level-1 target is set by hand, as DataSource sets it for a new player, so that the
    // record describes a consistent level-1 player.
    user->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(1));
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(QXCoder::getObjectDictionary(AppInfo::create()), "appInfo");
    auto* appRecord = engine::cast<engine::Dictionary>(root->objectForKey(std::string("appInfo")));
    // This replaces all the encoded fields of the AppInfo record, so the saved app info carries
    // the version at most and every other field takes the path of a missing key on load.
    appRecord->setObject(appKeys, "CodingValue");
    root->setObject(QXCoder::getObjectDictionary(AppSetting::create()), "appSetting");
    root->setObject(QXCoder::getObjectDictionary(user), "gameUser");
    root->setObject(QXCoder::getObjectDictionary(IAPInfo::create()), "iapInfo");
    return root;
}

// With a null transactionId the purchase info keeps no id set, and with "" it holds an empty one.
// Both forms are needed, since each must be refused as a record.
IAPProduct* purchase(const char* productId, const char* transactionId) {
    IAPProduct* product = IAPProduct::create();
    product->setProductId(engine::String::create(productId));
    if (transactionId) {
        product->getPurchasedInfo()->setTransactionId(engine::String::create(transactionId));
    }
    return product;
}

// The game's own player and missions exist before a test arranges its files (a save reaches
// the missions archive, whose controller reads the game's player when first built).
class DataSourceTest : public testing::Test {
protected:
    // Runs once before the first test of the suite, so building the controller cannot happen in
    // the middle of a test's save and touch the files that the test has arranged.
    static void SetUpTestSuite() { AchievementController::sharedController(); }
    void SetUp() override {
        // Clearing before the test as well as after it keeps files left by an aborted run from
        // being loaded as this test's player.
        removeFile(pathOf(kMain));
        removeFile(pathOf(kCopy));
    }
    void TearDown() override {
        removeFile(pathOf(kMain));
        removeFile(pathOf(kCopy));
        // The clock, the time zone and the editor mode are shared by the whole process. They are
        // restored here, not at the end of a test body, because TearDown also runs after a failed
        // ASSERT has left the body early.
        engine::Clock::useSystemTime();
        engine::Clock::useSystemTimeZone();
        GameConfig::sharedGameConfig()->setEditorMode(false);
    }
};

} // namespace

TEST_F(DataSourceTest, NoSaveGivesANewPlayerAndLoadingWritesNothing) {
    DataSource source;
    ASSERT_NE(source.getAppInfo(), nullptr);
    ASSERT_NE(source.getAppSetting(), nullptr);
    ASSERT_NE(source.getGameUser(), nullptr);
    ASSERT_NE(source.getIAPInfo(), nullptr);
    EXPECT_EQ(source.getGameUser()->getCoinsCount(), 2000000);
    EXPECT_TRUE(source.getGameUser()->isFTUE());
    EXPECT_EQ(source.getGameUser()->getNextLevelMaxExp(), 3000) << "the migration gives the level-1 target";
    EXPECT_EQ(source.getGameUser()->getCurrentLevelExp(), 0);
    EXPECT_EQ(source.getAppInfo()->localAppVersion()->getString(), "") << "no version without the platform";
    EXPECT_EQ(source.getIAPInfo()->getPurchasedProducts(), nullptr);
    // These two checks have to stand before the save below; afterwards "userdata.bin" exists and
    // would no longer show that loading alone writes nothing.
    EXPECT_FALSE(exists(pathOf(kMain)));
    EXPECT_FALSE(exists(pathOf(kCopy)));

    const std::string missions = engine::FileUtils::shared().writablePath() + "AchievementData.bin";
    const std::string statistics = engine::FileUtils::shared().writablePath() + "GameStatistics.bin";
    // Both files may be left from other tests, and TearDown does not remove them. Deleting them
    // here makes their existence after save() proof that this very call wrote them.
    removeFile(missions);
    removeFile(statistics);
    EXPECT_TRUE(source.save());
    EXPECT_TRUE(exists(pathOf(kMain)));
    EXPECT_TRUE(exists(missions));
    EXPECT_TRUE(exists(statistics));
}

// Every field of the four models, set to a value other than its new and its missing-key
// value, comes back from the file; the good load leaves a byte copy in "userdata_bk.bin".
TEST_F(DataSourceTest, ASaveLoadsBackEveryModel) {
    // A fixed time keeps the test independent of the day it runs. It is 2024-04-07 09:30:15 UTC,
    // later than the three purchase dates set below.
    engine::Clock::setTime(1712482215);
    {
        // The inner scope ends the first DataSource before the second one is made, so the values
        // checked later have to come from the file and not from models still in use.
        DataSource source;
        AppInfo* app = source.getAppInfo();
        app->setDidRate(true);
        // 15 differs from the new value 5 and stays under the setter's limit of 20. A number such
        // as 25 would be cut to 20 and the comparison after loading would fail.
        app->setShowRatePlayTimes(15);
        app->setPlayGameTimes(4);
        app->setDidRemoveAd(true);
        AppSetting* setting = source.getAppSetting();
        setting->setIsBackgroundSoundOn(false);
        setting->setIsEffectSoundOn(false);
        setting->setIsNotificationOn(false);
        GameUser* user = source.getGameUser();
        user->setLevel(7);
        // The amount is above 4,294,967,295, the largest unsigned 32-bit number, so a narrowing
        // anywhere between setter, archive and getter would change it.
        user->setCoinsCount(123456789012LL);
        user->setCurrentLevelExp(4321);
        user->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(7));
        user->setGemsCount(42);
        user->setBoosterX10Count(9);
        // The slot machine is unlocked before its data is touched: the next two lines write
        // through the returned pointer without a null check.
        user->unlockSlots(3);
        user->getSlotsDataWithType(3)->setFreeSpinCount(6);
        user->getSlotsDataWithType(3)->setBetIndex(2);
        IAPInfo* purchases = source.getIAPInfo();
        purchases->addPurchasedProduct(purchase("com.qorvex.tavrino.coins_100", "T-1"));
        purchases->addPurchasedProduct(purchase("com.qorvex.tavrino.gems_10", "T-2"));
        // The three dates lie 100,000 seconds apart, so a date saved or loaded under the key of
        // another one shows up as a wrong value.
        purchases->setLastPaidDate(QXDate::createWithSecondsSince1970(1712400000));
        purchases->setReportWeekPaidDate(QXDate::createWithSecondsSince1970(1712300000));
        purchases->setReportMonthPaidDate(QXDate::createWithSecondsSince1970(1712200000));
        ASSERT_TRUE(source.save());
    }
    EXPECT_FALSE(exists(pathOf(kCopy))) << "only a load makes the copy";

    DataSource loaded;
    AppInfo* app = loaded.getAppInfo();
    EXPECT_EQ(app->localAppVersion()->getString(), "");
    EXPECT_TRUE(app->getDidRate());
    EXPECT_EQ(app->getShowRatePlayTimes(), 15);
    EXPECT_EQ(app->getPlayGameTimes(), 4);
    EXPECT_TRUE(app->getDidRemoveAd());
    AppSetting* setting = loaded.getAppSetting();
    EXPECT_FALSE(setting->getIsBackgroundSoundOn());
    EXPECT_FALSE(setting->getIsEffectSoundOn());
    EXPECT_FALSE(setting->getIsNotificationOn());
    GameUser* user = loaded.getGameUser();
    EXPECT_FALSE(user->isFTUE());
    EXPECT_EQ(user->getLevel(), 7);
    EXPECT_EQ(user->getCoinsCount(), 123456789012LL);
    EXPECT_EQ(user->getCurrentLevelExp(), 4321) << "a save without version is not converted again";
    EXPECT_EQ(user->getGemsCount(), 42);
    EXPECT_EQ(user->getBoosterX10Count(), 9);
    // ASSERT, not EXPECT, because the following lines dereference the pointer and a lost unlock
    // would otherwise crash the whole test program.
    ASSERT_NE(user->getSlotsDataWithType(3), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(3)->getFreeSpinCount(), 6);
    EXPECT_EQ(user->getSlotsDataWithType(3)->getBetIndex(), 2);
    IAPInfo* purchases = loaded.getIAPInfo();
    ASSERT_NE(purchases->getPurchasedProducts(), nullptr);
    EXPECT_EQ(purchases->getPurchasedProducts()->count(), 2u);
    // The product id "x" was never bought. The match on "T-1" shows that the transaction id alone
    // decides whether a reward was given.
    EXPECT_TRUE(purchases->isAlreadyGivenReward(purchase("x", "T-1")));
    EXPECT_TRUE(purchases->isAlreadyGivenReward(purchase("x", "T-2")));
    auto* first =
        engine::cast<IAPProduct>(purchases->getPurchasedProducts()->objectForKey(std::string("T-1")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getProductId()->getString(), "com.qorvex.tavrino.coins_100");
    EXPECT_EQ(first->getPurchasedInfo()->getTransactionId()->getString(), "T-1");
    ASSERT_NE(purchases->getLastPaidDate(), nullptr);
    EXPECT_EQ(purchases->getLastPaidDate()->getSecondsSince1970(), 1712400000);
    ASSERT_NE(purchases->getReportWeekPaidDate(), nullptr);
    EXPECT_EQ(purchases->getReportWeekPaidDate()->getSecondsSince1970(), 1712300000);
    ASSERT_NE(purchases->getReportMonthPaidDate(), nullptr);
    EXPECT_EQ(purchases->getReportMonthPaidDate()->getSecondsSince1970(), 1712200000);

    EXPECT_EQ(bytes(pathOf(kCopy)), bytes(pathOf(kMain)));
    // Needed beside the line above, since bytes() gives an empty string for a missing file and two
    // missing files would pass as equal.
    EXPECT_FALSE(bytes(pathOf(kCopy)).empty());
}

TEST_F(DataSourceTest, TheSavedFormHoldsTheFourRecordsAndOnlyTheDatesSet) {
    DataSource source;
    source.getIAPInfo()->setLastPaidDate(QXDate::createWithSecondsSince1970(1712400000));
    ASSERT_TRUE(source.save());
    bool ok = false;
    // The archive is read directly and not through a second DataSource, so the test sees the raw
    // keys, including those that loading would fill with defaults or ignore.
    engine::Dictionary* root = qorvex::QXKeyedArchiver::unarchiveFromFile(
        qorvex::BuildSettings::current().userDataKey.c_str(), pathOf(kMain).c_str(), &ok);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> keys;
    for (const engine::Dictionary::Entry& entry : *root) {
        keys.push_back(entry.stringKey);
        // Each root entry has to come back as a coder object that a model can be initialised from;
        // a plain dictionary or string in its place gives a null cast.
        EXPECT_NE(engine::cast<QXCoder>(entry.object.get()), nullptr) << entry.stringKey;
    }
    // Comparing vectors checks the order as well as the names, so moving a record within the save
    // fails here even though lookups by key would still find it.
    EXPECT_EQ(keys, (std::vector<std::string>{"appInfo", "appSetting", "gameUser", "iapInfo"}));

    // Lists the field names one record holds, in the order the dictionary yields them. The exact
    // comparisons below therefore catch a key added, dropped, renamed or moved.
    auto written = [](QXCoder* record) {
        std::vector<std::string> names;
        for (const engine::Dictionary::Entry& entry : *record->getEncodeDic()) {
            names.push_back(entry.stringKey);
        }
        return names;
    };
    EXPECT_EQ(written(engine::cast<QXCoder>(root->objectForKey(std::string("appInfo")))),
              (std::vector<std::string>{"localAppVersion", "didRate", "showRatePlayTimes", "playGameTimes",
                                        "didRemoveAd"}));
    EXPECT_EQ(written(engine::cast<QXCoder>(root->objectForKey(std::string("appSetting")))),
              (std::vector<std::string>{"isBackgroundSoundOn", "isEffectSoundOn", "isNotificationOn"}));
    // Only one date was set, so the two report dates and the missing purchase dictionary must
    // leave no key behind, not a null or zero entry.
    EXPECT_EQ(written(engine::cast<QXCoder>(root->objectForKey(std::string("iapInfo")))),
              std::vector<std::string>{"lastPaidDate"});
}

// Which file the player comes from; the copy is never made from a failed load and never
// replaces a missing "userdata.bin"; a new player keeps every file it found aside.
TEST_F(DataSourceTest, LoadFallsBackToTheCopyOnlyWhenTheSaveDoesNotRead) {
    // Garbage is text that is no archive at all, while WrongKey is a proper archive made with
    // another key. Both have to count as unreadable, which is not the same as None, an absent
    // file.
    enum class File { None, Good, Garbage, WrongKey };
    struct Case {
        const char* name;
        File main;
        File copy;
        long long coins; // 2,000,000: a new player
        bool newPlayer;
    };
    // The main file is written with 111 coins and the copy with 222, so the amount loaded tells
    // which file was used. With only the copy present the result is still a new player with
    // 2,000,000: the copy stands in for a save that fails to read, not for one that is absent.
    const Case cases[] = {
        {"a good save", File::Good, File::None, 111, false},
        {"a good save and copy", File::Good, File::Good, 111, false},
        {"only the copy", File::None, File::Good, 2000000, true},
        {"an unreadable save with a good copy", File::Garbage, File::Good, 222, false},
        {"a save of another key with a good copy", File::WrongKey, File::Good, 222, false},
        {"both unreadable", File::Garbage, File::Garbage, 2000000, true},
        {"an unreadable save alone", File::Garbage, File::None, 2000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once for each case, so the files of the previous
        // case must be cleared here or they would take part in this one.
        removeFile(pathOf(kMain));
        removeFile(pathOf(kCopy));
        auto arrange = [](const std::string& name, File file, long long coins) {
            if (file == File::Good) {
                writeArchive(name, rootWithCoins(coins));
            } else if (file == File::Garbage) {
                writeText(name, "not a property list");
            } else if (file == File::WrongKey) {
                const std::string path = pathOf(name);
                qorvex::QXKeyedArchiver::archiveDictionarytoFile(rootWithCoins(coins), "another key",
                                                                 path.c_str());
                std::remove((path + ".bk").c_str());
            }
        };
        arrange(kMain, c.main, 111);
        arrange(kCopy, c.copy, 222);
        // Both contents are taken before the DataSource exists, because loading may overwrite the
        // copy or move files aside. An absent file is remembered as an empty string.
        const std::string mainBefore = bytes(pathOf(kMain));
        const std::string copyBefore = bytes(pathOf(kCopy));

        DataSource source;
        EXPECT_EQ(source.getGameUser()->getCoinsCount(), c.coins);
        EXPECT_EQ(source.getGameUser()->isFTUE(), c.newPlayer);
        if (c.main == File::Good) {
            // This holds even when a copy with 222 coins was there before: a good load replaces it
            // with the bytes of the save.
            EXPECT_EQ(bytes(pathOf(kCopy)), mainBefore) << "the copy follows a good load";
        } else if (c.newPlayer) {
            for (const std::string& name : {kMain, kCopy}) {
                const std::string& before = name == kMain ? mainBefore : copyBefore;
                EXPECT_FALSE(exists(pathOf(name))) << name;
                // For a file that never existed both sides are empty, so the check passes without
                // a ".kept" file. For garbage it proves that the original bytes survived under the
                // new name.
                EXPECT_EQ(bytes(pathOf(name) + ".kept"), before) << name << " is kept aside";
                // removeFile does not know the ".kept" name. Left in place, this file would meet
                // the next case as a stale result.
                std::remove((pathOf(name) + ".kept").c_str());
            }
        } else {
            // Only the two cases with an unreadable save and a good copy get here. The save must
            // still exist and the copy must be unchanged, as a failed load gives nothing worth
            // copying.
            EXPECT_EQ(exists(pathOf(kMain)), c.main != File::None) << "nothing replaces the save";
            EXPECT_EQ(bytes(pathOf(kCopy)), copyBefore) << "the copy is left as it was";
        }
    }
}

// Saves of versions before 1.12.0 count experience in the old scheme (Exp); they get the
// share of the level done. A save without any version was written by this scheme.
TEST_F(DataSourceTest, OldVersionsGetTheCurrentExperienceScheme) {
    struct Case {
        const char* version; // null: no "localAppVersion" key (read as 1.0.0)
        bool converted;
    };
    // A missing version and an empty one part ways here: the missing key reads as 1.0.0 and is
    // converted, the empty string is not. AppInfo itself ranks "" below "1.12.0", so the migration
    // cannot rest on that comparison alone.
    const Case cases[] = {{"1.11.9", true},  {"1.0", true},    {nullptr, true}, {"1.12.0", false},
                          {"1.13.0", false}, {"2.0.0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "no version");
        engine::Dictionary* root = rootWithCoins(5, c.version);
        // This player takes the place of the one rootWithCoins put under "gameUser"; from that
        // root only the app info with its version matters here.
        GameUser* user = GameUser::create();
        user->setLevel(3);
        user->setExp(1740.0); // half of level 3 in the old scheme (1,020 to 2,460)
        // 100 is a marker. It survives when no conversion takes place and is overwritten when one
        // does.
        user->setCurrentLevelExp(100);
        user->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(3));
        root->setObject(QXCoder::getObjectDictionary(user), "gameUser");
        writeArchive(kMain, root);

        DataSource source;
        EXPECT_EQ(source.getGameUser()->getNextLevelMaxExp(), 13640);
        // The share of the level done is (1740 - 1020) / (2460 - 1020) = 720 / 1440 = 0.5, and
        // half of the level-3 target of 13,640 is 6,820.
        EXPECT_EQ(source.getGameUser()->getCurrentLevelExp(), c.converted ? 6820 : 100);
        EXPECT_EQ(source.getAppInfo()->localAppVersion()->getString(), c.version ? c.version : "1.0.0")
            << "without the platform's version the stored one stays";
    }
}

TEST_F(DataSourceTest, AppVersionsCompareByTheirThreeNumbers) {
    struct Parts {
        const char* text;
        int parts[3];
    };
    // The table fixes the parsing rules: a part that is absent gives -1, one without digits gives
    // 0 ("x", or nothing between two dots), letters after digits are dropped, a leading blank is
    // skipped, "08" is decimal 8, and a fourth part is ignored.
    const Parts split[] = {{"1.12.3", {1, 12, 3}}, {"2", {2, -1, -1}},   {"4.5", {4, 5, -1}},
                           {"", {-1, -1, -1}},     {"1.x.7", {1, 0, 7}}, {"10a.2b.3c.9", {10, 2, 3}},
                           {" 7.08.1", {7, 8, 1}}, {"1..2", {1, 0, 2}}};
    for (const Parts& p : split) {
        // The array starts at -1, the value expected for parts the text does not have, so the
        // result is the same whether getVersion writes those parts or leaves them alone.
        int parts[3] = {-1, -1, -1};
        AppInfo::getVersion(p.text, parts);
        EXPECT_EQ(std::vector<int>(parts, parts + 3), std::vector<int>(p.parts, p.parts + 3)) << p.text;
    }

    struct Compare {
        const char* stored;
        const char* other;
        bool lower;
    };
    // The first differing number decides, so "0.99.99" is lower than "1". Parts compare as numbers
    // and not as text, which puts 1.2.10 above 1.2.9. A missing last part does not make "1.12"
    // lower than "1.12.0", while an empty version is lower than 1.12.0.
    const Compare compares[] = {{"1.11.9", "1.12.0", true},  {"1.12.0", "1.12.0", false},
                                {"1.13.0", "1.12.0", false}, {"2.0.0", "1.12.0", false},
                                {"", "1.12.0", true},        {"1.12", "1.12.0", false},
                                {"0.99.99", "1", true},      {"1.2.10", "1.2.9", false}};
    for (const Compare& c : compares) {
        engine::Dictionary* keys = engine::Dictionary::create();
        keys->setObject(engine::String::create(c.stored), "localAppVersion");
        AppInfo* app = AppInfo::create();
        // The version is put in the way a save delivers it, by decoding a dictionary of keys, so
        // the comparison works on a loaded value.
        app->initWithCoder(QXCoder::getDecodeObject(keys));
        EXPECT_EQ(app->islocalAppVersionLowerThan(c.other), c.lower) << c.stored << " < " << c.other;
    }
}

TEST_F(DataSourceTest, AppInfoKeepsItsRatePromptCounters) {
    AppInfo* app = AppInfo::create();
    EXPECT_EQ(app->getShowRatePlayTimes(), 5);
    app->setShowRatePlayTimes(25);
    // The setter cuts 25 down to 20, the highest value it lets in as a change; 12 below passes
    // untouched.
    EXPECT_EQ(app->getShowRatePlayTimes(), 20);
    app->setShowRatePlayTimes(12);
    EXPECT_EQ(app->getShowRatePlayTimes(), 12);

    // A stored value above 20 stays while it is set again unchanged.
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(QXNumber::create(25), "showRatePlayTimes");
    app->initWithCoder(QXCoder::getDecodeObject(keys));
    // Decoding took 25 as it was, without the limit. Setting the same number again must not cut it
    // to 20, as happened above when 25 was a change.
    app->setShowRatePlayTimes(25);
    EXPECT_EQ(app->getShowRatePlayTimes(), 25);
    // The keys hold no "localAppVersion", so decoding falls back to 1.0.0. A model that was never
    // decoded has an empty version instead, as the first test shows for a new player.
    EXPECT_EQ(app->localAppVersion()->getString(), "1.0.0") << "the missing-key version";
    EXPECT_FALSE(app->updateVersion()) << "no running version without the platform";

    // The editor mode is the configuration's own.
    AppSetting* setting = AppSetting::create();
    EXPECT_FALSE(setting->getIsEditerModeOn());
    setting->setIsEditerModeOn(true);
    EXPECT_TRUE(GameConfig::sharedGameConfig()->isEditorMode());
    // A second, newly made AppSetting sees the mode too, since the setter writes to the shared
    // GameConfig. TearDown switches it off again for the tests that follow.
    EXPECT_TRUE(AppSetting::create()->getIsEditerModeOn());
}

TEST_F(DataSourceTest, PurchasesAreRecordedByTransaction) {
    IAPInfo* info = IAPInfo::create();
    IAPProduct* bought = purchase("com.qorvex.tavrino.coins_100", "T-9");
    EXPECT_FALSE(info->isAlreadyGivenReward(bought)) << "no dictionary yet";
    info->addPurchasedProduct(purchase("p", nullptr));
    info->addPurchasedProduct(purchase("p", ""));
    // A null and an empty id are both refused before the dictionary is created, so it is still
    // null here. Recorded under an empty key, one purchase would make every later one without an
    // id look already rewarded.
    EXPECT_EQ(info->getPurchasedProducts(), nullptr) << "nothing recorded without a transaction id";

    info->addPurchasedProduct(bought);
    EXPECT_TRUE(info->isAlreadyGivenReward(bought));
    EXPECT_TRUE(info->isAlreadyGivenReward(purchase("other", "T-9")));
    EXPECT_FALSE(info->isAlreadyGivenReward(purchase("p", "T-8")));
    EXPECT_FALSE(info->isAlreadyGivenReward(nullptr));
    // Removal goes by transaction id as well: this is another object with another product id, yet
    // it takes out the record of "bought".
    info->removePurchasedProduct(purchase("other", "T-9"));
    EXPECT_FALSE(info->isAlreadyGivenReward(bought));

    // A saved list with an empty key (and a damaged entry) still credits an empty id never.
    engine::Dictionary* saved = engine::Dictionary::create();
    saved->setObject(QXCoder::getObjectDictionary(purchase("p", "")), "");
    saved->setObject(QXCoder::getObjectDictionary(purchase("p", "T-7")), "T-7");
    // A plain string where a purchase record belongs stands for the damaged entry. Loading has to
    // get past it without losing the good "T-7".
    saved->setObject(engine::String::create("not a record"), "T-6");
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(saved, "purchasedProducts");
    IAPInfo* loaded = IAPInfo::create();
    loaded->initWithCoder(QXCoder::getDecodeObject(QXCoder::getEncodeDictionary(keys)));
    ASSERT_NE(loaded->getPurchasedProducts(), nullptr);
    // Three entries went in and two remain. Of the three ids asked for below only "T-7" counts as
    // rewarded.
    EXPECT_EQ(loaded->getPurchasedProducts()->count(), 2u);
    EXPECT_FALSE(loaded->isAlreadyGivenReward(purchase("p", "")));
    EXPECT_TRUE(loaded->isAlreadyGivenReward(purchase("p", "T-7")));
    EXPECT_FALSE(loaded->isAlreadyGivenReward(purchase("p", "T-6")));
}

// The saved purchases of the model: the dictionary a save writes under "purchasedProducts".
engine::Dictionary* savedPurchases(IAPInfo* info) {
    // Asking for the object dictionary runs the same encoding as a save, so each call also brings
    // the model's kept records up to date. The fields of the model sit one level down, under
    // "CodingValue".
    engine::Dictionary* record = QXCoder::getObjectDictionary(info);
    auto* keys = engine::cast<engine::Dictionary>(record->objectForKey(std::string("CodingValue")));
    return engine::cast<engine::Dictionary>(keys->objectForKey(std::string("purchasedProducts")));
}

// The saved purchases read back, as "key: product id / transaction id" in order.
std::vector<std::string> readBack(IAPInfo* info) {
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(savedPurchases(info), "purchasedProducts");
    IAPInfo* loaded = IAPInfo::create();
    loaded->initWithCoder(QXCoder::getDecodeObject(keys));
    std::vector<std::string> lines;
    for (const engine::Dictionary::Entry& entry : *loaded->getPurchasedProducts()) {
        auto* product = engine::cast<IAPProduct>(entry.object.get());
        // The key and the transaction id are printed separately because they can differ once an id
        // is changed in place after the purchase was added.
        lines.push_back(entry.stringKey + ": " + product->getProductId()->getString() + " / " +
                        product->getPurchasedInfo()->getTransactionId()->getString());
    }
    return lines;
}

// A save encodes again only the purchase records that changed (hundreds pile up over the
// years), and every change still reaches the save.
TEST_F(DataSourceTest, ASaveEncodesOnlyThePurchasesThatChanged) {
    IAPInfo* info = IAPInfo::create();
    IAPProduct* coins = purchase("com.qorvex.tavrino.coins_100", "T-1");
    IAPProduct* gems = purchase("com.qorvex.tavrino.gems_10", "T-2");
    info->addPurchasedProduct(coins);
    info->addPurchasedProduct(gems);
    engine::Dictionary* saved = savedPurchases(info);
    ASSERT_NE(saved, nullptr);
    // The addresses of the encoded records are kept for comparison: a record encoded again would
    // be a new object, so an equal pointer later means the old encoding was reused.
    engine::Object* coinsRecord = saved->objectForKey(std::string("T-1"));
    engine::Object* gemsRecord = saved->objectForKey(std::string("T-2"));
    EXPECT_EQ(savedPurchases(info), saved) << "nothing changed, nothing encoded again";

    info->addPurchasedProduct(purchase("com.qorvex.tavrino.boosterx2_5", "T-3"));
    saved = savedPurchases(info);
    // Adding "T-3" may rebuild the surrounding dictionary, so it is fetched again, but the two
    // untouched records inside must be the same objects as before.
    EXPECT_EQ(saved->objectForKey(std::string("T-1")), coinsRecord);
    EXPECT_EQ(saved->objectForKey(std::string("T-2")), gemsRecord);
    EXPECT_EQ(readBack(info), (std::vector<std::string>{"T-1: com.qorvex.tavrino.coins_100 / T-1",
                                                        "T-2: com.qorvex.tavrino.gems_10 / T-2",
                                                        "T-3: com.qorvex.tavrino.boosterx2_5 / T-3"}));

    // Each field of a record changed in place is saved.
    coins->setProductId(engine::String::create("com.qorvex.tavrino.coins_600"));
    // The change is made on the nested purchase info, not on the product, and still has to mark
    // the product's record as stale. The key stays "T-2" with the id "T-2b", since a purchase
    // keeps the key it was added under.
    gems->getPurchasedInfo()->setTransactionId(engine::String::create("T-2b"));
    EXPECT_EQ(readBack(info), (std::vector<std::string>{"T-1: com.qorvex.tavrino.coins_600 / T-1",
                                                        "T-2: com.qorvex.tavrino.gems_10 / T-2b",
                                                        "T-3: com.qorvex.tavrino.boosterx2_5 / T-3"}));
    IAPPurchasedInfo* other = IAPPurchasedInfo::create();
    other->setTransactionId(engine::String::create("T-2c"));
    // Swapping the whole nested object is a different path from editing it and must be noticed
    // too. The removal after it checks that a record already encoded also leaves the save.
    gems->setPurchasedInfo(other);
    info->removePurchasedProduct(purchase("x", "T-3"));
    EXPECT_EQ(readBack(info), (std::vector<std::string>{"T-1: com.qorvex.tavrino.coins_600 / T-1",
                                                        "T-2: com.qorvex.tavrino.gems_10 / T-2c"}));
}

// Weeks start on Monday 00:00 local time; months are calendar months.
TEST_F(DataSourceTest, PaidUsersAreReportedOncePerWeekAndMonth) {
    // With this offset the Sunday and Monday times are only 40 minutes apart and both fall on
    // Sunday in UTC (21:30 and 22:10). A week computed in UTC would put them together and fail the
    // checks below.
    engine::Clock::setLocalOffset(2 * 3600);
    // Local (UTC+2) 2024-04-07 Sunday 23:30, 2024-04-08 Monday 00:10, Wednesday 2024-04-10 12:00.
    const long long sunday = 1712525400;
    const long long monday = 1712527800;
    const long long wednesday = 1712743200;
    IAPInfo* info = IAPInfo::create();
    EXPECT_FALSE(info->shouldReportWeekPaidUser()) << "no purchase";
    EXPECT_FALSE(info->shouldReportMonthPaidUser());

    engine::Clock::setTime(sunday);
    info->setLastPaidDate(QXDate::now());
    // A report is due when the last purchase lies in the current week or month and no report date
    // does. Here the purchase is from this moment and nothing was reported yet.
    EXPECT_TRUE(info->shouldReportWeekPaidUser());
    EXPECT_TRUE(info->shouldReportMonthPaidUser());
    info->reportWeekPaidUser();
    info->reportMonthPaidUser();
    ASSERT_NE(info->getReportWeekPaidDate(), nullptr);
    EXPECT_EQ(info->getReportWeekPaidDate()->getSecondsSince1970(), sunday);
    EXPECT_FALSE(info->shouldReportWeekPaidUser()) << "sent for this week";
    EXPECT_FALSE(info->shouldReportMonthPaidUser()) << "sent for this month";

    // Monday starts a new week, in the same month.
    engine::Clock::setTime(monday);
    // The report of Sunday no longer counts for the new week, but that alone is not enough:
    // without a purchase since Monday 00:00 there is nothing to report.
    EXPECT_FALSE(info->shouldReportWeekPaidUser()) << "the last purchase was last week";
    info->setLastPaidDate(QXDate::now());
    EXPECT_TRUE(info->shouldReportWeekPaidUser());
    // The month report was sent on 7 April and it is 8 April now, so the new purchase makes only
    // the week report due.
    EXPECT_FALSE(info->shouldReportMonthPaidUser());
    info->reportWeekPaidUser();
    EXPECT_EQ(info->getReportWeekPaidDate()->getSecondsSince1970(), monday);

    engine::Clock::setTime(wednesday);
    info->setLastPaidDate(QXDate::now());
    // The purchase is new, but Monday's report date lies in the same week, and one report covers
    // all its purchases.
    EXPECT_FALSE(info->shouldReportWeekPaidUser()) << "a second purchase of the week";

    // May: a new month, and a report date of April does not count.
    engine::Clock::setTime(1714557600); // 2024-05-01 12:00 local, a Wednesday
    info->setLastPaidDate(QXDate::now());
    // The last month report dates from 7 April and the last week report from 8 April. On 1 May, in
    // the week that began on Monday 29 April, both are out of date, so the one purchase makes both
    // due.
    EXPECT_TRUE(info->shouldReportMonthPaidUser());
    EXPECT_TRUE(info->shouldReportWeekPaidUser());
}
