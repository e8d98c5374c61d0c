// The player's operations with exact figures: bets and lines, paying for and drawing a
// spin, experience and level-ups, crediting a landed spin once, credits and spends of every
// kind of goods, the level's purchase factors, double up and the old experience scheme.
#include "model/AchievementController.h"
#include "model/AchievementData.h"
#include "model/BetFactory.h"
#include "model/DataSource.h"
#include "config/GameConfig.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/SlotsData.h"

#include "kit/QXNumber.h"
#include "kit/RandomUtil.h"

#include "slots/Reel.h"
#include "slots/ScatterResult.h"
#include "slots/Slots.h"
#include "slots/SpinResult.h"

#include "platform/NotificationLog.h"
#include "support/LogCapture.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using platformtest::NotificationLog;

namespace {

// The notifications that the NotificationLog objects below listen to. A test that expects an empty
// log therefore says that none of these four was posted, not that nothing at all was.
const std::vector<std::string> kBalanceNotifications = {
    kNotificationUpdateCoins, kNotificationUpdateGems, kNotificationUpdateBoosters, kNotificationUseBoosters};

long long levelExp(int level) {
    return GameConfig::sharedGameConfig()->getLevelExp(level);
}

// Tells whether an operation saved by the mere existence of the archive file, not by its content.
// The answer is meaningful only if forgetSave() ran before the operation, since an older file
// would look just the same.
bool userDataSaved() {
    struct stat info {};
    return ::stat(DataSource::userDataPath().c_str(), &info) == 0;
}

// Unwraps the card record into plain ints, oldest card first, so that it can be compared as a
// whole. The result is a copy, which lets a test keep the state from before a call.
std::vector<int> cards(const GameUser* user) {
    std::vector<int> values;
    for (engine::Object* item : *user->getCardRecord()) {
        values.push_back(engine::cast<qorvex::QXNumber>(item)->intValue());
    }
    return values;
}

// A bet table of the given bets per line, all open at level 1.
engine::Array* betTable(const std::vector<int>& bets) {
    // Each step carries its bet per line and the level that opens it, under the keys the bet
    // factory is configured with. With level 1 throughout, the index of a bet in the argument is
    // also its bet index in the game.
    engine::Array* table = engine::Array::create();
    for (int bet : bets) {
        engine::Dictionary* step = engine::Dictionary::create();
        step->setObject(engine::Integer::create(bet), "BetValue");
        step->setObject(engine::Integer::create(1), "UnlockLevel");
        table->addObject(step);
    }
    return table;
}

// A new level-1 player (with the level-1 experience target) on machine 1 (9 lines; bets
// per line 50, 100, 200 and 500 open). The game's player exists, so saves reach its archive;
// each test starts without that archive to see whether an operation saved.
class GameUserOperationsTest : public testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes the reels and the drawn cards repeat from run to run, which the
        // tests that wait for a scatter or count wins and losses rely on.
        RandomUtil::setRandomSeed(11);
        DataSource::sharedDataSource();
        // The controller is shared by the tests, and a count of 0 is what lets a small double up
        // win, so the count left by an earlier test has to be cleared.
        AchievementController::sharedController()->setDoubleUpCount(0);
        m_pUser = GameUser::create();
        // correctExp() fills in the experience target of level 1, which the level-up tests need.
        m_pUser->correctExp();
        m_pUser->setCurrentSlotsType(kSlotsType1, false);
        // This comes last, so that a file written while the player and the shared objects were
        // being set up cannot pass for a save made by the test.
        forgetSave();
    }
    void TearDown() override {
        // The bet factory is shared, and one test loads its own bet table into it; init() brings
        // the game's table back for the tests that follow.
        BetFactory::sharedBetFactory()->init();
        forgetSave();
    }
    static void forgetSave() {
        std::remove(DataSource::userDataPath().c_str());
        // The .bk file next to the archive is removed too, so that no earlier state of the player
        // stays behind.
        std::remove((DataSource::userDataPath() + ".bk").c_str());
    }
    SlotsData* machine() const { return m_pUser->getSlotsDataWithType(kSlotsType1); }
    // Spins until a spin wins free spins.
    SpinResult* spinUntilScatter() {
        // The loop is bounded so that a machine that never gives a scatter fails the test instead
        // of hanging it. Coins are refilled before each spin because the stake is taken every
        // time; a caller therefore has to set its own balance afterwards.
        for (int i = 0; i < 5000; ++i) {
            m_pUser->setCoinsCount(1000000000);
            EXPECT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
            if (m_pUser->getSpinResult()->getScatterResult()) {
                return m_pUser->getSpinResult();
            }
        }
        ADD_FAILURE() << "no scatter in 5000 spins";
        return nullptr;
    }

    engine::Ref<GameUser> m_pUser;
};

} // namespace

