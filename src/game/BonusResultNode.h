#pragma once

#include "game/RewardResultNode.h"

class BonusResult;

// The bonus symbols of a spin; its reward is the machine's bonus game.
class BonusResultNode : public RewardResultNode {
public:
    // Autoreleased; null without a result or a current machine.
    static BonusResultNode* createWithBonusResult(BonusResult* result, ReelSprite* a, ReelSprite* b,
                                                  ReelSprite* c, ReelSprite* d, ReelSprite* e);

protected:
    BonusResultNode() = default;
};
