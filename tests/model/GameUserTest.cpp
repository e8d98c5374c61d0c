// The player: a new player, its thirty saved keys through an archive file, the migration of
// a loaded save to the current machines, bets and level table, and damaged saves.
#include "model/GameUser.h"
#include "model/BetFactory.h"
#include "config/GameConfig.h"
#include "model/SlotsData.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"
#include "kit/RandomUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

// 2023-11-14 00:00:00 UTC.
const long long kDayStart = 1699920000;

// Expectations are read from the level table in the configuration instead of being written as
// numbers, so a change to the table moves both sides of a comparison together.
long long levelExp(int level) {
    return GameConfig::sharedGameConfig()->getLevelExp(level);
}

// Goes through the shared bet factory for the same reason as levelExp: the tests state which
// level's limit applies, not what that limit is.
int maxBetIndex(int level) {
    return BetFactory::sharedBetFactory()->getMaxBetIndex(level);
}

// Flattens the card record to plain ints. An element that is not a QXNumber becomes -1000, which
// lies outside the card range, so a wrong type shows up as a failed comparison and not as a null
// dereference. The record itself is dereferenced unchecked, so the user must hold one.
std::vector<int> cards(const GameUser* user) {
    std::vector<int> values;
    for (engine::Object* item : *user->getCardRecord()) {
        const QXNumber* number = engine::cast<QXNumber>(item);
        values.push_back(number ? number->intValue() : -1000);
    }
    return values;
}

// Checks the shape of a dealt hand but not its cards, since a fresh deal is random. The ASSERT
// ends only this helper when the length is wrong; the calling test carries on.
void expectFiveCards(const GameUser* user) {
    std::vector<int> values = cards(user);
    ASSERT_EQ(values.size(), 5u);
    for (int card : values) {
        EXPECT_GE(card, 1);
        EXPECT_LE(card, 4);
    }
}

// Builds a card record in the form the save uses, an array of QXNumber. Length and range are
// deliberately not checked, so the same helper makes sound records and damaged ones, including an
// empty one from {}.
engine::Array* cardArray(const std::vector<int>& values) {
    engine::Array* record = engine::Array::create();
    for (int value : values) {
        record->addObject(QXNumber::create(value));
    }
    return record;
}

// The decoded form of a saved record with these keys (as the archive hands it back).
QXCoder* savedRecord(engine::Dictionary* keys) {
    return QXCoder::getDecodeObject(keys);
}

// A SlotsData record as it lies in a save.
engine::Dictionary* slotsRecord(int slotsType, int betIndex, int freeSpins) {
    // The record is made by the real encoder from a real SlotsData, so its layout follows that
    // class if its keys change. Nothing is checked here: callers hand in indices such as 99 or -4
    // to see what loading does with them.
    SlotsData* data = SlotsData::create();
    data->setSlotsType(slotsType);
    data->setBetIndex(betIndex);
    data->setFreeSpinCount(freeSpins);
    return QXCoder::getObjectDictionary(data);
}

// The record of a sound level-5 player, to be damaged by a test.
engine::Dictionary* soundKeys() {
    // Holds just seven of the saved keys; the others are absent and load with their missing-key
    // values. A test overwrites or removes one key and can then put a changed result down to that
    // key.
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(QXNumber::create(5), "Level");
    keys->setObject(QXNumber::create(300LL), "CurrentLevelExp");
    // The saved target equals the table's value for level 5, so loading has no reason to rescale
    // and the 300 above comes back as 300. A test that changes Level alone leaves this target
    // belonging to another level.
    keys->setObject(QXNumber::create(levelExp(5)), "NextLevelMaxExp");
    keys->setObject(QXNumber::create(1000LL), "CoinsCount");
    keys->setObject(QXNumber::create(4), "GemsCount");
    engine::Dictionary* machines = engine::Dictionary::create();
    machines->setObject(slotsRecord(1, 2, 3), "Slots_1");
    keys->setObject(machines, "SlotsDataDic");
    keys->setObject(cardArray({1, 2, 3, 4, 1}), "CardRecord");
    return keys;
}

// Runs the load path without a file. GameUser::create first builds a complete new player and
// initWithCoder then loads over it, so a test also sees whether new-player values are properly
// replaced.
GameUser* decoded(engine::Dictionary* keys) {
    GameUser* user = GameUser::create();
    user->initWithCoder(savedRecord(keys));
    return user;
}

// Puts the process-wide state the tests touch into a known condition: the random seed before each
// test and the build settings after it.
class GameUserTest : public testing::Test {
protected:
    // The fixed seed makes whatever is drawn through RandomUtil repeat from run to run, so a
    // failure can be reproduced.
    void SetUp() override { RandomUtil::setRandomSeed(7); }
    // TearDown also runs when an ASSERT has ended the test early, so settings changed by one test
    // cannot reach the next.
    void TearDown() override { qorvex::BuildSettings::restoreDefaults(); }
};

} // namespace

