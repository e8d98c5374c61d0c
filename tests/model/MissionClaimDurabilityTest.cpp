// A claimed mission and its reward live in two archives (the missions' and the player's):
// whichever write a crash cuts off, the reward is paid exactly once, at the latest when the
// game loads again.
#include "model/AchievementController.h"
#include "model/AchievementData.h"
#include "model/AchievementRewardDelegate.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Mission 31 (5 double ups) pays 100,000 coins.
const int kMission = 31;
const long long kReward = 100000;

std::string writable(const std::string& name) {
    return engine::FileUtils::shared().writablePath() + name;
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

// A receiver that takes nothing: the claim's own write is all that reaches the files.
class NoReceiver : public AchievementRewardDelegate {};

class MissionClaimDurabilityTest : public testing::Test {
protected:
    void SetUp() override {
        clearFiles();
        DataSource::resetSharedDataSource();
        player()->setCoinsCount(5);
        // The game's missions are built over the game's player and saved with it.
        AchievementController::sharedController()->getAchievementData(kMission)->setAchievementStatus(
            kAchievementStatusCompleted);
        ASSERT_TRUE(DataSource::sharedDataSource()->save());
    }
    void TearDown() override {
        ::rmdir(writable("userdata.bin.bk").c_str());
        AchievementController::sharedController()->getAchievementData(kMission)->setAchievementStatus(
            kAchievementStatusInProgress);
        DataSource::resetSharedDataSource();
        clearFiles();
    }
    static void clearFiles() {
        for (const char* name : {"userdata.bin", "userdata_bk.bin", "AchievementData.bin"}) {
            std::remove(writable(name).c_str());
            std::remove((writable(name) + ".bk").c_str());
            std::remove((writable(name) + ".kept").c_str());
        }
    }
    static GameUser* player() { return DataSource::sharedDataSource()->getGameUser(); }
    // The game started again: the player and the missions read from the files.
    static AchievementController* restart() {
        DataSource::resetSharedDataSource();
        return AchievementController::create(player());
    }
};

} // namespace

// The claim was written, the player's save was not (here: it fails; in the field, the game
// was killed in between): the next load pays the reward.
TEST_F(MissionClaimDurabilityTest, ARewardThatNeverReachedThePlayersSaveIsPaidAtTheNextLoad) {
    std::remove(writable("userdata.bin.bk").c_str());
    ASSERT_EQ(::mkdir(writable("userdata.bin.bk").c_str(), 0755), 0);
    AchievementController* missions = AchievementController::sharedController();
    ASSERT_TRUE(missions->claimAchievement(missions->getAchievementData(kMission), player()));
    ASSERT_EQ(::rmdir(writable("userdata.bin.bk").c_str()), 0);

    AchievementController* loaded = restart();
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward) << "paid at the load";
    EXPECT_EQ(loaded->getAchievementData(kMission)->getAchievementStatus(), kAchievementStatusClaimed);
    EXPECT_TRUE(loaded->getPendingClaims().empty());

    // That payment was saved: a further load pays nothing more.
    AchievementController* again = restart();
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward);
    EXPECT_EQ(again->getAchievementData(kMission)->getAchievementStatus(), kAchievementStatusClaimed);
}

// The player's save holds the reward, the missions' next write was cut off (it still lists
// the claim as pending): the next load pays nothing again.
TEST_F(MissionClaimDurabilityTest, ARewardThatReachedThePlayersSaveIsNotPaidTwice) {
    {
        engine::Ref<AchievementController> claiming = AchievementController::create(player());
        AchievementData* mission = claiming->getAchievementData(kMission);
        mission->setAchievementStatus(kAchievementStatusCompleted);
        NoReceiver nobody;
        ASSERT_TRUE(claiming->claimAchievement(mission, &nobody));
    }
    const std::string claimWritten = bytes(writable("AchievementData.bin"));
    player()->creditAchievementRewards(kMission, {{kIAPProductTypeCoins, static_cast<int>(kReward)}});
    writeBytes(writable("AchievementData.bin"), claimWritten); // the missions' later write lost
    std::remove(writable("AchievementData.bin.bk").c_str());

    AchievementController* loaded = restart();
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward) << "paid once";
    EXPECT_TRUE(player()->didReceiveAchievementRewards(kMission));
    EXPECT_EQ(loaded->getAchievementData(kMission)->getAchievementStatus(), kAchievementStatusClaimed);
    EXPECT_FALSE(loaded->claimAchievement(loaded->getAchievementData(kMission), player()));
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward);
}

// A claim with every write done leaves nothing pending and pays once.
TEST_F(MissionClaimDurabilityTest, AClaimWrittenInFullPaysOnce) {
    AchievementController* missions = AchievementController::sharedController();
    ASSERT_TRUE(missions->claimAchievement(missions->getAchievementData(kMission), player()));
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward);
    EXPECT_TRUE(missions->getPendingClaims().empty());

    AchievementController* loaded = restart();
    EXPECT_EQ(player()->getCoinsCount(), 5 + kReward);
    EXPECT_TRUE(player()->didReceiveAchievementRewards(kMission));
    EXPECT_EQ(loaded->getAchievementData(kMission)->getAchievementStatus(), kAchievementStatusClaimed);
}
