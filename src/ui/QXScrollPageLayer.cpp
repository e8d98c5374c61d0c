/*
 * Scrolls a container node page by page along one axis, chosen by the style, and always comes to
 * rest with a page centred in the view. A drag moves the container directly and is damped past the
 * first and last page; lifting the finger picks the nearest page, lets a fast flick shift that by
 * one, and animates there through moveToPage. The container's position is the only scroll state,
 * so pages are worked out from it and positions from page numbers. The delegate hears of drags,
 * offset changes and page moves, with a timer reporting offsets while the animation runs.
 */
#include "ui/QXScrollPageLayer.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace qorvex {

namespace {

const float kCheckInterval = 1.0f / 30.0f;

// Axis 0 is x or width, any other value is y or height, so the paging code is written once for
// both directions.
float along(const engine::Point& point, int axis) {
    return axis == 0 ? point.x : point.y;
}

// Returns a reference, so one coordinate of a non-const point can be assigned in place.
float& along(engine::Point& point, int axis) {
    return axis == 0 ? point.x : point.y;
}

float along(const engine::Size& size, int axis) {
    return axis == 0 ? size.width : size.height;
}

} // namespace

// Creation -------------------------------------------------------------------------------------

QXScrollPageLayer* QXScrollPageLayer::create() {
    QXScrollPageLayer* layer = new QXScrollPageLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

QXScrollPageLayer* QXScrollPageLayer::create(const engine::Size& viewSize) {
    QXScrollPageLayer* layer = new QXScrollPageLayer();
    return engine::autoreleasedIf(layer, layer->init(viewSize));
}

QXScrollPageLayer* QXScrollPageLayer::create(const engine::Size& viewSize, const engine::Size& pageSize) {
    QXScrollPageLayer* layer = new QXScrollPageLayer();
    return engine::autoreleasedIf(layer, layer->init(viewSize, pageSize));
}

QXScrollPageLayer* QXScrollPageLayer::create(const engine::Size& viewSize, const engine::Size& pageSize,
                                             int pages) {
    QXScrollPageLayer* layer = new QXScrollPageLayer();
    return engine::autoreleasedIf(layer, layer->init(viewSize, pageSize, pages));
}

// The delegate is not owned: the pointer is dropped, the object is left alone.
QXScrollPageLayer::~QXScrollPageLayer() {
    m_pDelegate = nullptr;
}

bool QXScrollPageLayer::init() {
    return init(engine::Director::shared().getWinSize());
}

bool QXScrollPageLayer::init(const engine::Size& viewSize) {
    return init(viewSize, viewSize);
}

bool QXScrollPageLayer::init(const engine::Size& viewSize, const engine::Size& pageSize) {
    return init(viewSize, pageSize, 1);
}

// The shorter overloads all end here: without a view size the window size is used, without a page
// size a page fills the view, and without a count there is one page.
bool QXScrollPageLayer::init(const engine::Size& viewSize, const engine::Size& pageSize, int pages) {
    if (!Layer::init()) {
        return false;
    }
    m_pageSize = pageSize;
    m_nNumberOfPages = std::max(pages, 0);
    m_nCurrentPage = 0;
    if (!initWithView(viewSize, engine::Node::create())) {
        return false;
    }
    layOutContainer();
    // Set directly instead of through placeOnCurrentPage, so setting up sends no scroll report.
    m_pContainer->setPosition(positionForPage(0));
    return true;
}

// Settings -------------------------------------------------------------------------------------

bool QXScrollPageLayer::isPaging() const {
    return m_eStyle == QXScrollPageLayerStyleHorizontal || m_eStyle == QXScrollPageLayerStyleVertical;
}

int QXScrollPageLayer::pagingAxis() const {
    return m_eStyle == QXScrollPageLayerStyleVertical ? 1 : 0;
}

// Stretches the container over all pages on the paging axis and one page on the other: three pages
// of 200 x 100 give 600 x 100 horizontally. Other styles leave its size as it was.
void QXScrollPageLayer::layOutContainer() {
    if (!m_pContainer) {
        return;
    }
    const float pages = static_cast<float>(m_nNumberOfPages);
    if (m_eStyle == QXScrollPageLayerStyleHorizontal) {
        m_pContainer->setContentSize(engine::Size(pages * m_pageSize.width, m_pageSize.height));
    } else if (m_eStyle == QXScrollPageLayerStyleVertical) {
        m_pContainer->setContentSize(engine::Size(m_pageSize.width, pages * m_pageSize.height));
    }
}

void QXScrollPageLayer::placeOnCurrentPage() {
    // During a drag the finger keeps control of the position; onTouchEnded then settles on a page
    // using the new sizes. The null test lets the setters run before there is a container.
    if (m_bDragging || !m_pContainer) {
        return;
    }
    m_pContainer->setPosition(positionForPage(m_nCurrentPage));
    reportScroll();
}

void QXScrollPageLayer::setStyle(QXScrollPageLayerStyle style) {
    m_eStyle = style;
    layOutContainer();
    placeOnCurrentPage();
}

void QXScrollPageLayer::setPageSize(const engine::Size& size) {
    m_pageSize = size;
    layOutContainer();
    placeOnCurrentPage();
}

void QXScrollPageLayer::setNumberOfPage(int pages) {
    m_nNumberOfPages = std::max(pages, 0);
    // The current page must stay a valid index: on page 4, cutting the count to 3 gives page 2,
    // and cutting it to 0 gives page 0.
    if (m_nCurrentPage >= m_nNumberOfPages) {
        m_nCurrentPage = std::max(m_nNumberOfPages - 1, 0);
    }
    layOutContainer();
    placeOnCurrentPage();
}

void QXScrollPageLayer::setBoundSize(const engine::Size& size) {
    m_viewSize = engine::Size(size.width > 0 ? size.width : 1.0f, size.height > 0 ? size.height : 1.0f);
    // The qualified call is essential: the override of setContentSize calls back into this method
    // and would recurse without end.
    Node::setContentSize(m_viewSize);
    placeOnCurrentPage();
}

// The layer's content size is the view here, not the total size of the pages.
void QXScrollPageLayer::setContentSize(const engine::Size& size) {
    setBoundSize(size);
}

void QXScrollPageLayer::setBouncesRate(float rate) {
    m_fBouncesRate = std::min(std::max(rate, 0.0f), 1.0f);
}

// Paging ---------------------------------------------------------------------------------------

float QXScrollPageLayer::firstPagePosition() const {
    const int axis = pagingAxis();
    return along(m_viewSize, axis) / 2 - along(m_pageSize, axis) / 2;
}

// Positions fall as pages advance, so this is the lower limit: with a first position of 60 and
// three pages of 200 it is -340.
float QXScrollPageLayer::lastPagePosition() const {
    const float pages = static_cast<float>(std::max(m_nNumberOfPages - 1, 0));
    return firstPagePosition() - pages * along(m_pageSize, pagingAxis());
}

// Clamps the page first, so an index out of range gives the nearest end. The cross axis stays 0,
// and styles that don't page rest at the origin.
engine::Point QXScrollPageLayer::positionForPage(int page) const {
    page = std::max(std::min(page, m_nNumberOfPages - 1), 0);
    if (!isPaging()) {
        return engine::Point();
    }
    engine::Point position;
    const int axis = pagingAxis();
    along(position, axis) = firstPagePosition() - static_cast<float>(page) * along(m_pageSize, axis);
    return position;
}

int QXScrollPageLayer::pageForPosition(const engine::Point& position) const {
    const int axis = pagingAxis();
    const float page = along(m_pageSize, axis);
    if (m_nNumberOfPages <= 0 || page <= 0 || !isPaging()) {
        return 0;
    }
    const float at = along(position, axis);
    const float start = firstPagePosition();
    // These two tests settle positions at or past either end, overscroll included, which also
    // keeps the index computed below within the page range.
    if (at <= lastPagePosition()) {
        return m_nNumberOfPages - 1;
    }
    if (at >= start) {
        return 0;
    }
    // The first page gives way once it has moved by half the page or half the view, whichever is
    // smaller. With view 320, page 200 and start 60 the switch is at -40: -39 is page 0, -40 is
    // page 1, and page 2 begins at -240.
    const float half = std::min(page, along(m_viewSize, axis)) / 2;
    if (at <= start - half) {
        return static_cast<int>((start - half - at) / page) + 1;
    }
    return 0;
}

void QXScrollPageLayer::moveToPage(int page) {
    // A flick at either end asks for page -1 or one past the last; the clamp turns that into a
    // return to the end page.
    page = std::min(std::max(page, 0), m_nNumberOfPages - 1);
    if (m_pDelegate) {
        m_pDelegate->scrollPageLayerWillScrollToPage(this, page);
    }
    m_nCurrentPage = page;
    // The page travels with the callback, so the delegate is told the page this move was made for,
    // even if m_nCurrentPage has changed since. Stopping the action also drops the callback.
    engine::Sequence* sequence = engine::Sequence::create({
        engine::EaseExponentialOut::create(engine::MoveTo::create(kPageMoveSeconds, positionForPage(page))),
        engine::CallFuncO::create(this, engine::objectSelector(&QXScrollPageLayer::didMoveToPage),
                                  engine::Integer::create(page)),
    });
    sequence->setTag(kTagPageMove);
    m_pContainer->runAction(sequence);
    // The action moves the container without calling reportScroll, so checkingScroll polls for the
    // delegate. The flag keeps a second move from scheduling it twice.
    if (m_pDelegate && !m_bPageCheckRunning) {
        m_bPageCheckRunning = true;
        schedule(engine::scheduleSelector(&QXScrollPageLayer::checkingScroll), kCheckInterval);
    }
}

void QXScrollPageLayer::didMoveToPage(engine::Object* page) {
    const engine::Integer* number = dynamic_cast<const engine::Integer*>(page);
    if (number && m_pDelegate) {
        m_pDelegate->scrollPageLayerDidScrollToPage(this, number->getValue());
    }
}

void QXScrollPageLayer::checkingScroll(float dt) {
    (void)dt;
    // The tag set in moveToPage is how the timer knows a page move is still running; once none is
    // found, it removes itself.
    if (m_pContainer && m_pContainer->getActionByTag(kTagPageMove)) {
        reportScroll();
        return;
    }
    unschedule(engine::scheduleSelector(&QXScrollPageLayer::checkingScroll));
    m_bPageCheckRunning = false;
}

// Without animation only the scroll report is sent; the will-scroll and did-scroll page callbacks
// belong to the animated path.
void QXScrollPageLayer::scrollToPage(int page, bool animated) {
    page = std::max(std::min(page, m_nNumberOfPages - 1), 0);
    m_nCurrentPage = page;
    if (animated) {
        moveToPage(page);
    } else {
        m_pContainer->setPosition(positionForPage(page));
        reportScroll();
    }
}

void QXScrollPageLayer::reportScroll() {
    if (m_pDelegate) {
        m_pDelegate->scrollPageLayerDidScroll(this);
    }
}

double QXScrollPageLayer::now() {
    return engine::Director::shared().getElapsedTime();
}

// Touches --------------------------------------------------------------------------------------

bool QXScrollPageLayer::onTouchBegan(engine::Touch* touch) {
    if (!m_bScrollEnabled) {
        return false;
    }
    const engine::Point location = touch->getLocation();
    // Touches outside the view are refused only when clipping hides the content there.
    if (m_bClipToBounds) {
        const engine::Point local = convertToNodeSpace(location);
        if (!engine::Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) {
            return false;
        }
    }
    m_lastTouchPoint = location;
    // A tap after a drag must not fling with that drag's last move.
    m_lastMoveDelta = engine::Point();
    // Stands in for the time of a previous move, so a flick made of a single move is timed from
    // touch-down.
    m_dPreviousMoveTime = now();
    m_bHasLastMoveTime = false;
    m_bDragging = false;
    return true;
}

void QXScrollPageLayer::onTouchMoved(engine::Touch* touch) {
    if (!m_bScrollEnabled || m_nNumberOfPages <= 0 || !isPaging()) {
        return;
    }
    if (!m_bDragging) {
        m_bDragging = true;
        if (m_pDelegate) {
            m_pDelegate->scrollPageLayerWillBeginDragging(this);
        }
    }
    const engine::Point location = touch->getLocation();
    engine::Point delta = location - m_lastTouchPoint;
    m_lastTouchPoint = location;
    const int axis = pagingAxis();
    // Locks the drag to the paging axis.
    along(delta, 1 - axis) = 0;

    const engine::Point position = m_pContainer->getPosition();
    const float d = along(delta, axis);
    const float next = along(position, axis) + d;
    const float start = firstPagePosition();
    const float last = lastPagePosition();
    // Stays negative while in bounds or when dragging back inwards, so only a pull further out is
    // damped.
    float over = -1;
    if (d > 0 && next > start) {
        over = next - start;
    } else if (d < 0 && next < last) {
        over = last - next;
    }
    if (over >= 0) {
        const float span = std::min(along(m_pageSize, axis), along(m_viewSize, axis));
        float factor = 0;
        // With a span of 200 and a rate of 0.5, a move that would end 40 past the edge is scaled
        // by min(0.8, 0.5), so 40 points become 20. Beyond 100 the factor stays 0 and the content
        // stops following the finger.
        if (span != 0 && over <= span * m_fBouncesRate) {
            factor = std::min((span - over) / span, m_fBouncesRate);
        }
        along(delta, axis) = d * factor;
    }
    m_lastMoveDelta = delta;
    m_pContainer->setPosition(position + delta);
    // Keeps the time of the move before the latest one, the start of the interval in which the
    // last delta was made.
    if (m_bHasLastMoveTime) {
        m_dPreviousMoveTime = m_dLastMoveTime;
    }
    m_dLastMoveTime = now();
    m_bHasLastMoveTime = true;
    reportScroll();
}

void QXScrollPageLayer::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    m_bDragging = false;
    engine::Point velocity = m_lastMoveDelta;
    // Runs from the move before last to the lift, so holding still before lifting lowers the
    // speed. Moves at 1.02 and 1.04 with a lift at 1.05 give 0.03 s; a last delta of -6 is then
    // -200 points per second.
    const double seconds = now() - m_dPreviousMoveTime;
    // A move lifted in the frame it was made has no measurable time: per second, as a touch
    // without moves.
    if (m_bHasLastMoveTime && seconds > 0) {
        velocity = m_lastMoveDelta * static_cast<float>(1.0 / seconds);
    }
    if (m_pDelegate) {
        m_pDelegate->scrollPageLayerDidEndDragging(this);
    }
    if (!isPaging()) {
        m_bHasLastMoveTime = false;
        return;
    }
    int page = pageForPosition(m_pContainer->getPosition());
    const engine::Point target = positionForPage(page);
    // An earlier page move would otherwise go on pulling the container towards its own target. The
    // timer and its flag are reset together so that moveToPage can start polling afresh.
    m_pContainer->stopAllActions();
    unschedule(engine::scheduleSelector(&QXScrollPageLayer::checkingScroll));
    m_bPageCheckRunning = false;

    const int axis = pagingAxis();
    const float at = along(m_pContainer->getPosition(), axis);
    const float speed = along(velocity, axis);
    // A flick counts only when it leads away from the nearest page's resting place. At 30 with
    // page 0 resting at 60, a fast negative speed selects page 1; at -60 the nearest page is
    // already 1, resting at -140, so the same flick adds nothing.
    if (at < along(target, axis) && speed < 0 && std::fabs(speed) >= kFlickSpeed) {
        ++page;
    } else if (at > along(target, axis) && speed > 0 && std::fabs(speed) >= kFlickSpeed) {
        --page;
    }
    moveToPage(page);
    m_bHasLastMoveTime = false;
}

// A cancelled touch settles like a lifted one. The qualified call bypasses any subclass override
// of onTouchEnded.
void QXScrollPageLayer::onTouchCancelled(engine::Touch* touch) {
    QXScrollPageLayer::onTouchEnded(touch);
}

// Clipping -------------------------------------------------------------------------------------

} // namespace qorvex
