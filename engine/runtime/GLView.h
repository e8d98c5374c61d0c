#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <vector>

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    // Stretched to fill the frame; x and y scale differ.
    ExactFit,
    // One scale, the larger of the two: the frame is filled, part of the design is cut off.
    NoBorder,
    // One scale, the smaller of the two: the whole design stays visible, letterboxed.
    ShowAll,
    // The design height fills the frame; the design width follows the frame's aspect.
    FixedHeight,
    // The design width fills the frame; the design height follows the frame's aspect.
    FixedWidth,
};

// The GL surface as the engine sees it: its frame in device pixels, the design resolution
// the game lays its screens out in, and how one maps onto the other. The scissor state is
// kept so that clipping nodes can save, intersect and restore it; while the renderer is
// initialised it is also the GL scissor (converted to pixels).
class GLView : public Object {
public:
    // The platform's one view; made on first use, never freed.
    static GLView& shared();
    // A view of its own (autoreleased), for tools and tests.
    static GLView* create();

    // The surface size in device pixels (0 x 0 until the platform sets it).
    const Size& getFrameSize() const { return m_frameSize; }
    void setFrameSize(float width, float height);
    void setFrameSize(const Size& size) { setFrameSize(size.width, size.height); }

    // A design size with a zero or negative side is ignored. Until one is set the design
    // resolution is the frame size, fitted 1:1.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in points; with the fixed-width and fixed-height policies the free side
    // already follows the frame's aspect.
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    bool hasDesignResolution() const { return m_bDesignSet; }

    // Device pixels per design point on each axis (equal except with exact fit).
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // The part of the frame the design area covers, in device pixels (centred).
    const Rect& getViewPortRect() const { return m_viewPort; }
    // The part of the design area that can be seen, in points. Show-all and exact fit see the
    // whole design (origin 0, 0); no-border sees a centred part of it.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    // Art pixels per design point (the director's content scale factor; 1 by default).
    // Values that are not above zero are ignored.
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float factor);

    // A point of the frame in device pixels (origin at the top left, as the platform reports
    // touches) as a design point (origin at the bottom left), through the fitting policy.
    Point convertToDesignPoint(const Point& pixel) const;
    // Fingers from the platform, in device pixels: converted, then handed to the director's
    // touch dispatcher.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Point>& pixels);

    // Scissor test state in design points.
    bool isScissorEnabled() const { return m_bScissorEnabled; }
    void setScissorEnabled(bool enabled);
    void setScissorInPoints(float x, float y, float width, float height);
    const Rect& getScissorRect() const { return m_scissorRect; }

private:
    GLView() = default;
    std::vector<Point> toDesign(const std::vector<Point>& pixels) const;
    void updateFit();

    Size m_frameSize;
    Size m_requestedDesignSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    bool m_bDesignSet = false;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    Rect m_viewPort;
    float m_fContentScaleFactor = 1.0f;
    bool m_bScissorEnabled = false;
    Rect m_scissorRect;
};

} // namespace engine
