/*
 * Sets up the view and its container, routes children to one or the other, and brackets drawing
 * with the scissor. The addChild overloads end in the one with three arguments, which picks the
 * container once there is one; the addChildToBound overloads end on the layer. visit draws between
 * beforeDraw and afterDraw, and the swallow flag reaches the dispatcher when the layer registers.
 */
#include "ui/ScrollViewLayer.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace qorvex {

bool ScrollViewLayer::initWithView(const engine::Size& viewSize, engine::Node* container) {
    if (!container) {
        return false;
    }
    m_viewSize = viewSize;
    // Node's own version is named so that a subclass's override does not run on a layer still
    // being set up.
    Node::setContentSize(viewSize);
    m_pContainer = container;
    Layer::addChild(container, container->getZOrder(), container->getTag());
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setAnchorPoint(engine::Point());
    ignoreAnchorPointForPosition(false);
    return true;
}

void ScrollViewLayer::addChild(engine::Node* child) {
    if (child) {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void ScrollViewLayer::addChild(engine::Node* child, int zOrder) {
    if (child) {
        addChild(child, zOrder, child->getTag());
    }
}

void ScrollViewLayer::addChild(engine::Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // The container itself goes on the layer, as does a child added before there is a container.
    if (child == m_pContainer || !m_pContainer) {
        Layer::addChild(child, zOrder, tag);
    } else {
        m_pContainer->addChild(child, zOrder, tag);
    }
}

void ScrollViewLayer::addChildToBound(engine::Node* child) {
    if (child) {
        addChildToBound(child, child->getZOrder(), child->getTag());
    }
}

void ScrollViewLayer::addChildToBound(engine::Node* child, int zOrder) {
    if (child) {
        addChildToBound(child, zOrder, child->getTag());
    }
}

void ScrollViewLayer::addChildToBound(engine::Node* child, int zOrder, int tag) {
    if (child) {
        Layer::addChild(child, zOrder, tag);
    }
}

void ScrollViewLayer::setSwallowTouch(bool swallow) {
    if (swallow == m_bSwallowTouch) {
        return;
    }
    m_bSwallowTouch = swallow;
    if (isTouchEnabled()) {
        // The flag is handed over at registration, so touches go off and on again to register with
        // the new value.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

engine::Rect ScrollViewLayer::getViewRect() const {
    return ::ViewScissor::viewRect(this, m_viewSize);
}

void ScrollViewLayer::beforeDraw() {
    if (m_bClipToBounds) {
        m_scissor.begin(getViewRect());
    }
}

// Tests the same flag as beforeDraw, which has to stay unchanged during a visit for begin and end
// to pair up.
void ScrollViewLayer::afterDraw() {
    if (m_bClipToBounds) {
        m_scissor.end();
    }
}

void ScrollViewLayer::visit() {
    if (!isVisible()) {
        return;
    }
    beforeDraw();
    Layer::visit();
    afterDraw();
}

void ScrollViewLayer::registerWithTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                         m_bSwallowTouch);
}

} // namespace qorvex
