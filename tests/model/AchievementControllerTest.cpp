// The mission controller: the first launch, completion along the chains with one toast at a
// time, the counted events, sorting, the archive with damaged contents, and claiming.
#include "MissionFixture.h"

#include "model/AchievementRewardDelegate.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using missiontest::ids;
using missiontest::Stage;
using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

// Builds mission controllers on a fresh stage, feeds them game events and reads back statuses,
// sorted arrays, toasts and the archive. build() takes the player's values only when there is no
// archive, so a test that needs one writes it with writeArchive() or saves an earlier controller
// first. archivedStatus() reads the file, which tells what was saved apart from what is held in
// memory. UpdateCounter and RewardLog listen from outside and record what the controller tells
// others. A toast needs Stage::runScene() before the event that brings it.
const std::vector<int> kChainStarts = {1, 21, 31, 41, 51, 71, 81, 91};

// Counts the posts of kNotificationUpdateAchievement while it lives.
class UpdateCounter {
public:
    // The plain object serves only as the name under which the observer is added and removed. The
    // Ref keeps it alive after the autorelease.
    UpdateCounter() : m_pOwner(engine::autoreleased(new engine::Object())) {
        engine::NotificationCenter::shared().addObserver(m_pOwner.get(), kNotificationUpdateAchievement,
                                                         [this](engine::Object*) { ++m_nPosts; });
    }
    // The observer writes through a pointer to this counter, so it has to go first; a later post
    // would write into a dead object.
    ~UpdateCounter() { engine::NotificationCenter::shared().removeAllObservers(m_pOwner.get()); }
    int posts() const { return m_nPosts; }

private:
    engine::Ref<engine::Object> m_pOwner;
    int m_nPosts = 0;
};

// The statuses of the missions as the archive file holds them ("Achievement_<ID>" -> status).
std::vector<std::pair<int, int>> archivedStatuses() {
    engine::Dictionary* root = qorvex::QXKeyedArchiver::unarchiveFromFile(
        qorvex::BuildSettings::current().achievementKey.c_str(), missiontest::archivePath().c_str());
    std::vector<std::pair<int, int>> statuses;
    // Each step passes a null on, so a missing file, a record of another type or absent missions
    // all end in an empty list.
    QXCoder* record = root ? engine::cast<QXCoder>(root->objectForKey(std::string("Achievement"))) : nullptr;
    engine::Dictionary* missions = record ? record->decodeDictionaryForKey("AchievementDataDic") : nullptr;
    if (!missions) {
        return statuses;
    }
    for (const engine::Dictionary::Entry& entry : *missions) {
        // An entry that is not a record is left out instead of ending the walk.
        if (auto* mission = engine::cast<QXCoder>(entry.object.get())) {
            statuses.emplace_back(mission->decodeIntForKey("AchievementID"),
                                  mission->decodeIntForKey("AchievementStatus"));
        }
    }
    return statuses;
}

// Reads the whole file again on each call, so it gives the state at that moment. A mission the
// file does not hold, or no file, gives 0.
int archivedStatus(int id) {
    for (const auto& [archivedID, status] : archivedStatuses()) {
        if (archivedID == id) {
            return status;
        }
    }
    return 0;
}

// Writes an archive of the given controller-record keys.
void writeArchive(engine::Dictionary* keys) {
    // An archived object is a dictionary with its class name under "CodingClass" and its keys
    // under "CodingValue"; this form is what lets the record come back as a QXCoder.
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create("QXCoder"), "CodingClass");
    record->setObject(keys, "CodingValue");
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(record, "Achievement");
    // On failure this leaves only the helper; the calling test runs on with the failure noted.
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().achievementKey.c_str(), missiontest::archivePath().c_str()));
}

// One mission in the same form as the controller's record. The status goes in unchecked, so that a
// test can write values the controller has to refuse.
engine::Dictionary* missionRecord(int id, int status) {
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(QXNumber::create(id), "AchievementID");
    keys->setObject(QXNumber::create(status), "AchievementStatus");
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create("QXCoder"), "CodingClass");
    record->setObject(keys, "CodingValue");
    return record;
}

