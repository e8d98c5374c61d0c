#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/DrawTypes.h"
#include "engine/runtime/Node.h"

#include <vector>

namespace engine {

// Shapes drawn in the node's own space, kept until `clear`: dots, segments of a radius
// (round ends) and polygons with a fill and a border. All of them go out in one draw call.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Point& position, float radius, const Color4F& color);
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A convex polygon; a border width of 0 draws no border. Fewer than 3 points draw nothing.
    void drawPolygon(const Point* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void clear() { m_triangles.clear(); }
    // Triangles so far (three vertices each).
    std::size_t triangleCount() const { return m_triangles.size() / 3; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void draw() override;

protected:
    DrawNode() = default;

private:
    void addTriangle(const Point& a, const Point& b, const Point& c, const Color4F& color);
    std::vector<Vertex> m_triangles;
    BlendFunc m_blendFunc = BlendFunc::straight();
};

} // namespace engine
