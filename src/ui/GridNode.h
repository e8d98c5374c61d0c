#pragma once

#include "engine/runtime/Node.h"

#include <cstdarg>

namespace engine {
class Array;
}

// A row of nodes from left to right, `gap` points apart (no gap before the first node nor
// after nodes of no width). The first node with a height sets the row's height and every node
// is centred on it. Colour and opacity cascade to the row.
class GridNode : public engine::Node {
public:
    // The nodes of the array, in order; elements that are not nodes are skipped.
    static GridNode* createWithArray(float gap, engine::Array* nodes);
    // `first` and the nodes after it up to a null.
    static GridNode* createWithNodes(float gap, engine::Node* first, va_list nodes);
    static GridNode* create(float gap, engine::Node* first, ...);
    virtual bool initWithArray(float gap, engine::Array* nodes);

protected:
    GridNode() = default;
};
