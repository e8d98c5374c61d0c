#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Layer.h"
#include "ui/ViewScissor.h"

namespace qorvex {

// What the scrolling layers share: a view of its own size, a container node that holds the
// scrolled children, drawing that may be cut to the view, and touches taken one by one at
// priority -100, swallowed unless switched off. `addChild` puts nodes into the container;
// `addChildToBound` fixes them on the layer.
class ScrollViewLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -100;

    // Into the container (scrolled).
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    // Onto the layer itself (fixed).
    virtual void addChildToBound(engine::Node* child);
    virtual void addChildToBound(engine::Node* child, int zOrder);
    virtual void addChildToBound(engine::Node* child, int zOrder, int tag);

    // Cuts drawing to the view and refuses touches that begin outside it.
    void setClipToBounds(bool clip) { m_bClipToBounds = clip; }
    bool getClipToBounds() const { return m_bClipToBounds; }
    const ::ViewScissor& getScissor() const { return m_scissor; }
    void setSwallowTouch(bool swallow);
    bool getSwallowTouch() const { return m_bSwallowTouch; }

    // The view in world points, by the layer's and its ancestors' scales.
    engine::Rect getViewRect() const;

    // Scissor around the drawing of the layer and its children while clipping is on.
    virtual void beforeDraw();
    virtual void afterDraw();
    // Draws the layer and its children between `beforeDraw` and `afterDraw`.
    void visit() override;

    void registerWithTouchDispatcher() override;

protected:
    ScrollViewLayer() = default;
    // The layer's init with a view of that size and an empty container, placed by the caller
    // first and then added; touches on, anchor at the origin.
    bool initWithView(const engine::Size& viewSize, engine::Node* container);

    engine::Ref<engine::Node> m_pContainer;
    engine::Size m_viewSize;
    bool m_bClipToBounds = false;
    bool m_bSwallowTouch = true;
    ::ViewScissor m_scissor;
};

} // namespace qorvex