TEST_F(GameUserTest, ANewPlayer) {
    GameUser* user = GameUser::create();
    EXPECT_EQ(user->getLevel(), 1);
    EXPECT_EQ(user->getCoinsCount(), 2000000);
    EXPECT_EQ(user->getGemsCount(), 10);
    EXPECT_EQ(user->getBoosterX2Count(), 3);
    EXPECT_EQ(user->getBoosterX3Count(), 3);
    EXPECT_EQ(user->getBoosterX5Count(), 3);
    EXPECT_EQ(user->getBoosterX10Count(), 3);
    EXPECT_EQ(user->getCurrentLevelExp(), 0);
    EXPECT_EQ(user->getNextLevelMaxExp(), 0) << "set by the start-up migration";
    // The level target is still 0 here, so the getter has to answer 0 for it without dividing; an
    // integer division by zero would be undefined.
    EXPECT_EQ(user->getLevelProgress(), 0);
    EXPECT_EQ(user->getExp(), 0.0);
    EXPECT_EQ(user->getMaxBetIndex(), maxBetIndex(1));
    EXPECT_FALSE(user->isLevelUp());
    EXPECT_EQ(user->getCurrentSlotsType(), 0);
    EXPECT_EQ(user->getLastSlotsType(), 1);
    EXPECT_EQ(user->getSpinResult(), nullptr);
    EXPECT_EQ(user->getCurrentSlots(), nullptr);
    EXPECT_EQ(user->getWinCount(), 0);
    EXPECT_EQ(user->getUseBoostersType(), 0);
    EXPECT_EQ(user->getDailyBonusIndex(), 0);
    // In a new player -1 stands for a moment that has not happened yet. The value matters to the
    // load tests, where most of these times fall back to the same -1 when their key is absent.
    for (long long time :
         {user->getDailyBonusTime(), user->getDailyBonusNextTime(), user->getMiniSlotsFreeSpinTime(),
          user->getMiniSlotsCleanCDTime(), user->getFirstPurchaseTime(), user->getVideoAdsBonusTime(),
          user->getShowVideoBonusTime(), user->getVideoAdsCDTime()}) {
        EXPECT_EQ(time, -1);
    }
    EXPECT_TRUE(user->isOutOfCoinsSpin());
    EXPECT_TRUE(user->isFirstInLobbyLayer());
    EXPECT_TRUE(user->isFTUE());
    EXPECT_TRUE(user->isFirstOutOfCoins());
    EXPECT_FALSE(user->isMiniSlotsUseGems());
    EXPECT_FALSE(user->isDidFirstPurchase());
    EXPECT_EQ(user->getVideoAdsBonusCount(), 0);
    EXPECT_EQ(user->getMiniSlotsCleanCDCount(), 0);
    expectFiveCards(user);

    // Of the sample machines only machine 1 opens by level at level 1.
    EXPECT_EQ(user->getUnlockSlotsCount(), 1);
    // Machine 1 comes with the new player and starts at the highest bet the level allows. A
    // machine that is not unlocked has no data at all, so callers of getSlotsDataWithType must be
    // ready for null.
    SlotsData* first = user->getSlotsDataWithType(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSlotsType(), 1);
    EXPECT_EQ(first->getBetIndex(), user->getMaxBetIndex());
    EXPECT_EQ(first->getFreeSpinCount(), 0);
    EXPECT_FALSE(first->getAutoSpin());
    EXPECT_EQ(user->getSlotsDataWithType(2), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(1001), nullptr);
    EXPECT_EQ(user->getUnlockSlotsType(), 1);
}

TEST_F(GameUserTest, UnlockingAMachineAddsItsDataOnce) {
    GameUser* user = GameUser::create();
    // Set before the unlock because a new machine takes its bet index from the player's current
    // maximum; the 2 is expected back in the machine's data below.
    user->setMaxBetIndex(2);
    user->unlockSlots(1001);
    ASSERT_NE(user->getSlotsDataWithType(1001), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(1001)->getBetIndex(), 2);
    EXPECT_EQ(user->getUnlockSlotsType(), 1001);
    EXPECT_EQ(user->getUnlockSlotsCount(), 2);

    // The 4 free spins mark this data object. Had the second unlock of 1001 built new data, the
    // count would be back at 0.
    user->getSlotsDataWithType(1001)->setFreeSpinCount(4);
    user->unlockSlots(1);
    user->unlockSlots(1001);
    EXPECT_EQ(user->getSlotsDataWithType(1001)->getFreeSpinCount(), 4);
    EXPECT_EQ(user->getUnlockSlotsType(), 1001) << "an unlocked machine is left as it is";
    // Machine 1 from the new player plus 1001 make 2; repeated unlocks add nothing to the count.
    EXPECT_EQ(user->getUnlockSlotsCount(), 2);
}