TEST_F(GameUserOperationsTest, WithoutAMachineNothingIsPlayed) {
    GameUser* user = GameUser::create();
    // With no machine chosen the getters answer 0 and the actions answer Refused rather than
    // NotEnough. The 2,000,000 coins of a new player stay untouched.
    EXPECT_EQ(user->getMaxLineCount(), 0);
    EXPECT_EQ(user->getLineCount(), 0);
    EXPECT_EQ(user->getBetIndex(), 0);
    EXPECT_EQ(user->getBetCount(), 0);
    EXPECT_EQ(user->getTotalBetCount(), 0);
    EXPECT_FALSE(user->isAutoOrFreeSpin());
    EXPECT_EQ(user->autoSpin(true), kGameUserResultTypeRefused);
    EXPECT_EQ(user->freeSpin(3), kGameUserResultTypeRefused);
    EXPECT_EQ(user->spin(), kGameUserResultTypeRefused);
    EXPECT_EQ(user->getSpinTopSymbol(kReelTypeA), nullptr);
    EXPECT_EQ(user->getCoinsCount(), 2000000);

    // A machine that is not unlocked has no data: lines, but no bet and no spin.
    user->setCurrentSlotsType(kSlotsType1001, false);
    EXPECT_EQ(user->getMaxLineCount(), 30);
    EXPECT_EQ(user->getBetCount(), 0);
    EXPECT_EQ(user->spin(), kGameUserResultTypeRefused);
}

TEST_F(GameUserOperationsTest, BetsStepAroundTheOpenSteps) {
    // At level 1 the open steps have the indexes 0 to 3, for 50, 100, 200 and 500 per line. The
    // total is the bet times the lines: 500 * 9 = 4,500, and 50 * 9 = 450 after the step round to
    // the first bet.
    EXPECT_EQ(m_pUser->getLineCount(), 9);
    EXPECT_EQ(m_pUser->getMaxBetIndex(), 3);
    EXPECT_EQ(m_pUser->getBetIndex(), 3) << "a machine opens at the highest open bet";
    EXPECT_TRUE(m_pUser->isMaxBet());
    EXPECT_EQ(m_pUser->getBetCount(), 500);
    EXPECT_EQ(m_pUser->getTotalBetCount(), 4500);

    m_pUser->addBet();
    EXPECT_EQ(m_pUser->getBetIndex(), 0) << "past the highest open step";
    EXPECT_EQ(m_pUser->getTotalBetCount(), 450);
    EXPECT_FALSE(m_pUser->isMaxBet());
    m_pUser->reduceBet();
    EXPECT_EQ(m_pUser->getBetIndex(), 3) << "below the first step";
    // Two steps down from index 3 lead to index 1, the bet of 100.
    m_pUser->reduceBet();
    m_pUser->reduceBet();
    EXPECT_EQ(m_pUser->getBetCount(), 100);
    m_pUser->maxBet();
    EXPECT_TRUE(m_pUser->isMaxBet());

    EXPECT_EQ(m_pUser->autoSpin(true), kGameUserResultTypeDone);
    EXPECT_TRUE(m_pUser->isAutoSpin());
    EXPECT_TRUE(m_pUser->isAutoOrFreeSpin());
    m_pUser->autoSpin(false);
    EXPECT_EQ(m_pUser->freeSpin(2), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getFreeSpinCount(), 2);
    EXPECT_TRUE(m_pUser->isAutoOrFreeSpin());
    // The extremes are clamped: the free spin count stays between 0 and kMaxFreeSpinCount whatever
    // is passed in.
    m_pUser->freeSpin(INT_MAX);
    EXPECT_EQ(m_pUser->getFreeSpinCount(), GameUser::kMaxFreeSpinCount);
    m_pUser->freeSpin(INT_MIN);
    EXPECT_EQ(m_pUser->getFreeSpinCount(), 0);
}

TEST_F(GameUserOperationsTest, MachinesAndTheirLastWindow) {
    testsupport::LogCapture log;
    EXPECT_TRUE(m_pUser->isSlotsLocked(kSlotsType2));
    EXPECT_FALSE(m_pUser->isSlotsLocked(kSlotsType1));
    // An unknown type is reported as not locked, and the log entry is the only sign that it does
    // not exist. Callers cannot take false as proof that the machine is there.
    EXPECT_FALSE(m_pUser->isSlotsLocked(999));
    EXPECT_TRUE(log.contains("did not found slots with type:999"));

    // The machine stays the same in this call, so the reset to 0 does not depend on a change of
    // machine.
    m_pUser->setWinCount(700);
    m_pUser->setCurrentSlotsType(kSlotsType1, false);
    EXPECT_EQ(m_pUser->getWinCount(), 0) << "the last win goes with every call";

    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    Slots* slots = m_pUser->getCurrentSlots();
    // The player's symbol getters must return the very objects the reels hold, not equal copies,
    // as the comparison is one of pointers.
    for (int reel = kReelTypeA; reel <= kReelTypeE; ++reel) {
        EXPECT_EQ(m_pUser->getSpinTopSymbol(reel), slots->getReel(reel)->getSpinTopSymbol());
        EXPECT_EQ(m_pUser->getSpinMiddleSymbol(reel), slots->getReel(reel)->getSpinMiddleSymbol());
        EXPECT_EQ(m_pUser->getSpinBottomSymbol(reel), slots->getReel(reel)->getSpinBottomSymbol());
        EXPECT_NE(m_pUser->getSpinMiddleSymbol(reel), nullptr);
    }
    // Numbers on either side of the reels A to E give a null symbol, so a caller has to check the
    // result when the reel number is not known to be valid.
    EXPECT_EQ(m_pUser->getSpinTopSymbol(0), nullptr);
    EXPECT_EQ(m_pUser->getSpinBottomSymbol(6), nullptr);
}