// Records every reward it is handed, with what the missions archive said at that moment.
class RewardLog : public AchievementRewardDelegate {
public:
    explicit RewardLog(int watchedMission) : m_nWatched(watchedMission) {}
    void creditAchievementReward(int rewardType, int rewardCount) override {
        credits.emplace_back(rewardType, rewardCount);
        // The file is read inside the credit call. A claim saved beforehand shows as claimed here;
        // one saved only afterwards would still show its old status.
        archivedAtCredit.push_back(archivedStatus(m_nWatched));
    }
    std::vector<std::pair<int, int>> credits;
    std::vector<int> archivedAtCredit;

private:
    int m_nWatched;
};

class AchievementControllerTest : public testing::Test {
protected:
    void SetUp() override { m_stage.start(); }
    void TearDown() override {
        // Released while the stage it was built on still runs.
        m_pController = nullptr;
        m_stage.stop();
    }
    // A controller built now; without an archive, a player of this level and balance.
    AchievementController* build(int level = 1, long long coins = 2000000) {
        GameUser* player = GameUser::create();
        player->setLevel(level);
        player->setCoinsCount(coins);
        // Replaces the controller held before, so a pointer from an earlier build() must not be
        // used any more.
        m_pController = AchievementController::create(player);
        return m_pController;
    }
    // Only for missions of the table: an unknown ID gives a null mission, which is not checked
    // here.
    int status(int id) const { return m_pController->getAchievementData(id)->getAchievementStatus(); }

    Stage m_stage;
    engine::Ref<AchievementController> m_pController;
};

} // namespace

TEST_F(AchievementControllerTest, FirstLaunchOpensTheFirstMissionOfEveryChainAndWritesTheArchive) {
    // The whole test rests on there being no archive yet; with one, the player's level and balance
    // would not be read.
    ASSERT_FALSE(missiontest::archiveExists());
    Stage::runScene();
    AchievementController* controller = build();

    EXPECT_EQ(ids(controller->getInProgressArray()), (std::vector<int>{81, 31, 41, 51, 71, 1, 21, 91}))
        << "by kind, then in table order";
    EXPECT_EQ(controller->getCompletedArray()->count(), 0u);
    EXPECT_EQ(controller->getDoneArray()->count(), 0u);
    int locked = 0;
    for (int id :
         {2, 3, 4, 22, 23, 24, 25, 32, 33, 34, 42, 43, 44, 52, 53, 54, 72, 73, 74, 82, 83, 84, 92, 93, 94}) {
        locked += status(id) == kAchievementStatusLocked ? 1 : 0;
    }
    // These 25 and the 8 missions in progress make up the 33 of the table, and the archive must
    // hold them all, locked ones included.
    EXPECT_EQ(locked, 25);
    EXPECT_EQ(controller->getLevel(), 1);
    EXPECT_EQ(controller->getCoinCount(), 2000000);
    EXPECT_EQ(Stage::toastCount(), 0);
    EXPECT_TRUE(missiontest::archiveExists());
    EXPECT_EQ(archivedStatuses().size(), 33u);
    EXPECT_EQ(archivedStatus(81), kAchievementStatusInProgress);

    // Every mission has its one reward.
    const auto* reward = engine::cast<engine::Dictionary>(
        controller->getAchievementData(1)->getRewardArray()->objectAtIndex(0));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(engine::cast<engine::Integer>(reward->objectForKey(std::string("rewardType")))->getValue(),
              kIAPProductTypeBoosterX2);
    EXPECT_EQ(engine::cast<engine::Integer>(reward->objectForKey(std::string("rewardCount")))->getValue(), 1);
}