TEST_F(GameUserTest, LevelProgressAndVideoParameters) {
    GameUser* user = GameUser::create();
    user->setNextLevelMaxExp(3000);
    user->setCurrentLevelExp(1500);
    // Progress is a whole percentage rounded down: 1500 of 3000 gives 50, and 2999 of 3000 is
    // 99.97 and gives 99, so 100 is not shown before the target is reached.
    EXPECT_EQ(user->getLevelProgress(), 50);
    user->setCurrentLevelExp(2999);
    EXPECT_EQ(user->getLevelProgress(), 99);
    // Multiplying half the maximum by 100 first would overflow long long. The maximum is odd, so
    // its integer half is slightly less than 50 percent and must give 49; a calculation in double
    // would round both values to powers of two and give 50.
    user->setNextLevelMaxExp(std::numeric_limits<long long>::max());
    user->setCurrentLevelExp(std::numeric_limits<long long>::max() / 2);
    EXPECT_EQ(user->getLevelProgress(), 49) << "no overflow on the way";

    EXPECT_EQ(user->getVideoAdsPerBonus(), 100000);
    EXPECT_EQ(user->getVideoAdsDailyCount(), 10);
    EXPECT_EQ(user->getVideoAdsCD(), 300);
    EXPECT_EQ(user->getVideoCoinsFactor(), 1);

    qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
    settings.videoAdsPerBonusText = "";
    settings.videoAdsDailyCountText = "";
    settings.videoAdsCDText = "";
    settings.videoCoinsFactorText = "";
    EXPECT_EQ(user->getVideoAdsPerBonus(), 100000);
    EXPECT_EQ(user->getVideoAdsDailyCount(), 10);
    EXPECT_EQ(user->getVideoAdsCD(), -10);
    EXPECT_EQ(user->getVideoCoinsFactor(), 0);

    // The same user object answers with the new values, so the getters must read the settings at
    // each call and not keep a copy from creation.
    settings.videoAdsPerBonusText = "250000";
    settings.videoAdsCDText = "60";
    EXPECT_EQ(user->getVideoAdsPerBonus(), 250000);
    EXPECT_EQ(user->getVideoAdsCD(), 60);
    // Only the texts 1 and 2 count as factors; everything else gives 0. The case 10 makes sure the
    // whole text is judged, since looking at its first character alone would give 1.
    const std::pair<const char*, int> factors[] = {{"0", 0}, {"1", 1},  {"2", 2},
                                                   {"3", 0}, {"10", 0}, {"x", 0}};
    for (const auto& [text, factor] : factors) {
        settings.videoCoinsFactorText = text;
        EXPECT_EQ(user->getVideoCoinsFactor(), factor) << text;
    }
}

TEST_F(GameUserTest, TheThirtyKeysAreWrittenInTheirOrder) {
    GameUser* user = GameUser::create();
    // Encoding gives a dictionary in which the object's own fields sit one level down, under
    // CodingValue. The same nesting is repeated for each machine, which is why the test unwraps it
    // twice.
    engine::Dictionary* record = QXCoder::getObjectDictionary(user);
    auto* keys = engine::cast<engine::Dictionary>(record->objectForKey(std::string("CodingValue")));
    ASSERT_NE(keys, nullptr);
    std::vector<std::string> written;
    // The comparison relies on the dictionary being walked in the order in which the keys were
    // added.
    for (const engine::Dictionary::Entry& entry : *keys) {
        written.push_back(entry.stringKey);
    }
    const std::vector<std::string> expected = {"Exp",
                                               "Level",
                                               "CoinsCount",
                                               "SlotsDataDic",
                                               "BoosterX2Count",
                                               "BoosterX3Count",
                                               "BoosterX5Count",
                                               "BoosterX10Count",
                                               "DailyBonusIndex",
                                               "DailyBonusTime",
                                               "LastSlotsType",
                                               "GemsCount",
                                               "CardRecord",
                                               "OutOfCoinsSpin",
                                               "PayCoinsCount",
                                               "PayGemsCount",
                                               "PayBoostersCount",
                                               "MiniSlotsUseGems",
                                               "MiniSlotsFreeSpinTime",
                                               "MiniSlotsCleanCDTime",
                                               "MiniSlotsCleanCDCount",
                                               "DidFirstPurchase",
                                               "VideoAdsBonusCount",
                                               "VideoAdsBonusTime",
                                               "ShowVideoBonusTime",
                                               "VideoAdsCDTime",
                                               "FirstPurchaseTime",
                                               "FirstOutOfCoins",
                                               "CurrentLevelExp",
                                               "NextLevelMaxExp"};
    // Comparing whole vectors fixes names, count and order at once: adding, dropping, renaming or
    // moving a key in the encoder fails here. The maximum bet index and the next daily bonus time
    // are not among the keys, because loading works them out again.
    EXPECT_EQ(written, expected);

    auto* machines = engine::cast<engine::Dictionary>(keys->objectForKey(std::string("SlotsDataDic")));
    ASSERT_NE(machines, nullptr);
    // A machine is filed under Slots_ followed by its type number, and the entry is a full record
    // with a CodingValue of its own.
    auto* machine = engine::cast<engine::Dictionary>(machines->objectForKey(std::string("Slots_1")));
    ASSERT_NE(machine, nullptr);
    auto* machineKeys = engine::cast<engine::Dictionary>(machine->objectForKey(std::string("CodingValue")));
    ASSERT_NE(machineKeys, nullptr);
    std::vector<std::string> machineWritten;
    for (const engine::Dictionary::Entry& entry : *machineKeys) {
        machineWritten.push_back(entry.stringKey);
    }
    // Auto spin is absent from the machine's keys, so it does not outlive a session.
    EXPECT_EQ(machineWritten, (std::vector<std::string>{"SlotsType", "BetIndex", "FreeSpinCount"}));
}