TEST_F(GameUserOperationsTest, ASpinIsPaidByCoinsOrByAFreeSpin) {
    GameStatistics* statistics = GameStatistics::getInstance();
    // The statistics and the missions are shared and keep what earlier tests counted, so this test
    // remembers the values at the start and checks the increase only.
    const int spins = statistics->getSpinCount(kSlotsType1);
    const int freeSpins = statistics->getFreeSpinCount(kSlotsType1);
    const int missionFreeSpins = AchievementController::sharedController()->getFreeSpinCount();

    // Coins equal to the stake: paid, 0 left; a tenth of the stake is earned.
    m_pUser->setCoinsCount(4500);
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getCoinsCount(), 0);
    EXPECT_EQ(m_pUser->getCurrentLevelExp(), 450);
    EXPECT_NE(m_pUser->getSpinResult(), nullptr);
    EXPECT_FALSE(m_pUser->isOutOfCoinsSpin()) << "the coins are now below the stake";
    EXPECT_EQ(statistics->getSpinCount(kSlotsType1), spins + 1);
    EXPECT_FALSE(userDataSaved()) << "a spin does not save";

    // One coin short: nothing changes.
    m_pUser->setCoinsCount(4499);
    // A spin that cannot be paid must leave everything alone: coins, experience, statistics and
    // also the last result, which is compared by pointer.
    SpinResult* previous = m_pUser->getSpinResult();
    EXPECT_EQ(m_pUser->spin(), kGameUserResultTypeNotEnough);
    EXPECT_EQ(m_pUser->getCoinsCount(), 4499);
    EXPECT_EQ(m_pUser->getCurrentLevelExp(), 450);
    EXPECT_EQ(m_pUser->getSpinResult(), previous);
    EXPECT_EQ(statistics->getSpinCount(kSlotsType1), spins + 1);

    // A free spin takes no coins even below the stake, and still earns experience.
    machine()->setFreeSpinCount(2);
    m_pUser->setCoinsCount(10);
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getCoinsCount(), 10);
    EXPECT_EQ(m_pUser->getFreeSpinCount(), 1);
    EXPECT_EQ(m_pUser->getCurrentLevelExp(), 900);
    EXPECT_NE(m_pUser->getSpinResult(), previous);
    EXPECT_EQ(statistics->getFreeSpinCount(kSlotsType1), freeSpins + 1);
    // A free spin is counted twice, in the table of free spins and in that of all spins, which is
    // why the latter has risen by 2 since the start.
    EXPECT_EQ(statistics->getSpinCount(kSlotsType1), spins + 2);
    EXPECT_EQ(AchievementController::sharedController()->getFreeSpinCount(), missionFreeSpins + 1);
}

// A tenth of the stake in whole points, for stakes in 64 bits: 9 lines of 1,000,000,000
// stake 9,000,000,000 (beyond 32 bits) and earn exactly 900,000,000.
TEST_F(GameUserOperationsTest, ExperienceIsATenthOfTheStakeExactly) {
    // Total stakes on 9 lines are 9, 18 and 9,000,000,000. The tenth is rounded down, so 9 earns 0
    // points and 18 earns 1.
    BetFactory::sharedBetFactory()->initWithCfg(betTable({1, 2, 1000000000}));
    const std::pair<int, long long> cases[] = {{0, 0}, {1, 1}, {2, 900000000}};
    for (const auto& [betIndex, exp] : cases) {
        m_pUser->setLevel(1000);
        // A target of LLONG_MAX keeps the level from being completed; a level-up would take the
        // target off the experience and spoil the comparison.
        m_pUser->setNextLevelMaxExp(LLONG_MAX);
        m_pUser->setCurrentLevelExp(0);
        m_pUser->setCoinsCount(LLONG_MAX);
        machine()->setBetIndex(betIndex);
        ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
        EXPECT_EQ(m_pUser->getCurrentLevelExp(), exp) << "stake " << m_pUser->getTotalBetCount();
    }
    EXPECT_EQ(m_pUser->getTotalBetCount(), 9000000000LL);
    // The coins were refilled before the last spin, so exactly one stake is missing. The check
    // also fails if the balance passes through a floating-point type, which cannot hold a value
    // this large to the unit.
    EXPECT_EQ(m_pUser->getCoinsCount(), LLONG_MAX - 9000000000LL);
}

