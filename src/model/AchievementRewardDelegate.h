#pragma once

#include <utility>
#include <vector>

// Receives the rewards of a claimed mission: the player's crediting operation
// (GameUser::chargeProduct(count, type), which saves the player).
class AchievementRewardDelegate {
public:
    virtual ~AchievementRewardDelegate() = default;
    // One reward entry; rewardType is an IAPProductType.
    virtual void creditAchievementReward(int rewardType, int rewardCount) {
        (void)rewardType;
        (void)rewardCount;
    }
    // Every reward of the mission at once, with the mission's ID: the player credits them and
    // notes the ID in one save, so that the missions can tell after a crash whether the
    // rewards arrived. By default one creditAchievementReward per entry.
    virtual void creditAchievementRewards(int achievementID,
                                          const std::vector<std::pair<int, int>>& rewards) {
        (void)achievementID;
        for (const std::pair<int, int>& reward : rewards) {
            creditAchievementReward(reward.first, reward.second);
        }
    }
    // The rewards of the mission were credited (as noted by creditAchievementRewards).
    virtual bool didReceiveAchievementRewards(int achievementID) const {
        (void)achievementID;
        return false;
    }
};