// Every saved field gets a value other than both its new-player and its missing-key value,
// goes through an enciphered archive file and comes back.
TEST_F(GameUserTest, EverySavedKeySurvivesAnArchiveFile) {
    GameUser* user = GameUser::create();
    user->setLevel(12);
    user->setCurrentLevelExp(1234);
    // Must be the table's value for level 12. With any other target, loading would rescale the
    // 1234 set above and the comparison after the round trip would fail.
    user->setNextLevelMaxExp(levelExp(12));
    // Larger than 32 bits can hold, so a coin count narrowed to int anywhere between encoder and
    // file would come back changed.
    user->setCoinsCount(9876543210LL);
    // 123.5 has an exact binary form, which lets the loaded value be compared with plain equality.
    user->setExp(123.5);
    user->setBoosterX2Count(7);
    user->setBoosterX3Count(8);
    user->setBoosterX5Count(9);
    user->setBoosterX10Count(11);
    user->setDailyBonusIndex(4);
    user->setDailyBonusTime(kDayStart + 3600);
    user->setLastSlotsType(3);
    user->setGemsCount(77);
    user->setCardRecord(cardArray({4, 3, 2, 1, 4}));
    user->setPayCoinsCount(1);
    user->setPayGemsCount(2);
    user->setPayBoostersCount(3);
    user->markMiniSlotsUseGems();
    user->setMiniSlotsFreeSpinTime(kDayStart + 100);
    user->setMiniSlotsCleanCDTime(kDayStart + 200);
    user->setMiniSlotsCleanCDCount(5);
    user->markDidFirstPurchase();
    user->setVideoAdsBonusCount(6);
    user->setVideoAdsBonusTime(kDayStart + 300);
    user->setShowVideoBonusTime(kDayStart + 400);
    user->setVideoAdsCDTime(kDayStart + 500);
    user->setFirstPurchaseTime(kDayStart + 600);
    // Kept true: a missing key reads false.
    ASSERT_TRUE(user->isOutOfCoinsSpin());
    ASSERT_TRUE(user->isFirstOutOfCoins());
    user->unlockSlots(3);
    // Both bets lie within the limit of level 12. A larger index would be cut down on loading and
    // would no longer show whether the saved value survived.
    user->getSlotsDataWithType(1)->setBetIndex(5);
    user->getSlotsDataWithType(1)->setFreeSpinCount(7);
    // Switched on so that the false expected after loading proves the flag was left out of the
    // save; with its default the check would say nothing.
    user->getSlotsDataWithType(1)->setAutoSpin(true);
    user->getSlotsDataWithType(3)->setBetIndex(2);
    user->getSlotsDataWithType(3)->setFreeSpinCount(1);

    const std::string path = engine::FileUtils::shared().writablePath() + "player-round-trip.bin";
    const std::string& key = qorvex::BuildSettings::current().userDataKey;
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(QXCoder::getObjectDictionary(user), "gameUser");
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(root, key.c_str(), path.c_str()));
    bool ok = false;
    engine::Dictionary* read = qorvex::QXKeyedArchiver::unarchiveFromFile(key.c_str(), path.c_str(), &ok);
    // Both files are deleted before the first assertion on the result, so a failing test leaves
    // nothing behind for the next run. The results of remove are ignored, as the .bk file need not
    // exist.
    std::remove(path.c_str());
    std::remove((path + ".bk").c_str());
    ASSERT_TRUE(ok);
    ASSERT_NE(read, nullptr);
    // What went in as a dictionary comes back from the archive as a QXCoder, the type
    // initWithCoder takes.
    auto* record = engine::cast<QXCoder>(read->objectForKey(std::string("gameUser")));
    ASSERT_NE(record, nullptr);
    // Loads into a second player, so that no value can be left over from the one that was saved.
    GameUser* loaded = GameUser::create();
    loaded->initWithCoder(record);

    EXPECT_EQ(loaded->getLevel(), 12);
    EXPECT_EQ(loaded->getCurrentLevelExp(), 1234);
    EXPECT_EQ(loaded->getNextLevelMaxExp(), levelExp(12));
    EXPECT_EQ(loaded->getCoinsCount(), 9876543210LL);
    EXPECT_EQ(loaded->getExp(), 123.5);
    EXPECT_EQ(loaded->getBoosterX2Count(), 7);
    EXPECT_EQ(loaded->getBoosterX3Count(), 8);
    EXPECT_EQ(loaded->getBoosterX5Count(), 9);
    EXPECT_EQ(loaded->getBoosterX10Count(), 11);
    EXPECT_EQ(loaded->getDailyBonusIndex(), 4);
    EXPECT_EQ(loaded->getDailyBonusTime(), kDayStart + 3600);
    EXPECT_EQ(loaded->getLastSlotsType(), 3);
    EXPECT_EQ(loaded->getGemsCount(), 77);
    EXPECT_EQ(cards(loaded), (std::vector<int>{4, 3, 2, 1, 4}));
    EXPECT_TRUE(loaded->isOutOfCoinsSpin());
    EXPECT_EQ(loaded->getPayCoinsCount(), 1);
    EXPECT_EQ(loaded->getPayGemsCount(), 2);
    EXPECT_EQ(loaded->getPayBoostersCount(), 3);
    EXPECT_TRUE(loaded->isMiniSlotsUseGems());
    EXPECT_EQ(loaded->getMiniSlotsFreeSpinTime(), kDayStart + 100);
    EXPECT_EQ(loaded->getMiniSlotsCleanCDTime(), kDayStart + 200);
    EXPECT_EQ(loaded->getMiniSlotsCleanCDCount(), 5);
    EXPECT_TRUE(loaded->isDidFirstPurchase());
    EXPECT_EQ(loaded->getVideoAdsBonusCount(), 6);
    EXPECT_EQ(loaded->getVideoAdsBonusTime(), kDayStart + 300);
    EXPECT_EQ(loaded->getShowVideoBonusTime(), kDayStart + 400);
    EXPECT_EQ(loaded->getVideoAdsCDTime(), kDayStart + 500);
    EXPECT_EQ(loaded->getFirstPurchaseTime(), kDayStart + 600);
    EXPECT_TRUE(loaded->isFirstOutOfCoins());

    ASSERT_NE(loaded->getSlotsDataWithType(1), nullptr);
    EXPECT_EQ(loaded->getSlotsDataWithType(1)->getBetIndex(), 5);
    EXPECT_EQ(loaded->getSlotsDataWithType(1)->getFreeSpinCount(), 7);
    EXPECT_FALSE(loaded->getSlotsDataWithType(1)->getAutoSpin()) << "auto spin is not saved";
    ASSERT_NE(loaded->getSlotsDataWithType(3), nullptr);
    EXPECT_EQ(loaded->getSlotsDataWithType(3)->getBetIndex(), 2);
    EXPECT_EQ(loaded->getSlotsDataWithType(3)->getFreeSpinCount(), 1);

    // What a load sets whatever the save says.
    EXPECT_FALSE(loaded->isFTUE());
    EXPECT_EQ(loaded->getMaxBetIndex(), maxBetIndex(12));
    // Worked out from the saved claim: it was made at 01:00 UTC, so the next free spin is due at
    // 16:00 on the same day.
    EXPECT_EQ(loaded->getDailyBonusNextTime(), kDayStart + 16 * 3600);
    EXPECT_TRUE(loaded->isFirstInLobbyLayer());
    EXPECT_EQ(loaded->getWinCount(), 0);
}

