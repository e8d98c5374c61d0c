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
    engine::Ref<ScatterResultNode> node = engine::Ref<ScatterResultNode>::adopt(new ScatterResultNode());
    node->m_nFreeSpinCount = result->getFreeSpinCount();
    if (!node->initWithCells(result->getScatterIndexDic(), kSymbolTypeScatter, "Symbol/freeSpin.png",
                             kSoundEffectSymbolScatter, a, b, c, d, e)) {
        return nullptr;
    }
    node->autorelease();
    return node;
}
