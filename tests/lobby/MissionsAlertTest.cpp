// The missions list: its three sections in order, a claim that pays every reward once and
// moves the mission to the end after the delayed reload, and the toast of a mission
// completed while the list is open, drawn over it.
#include "ScreenStage.h"

#include "lobby/MissionRewardNode.h"
#include "lobby/MissionsAlert.h"
#include "lobby/MissionsCell.h"
#include "lobby/NewMissionsNode.h"

#include "ui/QXLabelBMFont.h"

#include "kit/MathUtil.h"

#include "model/AchievementController.h"
#include "model/AchievementData.h"
#include "model/AchievementDefine.h"
#include "model/GameUserDefine.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <vector>

using testsupport::InputDriver;

namespace {

class MissionsAlertTest : public screentest::ScreenStage {
protected:
    static AchievementController* missions() { return AchievementController::sharedController(); }
    // The first mission of the spin chain completed by the counter reaching its target.
    static AchievementData* completeFirstSpinMission() {
        AchievementData* first = nullptr;
        // The loop only finds the mission. The update that changes its status comes after it, so
        // the array is not altered while it is being walked.
        for (engine::Object* item : *missions()->getInProgressArray()) {
            auto* mission = engine::cast<AchievementData>(item);
            if (mission->getAchievementType() == kAchievementTypeSpin) {
                first = mission;
                break;
            }
        }
        if (first) {
            // The count has to reach the target before the update, which compares the two and
            // completes the mission. Without a running spin mission nothing is changed and null is
            // returned, so the callers check for it.
            missions()->setSpinCount(first->getTargetCount());
            missions()->updateAchievementData(kAchievementTypeSpin);
        }
        return first;
    }
    MissionsAlert* open() {
        MissionsAlert* alert = MissionsAlert::create();
        EXPECT_NE(alert, nullptr);
        alert->showInNode(m_pScene, true);
        // Gives the opening a second to run before a test reads or taps the cells.
        stepSeconds(1.0f);
        return alert;
    }
    // Gives null when the table has no MissionsCell for the row.
    static MissionsCell* cellOf(MissionsAlert* alert, unsigned int row) {
        return dynamic_cast<MissionsCell*>(alert->getTableLayer()->cellForRow(row));
    }
    // Adds up the coin rewards alone, since a mission may carry several rewards of different
    // types. Entries without an integer type or count are left out.
    static long long coinRewardOf(AchievementData* mission) {
        long long coins = 0;
        for (engine::Object* item : *mission->getRewardArray()) {
            auto* reward = engine::cast<engine::Dictionary>(item);
            auto* type = engine::cast<engine::Integer>(reward->objectForKey("rewardType"));
            auto* count = engine::cast<engine::Integer>(reward->objectForKey("rewardCount"));
            if (type && count && type->getValue() == kIAPProductTypeCoins) {
                coins += count->getValue();
            }
        }
        return coins;
    }
    // Looks at the scene's direct children, because the badges fly in the scene and not inside the
    // cell that was claimed.
    static int badgesInScene(engine::Node* scene) {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<MissionRewardNode*>(child) ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(MissionsAlertTest, TheListShowsCompletedThenRunningThenClaimed) {
    AchievementData* completed = completeFirstSpinMission();
    ASSERT_NE(completed, nullptr);
    ASSERT_EQ(completed->getAchievementStatus(), kAchievementStatusCompleted);
    MissionsAlert* alert = open();
    const unsigned int rows = alert->tableLayerNumberOfRows(alert->getTableLayer());
    EXPECT_EQ(rows, missions()->getCompletedArray()->count() + missions()->getInProgressArray()->count() +
                        missions()->getDoneArray()->count());
    // Completed missions come first, so row 0 has to be the first of the completed array.
    MissionsCell* first = cellOf(alert, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAchievementData(), missions()->getCompletedArray()->objectAtIndex(0));
    EXPECT_TRUE(first->getClaimMenuItem()->isVisible());
    EXPECT_FALSE(first->getFinishedSprite()->isVisible());
    // One reward node is drawn for each reward of the mission.
    EXPECT_EQ(first->getRewardNodes()->count(), first->getAchievementData()->getRewardArray()->count());

    // The number of completed missions is also the index of the first running row: with one
    // completed, row 1 is the first still in progress.
    const unsigned int running = static_cast<unsigned int>(missions()->getCompletedArray()->count());
    MissionsCell* second = cellOf(alert, running);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAchievementData()->getAchievementStatus(), kAchievementStatusInProgress);
    EXPECT_FALSE(second->getClaimMenuItem()->isVisible());
    ASSERT_NE(second->getProgressLabel(), nullptr);
    EXPECT_TRUE(second->getProgressLabel()->isVisible());
    // The progress text must run over two lines, so it has to contain a line break.
    EXPECT_NE(std::string(second->getProgressLabel()->getString()).find('\n'), std::string::npos);
    EXPECT_TRUE(insideWindow(alert->getBackgroundNode()));
    EXPECT_TRUE(insideWindow(alert->getBoardMenu()->getChildByTag(MissionsAlert::kCloseTag)));
    EXPECT_TRUE(insideWindow(first->getClaimMenuItem()));
    EXPECT_FALSE(shot("lobby_missions_list.png").empty());
}

// Every reward is credited once (a second tap is stale), each with its own flying badge; a
// second after the update the mission is listed among the claimed rows at the end.
TEST_F(MissionsAlertTest, AClaimPaysOnceAndTheMissionMovesToTheEnd) {
    AchievementData* mission = completeFirstSpinMission();
    ASSERT_NE(mission, nullptr);
    MissionsAlert* alert = open();
    MissionsCell* cell = cellOf(alert, 0);
    ASSERT_EQ(cell->getAchievementData(), mission);
    const long long coins = player()->getCoinsCount();
    const long long reward = coinRewardOf(mission);
    // With a reward of 0 the coin checks below would pass even if nothing was paid.
    ASSERT_GT(reward, 0);

    // Goes through the real touch path, so the button must be visible and reachable as well as
    // wired to the claim.
    ASSERT_TRUE(InputDriver::tapNode(cell->getClaimMenuItem()));
    EXPECT_EQ(mission->getAchievementStatus(), kAchievementStatusClaimed);
    EXPECT_EQ(player()->getCoinsCount(), coins + reward);
    EXPECT_FALSE(cell->getClaimMenuItem()->isVisible());
    EXPECT_TRUE(cell->getFinishedSprite()->isVisible());
    EXPECT_EQ(badgesInScene(m_pScene), static_cast<int>(mission->getRewardArray()->count()));
    // The button is hidden by now, so the action is called directly to stand for a tap that
    // arrives late. The mission's Claimed status has to stop a second payment.
    cell->claimMenuItemAction(cell->getClaimMenuItem());
    EXPECT_EQ(player()->getCoinsCount(), coins + reward) << "paid once";
    {
        // Loads the stored state afresh, which shows that the claim was saved and not only counted
        // in memory.
        DataSource saved;
        EXPECT_EQ(saved.getGameUser()->getCoinsCount(), coins + reward);
    }

    // At 0.9 s the list still shows its old order, with the claimed mission in row 0; at 1.4 s the
    // reload is done.
    stepSeconds(0.9f);
    EXPECT_EQ(cellOf(alert, 0)->getAchievementData(), mission) << "the reload waits a second";
    stepSeconds(0.5f);
    EXPECT_EQ(badgesInScene(m_pScene), 0) << "the badges fade and go";
    const unsigned int rows = alert->tableLayerNumberOfRows(alert->getTableLayer());
    const engine::Array* done = missions()->getDoneArray();
    // Needed before the index is used: the position of a mission that is not in the array would
    // give a meaningless row.
    ASSERT_TRUE(done->containsObject(mission));
    // The claimed rows are the last ones, so rows minus their count is where they begin. With 20
    // rows, 3 of them claimed and the mission at index 1, the row is 20 - 3 + 1 = 18.
    const unsigned int row = rows - static_cast<unsigned int>(done->count()) +
                             static_cast<unsigned int>(done->indexOfObject(mission));
    // Asks the alert itself for the cell of that row, so the check does not need the row to be
    // scrolled into view.
    AchievementData* shown = engine::cast<AchievementData>(
        alert->tableLayerCellForRow(alert->getTableLayer(), row)
            ? dynamic_cast<MissionsCell*>(alert->tableLayerCellForRow(alert->getTableLayer(), row))
                  ->getAchievementData()
            : nullptr);
    EXPECT_EQ(shown, mission);
}

TEST_F(MissionsAlertTest, AMissionCompletedWhileTheListIsOpenToastsOverIt) {
    MissionsAlert* alert = open();
    // Completed only after the list is open. The test never makes a toast itself; the update of
    // the mission has to bring it up.
    ASSERT_NE(completeFirstSpinMission(), nullptr);
    engine::Node* toast = m_pScene->getChildByTag(kNewMissionsNodeTag);
    ASSERT_NE(toast, nullptr);
    // Both are children of the same scene, so the higher z order decides which one is drawn on
    // top.
    EXPECT_GT(toast->getZOrder(), alert->getZOrder()) << "drawn over the list";
}

TEST_F(MissionsAlertTest, RewardBadgesShowTheirCounts) {
    struct Case {
        int type;
        int count;
        std::string text;
    };
    // Coins are written as a shortened number, taken here from the same helper with the same
    // arguments; the other types show an x before the plain count.
    const Case cases[] = {
        {kIAPProductTypeCoins, 12500, MathUtil::getShortNumberStringWithDelimiter(12500, 4, 7)},
        {kIAPProductTypeBoosterX5, 3, "x3"},
        {kIAPProductTypeGems, 20, "x20"},
    };
    for (const Case& c : cases) {
        MissionRewardNode* badge = MissionRewardNode::createWithRewardType(c.type, c.count);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getCountText(), c.text) << c.type;
    }
}