TEST_F(GameUserTest, AnEmptyRecordTakesEveryMissingKeyValue) {
    // Missing-key values are not the new-player values: level reads 0 instead of 1 and coins 0
    // instead of 2000000, while gems are 10 in both. Code that adds a key has to settle both
    // defaults.
    GameUser* user = decoded(engine::Dictionary::create());
    EXPECT_EQ(user->getLevel(), 0);
    // The 1 is the default for the absent key. It stays 1 because the target is absent too, so the
    // table's value is taken without rescaling.
    EXPECT_EQ(user->getCurrentLevelExp(), 1);
    EXPECT_EQ(user->getNextLevelMaxExp(), levelExp(0));
    EXPECT_EQ(user->getCoinsCount(), 0);
    EXPECT_EQ(user->getExp(), 0.0);
    EXPECT_EQ(user->getBoosterX2Count(), 0);
    EXPECT_EQ(user->getBoosterX3Count(), 0);
    EXPECT_EQ(user->getBoosterX5Count(), 0);
    EXPECT_EQ(user->getBoosterX10Count(), 0);
    EXPECT_EQ(user->getDailyBonusIndex(), 0);
    // Unlike the other times, this one defaults to 0 and not -1. Both count as no claim, hence the
    // -1 for the next time.
    EXPECT_EQ(user->getDailyBonusTime(), 0);
    EXPECT_EQ(user->getDailyBonusNextTime(), -1);
    EXPECT_EQ(user->getLastSlotsType(), 1);
    EXPECT_EQ(user->getGemsCount(), 10);
    expectFiveCards(user);
    EXPECT_FALSE(user->isOutOfCoinsSpin());
    EXPECT_EQ(user->getPayCoinsCount(), 0);
    EXPECT_EQ(user->getPayGemsCount(), 0);
    EXPECT_EQ(user->getPayBoostersCount(), 0);
    EXPECT_FALSE(user->isMiniSlotsUseGems());
    EXPECT_EQ(user->getMiniSlotsFreeSpinTime(), -1);
    EXPECT_EQ(user->getMiniSlotsCleanCDTime(), -1);
    EXPECT_EQ(user->getMiniSlotsCleanCDCount(), 0);
    EXPECT_FALSE(user->isDidFirstPurchase());
    EXPECT_EQ(user->getVideoAdsBonusCount(), 0);
    EXPECT_EQ(user->getVideoAdsBonusTime(), -1);
    EXPECT_EQ(user->getShowVideoBonusTime(), -1);
    EXPECT_EQ(user->getVideoAdsCDTime(), -1);
    EXPECT_EQ(user->getFirstPurchaseTime(), -1);
    EXPECT_FALSE(user->isFirstOutOfCoins());
    EXPECT_FALSE(user->isFTUE());
    // Level 0 opens no machine.
    EXPECT_EQ(user->getUnlockSlotsCount(), 0);
}