TEST_F(GameUserOperationsTest, ExperienceCrossingLevelsRaisesTheLevelEachTime) {
    // The figures below are worked out from these three targets. If the level table changes, these
    // checks stop the test before its later expectations mislead.
    ASSERT_EQ(levelExp(1), 3000);
    ASSERT_EQ(levelExp(2), 6960);
    ASSERT_EQ(levelExp(3), 13640);
    m_pUser->setCurrentLevelExp(100);
    // 100 + 2,899 = 2,999, one point short of the target, so neither the level nor the level-up
    // flag may change.
    m_pUser->addExp(2899);
    EXPECT_EQ(m_pUser->getLevel(), 1);
    EXPECT_FALSE(m_pUser->isLevelUp());

    // 2,999 + 10,001 = 13,000: level 1 (3,000) and level 2 (6,960) done, 3,040 into level 3.
    m_pUser->addExp(10001);
    EXPECT_EQ(m_pUser->getLevel(), 3);
    EXPECT_EQ(m_pUser->getCurrentLevelExp(), 3040);
    EXPECT_EQ(m_pUser->getNextLevelMaxExp(), 13640);
    EXPECT_TRUE(m_pUser->isLevelUp());
    EXPECT_EQ(m_pUser->getMaxBetIndex(), 4) << "level 2 opens the bet of 1,000";
    EXPECT_EQ(m_pUser->getUnlockSlotsType(), 0) << "no machine opens at levels 2 and 3";
    EXPECT_EQ(AchievementController::sharedController()->getLevel(), 3);
    EXPECT_FALSE(userDataSaved());

    // Level 4 opens machine 2 and the bet of 2,000; a new machine starts at the highest bet.
    m_pUser->clearLevelUp();
    // 10,600 points are missing from 3,040 to 13,640; the 5 on top must carry over into level 4.
    m_pUser->addExp(13640 - 3040 + 5);
    EXPECT_EQ(m_pUser->getLevel(), 4);
    EXPECT_EQ(m_pUser->getCurrentLevelExp(), 5);
    EXPECT_EQ(m_pUser->getMaxBetIndex(), 5);
    EXPECT_EQ(m_pUser->getUnlockSlotsType(), kSlotsType2);
    ASSERT_NE(m_pUser->getSlotsDataWithType(kSlotsType2), nullptr);
    EXPECT_EQ(m_pUser->getSlotsDataWithType(kSlotsType2)->getBetIndex(), 5);
    EXPECT_FALSE(m_pUser->isSlotsLocked(kSlotsType2));

    // A level-up not yet presented runs its follow-ups again with the next experience.
    m_pUser->addExp(1);
    EXPECT_EQ(m_pUser->getUnlockSlotsType(), 0) << "nothing newly opened";
    EXPECT_TRUE(m_pUser->isLevelUp());
}

TEST_F(GameUserOperationsTest, ASpinUsesUpOneBoosterOfTheKindSwitchedOn) {
    NotificationLog posts(kBalanceNotifications);
    AchievementController* missions = AchievementController::sharedController();
    const int used = missions->getUseBoosterCount();

    // The booster count and the booster switched on are separate values: each spin takes one from
    // the count, but the kind stays on until the count reaches 0.
    m_pUser->setBoosterX5Count(2);
    m_pUser->setUseBoostersType(kBoostersTypeX5);
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getSpinResult()->getUseBoostersType(), kBoostersTypeX5);
    EXPECT_EQ(m_pUser->getBoosterX5Count(), 1);
    EXPECT_EQ(m_pUser->getUseBoostersType(), kBoostersTypeX5);
    // The spin took coins and a booster, yet none of the listened notifications was posted; only
    // switching the booster off posts one, as the next spin shows.
    EXPECT_EQ(posts.posts(), std::vector<std::string>{});

    // The last X5: the result carries it, and the booster switches off.
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getSpinResult()->getUseBoostersType(), kBoostersTypeX5);
    EXPECT_EQ(m_pUser->getBoosterX5Count(), 0);
    EXPECT_EQ(m_pUser->getUseBoostersType(), kBoostersTypeNone);
    EXPECT_EQ(posts.posts(), std::vector<std::string>{"kNotificationUseBoosters:0"});
    // The mission counter is compared with its value at the start because the controller is
    // shared. Both X5 spins count, including the one that used up the last booster.
    EXPECT_EQ(missions->getUseBoosterCount(), used + 2);

    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    EXPECT_EQ(m_pUser->getSpinResult()->getUseBoostersType(), kBoostersTypeNone);
    EXPECT_EQ(missions->getUseBoosterCount(), used + 2);

    // A booster switched on with none left (or no booster at all) multiplies nothing.
    for (int type : {int(kBoostersTypeX10), 1, 7}) {
        m_pUser->setBoosterX10Count(0);
        m_pUser->setUseBoostersType(type);
        ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
        EXPECT_EQ(m_pUser->getSpinResult()->getUseBoostersType(), kBoostersTypeNone) << type;
        EXPECT_EQ(m_pUser->getUseBoostersType(), kBoostersTypeNone) << type;
        EXPECT_EQ(m_pUser->getBoosterX10Count(), 0) << type;
    }
    EXPECT_EQ(missions->getUseBoosterCount(), used + 2);
    // One notification from the last X5 and one from each of the three spins above make 4; the
    // spin with no booster switched on added none.
    EXPECT_EQ(posts.posts().size(), 4u);
}

