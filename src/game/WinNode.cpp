#include "game/WinNode.h"

WinNode* WinNode::create() {
    auto* node = new WinNode();
    node->init();
    return engine::autoreleased(node);
}

bool WinNode::init() {
    return engine::Node::init();
}
void WinNode::updateWinNode() {}
void WinNode::updateWinLabel() {}
void WinNode::hiddenWinNode() {}
void WinNode::effectSpriteShowActionDone() {}
void WinNode::dismissSprite() {}
void WinNode::didFinished() {}
