#pragma once

#include "engine/runtime/Node.h"

#include <string>

// A mission's reward badge (opacity cascading): its background, the goods' icon and the count. Shown in a
// mission's row and flown to the top of the screen when the mission is claimed.
class MissionRewardNode : public engine::Node {
public:
    // Null on failure. Types: 1 coins, 2 to 5 the boosters X2, X3, X5 and X10, 6 gems.
    static MissionRewardNode* createWithRewardType(int rewardType, int rewardCount);
    virtual bool initWithRewardType(int rewardType, int rewardCount);

    int getRewardType() const { return m_nRewardType; }
    int getRewardCount() const { return m_nRewardCount; }
    // The count as shown ("12.5K", "x3").
    const std::string& getCountText() const { return m_sCountText; }

    // The badge's size in art pixels.
    static constexpr float kArtWidth = 160.0f;
    static constexpr float kArtHeight = 50.0f;

protected:
    MissionRewardNode() = default;

private:
    int m_nRewardType = 0;
    int m_nRewardCount = 0;
    std::string m_sCountText;
};
