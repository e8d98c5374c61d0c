/*
 * Lays nodes out in one pass, moving a running x that ends as the row's width. The argument-list
 * forms only gather their nodes into an array for that pass.
 */
#include "ui/GridNode.h"

#include "engine/base/Array.h"

GridNode* GridNode::createWithArray(float gap, engine::Array* nodes) {
    GridNode* grid = new GridNode();
    return engine::autoreleasedIf(grid, grid->initWithArray(gap, nodes));
}

GridNode* GridNode::createWithNodes(float gap, engine::Node* first, va_list nodes) {
    engine::Array* array = nullptr;
    if (first) {
        array = engine::Array::create();
        // Each argument is read as a Node pointer, so callers must pass that type and end with a
        // null one.
        for (engine::Node* node = first; node; node = va_arg(nodes, engine::Node*)) {
            array->addObject(node);
        }
    }
    return createWithArray(gap, array);
}

GridNode* GridNode::create(float gap, engine::Node* first, ...) {
    va_list nodes;
    va_start(nodes, first);
    GridNode* grid = createWithNodes(gap, first, nodes);
    va_end(nodes);
    return grid;
}

bool GridNode::initWithArray(float gap, engine::Array* nodes) {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    float x = 0.0f;
    float height = 0.0f;
    if (nodes) {
        for (engine::Object* item : *nodes) {
            engine::Node* node = engine::cast<engine::Node>(item);
            if (!node) {
                continue;
            }
            // With a gap of 10, widths of 50 and 30 land at x 0 and 60, and the row is 90 wide.
            if (x > 0.0f) {
                x += gap;
            }
            const engine::Size size = node->getContentSize();
            if (height <= 0.0f) {
                height = size.height * node->getScaleY();
            }
            // The left-middle anchor makes x the node's left edge and y its centre line.
            node->setAnchorPoint(engine::Point(0.0f, 0.5f));
            node->setPosition(x, height / 2);
            addChild(node);
            x += size.width * node->getScaleX();
        }
    }
    setContentSize(engine::Size(x, height));
    return true;
}
