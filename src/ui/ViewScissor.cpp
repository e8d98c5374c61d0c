/*
 * Limits drawing to a node's view rectangle and later restores the scissor found before.
 * `viewRect` gives the rectangle for `begin`, which saves the outer state that `end` reads. One
 * object holds one saved state, so each `begin` needs its `end` before the next, and nested views
 * need an object each.
 */
#include "ui/ViewScissor.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Node.h"

#include <algorithm>

namespace {

engine::GLView& scissorView() {
    engine::GLView* view = engine::Director::shared().getOpenGLView();
    return view ? *view : engine::GLView::shared();
}

void setScissor(engine::GLView& view, const engine::Rect& rect) {
    view.setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

} // namespace

engine::Rect ViewScissor::viewRect(const engine::Node* node, const engine::Size& viewSize) {
    engine::Point origin = node->convertToWorldSpace(engine::Point());
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // The scales multiply up the whole parent chain; only scales enter the size, not rotation.
    for (const engine::Node* step = node; step; step = step->getParent()) {
        scaleX *= step->getScaleX();
        scaleY *= step->getScaleY();
    }
    // With a total scale of -2, a width of 100 and an origin at 300, the origin moves to 100 and
    // the width becomes 200.
    if (scaleX < 0) {
        origin.x += scaleX * viewSize.width;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += scaleY * viewSize.height;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, viewSize.width * scaleX, viewSize.height * scaleY);
}

void ViewScissor::begin(const engine::Rect& view) {
    engine::GLView& glView = scissorView();
    m_bScissorWasOn = glView.isScissorEnabled();
    if (!m_bScissorWasOn) {
        setScissor(glView, view);
        glView.setScissorEnabled(true);
        return;
    }
    m_savedScissorRect = glView.getScissorRect();
    if (view.intersectsRect(m_savedScissorRect)) {
        const engine::Rect& outer = m_savedScissorRect;
        // Keeps the inner view inside the outer one: spans of 0 to 100 and 50 to 200 leave 50 to
        // 100.
        const float left = std::max(view.getMinX(), outer.getMinX());
        const float bottom = std::max(view.getMinY(), outer.getMinY());
        const float right = std::min(view.getMaxX(), outer.getMaxX());
        const float top = std::min(view.getMaxY(), outer.getMaxY());
        setScissor(glView,
                   engine::Rect(left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)));
    }
}

void ViewScissor::end() {
    engine::GLView& glView = scissorView();
    if (m_bScissorWasOn) {
        setScissor(glView, m_savedScissorRect);
    } else {
        glView.setScissorEnabled(false);
    }
}
