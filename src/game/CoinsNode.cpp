#include "game/CoinsNode.h"

CoinsNode* CoinsNode::create() {
    CoinsNode* node = new CoinsNode();
    return engine::autoreleasedIf(node, node->init());
}

bool CoinsNode::init() {
    return initWithNormalSprite(engine::Node::create(), nullptr, nullptr, nullptr, nullptr);
}

void CoinsNode::onEnter() {
    engine::MenuItemSprite::onEnter();
}

void CoinsNode::onExit() {
    engine::MenuItemSprite::onExit();
}

void CoinsNode::updateMoneyLabel() {}

void CoinsNode::notificationUpdateCoins(engine::Object* object) {
    (void)object;
    updateMoneyLabel();
}
