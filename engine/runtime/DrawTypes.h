#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Color.h"

#include <string>

namespace engine {

class GLProgram;
class Node;

// One vertex as the engine's programs take it (24 bytes): position at 0, colour at 12,
// texture coordinate at 16.
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

// The GL blend factors of a draw.
struct BlendFunc {
    unsigned int source;
    unsigned int destination;
    bool operator==(const BlendFunc& other) const {
        return source == other.source && destination == other.destination;
    }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
    // Colours already multiplied by alpha (ONE, ONE_MINUS_SRC_ALPHA).
    static BlendFunc premultiplied();
    // Straight alpha (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
    static BlendFunc straight();
    // Added light (SRC_ALPHA, ONE).
    static BlendFunc additive();
    // No blending (ONE, ZERO).
    static BlendFunc opaque();
};

// What one node drew in the last frame, for tests and tools.
struct DrawRecord {
    const Node* node = nullptr;
    // World corners in design points: lower left, lower right, upper left, upper right (for
    // shapes other than quads, their bounding box).
    Point corners[4];
    // The sprite frame's name, else the texture's name; empty for untextured shapes.
    std::string picture;
    GLProgram* program = nullptr;
    Color4B color;
    bool scissor = false;
    // In design points.
    Rect scissorRect;
    // Nested stencil clipping nodes around the draw (0 for none), and whether the draw wrote
    // a stencil instead of colour.
    int stencilDepth = 0;
    bool stencilWrite = false;
};

} // namespace engine