TEST_F(AchievementControllerTest, ABalancePastTwoTargetsCompletesBothWithOneToast) {
    Stage::runScene();
    AchievementController* controller = build();
    UpdateCounter updates;

    // One call walks the chain: 1 and 2 are reached, 3 opens because 2 is done, and 4 stays locked
    // behind it.
    controller->coins(10000000);
    EXPECT_EQ(status(1), kAchievementStatusCompleted);
    EXPECT_EQ(status(2), kAchievementStatusCompleted);
    EXPECT_EQ(status(3), kAchievementStatusInProgress);
    EXPECT_EQ(status(4), kAchievementStatusLocked);
    EXPECT_EQ(ids(controller->getCompletedArray()), (std::vector<int>{1, 2}));
    // Two completions from one event are told in one post.
    EXPECT_EQ(updates.posts(), 1);
    EXPECT_EQ(archivedStatus(2), kAchievementStatusCompleted);
    ASSERT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(Stage::toast()->getAchievementData(), controller->getAchievementData(1));

    // While the toast is in view a further completion shows nothing.
    controller->levelUp(5);
    EXPECT_EQ(status(21), kAchievementStatusCompleted);
    EXPECT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(Stage::toast()->getAchievementData(), controller->getAchievementData(1));

    // The toast is gone after its 3 s; the next completion shows its own.
    Stage::stepSeconds(2.9f);
    EXPECT_EQ(Stage::toastCount(), 1);
    Stage::stepSeconds(0.2f);
    EXPECT_EQ(Stage::toastCount(), 0);
    // The completion of mission 21, which came while the view was taken, is not made up for later:
    // the next toast belongs to mission 3.
    controller->coins(20000000);
    ASSERT_EQ(Stage::toastCount(), 1);
    EXPECT_EQ(Stage::toast()->getAchievementData(), controller->getAchievementData(3));
}

TEST_F(AchievementControllerTest, CountedEventsRaiseTheirOwnCounter) {
    AchievementController* controller = build();
    using Event = std::function<void()>;
    const std::vector<std::pair<Event, int>> events = {
        {[controller] { controller->spin(); }, kAchievementTypeSpin},
        {[controller] { controller->luckySpin(); }, kAchievementTypeLuckySpin},
        {[controller] { controller->doubleUp(); }, kAchievementTypeDoubleUp},
        {[controller] { controller->freeSpin(); }, kAchievementTypeFreeSpin},
        {[controller] { controller->bonusGame(); }, kAchievementTypeBonusGame},
        {[controller] { controller->useBooster(); }, kAchievementTypeUseBooster},
    };
    for (const auto& [event, type] : events) {
        SCOPED_TRACE(type);
        std::vector<long long> before;
        // All eleven kinds are compared, not just the expected one, so an event that also raised a
        // second counter would fail. Kinds start at 1 and the vector at 0, so kind 1 is found at
        // before[0].
        for (int kind = 1; kind <= 11; ++kind) {
            before.push_back(controller->getCounterValue(kind));
        }
        event();
        for (int kind = 1; kind <= 11; ++kind) {
            EXPECT_EQ(controller->getCounterValue(kind), before[kind - 1] + (kind == type ? 1 : 0)) << kind;
        }
    }
    EXPECT_EQ(controller->getBigWinCount(), 0);

    // Highest values only for the balance and the single win; purchases add up.
    UpdateCounter updates;
    // The record already stands at 2000000. A lower balance, an equal one, and wins of zero or
    // less change nothing and so post nothing.
    controller->coins(1000);
    controller->coins(2000000);
    controller->singleWinning(0);
    controller->singleWinning(-5);
    EXPECT_EQ(controller->getCoinCount(), 2000000);
    EXPECT_EQ(controller->getSingleWinning(), 0);
    EXPECT_EQ(updates.posts(), 0);
    controller->singleWinning(700);
    // Smaller than the 700 before it, so the record stays; a sum would have given 1000.
    controller->singleWinning(300);
    EXPECT_EQ(controller->getSingleWinning(), 700);
    // 100000 and 60000 make 160000, still short of mission 91. The 40000 further down bring the
    // sum to 200000 and complete it.
    controller->buyCoins(100000);
    controller->buyCoins(60000);
    EXPECT_EQ(controller->getBuyCoinCount(), 160000);
    EXPECT_EQ(status(91), kAchievementStatusInProgress);
    controller->buyCoins(40000);
    EXPECT_EQ(status(91), kAchievementStatusCompleted);
    EXPECT_EQ(status(92), kAchievementStatusInProgress);

    // The counter stops at the top of its range; one more would overflow a signed int, which C++
    // leaves undefined.
    controller->setSpinCount(INT_MAX);
    controller->spin();
    EXPECT_EQ(controller->getSpinCount(), INT_MAX);
    // Only 1 of the 10 coins still fits, and the sum is held at the maximum instead of wrapping to
    // a negative number.
    controller->setBuyCoinCount(LLONG_MAX - 1);
    controller->buyCoins(10);
    EXPECT_EQ(controller->getBuyCoinCount(), LLONG_MAX);
}

