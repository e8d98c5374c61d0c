/*
 * Works out how the design area maps onto the frame and uses that mapping for touches and the
 * visible area. Both size setters end in updateFit(), which derives the scales, the viewport and
 * the effective design size from the frame, the requested size and the policy. Touches are
 * converted with the current fit and passed to the director's dispatcher, while scissor changes
 * are recorded here and handed to the renderer.
 */
#include "engine/runtime/GLView.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/runtime/Renderer.h"

#include <algorithm>

namespace engine {

GLView& GLView::shared() {
    static GLView* view = new GLView();
    return *view;
}

GLView* GLView::create() {
    return autoreleased(new GLView());
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    updateFit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated test so that NaN is refused too.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        log("GLView: design resolution %gx%g ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    m_requestedDesignSize = Size(width, height);
    m_policy = policy;
    m_bDesignSet = true;
    updateFit();
}

void GLView::updateFit() {
    const Size& frame = m_frameSize;
    if (!m_bDesignSet) {
        m_designSize = frame;
        m_fScaleX = m_fScaleY = 1.0f;
        m_viewPort = Rect(0.0f, 0.0f, frame.width, frame.height);
        return;
    }
    // Starts from the requested size each time, because the fixed policies overwrite one side of
    // m_designSize and repeated fits would otherwise build on each other.
    m_designSize = m_requestedDesignSize;
    if (frame.width <= 0.0f || frame.height <= 0.0f) {
        // No surface yet: nothing to fit into.
        m_fScaleX = m_fScaleY = 1.0f;
        m_viewPort = Rect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    float scaleX = frame.width / m_designSize.width;
    float scaleY = frame.height / m_designSize.height;
    // For a 2000x1000 frame and a 1000x800 design the scales are 2 and 1.25. NoBorder takes 2,
    // ShowAll 1.25, FixedHeight widens the design to 1600 points and FixedWidth lowers it to 500.
    switch (m_policy) {
    case ResolutionPolicy::ExactFit:
        break;
    case ResolutionPolicy::NoBorder:
        scaleX = scaleY = std::max(scaleX, scaleY);
        break;
    case ResolutionPolicy::ShowAll:
        scaleX = scaleY = std::min(scaleX, scaleY);
        break;
    case ResolutionPolicy::FixedHeight:
        scaleX = scaleY;
        m_designSize.width = frame.width / scaleX;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY = scaleX;
        m_designSize.height = frame.height / scaleY;
        break;
    }
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    const float viewWidth = m_designSize.width * scaleX;
    const float viewHeight = m_designSize.height * scaleY;
    // Centres the area. In the same example ShowAll covers 1250x1000 pixels from x 375, and
    // NoBorder covers 2000x1600 from y -300, so its origin can be negative.
    m_viewPort =
        Rect((frame.width - viewWidth) / 2.0f, (frame.height - viewHeight) / 2.0f, viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const {
    // With an empty frame the whole design size is returned, which also makes the visible origin
    // 0, 0.
    if (m_bDesignSet && m_policy == ResolutionPolicy::NoBorder && m_frameSize.width > 0.0f &&
        m_frameSize.height > 0.0f) {
        return Size(m_frameSize.width / m_fScaleX, m_frameSize.height / m_fScaleY);
    }
    return m_designSize;
}

Point GLView::getVisibleOrigin() const {
    if (m_bDesignSet && m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        // In the NoBorder example 1000x500 points are visible, so the origin is 0, 150.
        return Point((m_designSize.width - visible.width) / 2.0f,
                     (m_designSize.height - visible.height) / 2.0f);
    }
    return Point(0.0f, 0.0f);
}

void GLView::setContentScaleFactor(float factor) {
    if (factor > 0.0f) {
        m_fContentScaleFactor = factor;
    }
}

void GLView::setScissorEnabled(bool enabled) {
    m_bScissorEnabled = enabled;
    // Sends the last recorded rectangle, which may have been set while the test was off.
    Renderer::shared().applyScissor(enabled, m_scissorRect);
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    m_scissorRect = Rect(x, y, width, height);
    if (m_bScissorEnabled) {
        Renderer::shared().applyScissor(true, m_scissorRect);
    }
}

// Touches ------------------------------------------------------------------------------------

Point GLView::convertToDesignPoint(const Point& pixel) const {
    const float x = (pixel.x - m_viewPort.origin.x) / m_fScaleX;
    // Flips y before taking off the viewport origin. With NoBorder as above, a touch at pixel y 0
    // gives (1000 - 0 + 300) / 2 = 650, the top of the visible part. Touches on letterbox bars
    // give points outside the design area.
    const float y = (m_frameSize.height - pixel.y - m_viewPort.origin.y) / m_fScaleY;
    return Point(x, y);
}

// Keeps the order, so each point still matches the finger id at the same index.
std::vector<Point> GLView::toDesign(const std::vector<Point>& pixels) const {
    std::vector<Point> points;
    points.reserve(pixels.size());
    for (const Point& pixel : pixels) {
        points.push_back(convertToDesignPoint(pixel));
    }
    return points;
}

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    Director::shared().getTouchDispatcher()->touchesBegan(ids, toDesign(pixels));
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    Director::shared().getTouchDispatcher()->touchesMoved(ids, toDesign(pixels));
}

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    Director::shared().getTouchDispatcher()->touchesEnded(ids, toDesign(pixels));
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    Director::shared().getTouchDispatcher()->touchesCancelled(ids, toDesign(pixels));
}

} // namespace engine
