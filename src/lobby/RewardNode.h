#pragma once

#include "engine/runtime/Node.h"

// The lucky-spin prize popping up over the wheel: coins with their amount, or one booster.
class RewardNode : public engine::Node {
public:
    static RewardNode* createWithRewardType(int type, int count);
    virtual bool initWithRewardType(int type, int count);

    static constexpr int kCountLabelTag = 41;

protected:
    RewardNode() = default;
};
