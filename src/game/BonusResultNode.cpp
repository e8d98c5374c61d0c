#include "game/BonusResultNode.h"

#include "platform/GameSound.h"
#include "slots/BonusResult.h"
#include "slots/SlotsDefine.h"

BonusResultNode* BonusResultNode::createWithBonusResult(BonusResult* result, ReelSprite* a, ReelSprite* b,
                                                        ReelSprite* c, ReelSprite* d, ReelSprite* e) {
    if (!result) {
        return nullptr;
    }
    engine::Ref<BonusResultNode> node = engine::Ref<BonusResultNode>::adopt(new BonusResultNode());
    if (!node->initWithCells(result->getBonusIndexDic(), kSymbolTypeBonus, "Symbol/bonus.png",
                             kSoundEffectSymbolBonus, a, b, c, d, e)) {
        return nullptr;
    }
    node->autorelease();
    return node;
}