TEST_F(GameUserTest, LoadingUnlocksTheMachinesOfTheLevelAtTheFirstLevelsBet) {
    engine::Dictionary* keys = soundKeys();
    keys->setObject(QXNumber::create(9), "Level");
    keys->setObject(QXNumber::create(levelExp(9)), "NextLevelMaxExp");
    GameUser* user = decoded(keys);

    // Machines 2 (level 4) and 3 (level 8) open by level; 4 needs level 12, 1001 a purchase.
    EXPECT_EQ(user->getUnlockSlotsCount(), 3);
    ASSERT_NE(user->getSlotsDataWithType(2), nullptr);
    ASSERT_NE(user->getSlotsDataWithType(3), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(4), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(1001), nullptr);
    // Machines opened while loading start at the limit of level 1, although the player's own
    // maximum becomes that of level 9 in the same load.
    EXPECT_EQ(user->getSlotsDataWithType(2)->getBetIndex(), maxBetIndex(1));
    EXPECT_EQ(user->getSlotsDataWithType(3)->getBetIndex(), maxBetIndex(1));
    EXPECT_EQ(user->getSlotsDataWithType(1)->getBetIndex(), 2) << "a saved machine keeps its bet";
    EXPECT_EQ(user->getSlotsDataWithType(1)->getFreeSpinCount(), 3);
    EXPECT_EQ(user->getUnlockSlotsType(), 3);
    EXPECT_EQ(user->getMaxBetIndex(), maxBetIndex(9));
    // Guards the meaning of the bet checks above: if both levels had the same limit, they could
    // not tell which of the two was used.
    ASSERT_GT(maxBetIndex(9), maxBetIndex(1));
}

TEST_F(GameUserTest, LoadingClampsBetIndicesAndRefilesMachinesUnderTheirOwnType) {
    engine::Dictionary* keys = soundKeys();
    engine::Dictionary* machines = engine::Dictionary::create();
    machines->setObject(slotsRecord(1, 99, 0), "Slots_1");
    machines->setObject(slotsRecord(2, -4, 0), "Slots_2");
    // A valid index one below the limit, filed under the wrong key. It has to come back unchanged,
    // which sets it apart from a clamped index and from a newly opened machine.
    machines->setObject(slotsRecord(3, maxBetIndex(5) - 1, 0), "Slots_9");
    machines->setObject(engine::String::create("not a record"), "Slots_4");
    keys->setObject(machines, "SlotsDataDic");
    GameUser* user = decoded(keys);

    EXPECT_EQ(user->getSlotsDataWithType(1)->getBetIndex(), maxBetIndex(5));
    EXPECT_EQ(user->getSlotsDataWithType(2)->getBetIndex(), 0);
    // The type inside the record decides where a machine is filed, so Slots_9 becomes machine 3.
    // It is kept although level 5 would not open it: a machine already in the save is not taken
    // away.
    ASSERT_NE(user->getSlotsDataWithType(3), nullptr) << "stored under the wrong key";
    EXPECT_EQ(user->getSlotsDataWithType(3)->getBetIndex(), maxBetIndex(5) - 1);
    EXPECT_EQ(user->getSlotsDataWithType(9), nullptr);
    EXPECT_EQ(user->getSlotsDataWithType(4), nullptr);
    // Machines 1, 2 and 3 remain; the text stored under Slots_4 is dropped without stopping the
    // load.
    EXPECT_EQ(user->getUnlockSlotsCount(), 3);
}

