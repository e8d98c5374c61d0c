#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The GL scissor around the drawing of a clipped view: set to the view, or to its
// intersection with a scissor already in force (an enclosing clipped view), and put back
// afterwards.
class ViewScissor {
public:
    // The view of `node` (its origin, `viewSize` points) in world points, scaled by the node's
    // and its ancestors' scales; a negative total scale moves the origin to the other edge.
    static engine::Rect viewRect(const engine::Node* node, const engine::Size& viewSize);

    void begin(const engine::Rect& view);
    void end();

    // Whether an outer scissor was on when `begin` ran, and what it was.
    bool wasOn() const { return m_bScissorWasOn; }
    const engine::Rect& getSavedRect() const { return m_savedScissorRect; }

private:
    bool m_bScissorWasOn = false;
    engine::Rect m_savedScissorRect;
};
