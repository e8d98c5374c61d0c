/*
 * Sets up the shared reward node for a spin's bonus symbols by handing initWithCells their cells,
 * symbol type, image and sound.
 */
#include "game/BonusResultNode.h"

#include "platform/GameSound.h"
#include "slots/BonusResult.h"
#include "slots/SlotsDefine.h"

BonusResultNode* BonusResultNode::createWithBonusResult(BonusResult* result, ReelSprite* a, ReelSprite* b,
                                                        ReelSprite* c, ReelSprite* d, ReelSprite* e) {
    // Checked before the node is made, because the result is dereferenced for its index dictionary
    // below.
    if (!result) {
        return nullptr;
    }
    BonusResultNode* node = new BonusResultNode();
    return engine::autoreleasedIf(node, node->initWithCells(result->getBonusIndexDic(), kSymbolTypeBonus,
                                                            "Symbol/bonus.png", kSoundEffectSymbolBonus, a, b,
                                                            c, d, e));
}