// 20 bets per line won at 100 per line with the X10 booster: 20,000 coins, and the
// scatter's 5 free spins become 50. Credited once, with the bet staked on the spin.
TEST_F(GameUserOperationsTest, ALandedSpinIsCreditedOnceWithItsStakeAndBooster) {
    // Index 1 is the bet of 100 per line. It has to be set before the spin, because the result is
    // credited with the bet that was staked.
    machine()->setBetIndex(1);
    SpinResult* result = spinUntilScatter();
    ASSERT_NE(result, nullptr);
    // The outcome is overwritten with round figures so that the credit can be worked out by hand:
    // 20 * 100 * 10 = 20,000 coins, and 5 * 10 = 50 free spins. The booster is set on the result,
    // not on the player, so the next spin has none.
    result->setWinCount(20);
    result->getScatterResult()->setFreeSpinCount(5);
    result->setUseBoostersType(kBoostersTypeX10);
    machine()->setBetIndex(3); // a bet changed before the reels landed does not count
    m_pUser->setCoinsCount(1000);
    AchievementController* missions = AchievementController::sharedController();
    // The best single win is kept in the shared controller, so it is cleared to make the 20,000 of
    // this spin visible.
    missions->setSingleWinning(0);

    NotificationLog posts(kBalanceNotifications);
    m_pUser->updateSpinResult(false);
    EXPECT_EQ(m_pUser->getWinCount(), 20000);
    EXPECT_EQ(m_pUser->getCoinsCount(), 21000);
    EXPECT_EQ(result->getScatterResult()->getFreeSpinCount(), 50);
    EXPECT_EQ(missions->getSingleWinning(), 20000);
    // Only a lower bound can be checked, as the controller may already hold a larger amount from
    // an earlier test.
    EXPECT_GE(missions->getCoinCount(), 21000);
    EXPECT_EQ(posts.posts(), std::vector<std::string>{"kNotificationUpdateCoins:null"});
    EXPECT_FALSE(userDataSaved());

    // A second call for the same spin must not add the coins, multiply the free spins again or
    // post anything. It does not save either, although true asks for it.
    m_pUser->updateSpinResult(true);
    EXPECT_EQ(m_pUser->getCoinsCount(), 21000);
    EXPECT_EQ(m_pUser->getWinCount(), 20000);
    EXPECT_EQ(result->getScatterResult()->getFreeSpinCount(), 50);
    EXPECT_EQ(posts.posts().size(), 1u);
    EXPECT_FALSE(userDataSaved());

    // The next spin is credited (and saved) again; without booster the factor is 1.
    m_pUser->setCoinsCount(1000000);
    // This spin is paid with 4,500 coins, so crediting the scatter did not hand its 50 free spins
    // to the machine; they stay in the scatter result. At 500 per line a win of 3 gives 1,500.
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    m_pUser->getSpinResult()->setWinCount(3);
    m_pUser->updateSpinResult(true);
    EXPECT_EQ(m_pUser->getWinCount(), 1500);
    EXPECT_EQ(m_pUser->getCoinsCount(), 1000000 - 4500 + 1500);
    EXPECT_TRUE(userDataSaved());
}

TEST_F(GameUserOperationsTest, CreditsOfASpinSaturate) {
    ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
    // The bet is 500, so LLONG_MAX / 100 * 500 is about five times the largest value. First the
    // win stops at LLONG_MAX, then the balance does when the win is added to it.
    m_pUser->getSpinResult()->setWinCount(LLONG_MAX / 100);
    m_pUser->setCoinsCount(LLONG_MAX - 10);
    m_pUser->updateSpinResult(false);
    EXPECT_EQ(m_pUser->getWinCount(), LLONG_MAX);
    EXPECT_EQ(m_pUser->getCoinsCount(), LLONG_MAX);

    GameUser* user = GameUser::create();
    user->setWinCount(5);
    // There is no result to credit, so the stale win of 5 is cleared and nothing is saved, even
    // with true.
    user->updateSpinResult(true);
    EXPECT_EQ(user->getWinCount(), 0) << "without a spin there is no win";
    EXPECT_FALSE(userDataSaved());
}

