#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"
#include "ui/ScrollViewLayer.h"

namespace qorvex {

// The axes a scroll layer moves along; none refuses every touch.
enum QXScrollLayerStyle : int {
    QXScrollLayerStyleNone = 0,
    QXScrollLayerStyleHorizontal = 1,
    QXScrollLayerStyleVertical = 2,
    QXScrollLayerStyleBoth = 3,
};

// The factor a fling's speed is multiplied by each frame while in bounds: 0.95, 0.9, 0.8, 0.65.
enum QXScrollLayerDecelerationRate : int {
    QXScrollLayerDecelerationRateNormal = 0,
    QXScrollLayerDecelerationRateFast = 1,
    QXScrollLayerDecelerationRateFaster = 2,
    QXScrollLayerDecelerationRateFastest = 3,
};

// How far the content may be pulled past an edge: not at all, a quarter or half of the view.
enum QXScrollLayerBounces : int {
    QXScrollLayerBouncesNone = 0,
    QXScrollLayerBouncesQuarter = 1,
    QXScrollLayerBouncesHalf = 2,
};

class QXScrollLayer;

class QXScrollLayerDelegate {
public:
    virtual ~QXScrollLayerDelegate() = default;
    virtual void scrollLayerDidScroll(QXScrollLayer* layer) { (void)layer; }
    virtual void scrollLayerWillBeginDragging(QXScrollLayer* layer) { (void)layer; }
    virtual void scrollLayerDidEndDragging(QXScrollLayer* layer, bool willDecelerate) {
        (void)layer;
        (void)willDecelerate;
    }
};

// A view onto a larger content node that the finger drags, with rubber-band edges, a fling
// that decays each frame, a hard brake and a spring-back once past an edge, and optional
// clipping to the view.
//
// The layer's own size is the view (`getBoundSize`); `getContentSize` is the size of the
// scrolled content, held by a container whose position is the scroll offset (between
// view - content and 0 on each axis while in bounds). `addChild` puts nodes in the
// container; `addChildToBound` fixes them on the layer.
class QXScrollLayer : public ScrollViewLayer {
public:
    // Container action tags.
    static constexpr int kTagRelocateX = 10;
    static constexpr int kTagRelocateY = 11;
    static constexpr int kTagContentOffset = 12;

    // Moves its node to a target along one axis; whatever else moves the node meanwhile (the
    // finger) is added to its start point, so a drag during a spring-back adds to it.
    class QXScrollLayerMoveX : public engine::ActionInterval {
    public:
        static QXScrollLayerMoveX* create(float duration, const engine::Point& position);
        bool initWithDuration(float duration, const engine::Point& position);
        void startWithTarget(engine::Node* target) override;
        void update(float progress) override;
        QXScrollLayerMoveX* clone() const override;

    protected:
        QXScrollLayerMoveX() = default;
        // 0 for x, 1 for y.
        virtual int axis() const { return 0; }
        engine::Point m_end;
        engine::Point m_start;
        engine::Point m_delta;
        engine::Point m_previous;
    };

    class QXScrollLayerMoveY : public QXScrollLayerMoveX {
    public:
        static QXScrollLayerMoveY* create(float duration, const engine::Point& position);
        QXScrollLayerMoveY* clone() const override;

    protected:
        QXScrollLayerMoveY() = default;
        int axis() const override { return 1; }
    };

    static QXScrollLayer* create(const engine::Size& viewSize);
    static QXScrollLayer* create(const engine::Size& viewSize, const engine::Size& contentSize);
    ~QXScrollLayer() override;

    using engine::Layer::init;
    virtual bool init(const engine::Size& viewSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& contentSize);

    // The view; sides of 0 or less become 1, and an axis left out of bounds is put back.
    virtual void setBoundSize(const engine::Size& size);
    virtual const engine::Size& getBoundSize() const { return m_viewSize; }
    // The content; sides of 0 or less become 1, and an axis left out of bounds is put back.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;

    engine::Node* getContainer() const { return m_pContainer; }

    void setStyle(QXScrollLayerStyle style) { m_eStyle = style; }
    QXScrollLayerStyle getStyle() const { return m_eStyle; }
    void setDecelerationRate(QXScrollLayerDecelerationRate rate) { m_eDecelerationRate = rate; }
    QXScrollLayerDecelerationRate getDecelerationRate() const { return m_eDecelerationRate; }
    void setBounces(QXScrollLayerBounces bounces) { m_eBounces = bounces; }
    QXScrollLayerBounces getBounces() const { return m_eBounces; }
    // Extra limit of overscroll per axis in points; negative means none (the default).
    void setMaxBounceDistanceX(float distance) { m_maxBounceDistance.x = distance; }
    void setMaxBounceDistanceY(float distance) { m_maxBounceDistance.y = distance; }
    float getMaxBounceDistanceX() const { return m_maxBounceDistance.x; }
    float getMaxBounceDistanceY() const { return m_maxBounceDistance.y; }
    void setDelegate(QXScrollLayerDelegate* delegate) { m_pDelegate = delegate; }
    QXScrollLayerDelegate* getDelegate() const { return m_pDelegate; }
    bool getClipTopBounds() const { return m_bClipToBounds; }

    // The container's position; animated, it moves there with an ease-out at 400 points per
    // second along the longer axis, reporting every frame.
    void setContentOffset(const engine::Point& offset, bool animated);
    engine::Point getContentOffset() const;
    const engine::Point& getVelocity() const { return m_velocity; }
    bool isDragging() const { return m_bDragging; }
    bool isDecelerating() const;
    bool isRelocatingX() const { return m_bRelocatingX; }
    bool isRelocatingY() const { return m_bRelocatingY; }

    // Called after every change of the offset.
    virtual void containerDidScroll() {}

    bool shouldRelocateX() const;
    bool shouldRelocateY() const;
    void relocateContainerX(bool animated);
    void relocateContainerY(bool animated);
    void checkShouldRelocate();
    void checkRelocateScroll(float dt);
    void didRelocatedX();
    void didRelocatedY();
    void scrollDecelerating(float dt);
    float decelerationRateValue() const;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QXScrollLayer() = default;

private:
    float position(int axis) const;
    float content(int axis) const;
    float view(int axis) const;
    float maxBounce(int axis) const;
    bool isInBounds(int axis) const;
    // How far past an edge the content may be taken on the axis.
    float overscrollLimit(int axis) const;
    void relocate(int axis, bool animated);
    void startReport();
    void stopReport();
    void reportScroll();
    static double now();

    QXScrollLayerStyle m_eStyle = QXScrollLayerStyleBoth;
    QXScrollLayerDecelerationRate m_eDecelerationRate = QXScrollLayerDecelerationRateNormal;
    QXScrollLayerBounces m_eBounces = QXScrollLayerBouncesQuarter;
    engine::Point m_maxBounceDistance = engine::Point(-1.0f, -1.0f);
    QXScrollLayerDelegate* m_pDelegate = nullptr;
    bool m_bDragging = false;
    engine::Point m_lastTouchPoint;
    engine::Point m_lastMoveDelta;
    engine::Point m_velocity;
    double m_dPreviousMoveTime = 0.0;
    double m_dLastMoveTime = 0.0;
    bool m_bHasLastMoveTime = false;
    bool m_bRelocatingX = false;
    bool m_bRelocatingY = false;
    bool m_bReportRunning = false;
    engine::Point m_brake = engine::Point(1.0f, 1.0f);
};

} // namespace qorvex
