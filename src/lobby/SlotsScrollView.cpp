/*
 * Scrolls a container node inside a clipped view and brings it to rest on cell boundaries.
 * onTouchBegan collects fingers in m_touches, onTouchMoved drags the container, and onTouchEnded
 * schedules deaccelerateScrolling, which asks restingOffsetX for a stop and animates there. Drags
 * and animations both go through setContentOffset, which applies the limits. m_bDragging marks a
 * one-finger drag and also cancels a running animation; m_bTouchMoved marks that the drag has
 * passed its starting threshold.
 */
#include "lobby/SlotsScrollView.h"

#include "config/GameConfig.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Device.h"
#include "engine/runtime/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks the one scroll action on the container, so that it can be stopped without touching other
// actions there.
const int kScrollActionTag = 0x510a;
// Share of the view the insets add beyond the limits.
const float kInsetShare = 0.2f;
// Too many fingers: a new one is refused.
const std::size_t kMaxTouches = 2;

} // namespace

SlotsScrollView* SlotsScrollView::create(const engine::Size& size, engine::Node* container) {
    SlotsScrollView* view = new SlotsScrollView();
    return engine::autoreleasedIf(view, view->initWithViewSize(size, container));
}

SlotsScrollView* SlotsScrollView::create() {
    SlotsScrollView* view = new SlotsScrollView();
    return engine::autoreleasedIf(view, view->init());
}

SlotsScrollView::~SlotsScrollView() = default;

bool SlotsScrollView::init() {
    return initWithViewSize(engine::Size(200, 200), nullptr);
}

bool SlotsScrollView::initWithViewSize(const engine::Size& size, engine::Node* container) {
    if (!Layer::init()) {
        return false;
    }
    // A caller may bring its own container; otherwise a plain node is made with its origin at the
    // lower left, which the offset arithmetic below counts from.
    if (!container) {
        container = engine::Node::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(engine::Point(0, 0));
    }
    container->setPosition(0, 0);
    if (!initWithView(size, container)) {
        return false;
    }
    // Below the menus of the tiles, and never swallowing, so that they see every touch.
    setTouchPriority(0);
    setSwallowTouch(false);
    setClipToBounds(true);
    m_touches.clear();
    m_pDelegate = nullptr;
    m_eDirection = kSlotsScrollViewDirectionBoth;
    return true;
}

void SlotsScrollView::setViewSize(const engine::Size& size) {
    m_viewSize = size;
    // Calls the Node version because this class's own setContentSize resizes the container and not
    // the view.
    Node::setContentSize(size);
}

void SlotsScrollView::setContentSize(const engine::Size& size) {
    // The limits depend on the content size, so the insets are worked out again with each change.
    // Before a container exists the call does nothing.
    if (m_pContainer) {
        m_pContainer->setContentSize(size);
        updateInset();
    }
}

const engine::Size& SlotsScrollView::getContentSize() const {
    return m_pContainer ? m_pContainer->getContentSize() : Node::getContentSize();
}

// Widens the limits by a fifth of the view on each side: with a view 1000 wide and x limits of
// -1500 and 0, the insets are -1700 and 200.
void SlotsScrollView::updateInset() {
    const engine::Point max = maxContainerOffset();
    const engine::Point min = minContainerOffset();
    m_maxInset =
        engine::Point(max.x + m_viewSize.width * kInsetShare, max.y + m_viewSize.height * kInsetShare);
    m_minInset =
        engine::Point(min.x - m_viewSize.width * kInsetShare, min.y - m_viewSize.height * kInsetShare);
}

engine::Point SlotsScrollView::maxContainerOffset() {
    return engine::Point(0, 0);
}

engine::Point SlotsScrollView::minContainerOffset() {
    const engine::Size content = getContentSize();
    // The offset at which the content's far edge meets the view's: a view 1000 wide over content
    // 2500 wide gives -1500. Content smaller than the view gives a positive value, above the
    // maximum of 0.
    return engine::Point(m_viewSize.width - content.width * m_pContainer->getScaleX(),
                         m_viewSize.height - content.height * m_pContainer->getScaleY());
}