TEST_F(GameUserOperationsTest, ChargingCreditsEveryKindOfGoodsAndSaves) {
    NotificationLog posts(kBalanceNotifications);
    struct Case {
        int type;
        long long amount;
        const char* posted;
    };
    // A new player has 2,000,000 coins, 10 gems and 3 boosters of each kind, which gives the
    // totals after the loop, for example 3 + 4 = 7 of X10. The struct names the type first, while
    // chargeProduct takes the amount first.
    const Case cases[] = {{kIAPProductTypeCoins, 250000, kNotificationUpdateCoins},
                          {kIAPProductTypeBoosterX2, 1, kNotificationUpdateBoosters},
                          {kIAPProductTypeBoosterX3, 2, kNotificationUpdateBoosters},
                          {kIAPProductTypeBoosterX5, 3, kNotificationUpdateBoosters},
                          {kIAPProductTypeBoosterX10, 4, kNotificationUpdateBoosters},
                          {kIAPProductTypeGems, 5, kNotificationUpdateGems}};
    for (const Case& c : cases) {
        // Without this the file saved for the previous case would make the check pass for a charge
        // that does not save.
        forgetSave();
        const std::size_t before = posts.posts().size();
        m_pUser->chargeProduct(c.amount, c.type);
        EXPECT_TRUE(userDataSaved()) << c.type;
        ASSERT_EQ(posts.posts().size(), before + 1) << c.type;
        EXPECT_EQ(posts.posts().back(), std::string(c.posted) + ":null");
    }
    EXPECT_EQ(m_pUser->getCoinsCount(), 2250000);
    EXPECT_EQ(m_pUser->getBoosterX2Count(), 4);
    EXPECT_EQ(m_pUser->getBoosterX3Count(), 5);
    EXPECT_EQ(m_pUser->getBoosterX5Count(), 6);
    EXPECT_EQ(m_pUser->getBoosterX10Count(), 7);
    EXPECT_EQ(m_pUser->getGemsCount(), 15);
    EXPECT_GE(AchievementController::sharedController()->getCoinCount(), 2250000);

    // Another kind credits nothing (but saves); a negative amount does nothing at all.
    forgetSave();
    m_pUser->chargeProduct(9, 7);
    EXPECT_TRUE(userDataSaved());
    forgetSave();
    m_pUser->chargeProduct(-1, kIAPProductTypeCoins);
    m_pUser->chargeProduct(-1, kIAPProductTypeGems);
    EXPECT_FALSE(userDataSaved());
    EXPECT_EQ(m_pUser->getCoinsCount(), 2250000);
    EXPECT_EQ(m_pUser->getGemsCount(), 15);
    // Still the 6 posts of the loop: neither the unknown kind nor the refused negative amounts
    // announced a change.
    EXPECT_EQ(posts.posts().size(), 6u);

    // Balances stop at their largest value instead of wrapping (a gem count takes no low bits).
    m_pUser->chargeProduct(LLONG_MAX, kIAPProductTypeCoins);
    // The low 32 bits of this amount are 5, so cutting it down to an int would give 20 gems. The
    // amount has to be limited in 64 bits, which ends at INT_MAX.
    m_pUser->chargeProduct((1LL << 32) + 5, kIAPProductTypeGems);
    m_pUser->chargeProduct(LLONG_MAX, kIAPProductTypeBoosterX3);
    EXPECT_EQ(m_pUser->getCoinsCount(), LLONG_MAX);
    EXPECT_EQ(m_pUser->getGemsCount(), INT_MAX);
    EXPECT_EQ(m_pUser->getBoosterX3Count(), INT_MAX);
}

TEST_F(GameUserOperationsTest, SpendingTakesWhatIsThereOrNothing) {
    NotificationLog posts(kBalanceNotifications);
    m_pUser->setCoinsCount(1000);
    struct Case {
        int type;
        long long amount;
        int result;
        bool saved;
    };
    // The cases run in order on one player, and each depends on the balances left before it. After
    // the 1,000 coins are spent, even a single coin is NotEnough. Negative amounts and unknown
    // kinds are Refused, the latter also for an amount of 0.
    const Case cases[] = {
        {kIAPProductTypeCoins, 1001, kGameUserResultTypeNotEnough, false},
        {kIAPProductTypeCoins, 1000, kGameUserResultTypeDone, true},
        {kIAPProductTypeCoins, 1, kGameUserResultTypeNotEnough, false},
        {kIAPProductTypeGems, 11, kGameUserResultTypeNotEnough, false},
        {kIAPProductTypeGems, 10, kGameUserResultTypeDone, true},
        {kIAPProductTypeBoosterX2, 4, kGameUserResultTypeNotEnough, false},
        {kIAPProductTypeBoosterX2, 3, kGameUserResultTypeDone, true},
        {kIAPProductTypeBoosterX10, 1, kGameUserResultTypeDone, true},
        {kIAPProductTypeBoosterX10, LLONG_MAX, kGameUserResultTypeNotEnough, false},
        {kIAPProductTypeCoins, -1, kGameUserResultTypeRefused, false},
        {kIAPProductTypeGems, -1, kGameUserResultTypeRefused, false},
        {7, 1, kGameUserResultTypeRefused, false},
        {0, 0, kGameUserResultTypeRefused, false},
    };
    for (const Case& c : cases) {
        forgetSave();
        EXPECT_EQ(m_pUser->costProduct(c.amount, c.type), c.result) << c.type << " " << c.amount;
        // A save may happen only when something was really taken, so the file must exist after
        // Done and be missing after each refusal.
        EXPECT_EQ(userDataSaved(), c.saved) << c.type << " " << c.amount;
    }
    EXPECT_EQ(m_pUser->getCoinsCount(), 0);
    EXPECT_EQ(m_pUser->getGemsCount(), 0);
    EXPECT_EQ(m_pUser->getBoosterX2Count(), 0);
    // One of the 3 was spent; the later request for LLONG_MAX must not touch the other 2.
    EXPECT_EQ(m_pUser->getBoosterX10Count(), 2);
    // Four cases ended in Done, and each posted the notification of its kind once, in the order of
    // the cases.
    EXPECT_EQ(posts.posts(), (std::vector<std::string>{
                                 "kNotificationUpdateCoins:null", "kNotificationUpdateGems:null",
                                 "kNotificationUpdateBoosters:null", "kNotificationUpdateBoosters:null"}));
}

