#include "game/LevelNode.h"

LevelNode* LevelNode::create() {
    LevelNode* node = new LevelNode();
    return engine::autoreleasedIf(node, node->init());
}

bool LevelNode::init() {
    return engine::Node::init();
}

void LevelNode::updateLevelLabel() {}

void LevelNode::updateLevelProgerss() {}
