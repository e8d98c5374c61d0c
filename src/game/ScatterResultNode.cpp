/*
 * Builds the reward node for a scatter win by giving the shared overlay code the scatter's cells,
 * symbol, caption and sound.
 */
#include "game/ScatterResultNode.h"

#include "platform/GameSound.h"
#include "slots/ScatterResult.h"
#include "slots/SlotsDefine.h"

ScatterResultNode* ScatterResultNode::createWithScatterResult(ScatterResult* result, ReelSprite* a,
                                                              ReelSprite* b, ReelSprite* c, ReelSprite* d,
                                                              ReelSprite* e) {
    if (!result) {
        return nullptr;
    }
    ScatterResultNode* node = new ScatterResultNode();
    // The count is copied into the node, so ResultLayer can credit it later without going back to
    // the scatter result.
    node->m_nFreeSpinCount = result->getFreeSpinCount();
    // The node is handed out only if its setup succeeds, which needs a current machine.
    return engine::autoreleasedIf(node, node->initWithCells(result->getScatterIndexDic(), kSymbolTypeScatter,
                                                            "Symbol/freeSpin.png", kSoundEffectSymbolScatter,
                                                            a, b, c, d, e));
}