TEST_F(GameUserTest, LoadingRescalesTheExperienceToTheLevelTable) {
    struct Case {
        long long savedCurrent;
        long long savedMax;
        long long expectedCurrent;
    };
    // Old maxima that single precision divides exactly.
    const long long n = levelExp(5);
    // The rule is saved progress divided by saved target, times the table's target n, rounded
    // down. For 256 of 1024 the share is 0.25, so a quarter of n is expected.
    const Case cases[] = {
        {1024, 2048, n / 2}, // half of the old maximum is half of the new
        {256, 1024, n / 4},
        {0, 4096, 0},
        {300, n, 300}, // the table's own value: nothing to do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.savedCurrent) + "/" + std::to_string(c.savedMax));
        engine::Dictionary* keys = soundKeys();
        keys->setObject(QXNumber::create(c.savedCurrent), "CurrentLevelExp");
        keys->setObject(QXNumber::create(c.savedMax), "NextLevelMaxExp");
        GameUser* user = decoded(keys);
        EXPECT_EQ(user->getNextLevelMaxExp(), n);
        EXPECT_EQ(user->getCurrentLevelExp(), c.expectedCurrent);
    }

    // Without the key the table's value is taken and the progress stays.
    engine::Dictionary* keys = soundKeys();
    // An absent target differs from a saved target of 0: here the 300 is kept, whereas a stored 0
    // or negative target resets the progress.
    keys->removeObjectForKey("NextLevelMaxExp");
    GameUser* user = decoded(keys);
    EXPECT_EQ(user->getNextLevelMaxExp(), n);
    EXPECT_EQ(user->getCurrentLevelExp(), 300);
}

TEST_F(GameUserTest, TheNextFreeDailySpinIsTheFirst1600UtcAfterTheLastClaim) {
    // The boundary is 16:00:00 itself. A claim at 15:59:59 waits one second, while a claim at
    // exactly 16:00:00 waits a full day, so the next time is strictly later than the claim.
    const std::pair<long long, long long> claimToNext[] = {
        {kDayStart + 1, kDayStart + 16 * 3600},
        {kDayStart + 15 * 3600 + 59 * 60 + 59, kDayStart + 16 * 3600},
        {kDayStart + 16 * 3600, kDayStart + 86400 + 16 * 3600},
        {kDayStart + 16 * 3600 + 1800, kDayStart + 86400 + 16 * 3600},
        {kDayStart + 86399, kDayStart + 86400 + 16 * 3600},
    };
    for (const auto& [claim, next] : claimToNext) {
        SCOPED_TRACE(claim - kDayStart);
        engine::Dictionary* keys = soundKeys();
        keys->setObject(QXNumber::create(claim), "DailyBonusTime");
        EXPECT_EQ(decoded(keys)->getDailyBonusNextTime(), next);
    }
    // No claim yet (0 or the new player's -1): nothing to wait for.
    for (long long none : {0LL, -1LL}) {
        engine::Dictionary* keys = soundKeys();
        keys->setObject(QXNumber::create(none), "DailyBonusTime");
        EXPECT_EQ(decoded(keys)->getDailyBonusNextTime(), -1);
    }
}