float SlotsScrollView::cellWidth() const {
    return GameConfig::sharedGameConfig()->getSlotsTableViewCellWidth();
}

float SlotsScrollView::getMargin() const {
    // Space left at each side when three cells are centred: view 1000 and cells of 300 leave 50.
    // restingOffsetX uses it as the origin of its stops.
    return (m_viewSize.width - 3 * cellWidth()) / 2;
}

engine::Point SlotsScrollView::getContentOffset() const {
    return m_pContainer->getPosition();
}

void SlotsScrollView::setContentOffset(const engine::Point& wanted, bool animated) {
    const engine::Point min = minContainerOffset();
    const engine::Point max = maxContainerOffset();
    // The minimum is applied last and so wins when the content is smaller than the view: view 300
    // and content 200 give a minimum of 100, and each wanted x ends at 100.
    const engine::Point offset(std::max(min.x, std::min(max.x, wanted.x)),
                               std::max(min.y, std::min(max.y, wanted.y)));
    if (!animated) {
        m_pContainer->setPosition(offset);
        if (m_pDelegate) {
            m_pDelegate->scrollViewDidScroll(this);
        }
        return;
    }
    const float w = cellWidth();
    const float distance = std::fabs(offset.x - m_pContainer->getPosition().x);
    // Whole cells: a part of one takes as long as a whole one. A hair of float error is no part.
    const float cells = w > 0 ? std::ceil(distance / w - 1e-4f) : 0.0f;
    const float duration = std::max(0.0f, cells) * kSecondsPerCell;
    // Two moves on one container would pull against each other, so the older one goes first.
    m_pContainer->stopActionByTag(kScrollActionTag);
    engine::Action* scroll =
        engine::Sequence::create({engine::EaseSineOut::create(engine::MoveTo::create(duration, offset)),
                                  engine::CallFunc::create([this] { stoppedAnimatedScroll(); })});
    scroll->setTag(kScrollActionTag);
    m_bAnimating = true;
    m_pContainer->runAction(scroll);
    // The action moves the container without telling the delegate, so a per-frame callback reports
    // the positions in between.
    schedule(engine::scheduleSelector(&SlotsScrollView::performedAnimatedScroll));
}

void SlotsScrollView::performedAnimatedScroll(float dt) {
    (void)dt;
    // A finger has taken hold: the animation gives way to it. Stopping the action also drops its
    // closing callback, so stoppedAnimatedScroll won't run and the flag has to be cleared here.
    if (m_bDragging) {
        unschedule(engine::scheduleSelector(&SlotsScrollView::performedAnimatedScroll));
        m_pContainer->stopActionByTag(kScrollActionTag);
        m_bAnimating = false;
        return;
    }
    if (m_pDelegate) {
        m_pDelegate->scrollViewDidScroll(this);
    }
}

void SlotsScrollView::stoppedAnimatedScroll() {
    unschedule(engine::scheduleSelector(&SlotsScrollView::performedAnimatedScroll));
    m_bAnimating = false;
    // Reports the final position, as the per-frame callback has just been taken off.
    if (m_pDelegate) {
        m_pDelegate->scrollViewDidScroll(this);
    }
}

void SlotsScrollView::setZoomScale(float scale) {
    (void)scale;
    // Minimum and maximum scale are both 1.
    m_pContainer->setScale(1.0f);
    if (m_pDelegate) {
        m_pDelegate->scrollViewDidZoom(this);
    }
    // Setting the present offset again puts it back within the limits and makes the delegate hear
    // of a scroll after the zoom.
    setContentOffset(getContentOffset(), false);
}

float SlotsScrollView::getZoomScale() const {
    return m_pContainer->getScaleX();
}

