#include "game/SpecialEffectNode.h"

SpecialEffectNode* SpecialEffectNode::createWithType(SpecialEffectNodeType type) {
    auto* node = new SpecialEffectNode();
    node->initWithType(type);
    return engine::autoreleased(node);
}

bool SpecialEffectNode::initWithType(SpecialEffectNodeType type) {
    engine::Node::init();
    m_eType = type;
    return true;
}

void SpecialEffectNode::dismiss() {}
void SpecialEffectNode::dismissActionDone() {}
