#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "ui/ScrollViewLayer.h"

namespace qorvex {

// The paging axis; other values leave the pages where they are and ignore drags.
enum QXScrollPageLayerStyle : int {
    QXScrollPageLayerStyleHorizontal = 1,
    QXScrollPageLayerStyleVertical = 2,
};

class QXScrollPageLayer;

class QXScrollPageLayerDelegate {
public:
    virtual ~QXScrollPageLayerDelegate() = default;
    virtual void scrollPageLayerWillBeginDragging(QXScrollPageLayer* layer) { (void)layer; }
    virtual void scrollPageLayerDidEndDragging(QXScrollPageLayer* layer) { (void)layer; }
    virtual void scrollPageLayerWillScrollToPage(QXScrollPageLayer* layer, int page) {
        (void)layer;
        (void)page;
    }
    virtual void scrollPageLayerDidScrollToPage(QXScrollPageLayer* layer, int page) {
        (void)layer;
        (void)page;
    }
    virtual void scrollPageLayerDidScroll(QXScrollPageLayer* layer) { (void)layer; }
};

// A row (or column) of equal pages seen through a view that snaps to whole pages: when the
// finger lifts, the nearest page slides to the middle of the view, or the next one after a
// flick of 350 points per second or more. Dragging past the first or last page is damped by
// the bounce rate. `addChild` puts nodes on the page strip; `addChildToBound` fixes them on
// the layer.
class QXScrollPageLayer : public ScrollViewLayer {
public:
    // The action that moves the strip to a page.
    static constexpr int kTagPageMove = 10;
    static constexpr float kFlickSpeed = 350.0f;
    static constexpr float kPageMoveSeconds = 0.7f;

    // A view of the window's size.
    static QXScrollPageLayer* create();
    static QXScrollPageLayer* create(const engine::Size& viewSize);
    static QXScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize);
    static QXScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize, int pages);
    ~QXScrollPageLayer() override;

    bool init() override;
    virtual bool init(const engine::Size& viewSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize, int pages);

    // Each re-lays the strip and, unless a drag runs, puts it on the current page.
    void setStyle(QXScrollPageLayerStyle style);
    QXScrollPageLayerStyle getStyle() const { return m_eStyle; }
    void setPageSize(const engine::Size& size);
    const engine::Size& getPageSize() const { return m_pageSize; }
    // A negative count becomes 0; the current page is kept inside the new count.
    void setNumberOfPage(int pages);
    int getNumberOfPage() const { return m_nNumberOfPages; }
    // The view; sides of 0 or less become 1. `setContentSize` is the same.
    void setBoundSize(const engine::Size& size);
    const engine::Size& getBoundSize() const { return m_viewSize; }
    void setContentSize(const engine::Size& size) override;

    // 0 .. 1: how much of a drag past the first or last page is followed.
    void setBouncesRate(float rate);
    float getBouncesRate() const { return m_fBouncesRate; }
    void setScrollEnabled(bool enabled) { m_bScrollEnabled = enabled; }
    bool getScrollEnabled() const { return m_bScrollEnabled; }
    void setDelegate(QXScrollPageLayerDelegate* delegate) { m_pDelegate = delegate; }
    QXScrollPageLayerDelegate* getDelegate() const { return m_pDelegate; }
    int getPage() const { return m_nCurrentPage; }
    bool isDragging() const { return m_bDragging; }
    engine::Node* getPageContainer() const { return m_pContainer; }

    // The strip's position that centres the page (clamped to the pages).
    engine::Point positionForPage(int page) const;
    // The page nearest to a strip position, switching at half a page (or half the view).
    int pageForPosition(const engine::Point& position) const;
    // Animated: will-scroll-to-page now, the 0.7 s move with did-scroll reports every 1/30 s,
    // did-scroll-to-page at its end. Immediate: the strip is put there and did-scroll reported.
    void scrollToPage(int page, bool animated);
    void setPage(int page) { scrollToPage(page, false); }
    void moveToPage(int page);
    void didMoveToPage(engine::Object* page);
    void checkingScroll(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QXScrollPageLayer() = default;

private:
    bool isPaging() const;
    // 0 for x, 1 for y (horizontal unless the style is vertical).
    int pagingAxis() const;
    // The strip's coordinates of the first and the last page along the paging axis.
    float firstPagePosition() const;
    float lastPagePosition() const;
    void layOutContainer();
    void placeOnCurrentPage();
    void reportScroll();
    static double now();

    QXScrollPageLayerDelegate* m_pDelegate = nullptr;
    QXScrollPageLayerStyle m_eStyle = QXScrollPageLayerStyleHorizontal;
    int m_nNumberOfPages = 0;
    int m_nCurrentPage = 0;
    engine::Size m_pageSize;
    bool m_bScrollEnabled = true;
    double m_dPreviousMoveTime = 0.0;
    double m_dLastMoveTime = 0.0;
    bool m_bHasLastMoveTime = false;
    engine::Point m_lastTouchPoint;
    engine::Point m_lastMoveDelta;
    bool m_bDragging = false;
    float m_fBouncesRate = 0.5f;
    bool m_bPageCheckRunning = false;
};

} // namespace qorvex
