/*
 * Turns dots, segments and polygons into one flat list of coloured triangles. The shape methods
 * all end in addTriangle, and draw submits the whole list at once. The list only grows until clear
 * is called, so a shape that changes every frame needs a clear before it is drawn again.
 */
#include "engine/runtime/DrawNode.h"

#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Steps per half circle, 15 degrees each; a full dot takes 24 triangles.
const int kArcSteps = 12;
const float kPi = 3.14159265358979f;

Byte channel(float value) {
    // Clamping comes first, so the cast cannot overflow a byte: 1.7 gives 255, and 0.5 gives
    // 127.5, rounded to 128.
    return static_cast<Byte>(std::lround(std::min(std::max(value, 0.0f), 1.0f) * 255.0f));
}

} // namespace

DrawNode* DrawNode::create() {
    DrawNode* node = new DrawNode();
    return autoreleasedIf(node, node->init());
}

void DrawNode::addTriangle(const Point& a, const Point& b, const Point& c, const Color4F& color) {
    const Color4B bytes(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    for (const Point* p : {&a, &b, &c}) {
        Vertex vertex;
        vertex.x = p->x;
        vertex.y = p->y;
        vertex.color = bytes;
        m_triangles.push_back(vertex);
    }
}

void DrawNode::drawDot(const Point& position, float radius, const Color4F& color) {
    if (!(radius > 0.0f)) {
        return;
    }
    for (int i = 0; i < kArcSteps * 2; ++i) {
        const float a0 = kPi * i / kArcSteps;
        const float a1 = kPi * (i + 1) / kArcSteps;
        addTriangle(position, position + Point(std::cos(a0) * radius, std::sin(a0) * radius),
                    position + Point(std::cos(a1) * radius, std::sin(a1) * radius), color);
    }
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (!(radius > 0.0f)) {
        return;
    }
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        // The direction turned a quarter counterclockwise and scaled to the radius. From (0, 0) to
        // (10, 0) with radius 2 it is (0, 2), so the band is 4 high.
        const Point normal(-dy / length * radius, dx / length * radius);
        addTriangle(from + normal, from - normal, to + normal, color);
        addTriangle(to + normal, from - normal, to - normal, color);
    }
    // Round ends: half discs at both ends (a whole dot for a segment of no length).
    const float base = length > 0.0f ? std::atan2(dy, dx) : 0.0f;
    for (int end = 0; end < 2; ++end) {
        const Point& centre = end ? to : from;
        // Both arcs run counterclockwise. For a segment pointing right, the first goes from 90 to
        // 270 degrees and the second from -90 to 90, so each bulges outward.
        const float start = base + (end ? -kPi / 2 : kPi / 2);
        const int steps = length > 0.0f ? kArcSteps : kArcSteps * 2;
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + kPi * i / kArcSteps;
            const float a1 = start + kPi * (i + 1) / kArcSteps;
            addTriangle(centre, centre + Point(std::cos(a0) * radius, std::sin(a0) * radius),
                        centre + Point(std::cos(a1) * radius, std::sin(a1) * radius), color);
        }
    }
}

void DrawNode::drawPolygon(const Point* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3) {
        return;
    }
    if (fill.a > 0.0f) {
        // A fan around the first vertex, which is why the polygon must be convex. Four points give
        // the triangles 0-1-2 and 0-2-3.
        for (std::size_t i = 1; i + 1 < count; ++i) {
            addTriangle(vertices[0], vertices[i], vertices[i + 1], fill);
        }
    }
    if (borderWidth > 0.0f) {
        for (std::size_t i = 0; i < count; ++i) {
            // The modulo closes the outline from the last point to the first. The width serves as
            // a radius, so a border of 2 is 4 across, centred on the edge.
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, border);
        }
    }
}

void DrawNode::draw() {
    if (m_triangles.empty()) {
        return;
    }
    GLProgram* program = getShaderProgram();
    if (!program) {
        program = GLProgramCache::shared().positionColor();
    }
    Renderer::shared().drawTriangles(this, nullptr, program, m_blendFunc, m_triangles, std::string());
}

} // namespace engine
