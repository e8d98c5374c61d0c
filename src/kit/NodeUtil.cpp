/*
 * Places a child by fractions of its parent's size: in a 200 by 100 parent, (0.5, 0.25) puts its
 * centre at (100, 25).
 */
#include "kit/NodeUtil.h"

#include "engine/runtime/Node.h"

void addSprite(engine::Node* parent, engine::Node* child, int zOrder, const engine::Point& position) {
    if (!parent || !child) {
        return;
    }
    const engine::Size& size = parent->getContentSize();
    child->setAnchorPoint(engine::Point(0.5f, 0.5f));
    child->setPosition(engine::Point(size.width * position.x, size.height * position.y));
    parent->addChild(child, zOrder);
}
