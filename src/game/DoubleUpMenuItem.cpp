#include "game/DoubleUpMenuItem.h"

DoubleUpMenuItem* DoubleUpMenuItem::create() {
    DoubleUpMenuItem* item = new DoubleUpMenuItem();
    return engine::autoreleasedIf(item, item->init());
}

bool DoubleUpMenuItem::init() {
    return initWithNormalSprite(createMenuItemNode(), createMenuItemNode(), nullptr, nullptr, nullptr);
}

engine::Node* DoubleUpMenuItem::createMenuItemNode() {
    return engine::Node::create();
}
