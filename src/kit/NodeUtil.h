#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Adds the child centred (anchor 0.5, 0.5) at a point relative to the parent's content size:
// (0.5, 0.5) is the parent's middle. Nothing when either node is null.
void addSprite(engine::Node* parent, engine::Node* child, int zOrder, const engine::Point& position);
