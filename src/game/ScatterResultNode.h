#pragma once

#include "game/RewardResultNode.h"

class ScatterResult;

// The scatter symbols of a spin; its reward is the free spins it carries.
class ScatterResultNode : public RewardResultNode {
public:
    // Autoreleased; null without a result or a current machine.
    static ScatterResultNode* createWithScatterResult(ScatterResult* result, ReelSprite* a, ReelSprite* b,
                                                      ReelSprite* c, ReelSprite* d, ReelSprite* e);
    virtual int getFreeSpinCount() const { return m_nFreeSpinCount; }

protected:
    ScatterResultNode() = default;

private:
    int m_nFreeSpinCount = 0;
};
