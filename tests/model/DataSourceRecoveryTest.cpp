// The player's save when things go wrong: files damaged in ways that still decode, a save
// folder where every copy is broken, a new player beside an old copy, and saves that fail.
#include "config/GameConfig.h"
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/DataSourceDelegate.h"
#include "model/GameUser.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXEncryptRC4.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string writable(const std::string& name) {
    return engine::FileUtils::shared().writablePath() + name;
}

const std::string kNames[] = {"userdata.bin", "userdata.bin.bk", "userdata_bk.bin", "userdata_bk.bin.bk"};

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const char* key() {
    return qorvex::BuildSettings::current().userDataKey.c_str();
}

// A player of level 5, a third of the way through it, saved by a version of the current
// experience scheme.
void savePlayer(long long coins) {
    DataSource source;
    source.getAppInfo()->updateVersion();
    GameUser* user = source.getGameUser();
    user->setLevel(5);
    user->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(5));
    user->setCurrentLevelExp(GameConfig::sharedGameConfig()->getLevelExp(5) / 3);
    user->setCoinsCount(coins);
    ASSERT_TRUE(source.save());
}

// The file with one byte of its deciphered JSON changed (at the first `marker`), enciphered
// again and stored under the digest the file had: the text still reads as a JSON dictionary.
std::string withChangedByte(const std::string& path, const std::string& marker) {
    engine::Dictionary* file = engine::PropertyList::readDictionary(path);
    auto* cipher = engine::cast<engine::String>(file->objectForKey(std::string("kQXKeyedArchiverKey")));
    std::string json = qorvex::QXEncryptRC4::decrypt(cipher, key())->getString();
    const std::size_t at = json.find(marker);
    EXPECT_NE(at, std::string::npos);
    json[at + 1] = static_cast<char>(json[at + 1] ^ 0x20); // "localAppVersion" -> "lOcalAppVersion"
    file->setObject(qorvex::QXEncryptRC4::encrypt(engine::String::create(json), key()),
                    "kQXKeyedArchiverKey");
    std::string xml;
    engine::PropertyList::serialize(file, xml);
    return xml;
}

class SaveFailures : public DataSourceDelegate {
public:
    void dataSourceSaveDidFail(const char* reason) override { m_vReasons.push_back(reason); }
    std::vector<std::string> m_vReasons;
};

class DataSourceRecoveryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { AchievementController::sharedController(); }
    void SetUp() override { clear(); }
    void TearDown() override {
        DataSource::setDelegate(nullptr);
        ::rmdir(writable("userdata.bin.bk").c_str());
        clear();
    }
    static void clear() {
        for (const std::string& name : kNames) {
            std::remove(writable(name).c_str());
            std::remove(writable(name + ".kept").c_str());
            std::remove(writable(name + ".kept-2").c_str());
        }
    }
};

} // namespace

// One changed letter inside the enciphered data turned the key "localAppVersion" into
// another, so the save read as a version before the current experience scheme and the
// player's progress was converted away, while the intact ".bk" was never looked at.
TEST_F(DataSourceRecoveryTest, AChangedByteThatStillDecodesReadsTheIntactBackup) {
    savePlayer(777);
    const std::string main = writable("userdata.bin");
    writeBytes(main, withChangedByte(main, "\"localAppVersion\""));

    DataSource source;
    EXPECT_EQ(source.getLoadOutcome(), DataSource::LoadOutcome::Saved);
    EXPECT_EQ(source.getGameUser()->getCoinsCount(), 777);
    EXPECT_EQ(source.getGameUser()->getCurrentLevelExp(), GameConfig::sharedGameConfig()->getLevelExp(5) / 3)
        << "the progress within the level is kept";
    EXPECT_EQ(bytes(main), bytes(main + ".bk")) << "the intact backup replaces the damaged file";
}

TEST_F(DataSourceRecoveryTest, ASaveWithoutItsPlayerCountsAsUnreadable) {
    savePlayer(888);
    { DataSource copying; } // a good load makes "userdata_bk.bin"
    // A readable archive of the right key whose root lacks the player, or the player's coins.
    engine::Dictionary* noPlayer = engine::Dictionary::create();
    noPlayer->setObject(qorvex::QXCoder::getObjectDictionary(AppInfo::create()), "appInfo");
    engine::Dictionary* noCoins = engine::Dictionary::create();
    engine::Dictionary* partial = engine::Dictionary::create();
    partial->setObject(qorvex::QXNumber::create(5), "Level");
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create("QXCoder"), "CodingClass");
    record->setObject(partial, "CodingValue");
    noCoins->setObject(record, "gameUser");
    for (engine::Dictionary* root : {noPlayer, noCoins}) {
        ASSERT_TRUE(
            qorvex::QXKeyedArchiver::archiveDictionarytoFile(root, key(), writable("userdata.bin").c_str()));
        DataSource source;
        EXPECT_EQ(source.getLoadOutcome(), DataSource::LoadOutcome::Copy);
        EXPECT_EQ(source.getGameUser()->getCoinsCount(), 888);
    }
}