// Adds up a fling that shrinks by kFlingDecay a step, caps it at kFlingMaxCells cells either way,
// snaps the result to a stop and clamps it last, so the ends win over the stops. With no fling,
// cells of 100 and a margin of 10, an offset of -130 rests at -90, as the stops beside it are -90
// and -190.
float SlotsScrollView::restingOffsetX(float offsetX, float lastMove, float cellWidth, float margin,
                                      float minX, float maxX) {
    double v = lastMove;
    double total = 0;
    // A last move of 1 or less adds nothing, so a slow release just snaps. The loop needs a decay
    // factor smaller than 1 to end.
    while (std::fabs(v) > 1) {
        total += v;
        v *= kFlingDecay;
    }
    const double most = kFlingMaxCells * static_cast<double>(cellWidth);
    total = total > 0 ? std::min(total, most) : std::max(total, -most);
    double x = total + offsetX;
    if (cellWidth > 0) {
        // The stops are m + k x w: round to the nearest one, half way to the larger offset.
        x = margin + std::floor((x - margin) / cellWidth + 0.5) * cellWidth;
    }
    x = std::max(static_cast<double>(minX), std::min(static_cast<double>(maxX), x));
    return static_cast<float>(x);
}

void SlotsScrollView::deaccelerateScrolling(float dt) {
    (void)dt;
    // Scheduled to run once: it takes itself off at its first tick, and does so before the drag
    // test so that a new touch can't leave it running.
    unschedule(engine::scheduleSelector(&SlotsScrollView::deaccelerateScrolling));
    if (m_bDragging) {
        return;
    }
    const engine::Point offset = getContentOffset();
    // Just x is snapped; y stays where the finger left it.
    const float x = restingOffsetX(offset.x, m_scrollDistance.x, cellWidth(), getMargin(),
                                   minContainerOffset().x, maxContainerOffset().x);
    setContentOffset(engine::Point(x, offset.y), true);
}

void SlotsScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // Drops the held fingers, so that later moves of a finger still on the screen are ignored as
    // untracked and no half-finished drag remains.
    if (!enabled) {
        m_bDragging = false;
        m_bTouchMoved = false;
        m_touches.clear();
    }
}

void SlotsScrollView::addChild(engine::Node* child, int zOrder, int tag) {
    // Content is placed by its lower left corner. The container itself is excepted and keeps the
    // anchor it came with.
    if (child && m_pContainer && child != m_pContainer) {
        child->ignoreAnchorPointForPosition(false);
        child->setAnchorPoint(engine::Point(0, 0));
    }
    ScrollViewLayer::addChild(child, zOrder, tag);
}

bool SlotsScrollView::isTracked(engine::Touch* touch) const {
    return std::any_of(m_touches.begin(), m_touches.end(),
                       [touch](const engine::Ref<engine::Touch>& held) { return held.get() == touch; });
}

bool SlotsScrollView::onTouchBegan(engine::Touch* touch) {
    // A drag under way refuses further fingers, so it can't turn into a pinch halfway.
    if (!isVisible() || m_touches.size() > kMaxTouches || m_bTouchMoved ||
        !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!isTracked(touch)) {
        m_touches.emplace_back(touch);
    }
    // The first finger starts a possible drag and clears the last move, so an old fling can't
    // carry over.
    if (m_touches.size() == 1) {
        m_touchPoint = convertToNodeSpace(touch->getLocation());
        m_bTouchMoved = false;
        m_bDragging = true;
        m_scrollDistance = engine::Point(0, 0);
        m_fTouchLength = 0;
    } else if (m_touches.size() == 2) {
        const engine::Point a = m_pContainer->convertToNodeSpace(m_touches[0]->getLocation());
        const engine::Point b = m_pContainer->convertToNodeSpace(m_touches[1]->getLocation());
        m_touchPoint = convertToNodeSpace(
            engine::Point((m_touches[0]->getLocation().x + m_touches[1]->getLocation().x) / 2,
                          (m_touches[0]->getLocation().y + m_touches[1]->getLocation().y) / 2));
        m_fTouchLength = std::hypot(a.x - b.x, a.y - b.y);
        // Two fingers mean a pinch. If one is then lifted, the other does not resume dragging,
        // because a drag needs this flag and just a first finger sets it.
        m_bDragging = false;
    }
    return true;
}

