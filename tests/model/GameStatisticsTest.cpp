/*
 * Checks that the tallies of spins, free spins and mini games add up per machine, stop at INT_MAX
 * and survive a save and a reload. The object under test keeps its tables in one archive file that
 * create() reads, so each test begins by deleting that file. A test then either counts and saves
 * through the object, or writes a record by hand with the archiver and lets create() read it.
 * Missing tables and unreadable records have to come out as counts of 0.
 */
#include "model/GameStatistics.h"

#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/FileUtils.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

using qorvex::QXCoder;
using qorvex::QXKeyedArchiver;
using qorvex::QXNumber;

namespace {

// This has to be the very file that save() writes and create() reads, because the tests delete,
// read and write it directly.
std::string archivePath() {
    return engine::FileUtils::shared().writablePath() + "GameStatistics.bin";
}

// A record of the statistics as an older or damaged save may hold it: only the spin table.
class SpinTableOnly : public qorvex::QXCoding {
public:
    void encodeWithCoder(QXCoder* coder) override {
        engine::Dictionary* spins = engine::Dictionary::create();
        // Machine 1 gets 4 spins. The two other table keys stay out on purpose:
        // AMissingTableLoadsEmptyAndCountsAgain depends on their absence.
        spins->setObject(QXNumber::create(4), "Slots_1");
        coder->encodeDictionaryForKey(spins, "SpinCountStatistics");
    }
    void initWithCoder(QXCoder*) override {}
};

class GameStatisticsTest : public testing::Test {
protected:
    void SetUp() override {
        std::remove(archivePath().c_str());
        // The .bk companion goes as well, so that nothing of an earlier test is left beside the
        // archive.
        std::remove((archivePath() + ".bk").c_str());
    }
};

} // namespace

TEST_F(GameStatisticsTest, AMachineNeverPlayedCountsNothing) {
    GameStatistics* statistics = GameStatistics::create();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->getSpinCount(3), 0);
    EXPECT_EQ(statistics->getFreeSpinCount(3), 0);
    EXPECT_EQ(statistics->getMiniGameCount(1001), 0);
    EXPECT_EQ(GameStatistics::getInstance(), GameStatistics::getInstance());
}

TEST_F(GameStatisticsTest, CountsAddUpPerMachineAndTable) {
    GameStatistics* statistics = GameStatistics::create();
    for (int spin = 0; spin < 3; ++spin) {
        statistics->statisticsSpinCount(3, 1);
    }
    statistics->statisticsFreeSpinCount(3, 1);
    statistics->statisticsMiniGameCount(1001, 2);
    EXPECT_EQ(statistics->getSpinCount(3), 3);
    EXPECT_EQ(statistics->getFreeSpinCount(3), 1);
    // Machine 3 has spins but no mini games, and 1001 the reverse, so these two checks fail if the
    // tables share their counts.
    EXPECT_EQ(statistics->getMiniGameCount(3), 0);
    EXPECT_EQ(statistics->getSpinCount(1001), 0);
    EXPECT_EQ(statistics->getMiniGameCount(1001), 2);

    // One more spin on a full counter must leave it at INT_MAX; a plain int addition would
    // overflow.
    statistics->statisticsSpinCount(5, INT_MAX);
    statistics->statisticsSpinCount(5, 1);
    EXPECT_EQ(statistics->getSpinCount(5), INT_MAX);
}

TEST_F(GameStatisticsTest, SavesTheThreeTablesInTheirArchiveAndLoadsThemBack) {
    GameStatistics* statistics = GameStatistics::create();
    statistics->statisticsSpinCount(3, 3);
    statistics->statisticsFreeSpinCount(3, 1);
    statistics->statisticsMiniGameCount(2, 5);
    ASSERT_TRUE(statistics->save());

    // The file is read with the statistics key text and holds one record.
    bool ok = false;
    engine::Dictionary* root =
        QXKeyedArchiver::unarchiveFromFile("kOrchardTallyWhisperSeal", archivePath().c_str(), &ok);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->count(), 1u);
    auto* record = engine::cast<QXCoder>(root->objectForKey(std::string("GameStatistics")));
    ASSERT_NE(record, nullptr);
    engine::Dictionary* spins = record->decodeDictionaryForKey("SpinCountStatistics");
    ASSERT_NE(spins, nullptr);
    // Counts are stored as number objects under "Slots_" plus the machine type, so machine 3 is
    // found under Slots_3.
    auto* count = engine::cast<QXNumber>(spins->objectForKey(std::string("Slots_3")));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->intValue(), 3);
    EXPECT_NE(record->decodeDictionaryForKey("FreeSpinCountStatistics"), nullptr);
    EXPECT_NE(record->decodeDictionaryForKey("MiniGameCountStatistics"), nullptr);

    GameStatistics* loaded = GameStatistics::create();
    EXPECT_EQ(loaded->getSpinCount(3), 3);
    EXPECT_EQ(loaded->getFreeSpinCount(3), 1);
    EXPECT_EQ(loaded->getMiniGameCount(2), 5);
    // Counting goes on from the loaded value, 3 + 1 = 4, which shows that loaded tables can still
    // be changed.
    loaded->statisticsSpinCount(3, 1);
    EXPECT_EQ(loaded->getSpinCount(3), 4);
}

TEST_F(GameStatisticsTest, AMissingTableLoadsEmptyAndCountsAgain) {
    engine::Dictionary* root = engine::Dictionary::create();
    SpinTableOnly record;
    root->setObject(QXCoder::getObjectDictionary(&record), "GameStatistics");
    ASSERT_TRUE(
        QXKeyedArchiver::archiveDictionarytoFile(root, "kOrchardTallyWhisperSeal", archivePath().c_str()));

    GameStatistics* statistics = GameStatistics::create();
    EXPECT_EQ(statistics->getSpinCount(1), 4);
    EXPECT_EQ(statistics->getFreeSpinCount(1), 0);
    // The first count after such a load has to work although the record brought no table for it.
    statistics->statisticsFreeSpinCount(1, 2);
    statistics->statisticsMiniGameCount(1, 1);
    EXPECT_EQ(statistics->getFreeSpinCount(1), 2);
    EXPECT_EQ(statistics->getMiniGameCount(1), 1);

    // A root without the record, or a file that does not read, starts empty.
    root = engine::Dictionary::create();
    root->setObject(engine::String::create("not a record"), "GameStatistics");
    ASSERT_TRUE(
        QXKeyedArchiver::archiveDictionarytoFile(root, "kOrchardTallyWhisperSeal", archivePath().c_str()));
    EXPECT_EQ(GameStatistics::create()->getSpinCount(1), 0);
    // The record is written under a different key text than the one the statistics read with, so
    // the load fails and the count is 0.
    ASSERT_TRUE(QXKeyedArchiver::archiveDictionarytoFile(root, "another key", archivePath().c_str()));
    EXPECT_EQ(GameStatistics::create()->getSpinCount(1), 0);
}