TEST_F(AchievementControllerTest, AChainAdvancesOneOpeningAtATimeAndCountsWhatWasNotOpen) {
    AchievementController* controller = build();
    for (int i = 0; i < 10; ++i) {
        controller->spin();
    }
    EXPECT_EQ(status(81), kAchievementStatusCompleted);
    EXPECT_EQ(status(82), kAchievementStatusInProgress);

    // Counted meanwhile: the next spin completes every mission of the chain it has passed,
    // locked ones included, and opens the one after the last of them.
    controller->setSpinCount(499);
    // Raises the count from 499 to 500, which reaches the targets of 82 and 83 but not that of 84.
    controller->spin();
    EXPECT_EQ(status(82), kAchievementStatusCompleted);
    EXPECT_EQ(status(83), kAchievementStatusCompleted);
    EXPECT_EQ(status(84), kAchievementStatusInProgress);
    EXPECT_EQ(ids(controller->getCompletedArray()), (std::vector<int>{81, 82, 83}));

    // A claimed mission is never completed again.
    controller->getAchievementData(81)->setAchievementStatus(kAchievementStatusClaimed);
    // The status was set past the controller, so the arrays still show the old one until they are
    // sorted again.
    controller->sortAchievementData();
    // The count is now 501, far past the target of 81, and would complete it again if the status
    // were not looked at.
    controller->spin();
    EXPECT_EQ(status(81), kAchievementStatusClaimed);
    EXPECT_EQ(ids(controller->getDoneArray()), (std::vector<int>{81}));
    EXPECT_EQ(ids(controller->getCompletedArray()), (std::vector<int>{82, 83}));
}

TEST_F(AchievementControllerTest, CountersAndStatusesComeBackFromTheArchive) {
    AchievementController* first = build();
    first->doubleUp();
    for (int i = 0; i < 5; ++i) {
        first->bonusGame();
    }
    // Too large for 32 bits, so it comes back whole only if the archive keeps the number in 64.
    first->singleWinning(5000000000LL);
    first->buyCoins(250000);
    first->setBigWinCount(3);
    first->luckySpin();
    // The second controller knows only the file, so everything set above must be in it by now.
    first->save();

    Stage::runScene();
    // Values far from the saved ones: if the player were read, the level would be 40 and not 1,
    // and the balance 99000000 and not 2000000.
    AchievementController* second = build(40, 99000000);
    EXPECT_EQ(second->getDoubleUpCount(), 1);
    EXPECT_EQ(second->getBonusGameCount(), 5);
    EXPECT_EQ(second->getSingleWinning(), 5000000000LL);
    EXPECT_EQ(second->getBuyCoinCount(), 250000);
    EXPECT_EQ(second->getBigWinCount(), 3);
    EXPECT_EQ(second->getLuckySpinCount(), 1);
    EXPECT_EQ(second->getLevel(), 1) << "with an archive the player's level is not read";
    EXPECT_EQ(second->getCoinCount(), 2000000);
    // The five bonus games completed this mission in the first controller, and the one after it
    // comes back open.
    EXPECT_EQ(status(51), kAchievementStatusCompleted);
    EXPECT_EQ(status(52), kAchievementStatusInProgress);
    EXPECT_EQ(status(91), kAchievementStatusCompleted);
    EXPECT_EQ(Stage::toastCount(), 0);
}