// Coin and gem packs raised by the level's extra percent, exactly: 100,000 coins at 5 % are
// 105,000 (single precision gives 104,999).
TEST_F(GameUserOperationsTest, LevelAdditionsRaiseAmountsExactly) {
    struct Case {
        int level;
        float coinsFactor;
        float gemsFactor;
        long long coins;
        long long gems;
    };
    // Level 9 still has no extra and level 10 has 5 %, so both sides of that step are covered.
    // From level 20 on, coins and gems rise by different percentages. Level 0 gets the plain
    // amount.
    const Case cases[] = {{1, 1.0f, 1.0f, 100000, 100},    {9, 1.0f, 1.0f, 100000, 100},
                          {10, 1.05f, 1.05f, 105000, 105}, {20, 1.1f, 1.05f, 110000, 105},
                          {50, 1.2f, 1.15f, 120000, 115},  {0, 1.0f, 1.0f, 100000, 100}};
    for (const Case& c : cases) {
        m_pUser->setLevel(c.level);
        EXPECT_FLOAT_EQ(m_pUser->getCoinsMultiply(), c.coinsFactor) << c.level;
        EXPECT_FLOAT_EQ(m_pUser->getGemsMultiply(), c.gemsFactor) << c.level;
        EXPECT_EQ(m_pUser->getCoinsWithLevelAddition(100000), c.coins) << c.level;
        EXPECT_EQ(m_pUser->getGemsWithLevelAddition(100), c.gems) << c.level;
    }
    m_pUser->setLevel(10);
    // 99 * 1.05 is 103.95, and the fraction is dropped. The next line shows that an amount already
    // at the limit stays there instead of wrapping.
    EXPECT_EQ(m_pUser->getCoinsWithLevelAddition(99), 103) << "rounded down";
    EXPECT_EQ(m_pUser->getCoinsWithLevelAddition(LLONG_MAX), LLONG_MAX);
}

