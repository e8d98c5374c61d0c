#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/PointArray.h"

#include <string>

namespace engine {
class DrawNode;
}

// One pay line drawn across the reels in its colour, and the same path kept as actions (a
// place at the first point, then one move a segment at a constant speed) for a particle to
// run. The path is that of the line in the current machine's line set, in the reels' own
// coordinates; it is built once, at creation. A line outside the set draws nothing.
class PayLineSprite : public engine::Node {
public:
    static PayLineSprite* createWithPayLineType(int payLineType);
    virtual bool initWithPayLineType(int payLineType);
    bool init() override;
    ~PayLineSprite() override;

    // The particle's actions; callers put them in their own sequence, the sprite keeps them.
    virtual engine::Array* getActionArray() const { return m_pActionArray; }
    virtual int getPayLineType() const { return m_nPayLineType; }

    // Draws the path's segments and records its actions; nothing for fewer than two points.
    void addLinePointSprite(engine::PointArray* points);

    // Corner rounding, which no path uses: a straight leg to the tangent point, a curve round
    // the corner of the given radius, a straight leg on. They record moves and draw nothing.
    void addLinePointSprite(const engine::Point& from, const engine::Point& corner, const engine::Point& to,
                            int steps, float radius);
    void addLinePointSprite(const engine::Point& from, const engine::Point& to);
    void addQuadBezier(const engine::Point& start, const engine::Point& control, const engine::Point& end,
                       int steps);
    // Draws nothing.
    void addPointSprite(const engine::Point& point) { (void)point; }

    // The path of the line in each line set.
    void createPoint_9();
    void createPoint_15();
    void createPoint_20();
    void createPoint_25();
    void createPoint_30();

    const engine::Color3B& getLineColor() const { return m_color; }
    engine::PointArray* getPointList() const { return m_pPointList; }
    engine::DrawNode* getDrawNode() const { return m_pDrawNode; }
    float getLineRadius() const { return m_fLineRadius; }
    float getSecondsPerPoint() const { return m_fSecondsPerPoint; }

    // The draw node is the only child: drawn without the draw-order list.
    void visit() override;

protected:
    PayLineSprite() = default;
    void initPayLineColor();
    // Builds the line's path from a set's table of paths (entry n - 1 is line n).
    void createPoint(int lineCount, const char* const* paths, int pathCount);

    engine::DrawNode* m_pDrawNode = nullptr;
    engine::Color3B m_color = engine::Color3B(255, 255, 255);
    engine::Ref<engine::PointArray> m_pPointList;
    float m_fLineRadius = 1.0f;
    float m_fSecondsPerPoint = 1.0f;
    // Kept for corner rounding, which no path uses.
    float m_fCornerLength = 0.0f;
    int m_nCornerSteps = 30;
    engine::Ref<engine::Array> m_pActionArray;
    int m_nPayLineType = 0;
};

namespace paylinesprite {
// The vertices of a path written as the layout tables write them: tokens apart by spaces,
// "L6-o" (a button's point, moved by a multiple of the offset), "B:L2+2o" (reel B's x at
// a button's height), "A:y1-o" (reel A's x at a row centre), "<:y2" and ">:y2" (the left
// and right edges of the window). Buttons are those of the line count's layout.
engine::PointArray* parsePath(const std::string& path, int lineCount);
// The path table of a line set (9, 15, 20, 25 or 30 lines), line n at n - 1; null for others.
const char* const* pathTable(int lineCount);
} // namespace paylinesprite