TEST_F(AchievementControllerTest, LoadingCompletesReachedMissionsWithoutAToast) {
    engine::Dictionary* keys = engine::Dictionary::create();
    // There are no mission records here, so the statuses start from the table and the counters
    // alone decide. Twelve spins pass mission 81, which ten complete, and open 82.
    keys->setObject(QXNumber::create(12), "SpinCount");
    // More than the 200000 that complete mission 91 through buyCoins(), yet loading by itself
    // leaves that mission open.
    keys->setObject(QXNumber::create(300000LL), "BuyCoinsCount");
    writeArchive(keys);
    Stage::runScene();
    build();
    EXPECT_EQ(status(81), kAchievementStatusCompleted);
    EXPECT_EQ(status(82), kAchievementStatusInProgress);
    EXPECT_EQ(status(91), kAchievementStatusInProgress) << "coins bought wait for the next purchase";
    EXPECT_EQ(Stage::toastCount(), 0);
}

// The archive is outside input: entries the table lacks, damaged statuses and foreign
// entries change nothing; missing parts keep the table.
TEST_F(AchievementControllerTest, ADamagedArchiveLoadsTheTableWithWhatIsSound) {
    engine::Dictionary* missions = engine::Dictionary::create();
    missions->setObject(missionRecord(999, kAchievementStatusCompleted), "Achievement_999");
    // The one sound mission entry. It is taken as it stands, although mission 1 before it in the
    // chain is still in progress.
    missions->setObject(missionRecord(2, kAchievementStatusClaimed), "Achievement_2");
    // 7, -1 and 0 are no statuses a mission can have. Each of these missions starts a chain, so
    // the table's own status, in progress, has to remain.
    missions->setObject(missionRecord(21, 7), "Achievement_21");
    missions->setObject(missionRecord(31, -1), "Achievement_31");
    missions->setObject(missionRecord(41, 0), "Achievement_41");
    missions->setObject(engine::String::create("not a record"), "Achievement_51");
    engine::Dictionary* keys = engine::Dictionary::create();
    keys->setObject(missions, "AchievementDataDic");
    keys->setObject(QXNumber::create(3), "DoubleUpCount");
    writeArchive(keys);
    AchievementController* controller = build();

    EXPECT_EQ(controller->getAchievementData(999), nullptr);
    EXPECT_EQ(status(2), kAchievementStatusClaimed);
    EXPECT_EQ(status(21), kAchievementStatusInProgress);
    EXPECT_EQ(status(31), kAchievementStatusInProgress);
    EXPECT_EQ(status(41), kAchievementStatusInProgress);
    EXPECT_EQ(status(51), kAchievementStatusInProgress);
    EXPECT_EQ(controller->getDoubleUpCount(), 3);
    // Eight chain starts in progress and mission 2 among the done ones make 9. Locked missions
    // stand in none of the three arrays, and the unknown 999 has added nothing.
    EXPECT_EQ(controller->getInProgressArray()->count() + controller->getCompletedArray()->count() +
                  controller->getDoneArray()->count(),
              9u);

    // Without the missions the counters still come back.
    keys = engine::Dictionary::create();
    // Four free spins reach no target, so the missions stay exactly as on a first launch.
    keys->setObject(QXNumber::create(4), "FreeSpinCount");
    writeArchive(keys);
    controller = build();
    EXPECT_EQ(controller->getFreeSpinCount(), 4);
    EXPECT_EQ(ids(controller->getInProgressArray()), (std::vector<int>{81, 31, 41, 51, 71, 1, 21, 91}));

    // A root without the controller's record keeps the table and zero counters.
    engine::Dictionary* root = engine::Dictionary::create();
    // A number stands where the record should be.
    root->setObject(QXNumber::create(1), "Achievement");
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().achievementKey.c_str(), missiontest::archivePath().c_str()));
    // The file exists, so this is no first launch: level 30 and 80000000 coins are not read, the
    // counters stay at zero, and no level mission moves on.
    controller = build(30, 80000000);
    EXPECT_EQ(controller->getLevel(), 0);
    EXPECT_EQ(controller->getCoinCount(), 0);
    EXPECT_EQ(status(22), kAchievementStatusLocked);
}