void SlotsScrollView::onTouchMoved(engine::Touch* touch) {
    if (!isVisible() || !isTracked(touch)) {
        return;
    }
    if (m_touches.size() == 1 && m_bDragging) {
        const engine::Point point = convertToNodeSpace(touch->getLocation());
        engine::Point move(point.x - m_touchPoint.x, point.y - m_touchPoint.y);
        float distance = 0;
        switch (m_eDirection) {
        case kSlotsScrollViewDirectionHorizontal:
            distance = move.x;
            break;
        case kSlotsScrollViewDirectionVertical:
            distance = move.y;
            break;
        default:
            distance = std::hypot(move.x, move.y);
            break;
        }
        // Small trembles are not a drag. The threshold is a physical length, turned into points
        // for the device, and applies until the drag has begun.
        if (!m_bTouchMoved && std::fabs(distance) < engine::Device::pointsForInches(kMoveInch)) {
            return;
        }
        if (!m_bTouchMoved) {
            // The distance spent on reaching the threshold is thrown away, so the content starts
            // from rest and doesn't jump.
            move = engine::Point(0, 0);
        }
        m_touchPoint = point;
        m_bTouchMoved = true;
        if (getViewRect().containsPoint(touch->getLocation())) {
            if (m_eDirection == kSlotsScrollViewDirectionHorizontal) {
                move.y = 0;
            } else if (m_eDirection == kSlotsScrollViewDirectionVertical) {
                move.x = 0;
            }
            const engine::Point at = m_pContainer->getPosition();
            const float x = std::max(m_minInset.x, std::min(m_maxInset.x, at.x + move.x));
            const float y = std::max(m_minInset.y, std::min(m_maxInset.y, at.y + move.y));
            // Keeps the latest step alone and not the whole drag; deaccelerateScrolling takes its
            // x as the speed of the fling. Outside the view it isn't updated.
            m_scrollDistance = move;
            // Clamps once more, to the limits themselves, and tells the delegate.
            setContentOffset(engine::Point(x, y), false);
        }
    } else if (m_touches.size() == 2 && !m_bDragging) {
        const engine::Point a = m_pContainer->convertToNodeSpace(m_touches[0]->getLocation());
        const engine::Point b = m_pContainer->convertToNodeSpace(m_touches[1]->getLocation());
        const float length = std::hypot(a.x - b.x, a.y - b.y);
        // Two fingers on the same point would give a starting length of 0, so the ratio is skipped
        // then.
        setZoomScale(m_fTouchLength > 0 ? getZoomScale() * length / m_fTouchLength : 1.0f);
    }
}

void SlotsScrollView::onTouchEnded(engine::Touch* touch) {
    if (!isVisible()) {
        return;
    }
    if (isTracked(touch)) {
        // Tested before forgetTouch, which empties the list and clears m_bTouchMoved. A tap that
        // never passed the threshold starts no snapping.
        if (m_touches.size() == 1 && m_bTouchMoved) {
            schedule(engine::scheduleSelector(&SlotsScrollView::deaccelerateScrolling));
        }
    }
    forgetTouch(touch);
}

void SlotsScrollView::onTouchCancelled(engine::Touch* touch) {
    if (isVisible()) {
        // A cancelled touch is dropped without a fling, so the content stays where it was.
        forgetTouch(touch);
    }
}

void SlotsScrollView::forgetTouch(engine::Touch* touch) {
    m_touches.erase(
        std::remove_if(m_touches.begin(), m_touches.end(),
                       [touch](const engine::Ref<engine::Touch>& held) { return held.get() == touch; }),
        m_touches.end());
    // The drag flags last until the last finger is gone. By the tick of deaccelerateScrolling
    // m_bDragging is false again, unless a new touch has begun.
    if (m_touches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}