// "userdata.bin" missing and its ".bk" unreadable (a save cut short after the first file):
// the copy of the last good load is the player, and it is not overwritten.
TEST_F(DataSourceRecoveryTest, AMissingSaveWithABrokenBackupReadsTheLastGoodCopy) {
    savePlayer(999);
    { DataSource copying; }
    const std::string copy = bytes(writable("userdata_bk.bin"));
    std::remove(writable("userdata.bin").c_str());
    writeBytes(writable("userdata.bin.bk"), "<?xml half a property list");

    DataSource source;
    EXPECT_EQ(source.getLoadOutcome(), DataSource::LoadOutcome::Copy);
    EXPECT_EQ(source.getGameUser()->getCoinsCount(), 999);
    EXPECT_FALSE(source.getGameUser()->isFTUE());
    EXPECT_EQ(bytes(writable("userdata_bk.bin")), copy);
}

// Every copy broken: a new player, reported as such, and the damaged files kept aside under
// new names (never overwritten, also when it happens again).
TEST_F(DataSourceRecoveryTest, EveryCopyDamagedResetsThePlayerAndKeepsTheFilesAside) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::string garbage = "damaged " + std::to_string(round);
        writeBytes(writable("userdata.bin"), garbage);
        writeBytes(writable("userdata.bin.bk"), garbage + " backup");
        writeBytes(writable("userdata_bk.bin"), garbage + " copy");

        DataSource source;
        EXPECT_EQ(source.getLoadOutcome(), DataSource::LoadOutcome::Reset);
        EXPECT_EQ(source.getGameUser()->getCoinsCount(), 2000000);
        const std::string suffix = round == 1 ? ".kept" : ".kept-2";
        EXPECT_EQ(
            source.getKeptAsideFiles(),
            (std::vector<std::string>{writable("userdata.bin" + suffix), writable("userdata.bin.bk" + suffix),
                                      writable("userdata_bk.bin" + suffix)}));
        EXPECT_EQ(bytes(writable("userdata.bin" + suffix)), garbage);
        EXPECT_EQ(bytes(writable("userdata.bin.bk" + suffix)), garbage + " backup");
        EXPECT_EQ(bytes(writable("userdata_bk.bin" + suffix)), garbage + " copy");
        EXPECT_FALSE(exists(writable("userdata.bin")));
        EXPECT_FALSE(exists(writable("userdata_bk.bin")));
    }
}

TEST_F(DataSourceRecoveryTest, ANewPlayerNeverOverwritesACopyThatStillReads) {
    savePlayer(555);
    { DataSource copying; }
    const std::string copy = bytes(writable("userdata_bk.bin"));
    std::remove(writable("userdata.bin").c_str());
    std::remove(writable("userdata.bin.bk").c_str());
    {
        DataSource fresh;
        EXPECT_EQ(fresh.getLoadOutcome(), DataSource::LoadOutcome::NewPlayer);
        EXPECT_EQ(fresh.getGameUser()->getCoinsCount(), 2000000);
        ASSERT_TRUE(fresh.save());
    }
    { DataSource again; } // copies the new player's save to "userdata_bk.bin"
    EXPECT_EQ(bytes(writable("userdata_bk.bin.kept")), copy) << "the old copy survives";
}

TEST_F(DataSourceRecoveryTest, AFailedSaveIsToldOnceWithItsReasonAndTheMissionsWait) {
    SaveFailures failures;
    DataSource::setDelegate(&failures);
    DataSource source;
    ASSERT_TRUE(source.save());
    const std::string missions = bytes(writable("AchievementData.bin"));

    // The player's archive cannot be written: a folder stands where its backup goes.
    std::remove(writable("userdata.bin.bk").c_str());
    ASSERT_EQ(::mkdir(writable("userdata.bin.bk").c_str(), 0755), 0);
    AchievementController::sharedController()->setSpinCount(4242);
    EXPECT_FALSE(source.save());
    EXPECT_FALSE(source.save());
    ASSERT_EQ(failures.m_vReasons.size(), 1u) << "told once";
    EXPECT_NE(failures.m_vReasons[0].find(writable("userdata.bin.bk")), std::string::npos)
        << failures.m_vReasons[0];
    EXPECT_EQ(source.getSaveFailure(), failures.m_vReasons[0]);
    EXPECT_EQ(bytes(writable("AchievementData.bin")), missions)
        << "the missions do not run ahead of the player";

    ASSERT_EQ(::rmdir(writable("userdata.bin.bk").c_str()), 0);
    EXPECT_TRUE(source.save());
    EXPECT_EQ(source.getSaveFailure(), "");
    std::remove(writable("userdata.bin.bk").c_str());
    ASSERT_EQ(::mkdir(writable("userdata.bin.bk").c_str(), 0755), 0);
    EXPECT_FALSE(source.save());
    EXPECT_EQ(failures.m_vReasons.size(), 2u) << "a new run of failures is told again";
    AchievementController::sharedController()->setSpinCount(0);
}