TEST_F(AchievementControllerTest, AClaimIsSavedBeforeItsRewardIsCredited) {
    AchievementController* controller = build();
    // Exactly the target of mission 1, which already counts as reached.
    controller->coins(5000000);
    ASSERT_EQ(status(1), kAchievementStatusCompleted);
    AchievementData* mission = controller->getAchievementData(1);

    RewardLog rewards(1);
    UpdateCounter updates;
    // With nobody to credit the reward the claim is refused before anything changes, so the
    // mission can still be claimed later.
    EXPECT_FALSE(controller->claimAchievement(mission, nullptr));
    EXPECT_FALSE(controller->claimAchievement(nullptr, &rewards));
    EXPECT_FALSE(controller->claimAchievement(controller->getAchievementData(2), &rewards)) << "in progress";
    // Carries the right ID and status but is another object: the claim goes by the table's own
    // mission, not by its number.
    AchievementData* foreign = AchievementData::create();
    foreign->setAchievementID(1);
    foreign->setAchievementStatus(kAchievementStatusCompleted);
    EXPECT_FALSE(controller->claimAchievement(foreign, &rewards)) << "not this table's";
    EXPECT_EQ(status(1), kAchievementStatusCompleted);
    EXPECT_TRUE(rewards.credits.empty());
    // None of the refused claims has told the listeners of a change.
    EXPECT_EQ(updates.posts(), 0);

    // The status is saved before the reward is handed over, so a stop between the two could cost
    // the reward but never pay it twice.
    EXPECT_TRUE(controller->claimAchievement(mission, &rewards));
    EXPECT_EQ(rewards.credits, (std::vector<std::pair<int, int>>{{kIAPProductTypeBoosterX2, 1}}));
    EXPECT_EQ(rewards.archivedAtCredit, (std::vector<int>{kAchievementStatusClaimed}));
    EXPECT_EQ(status(1), kAchievementStatusClaimed);
    EXPECT_EQ(ids(controller->getDoneArray()), (std::vector<int>{1}));
    EXPECT_EQ(controller->getCompletedArray()->count(), 0u);
    EXPECT_EQ(updates.posts(), 1);

    // A second claim pays nothing.
    EXPECT_FALSE(controller->claimAchievement(mission, &rewards));
    EXPECT_EQ(rewards.credits.size(), 1u);
}

TEST_F(AchievementControllerTest, AClaimThatCannotBeSavedPaysNothing) {
    AchievementController* controller = build();
    controller->levelUp(5);
    ASSERT_EQ(status(21), kAchievementStatusCompleted);

    const std::string writable = engine::FileUtils::shared().writablePath();
    // No such folder exists, so writing the archive fails while the controller in memory stays
    // intact.
    engine::FileUtils::shared().setWritablePath(writable + "missing-folder/");
    RewardLog rewards(21);
    const bool claimed = controller->claimAchievement(controller->getAchievementData(21), &rewards);
    // Put back before the first check, with the result kept in a local, so that a failed check
    // cannot leave the wrong path behind.
    engine::FileUtils::shared().setWritablePath(writable);

    EXPECT_FALSE(claimed);
    EXPECT_TRUE(rewards.credits.empty());
    // The claim was taken back in memory too. The mission is completed as before and stands in its
    // array, ready for another try.
    EXPECT_EQ(status(21), kAchievementStatusCompleted);
    EXPECT_EQ(ids(controller->getCompletedArray()), (std::vector<int>{21}));
}

TEST_F(AchievementControllerTest, WithoutARunningSceneACompletionShowsNoToast) {
    AchievementController* controller = build();
    // Reaches all four coin missions in one call. Progress does not depend on a scene; only the
    // toast does.
    controller->coins(50000000);
    EXPECT_EQ(status(4), kAchievementStatusCompleted);
    EXPECT_EQ(Stage::toastCount(), 0);
}

TEST_F(AchievementControllerTest, TheGamesControllerIsBuiltOnce) {
    // Goes through the game's own accessor and not build(); the second call must give the same
    // object, or events and claims would reach different controllers.
    AchievementController* shared = AchievementController::sharedController();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(AchievementController::sharedController(), shared);
    // The last mission of the last chain, which shows that the shared controller has loaded its
    // table to the end.
    EXPECT_EQ(shared->getAchievementData(94)->getTargetCount(), 100000000);
}
