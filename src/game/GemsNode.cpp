#include "game/GemsNode.h"

GemsNode* GemsNode::create() {
    GemsNode* node = new GemsNode();
    return engine::autoreleasedIf(node, node->init());
}

bool GemsNode::init() {
    return initWithNormalSprite(engine::Node::create(), nullptr, nullptr, nullptr, nullptr);
}

void GemsNode::onEnter() {
    engine::MenuItemSprite::onEnter();
}

void GemsNode::onExit() {
    engine::MenuItemSprite::onExit();
}

void GemsNode::updateGemsLabel() {}

void GemsNode::notificationUpdateGems(engine::Object* object) {
    (void)object;
    updateGemsLabel();
}