TEST_F(GameUserOperationsTest, DoubleUpRefusalsChangeNothing) {
    m_pUser->setCardRecord(engine::Array::create());
    for (int card : {1, 2, 3, 4, 1}) {
        m_pUser->getCardRecord()->addObject(qorvex::QXNumber::create(card));
    }
    m_pUser->setCoinsCount(10000);
    // The win of 4,000 is covered by the coins, so the refusals in the loop can come only from the
    // pick. Afterwards the pick is valid and the stake is one coin too high.
    m_pUser->setWinCount(4000);
    for (int pick : {0, 7, -1, INT_MAX}) {
        EXPECT_EQ(m_pUser->doubleUp(pick), 0) << pick;
    }
    m_pUser->setWinCount(10001);
    EXPECT_EQ(m_pUser->doubleUp(kCardTypeRed), 0) << "a stake above the coins";
    EXPECT_EQ(m_pUser->getCoinsCount(), 10000);
    EXPECT_EQ(m_pUser->getWinCount(), 10001);
    // The record is filled with known cards at the start because a drawn card would push out the
    // oldest one; an unchanged list shows that none was drawn.
    EXPECT_EQ(cards(m_pUser), (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(AchievementController::sharedController()->getDoubleUpCount(), 0);
    EXPECT_FALSE(userDataSaved());
}

// Before any double up is counted a win of at most 5,000 gets a card of the pick.
TEST_F(GameUserOperationsTest, TheFirstSmallDoubleUpWins) {
    struct Case {
        int pick;
        std::vector<int> cards;
        long long paid;
    };
    // A colour matches two suits and pays twice the stake, a single suit pays four times: 5,000
    // becomes 10,000 or 20,000.
    const Case cases[] = {{kCardTypeRed, {kCardTypeHeart, kCardTypeDiamond}, 10000},
                          {kCardTypeBlack, {kCardTypeClub, kCardTypeSpade}, 10000},
                          {kCardTypeSpade, {kCardTypeSpade}, 20000},
                          {kCardTypeClub, {kCardTypeClub}, 20000}};
    for (const Case& c : cases) {
        // Each double up raises this count, and the sure win holds only while it is 0, so it has
        // to be reset for every case.
        AchievementController::sharedController()->setDoubleUpCount(0);
        m_pUser->setCoinsCount(7000);
        m_pUser->setWinCount(5000);
        forgetSave();
        const int card = m_pUser->doubleUp(c.pick);
        EXPECT_NE(std::find(c.cards.begin(), c.cards.end(), card), c.cards.end()) << c.pick << " " << card;
        EXPECT_EQ(m_pUser->getWinCount(), c.paid) << c.pick;
        // The stake leaves the coins before the payout is added: 7,000 - 5,000 + 10,000 = 12,000
        // for a colour and 22,000 for a suit.
        EXPECT_EQ(m_pUser->getCoinsCount(), 7000 - 5000 + c.paid) << c.pick;
        EXPECT_EQ(cards(m_pUser).size(), 5u);
        EXPECT_EQ(cards(m_pUser).back(), card);
        EXPECT_EQ(AchievementController::sharedController()->getDoubleUpCount(), 1);
        EXPECT_TRUE(userDataSaved());
    }
}

// After the first double up, or for a win above 5,000, the card is drawn: some win, some lose.
TEST_F(GameUserOperationsTest, LaterDoubleUpsDrawTheCard) {
    int won = 0;
    int lost = 0;
    std::vector<int> drawn;
    for (int i = 0; i < 40; ++i) {
        // Each turn breaks exactly one condition of the sure win. Even turns have a small win but
        // an earlier double up, odd turns have no earlier double up but a win of 5,001, one above
        // the limit.
        AchievementController::sharedController()->setDoubleUpCount(i % 2 ? 0 : 5);
        m_pUser->setCoinsCount(100000);
        m_pUser->setWinCount(i % 2 ? 5001 : 100);
        // The stake is read before the call, because a won double up overwrites the win count with
        // the payout.
        const long long stake = m_pUser->getWinCount();
        const int card = m_pUser->doubleUp(kCardTypeHeart);
        ASSERT_GE(card, kCardTypeClub);
        ASSERT_LE(card, kCardTypeDiamond);
        drawn.push_back(card);
        if (card == kCardTypeHeart) {
            ++won;
            EXPECT_EQ(m_pUser->getWinCount(), 4 * stake);
            // The payout of four stakes less the stake itself leaves a gain of three; a loss costs
            // one stake.
            EXPECT_EQ(m_pUser->getCoinsCount(), 100000 + 3 * stake);
        } else {
            ++lost;
            EXPECT_EQ(m_pUser->getWinCount(), stake) << "a loss leaves the win as it was";
            EXPECT_EQ(m_pUser->getCoinsCount(), 100000 - stake);
        }
    }
    EXPECT_GT(won, 0);
    // One suit out of four is picked, so losses should clearly outnumber wins over 40 draws. The
    // seed from SetUp keeps this from failing by chance.
    EXPECT_GT(lost, won);
    // The record keeps just the newest five of the 40 cards, with the latest at the end.
    EXPECT_EQ(cards(m_pUser), std::vector<int>(drawn.end() - 5, drawn.end()))
        << "the last five, oldest first";
}

// The old scheme counted all experience in Exp; the new one the share of the level done.
TEST_F(GameUserOperationsTest, OldExperienceBecomesTheShareOfTheLevel) {
    GameConfig* config = GameConfig::sharedGameConfig();
    // In the old scheme level 3 runs from 1,020 to 2,460, a span of 1,440 points. The cases below
    // are built on these two figures.
    ASSERT_EQ(config->getOldLevelExp(2), 1020);
    ASSERT_EQ(config->getOldLevelExp(3), 2460);
    struct Case {
        int level;
        double exp;
        long long current;
    };
    const Case cases[] = {
        {1, 0.0, 0},            // a new player
        {3, 1740.0, 13640 / 2}, // half of level 3 (1,020 to 2,460)
        {3, 1020.0 + 1440 * 0.573, 13640 * 57 / 100},
        {3, 100.0, 0},       // below the level's start
        {3, 99999.0, 13640}, // beyond its end: the level is done
        {0, 50.0, 0},        // a level of no span
    };
    for (const Case& c : cases) {
        GameUser* user = GameUser::create();
        user->setLevel(c.level);
        user->setExp(c.exp);
        // A value that matches none of the expected results, so a call that leaves the experience
        // untouched is noticed.
        user->setCurrentLevelExp(12345);
        user->correctExp();
        EXPECT_EQ(user->getNextLevelMaxExp(), levelExp(c.level)) << c.level << " " << c.exp;
        EXPECT_EQ(user->getCurrentLevelExp(), c.current) << c.level << " " << c.exp;
    }
}

TEST_F(GameUserOperationsTest, AClaimedMissionPaysThePlayer) {
    AchievementController* missions = AchievementController::sharedController();
    AchievementData* mission = missions->getAchievementData(31); // 5 double ups: 100,000 coins
    ASSERT_NE(mission, nullptr);
    // The status is set by hand, so the mission can be claimed without playing the five double
    // ups.
    mission->setAchievementStatus(kAchievementStatusCompleted);
    m_pUser->setCoinsCount(5);
    // The reward goes to the player passed in, not to the one held by the data source: 5 + 100,000
    // coins.
    ASSERT_TRUE(missions->claimAchievement(mission, m_pUser));
    EXPECT_EQ(m_pUser->getCoinsCount(), 100005);
    EXPECT_TRUE(userDataSaved());
}

// A win of 0 stakes nothing: no card is drawn and no double up counts towards the missions.
TEST_F(GameUserOperationsTest, ADoubleUpOfNothingWonIsRefused) {
    m_pUser->setCoinsCount(10000);
    for (long long win : {0LL, -5LL}) {
        m_pUser->setWinCount(win);
        // A copy from before the calls, needed because the record would be changed in place if a
        // card were drawn.
        const std::vector<int> before = cards(m_pUser);
        for (int pick : {kCardTypeRed, kCardTypeBlack, kCardTypeHeart}) {
            EXPECT_EQ(m_pUser->doubleUp(pick), 0) << win;
        }
        EXPECT_EQ(cards(m_pUser), before);
        EXPECT_EQ(m_pUser->getCoinsCount(), 10000);
        EXPECT_EQ(m_pUser->getWinCount(), win);
    }
    EXPECT_EQ(AchievementController::sharedController()->getDoubleUpCount(), 0);
    EXPECT_FALSE(userDataSaved());
}
