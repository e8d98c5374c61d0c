#pragma once

// Receives the rewards of a claimed mission, one call per reward entry: the player's
// crediting operation (GameUser::chargeProduct(count, type), which saves the player).
class AchievementRewardDelegate {
public:
    virtual ~AchievementRewardDelegate() = default;
    // rewardType is an IAPProductType.
    virtual void creditAchievementReward(int rewardType, int rewardCount) {
        (void)rewardType;
        (void)rewardCount;
    }
};