// A save is outside input: damaged values load as a sound player.
TEST_F(GameUserTest, DamagedValuesLoadAsASoundPlayer) {
    struct Case {
        const char* key;
        engine::Object* value;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal
    // and would make a wider number. It also has no positive counterpart in int, so negating it is
    // no way to repair it.
    const Case negatives[] = {
        {"Level", QXNumber::create(-3)},
        {"CoinsCount", QXNumber::create(-5000LL)},
        {"GemsCount", QXNumber::create(-1)},
        {"BoosterX2Count", QXNumber::create(-2)},
        {"BoosterX10Count", QXNumber::create(-2147483647 - 1)},
        {"CurrentLevelExp", QXNumber::create(-70LL)},
        {"MiniSlotsCleanCDCount", QXNumber::create(-9)},
        {"VideoAdsBonusCount", QXNumber::create(-4)},
        {"Exp", QXNumber::create(-12.5)},
    };
    for (const Case& c : negatives) {
        SCOPED_TRACE(c.key);
        engine::Dictionary* keys = soundKeys();
        keys->setObject(c.value, c.key);
        // All the getters are checked for every case, so that repairing one damaged field cannot
        // push another below zero.
        GameUser* user = decoded(keys);
        EXPECT_GE(user->getLevel(), 0);
        EXPECT_GE(user->getCoinsCount(), 0);
        EXPECT_GE(user->getGemsCount(), 0);
        EXPECT_GE(user->getBoosterX2Count(), 0);
        EXPECT_GE(user->getBoosterX10Count(), 0);
        EXPECT_GE(user->getCurrentLevelExp(), 0);
        EXPECT_GE(user->getMiniSlotsCleanCDCount(), 0);
        EXPECT_GE(user->getVideoAdsBonusCount(), 0);
        EXPECT_GE(user->getExp(), 0.0);
    }

    engine::Dictionary* keys = soundKeys();
    keys->setObject(QXNumber::create(-3), "Level");
    GameUser* lowest = decoded(keys);
    EXPECT_EQ(lowest->getLevel(), 0);
    // The limit and the target must come from the corrected level 0, not from the saved -3 or from
    // the level 5 target that the record still carries.
    EXPECT_EQ(lowest->getMaxBetIndex(), maxBetIndex(0));
    EXPECT_EQ(lowest->getNextLevelMaxExp(), levelExp(0));

    // Neither value is caught by a test for below zero: comparisons with NaN are false and
    // infinity is positive. Loading needs a check for finite numbers to reach 0.
    for (double exp : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        keys = soundKeys();
        keys->setObject(QXNumber::create(exp), "Exp");
        EXPECT_EQ(decoded(keys)->getExp(), 0.0);
    }

    engine::Dictionary* machines = engine::Dictionary::create();
    machines->setObject(slotsRecord(1, 0, -6), "Slots_1");
    keys = soundKeys();
    keys->setObject(machines, "SlotsDataDic");
    EXPECT_EQ(decoded(keys)->getSlotsDataWithType(1)->getFreeSpinCount(), 0);
}

TEST_F(GameUserTest, ACardRecordOfTheWrongLengthOrValuesIsDealtAnew) {
    // Right length, wrong element type. The texts read like a valid card, so this case fails if
    // the loader judges a record by its length alone.
    engine::Array* texts = engine::Array::create();
    for (int i = 0; i < 5; ++i) {
        texts->addObject(engine::String::create("2"));
    }
    // Covers each way a record can be unusable: too short, too long or empty, a card of 0, 5 or -1
    // outside 1 to 4, elements that are not numbers, and a value that is no array.
    engine::Object* damaged[] = {
        cardArray({1, 2, 3, 4}),
        cardArray({1, 2, 3, 4, 1, 2}),
        cardArray({}),
        cardArray({1, 2, 0, 4, 1}),
        cardArray({1, 2, 5, 4, 1}),
        cardArray({-1, 2, 3, 4, 1}),
        texts,
        QXNumber::create(3),
        engine::String::create("1,2,3,4,1"),
    };
    for (engine::Object* record : damaged) {
        engine::Dictionary* keys = soundKeys();
        keys->setObject(record, "CardRecord");
        GameUser* user = decoded(keys);
        expectFiveCards(user);
    }
    engine::Dictionary* keys = soundKeys();
    // The counterpart to the damaged records: repeated cards are allowed, and a sound hand must
    // come back in the same order and not be dealt again.
    keys->setObject(cardArray({4, 4, 1, 1, 2}), "CardRecord");
    EXPECT_EQ(cards(decoded(keys)), (std::vector<int>{4, 4, 1, 1, 2}));
}

TEST_F(GameUserTest, ALevelExperienceDivisorOfZeroOrBelowDropsTheProgressWithinTheLevel) {
    // A share of such a target has no meaning: 500 divided by 0 is undefined, and 500 divided by
    // -1 is negative. The target is taken from the table and the progress starts at 0.
    for (long long divisor : {0LL, -1LL, -5000LL, std::numeric_limits<long long>::min()}) {
        SCOPED_TRACE(divisor);
        engine::Dictionary* keys = soundKeys();
        keys->setObject(QXNumber::create(500LL), "CurrentLevelExp");
        keys->setObject(QXNumber::create(divisor), "NextLevelMaxExp");
        GameUser* user = decoded(keys);
        EXPECT_EQ(user->getNextLevelMaxExp(), levelExp(5));
        EXPECT_EQ(user->getCurrentLevelExp(), 0);
        EXPECT_EQ(user->getLevelProgress(), 0);
    }
    // A huge saved share cannot overflow the rescale, and what is past the level's target
    // starts the level again.
    engine::Dictionary* keys = soundKeys();
    // The share is the largest long long divided by 1, and scaling it by the table's target goes
    // far beyond the type's range. The result is 0, not a value held just below the target.
    keys->setObject(QXNumber::create(std::numeric_limits<long long>::max()), "CurrentLevelExp");
    keys->setObject(QXNumber::create(1LL), "NextLevelMaxExp");
    GameUser* user = decoded(keys);
    EXPECT_EQ(user->getNextLevelMaxExp(), levelExp(5));
    EXPECT_EQ(user->getCurrentLevelExp(), 0);
}
