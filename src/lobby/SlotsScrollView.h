#pragma once

#include "ui/ScrollViewLayer.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace engine {
class Touch;
} // namespace engine

enum SlotsScrollViewDirection : int {
    kSlotsScrollViewDirectionHorizontal = 0,
    kSlotsScrollViewDirectionVertical = 1,
    kSlotsScrollViewDirectionBoth = 2,
};

class SlotsScrollView;

// Told of every change of the offset and of the zoom.
class SlotsScrollViewDelegate {
public:
    virtual ~SlotsScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(SlotsScrollView* view) = 0;
    virtual void scrollViewDidZoom(SlotsScrollView* view) = 0;
};

// A clipped view onto a container that one finger drags, at the layer's own touch priority. Offsets are
// always clamped to the limits (no bounce). When a drag ends, the next frame flings it: the last move,
// decaying by 0.95 a frame, carries the content at most four cells further, and it then comes to rest with a
// cell at the nearest cell stop, scrolling 0.15 s per cell (a part counted whole). Touches are taken one by
// one at the layer's priority without swallowing, so menus inside the content still see them.
class SlotsScrollView : public qorvex::ScrollViewLayer {
public:
    // A finger must move this far (inches) before the content follows.
    static constexpr float kMoveInch = 7.0f / 160.0f;
    // Time of the animated scroll per cell.
    static constexpr float kSecondsPerCell = 0.15f;
    // Decay of the fling per frame, and the most cells it adds.
    static constexpr float kFlingDecay = 0.95f;
    static constexpr int kFlingMaxCells = 4;

    // A view of the size; null container: a plain one of its own.
    static SlotsScrollView* create(const engine::Size& size, engine::Node* container);
    static SlotsScrollView* create();
    ~SlotsScrollView() override;

    bool init() override;
    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);

    // Limits of the offset.
    virtual engine::Point minContainerOffset();
    virtual engine::Point maxContainerOffset();
    virtual void setDirection(SlotsScrollViewDirection direction) { m_eDirection = direction; }
    SlotsScrollViewDirection getDirection() const { return m_eDirection; }

    // The container's position, clamped into the limits; animated: eased, reporting every
    // frame, 0.15 s per cell of distance.
    void setContentOffset(const engine::Point& offset, bool animated);
    engine::Point getContentOffset() const;
    // Always 1 here: pinches only report the offset and the zoom again.
    void setZoomScale(float scale);
    float getZoomScale() const;

    engine::Node* getContainer() const { return m_pContainer.get(); }
    const engine::Size& getViewSize() const { return m_viewSize; }
    void setViewSize(const engine::Size& size);
    // The container's size; the insets follow it.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;

    void setDelegate(SlotsScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    SlotsScrollViewDelegate* getDelegate() const { return m_pDelegate; }
    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    const engine::Point& getScrollDistance() const { return m_scrollDistance; }
    std::size_t getTrackedTouchCount() const { return m_touches.size(); }
    // The margin m that centres three cells in the view: (view width - 3 cells) / 2.
    float getMargin() const;
    // An animated scroll is under way.
    bool isScrolling() const { return m_bAnimating; }

    // Where a slow release at `offsetX`, last moved by `lastMove`, comes to rest: the fling
    // added (at most four cells), then the nearest cell stop (m + k x cell width; exactly
    // half way goes to the larger offset), inside [minX, maxX].
    static float restingOffsetX(float offsetX, float lastMove, float cellWidth, float margin, float minX,
                                float maxX);

    // Switching off also ends the drag and forgets every touch.
    void setTouchEnabled(bool enabled) override;

    // Children go into the container at anchor (0, 0), keeping their z order and tag.
    using qorvex::ScrollViewLayer::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    SlotsScrollView() = default;
    // The cell width the fling and the animated scroll count in.
    virtual float cellWidth() const;
    bool isTracked(engine::Touch* touch) const;

private:
    void updateInset();
    // Stops tracking the touch; with none left the drag is over.
    void forgetTouch(engine::Touch* touch);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();

    SlotsScrollViewDelegate* m_pDelegate = nullptr;
    SlotsScrollViewDirection m_eDirection = kSlotsScrollViewDirectionBoth;
    bool m_bDragging = false;
    bool m_bTouchMoved = false;
    engine::Point m_maxInset;
    engine::Point m_minInset;
    engine::Point m_scrollDistance;
    engine::Point m_touchPoint;
    float m_fTouchLength = 0;
    std::vector<engine::Ref<engine::Touch>> m_touches;
    bool m_bAnimating = false;
};
