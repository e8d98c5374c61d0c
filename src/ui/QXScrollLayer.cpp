/*
 * Scrolls a container node inside a fixed view by moving its position, handling x (axis 0) and y
 * (axis 1) separately; with content larger than the view, the position runs from view - content up
 * to 0. A touch drags the container, its release turns the last move into a velocity, and
 * scrollDecelerating spends that velocity tick by tick. When an axis comes to a stop out of
 * bounds, relocate springs it back. The flags m_bRelocatingX and m_bRelocatingY are shared by
 * these paths, and code that stops a spring-back early must clear them. Movements are announced
 * through reportScroll.
 */
#include "ui/QXScrollLayer.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace qorvex {

namespace {

const float kRelocateSeconds = 0.8f;
const float kOffsetPointsPerSecond = 400.0f;
const float kOffsetEaseRate = 3.2f;
const float kLeastBrake = 10000.0f;
const float kBrakeStopSpeed = 60.0f;
const float kRestSpeed = 1.0f;

float& along(engine::Point& point, int axis) {
    return axis == 0 ? point.x : point.y;
}

float along(const engine::Point& point, int axis) {
    return axis == 0 ? point.x : point.y;
}

float along(const engine::Size& size, int axis) {
    return axis == 0 ? size.width : size.height;
}

} // namespace

// Axis moves -----------------------------------------------------------------------------------

QXScrollLayer::QXScrollLayerMoveX* QXScrollLayer::QXScrollLayerMoveX::create(float duration,
                                                                             const engine::Point& position) {
    QXScrollLayerMoveX* action = new QXScrollLayerMoveX();
    return engine::autoreleasedIf(action, action->initWithDuration(duration, position));
}

bool QXScrollLayer::QXScrollLayerMoveX::initWithDuration(float duration, const engine::Point& position) {
    ActionInterval::initWithDuration(duration);
    m_end = position;
    return true;
}

void QXScrollLayer::QXScrollLayerMoveX::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_delta = m_end - m_start;
}

// Writes one coordinate only, so an x and a y spring-back can run at once. What something else
// added since the last step is taken into the start instead of being overwritten: with start 50
// and delta -50 the container is at 25 half way; if a drag puts it at 35, the start becomes 60 and
// progress 0.6 gives 60 - 30 = 30.
void QXScrollLayer::QXScrollLayerMoveX::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    const int a = axis();
    engine::Point current = m_pTarget->getPosition();
    along(m_start, a) += along(current, a) - along(m_previous, a);
    along(current, a) = along(m_start, a) + along(m_delta, a) * progress;
    m_pTarget->setPosition(current);
    m_previous = m_pTarget->getPosition();
}

QXScrollLayer::QXScrollLayerMoveX* QXScrollLayer::QXScrollLayerMoveX::clone() const {
    // The start is not handed on; the copy reads it from its target when it is started.
    return QXScrollLayerMoveX::create(m_fDuration, m_end);
}

QXScrollLayer::QXScrollLayerMoveY* QXScrollLayer::QXScrollLayerMoveY::create(float duration,
                                                                             const engine::Point& position) {
    QXScrollLayerMoveY* action = new QXScrollLayerMoveY();
    return engine::autoreleasedIf(action, action->initWithDuration(duration, position));
}

QXScrollLayer::QXScrollLayerMoveY* QXScrollLayer::QXScrollLayerMoveY::clone() const {
    return QXScrollLayerMoveY::create(m_fDuration, m_end);
}

// Creation -------------------------------------------------------------------------------------

QXScrollLayer* QXScrollLayer::create(const engine::Size& viewSize) {
    QXScrollLayer* layer = new QXScrollLayer();
    return engine::autoreleasedIf(layer, layer->init(viewSize));
}

QXScrollLayer* QXScrollLayer::create(const engine::Size& viewSize, const engine::Size& contentSize) {
    QXScrollLayer* layer = new QXScrollLayer();
    return engine::autoreleasedIf(layer, layer->init(viewSize, contentSize));
}

QXScrollLayer::~QXScrollLayer() {
    m_pDelegate = nullptr;
}

bool QXScrollLayer::init(const engine::Size& viewSize) {
    // Content as large as the view cannot be dragged until setContentSize enlarges it.
    return init(viewSize, viewSize);
}

bool QXScrollLayer::init(const engine::Size& viewSize, const engine::Size& contentSize) {
    if (!Layer::init()) {
        return false;
    }
    engine::Node* container = engine::Node::create();
    container->setPosition(engine::Point());
    container->setContentSize(contentSize);
    return initWithView(viewSize, container);
}

// Sizes and children ---------------------------------------------------------------------------

void QXScrollLayer::setBoundSize(const engine::Size& size) {
    // A size of 0 or less becomes 1, which keeps the divisions by the view size in onTouchMoved
    // defined.
    m_viewSize = engine::Size(size.width > 0 ? size.width : 1.0f, size.height > 0 ? size.height : 1.0f);
    // The base version is named because this class's own setContentSize resizes the container
    // instead of the layer.
    Node::setContentSize(m_viewSize);
    // A new view size shifts the lowest allowed position, so a container that was in bounds may no
    // longer be; it is put back without an animation.
    if (!isInBounds(0)) {
        relocate(0, false);
    }
    if (!isInBounds(1)) {
        relocate(1, false);
    }
}

void QXScrollLayer::setContentSize(const engine::Size& size) {
    if (!m_pContainer) {
        return;
    }
    m_pContainer->setContentSize(
        engine::Size(size.width > 0 ? size.width : 1.0f, size.height > 0 ? size.height : 1.0f));
    if (!isInBounds(0)) {
        relocate(0, false);
    }
    if (!isInBounds(1)) {
        relocate(1, false);
    }
}

const engine::Size& QXScrollLayer::getContentSize() const {
    // Static, because the function returns a reference, which must outlive the call.
    static const engine::Size s_none;
    return m_pContainer ? m_pContainer->getContentSize() : s_none;
}

// Axes -----------------------------------------------------------------------------------------

float QXScrollLayer::position(int axis) const {
    return m_pContainer ? along(m_pContainer->getPosition(), axis) : 0.0f;
}

float QXScrollLayer::content(int axis) const {
    return along(getContentSize(), axis);
}

float QXScrollLayer::view(int axis) const {
    return along(m_viewSize, axis);
}

float QXScrollLayer::maxBounce(int axis) const {
    return along(m_maxBounceDistance, axis);
}

bool QXScrollLayer::isInBounds(int axis) const {
    const float p = position(axis);
    const float c = content(axis);
    const float v = view(axis);
    // Content smaller than the view may only rest at 0. Otherwise view 300 and content 1000 allow
    // -700 to 0, both ends included.
    if (c < v) {
        return p == 0.0f;
    }
    return v - c <= p && p <= 0.0f;
}

float QXScrollLayer::overscrollLimit(int axis) const {
    const float v = view(axis);
    float limit = 0.0f;
    if (m_eBounces == QXScrollLayerBouncesQuarter) {
        limit = v / 4;
    } else if (m_eBounces == QXScrollLayerBouncesHalf) {
        limit = v / 2;
    }
    const float m = maxBounce(axis);
    // A maximum bounce can only lower the limit, and a negative one counts as unset: in a view of
    // 400 a quarter gives 100, a maximum of 30 cuts that to 30, and -1 leaves 100.
    if (m >= 0.0f && m < limit) {
        limit = m;
    }
    return limit;
}

engine::Point QXScrollLayer::getContentOffset() const {
    return m_pContainer ? m_pContainer->getPosition() : engine::Point();
}

bool QXScrollLayer::isDecelerating() const {
    return isScheduled(engine::scheduleSelector(&QXScrollLayer::scrollDecelerating));
}

double QXScrollLayer::now() {
    return engine::Director::shared().getElapsedTime();
}

// Touches --------------------------------------------------------------------------------------

bool QXScrollLayer::onTouchBegan(engine::Touch* touch) {
    if (m_eStyle == QXScrollLayerStyleNone || !m_pContainer) {
        return false;
    }
    const engine::Point location = touch->getLocation();
    if (m_bClipToBounds) {
        const engine::Point local = convertToNodeSpace(location);
        if (!engine::Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) {
            return false;
        }
    }
    m_lastTouchPoint = location;
    m_bDragging = false;
    unschedule(engine::scheduleSelector(&QXScrollLayer::scrollDecelerating));
    // Stopping an animated offset also drops its closing check for a spring-back, so the bounds
    // are checked here instead. A spring-back already under way goes on.
    m_pContainer->stopActionByTag(kTagContentOffset);
    if (!isInBounds(0) && !m_bRelocatingX) {
        relocateContainerX(true);
    }
    if (!isInBounds(1) && !m_bRelocatingY) {
        relocateContainerY(true);
    }
    // Gives a drag of a single move a time to measure its speed from.
    m_dPreviousMoveTime = now();
    m_bHasLastMoveTime = false;
    return true;
}

void QXScrollLayer::onTouchMoved(engine::Touch* touch) {
    if (!m_pContainer) {
        return;
    }
    if (!m_bDragging) {
        m_bDragging = true;
        if (m_pDelegate) {
            m_pDelegate->scrollLayerWillBeginDragging(this);
        }
    }
    const engine::Point location = touch->getLocation();
    engine::Point delta = location - m_lastTouchPoint;
    m_lastTouchPoint = location;
    if (m_eStyle == QXScrollLayerStyleHorizontal) {
        delta.y = 0;
    } else if (m_eStyle == QXScrollLayerStyleVertical) {
        delta.x = 0;
    }

    engine::Point next = m_pContainer->getPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& d = along(delta, axis);
        const float p = position(axis);
        const float c = content(axis);
        const float v = view(axis);
        const float m = maxBounce(axis);
        if (c <= v) {
            d = 0;
        } else if ((p >= 0 && d > 0) || (p <= v - c && d < 0)) {
            // How far the container already is past the edge. Moves back towards the bounds do not
            // enter this branch and keep their full length.
            const float over = p >= 0 ? p : (v - c) - p;
            if (m_eBounces == QXScrollLayerBouncesQuarter) {
                const float range = v / 4;
                // The pull weakens with the distance: in a view of 400 the range is 100, so 60
                // past the edge gives 40 x 0.5 / 100 = 0.2, and a move of 10 becomes 2. At the
                // edge itself 0.5 is cut to 0.25 below; from 100 on the factor is 0.
                float f = std::max(range - over, 0.0f) * 0.5f / range;
                if (m >= 0) {
                    f = std::min(f, m / v);
                }
                d *= std::min(f, 0.25f);
            } else if (m_eBounces == QXScrollLayerBouncesHalf) {
                const float range = v / 2;
                // In a view of 400 the range is 200, so 150 past the edge gives 50 / 200 = 0.25;
                // nearer the edge the factor is held at 0.5.
                float f = std::max(range - over, 0.0f) / range;
                if (m >= 0) {
                    f = std::min(f, m / v);
                }
                d *= std::min(f, 0.5f);
            } else {
                d = 0;
            }
        }

        float& n = along(next, axis);
        n += d;
        const bool limited = m_eBounces == QXScrollLayerBouncesNone || m >= 0;
        if (limited) {
            const float limit = m_eBounces == QXScrollLayerBouncesNone ? 0.0f : m;
            // For content smaller than the view, view - content is positive; the sign test keeps a
            // container resting at 0 from being pushed up to it.
            if (n < 0 && n < (v - c) - limit) {
                n = (v - c) - limit;
            } else if (n > 0 && n > limit) {
                n = limit;
            }
        }
    }
    m_lastMoveDelta = delta;
    m_pContainer->setPosition(next);
    // This time trails one move behind, so that at release the last delta is divided by the time
    // since the move before it.
    if (m_bHasLastMoveTime) {
        m_dPreviousMoveTime = m_dLastMoveTime;
    }
    m_dLastMoveTime = now();
    m_bHasLastMoveTime = true;
    reportScroll();
}

void QXScrollLayer::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    if (m_bDragging) {
        m_bDragging = false;
        // A last move of 12 points, with the move before it at 1.00 s and the release at 1.04 s,
        // gives 300 points per second. Holding still before letting go lengthens the time and so
        // lowers the speed.
        const double seconds = now() - m_dPreviousMoveTime;
        if (seconds > 0) {
            m_velocity = m_lastMoveDelta * static_cast<float>(1.0 / seconds);
        }
        // Stopping the actions also drops the callbacks that clear the flags. Left set, they would
        // make relocate refuse every later spring-back.
        if (m_bRelocatingX || m_bRelocatingY) {
            m_pContainer->stopAllActions();
            m_bRelocatingX = false;
            m_bRelocatingY = false;
        }
        if (m_pDelegate) {
            const bool willDecelerate = std::fabs(m_velocity.x) >= 1 || std::fabs(m_velocity.y) >= 1;
            m_pDelegate->scrollLayerDidEndDragging(this, willDecelerate);
        }
        // Negative means not worked out yet; scrollDecelerating fills in an axis when it first
        // finds it out of bounds.
        m_brake = engine::Point(-1.0f, -1.0f);
        schedule(engine::scheduleSelector(&QXScrollLayer::scrollDecelerating));
    }
    m_bHasLastMoveTime = false;
}

void QXScrollLayer::onTouchCancelled(engine::Touch* touch) {
    // Named with its class, so an override of onTouchEnded in a derived class is not called from
    // here.
    QXScrollLayer::onTouchEnded(touch);
}

// Deceleration ---------------------------------------------------------------------------------

float QXScrollLayer::decelerationRateValue() const {
    // These are factors per tick, not per second: at 0.95 a velocity of 1000 becomes 950, then
    // 902.5.
    switch (m_eDecelerationRate) {
    case QXScrollLayerDecelerationRateFast:
        return 0.9f;
    case QXScrollLayerDecelerationRateFaster:
        return 0.8f;
    case QXScrollLayerDecelerationRateFastest:
        return 0.65f;
    default:
        return 0.95f;
    }
}

void QXScrollLayer::scrollDecelerating(float dt) {
    if (!m_pContainer) {
        return;
    }
    // Taken before the move and used again after it, so that in one tick an axis is slowed either
    // by the brake or by the rate, not by both.
    bool inBounds[2] = {isInBounds(0), isInBounds(1)};
    for (int axis = 0; axis < 2; ++axis) {
        if (inBounds[axis]) {
            continue;
        }
        float& velocity = along(m_velocity, axis);
        float& brake = along(m_brake, axis);
        if (brake < 0) {
            const float p = position(axis);
            const float edge = view(axis) - content(axis);
            const float over = p >= edge ? p : edge - p;
            const float remaining = overscrollLimit(axis) - over;
            if (remaining > 0) {
                // A speed v ends within a distance s at a braking of v x v / (2 x s): 2000 with
                // 100 left gives 4000000 / 200 = 20000. With no distance left the brake stays
                // negative and the axis stops at once.
                brake = std::max(velocity * velocity / (2 * remaining), kLeastBrake);
            }
        }
        bool stop = brake <= 0;
        if (!stop) {
            const float slowed = velocity > 0 ? velocity - brake * dt : velocity + brake * dt;
            // A brake step can carry the velocity past zero; the sign change catches that before
            // the container would run backwards.
            stop = (slowed > 0) != (velocity > 0) || slowed == 0 || std::fabs(slowed) <= kBrakeStopSpeed;
            velocity = slowed;
        }
        if (stop) {
            velocity = 0;
            relocate(axis, true);
        }
    }

    // The axes share one schedule, so both must be at rest. A spring-back started above goes on as
    // an action with its own report.
    if (std::fabs(m_velocity.x) <= kRestSpeed && std::fabs(m_velocity.y) <= kRestSpeed) {
        unschedule(engine::scheduleSelector(&QXScrollLayer::scrollDecelerating));
        reportScroll();
        return;
    }

    engine::Point next = m_pContainer->getPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& n = along(next, axis);
        n += along(m_velocity, axis) * dt;
        // View 400, content 1000 and limit 100 keep the position between -700 and 100. With a
        // limit of 0 the container stays at the edge while the velocity fades.
        const float limit = overscrollLimit(axis);
        const float lowest = view(axis) - content(axis) - limit;
        if (n < 0 && n < lowest) {
            n = lowest;
        } else if (n > 0 && n > limit) {
            n = limit;
        }
    }
    m_pContainer->setPosition(next);
    const float factor = decelerationRateValue();
    for (int axis = 0; axis < 2; ++axis) {
        if (inBounds[axis]) {
            along(m_velocity, axis) *= factor;
        }
    }
    reportScroll();
}

// Spring-back ----------------------------------------------------------------------------------

bool QXScrollLayer::shouldRelocateX() const {
    return m_pContainer && !m_bRelocatingX && !isInBounds(0);
}

bool QXScrollLayer::shouldRelocateY() const {
    return m_pContainer && !m_bRelocatingY && !isInBounds(1);
}

void QXScrollLayer::relocateContainerX(bool animated) {
    relocate(0, animated);
}

void QXScrollLayer::relocateContainerY(bool animated) {
    relocate(1, animated);
}

// Brings one axis back to its nearest bound: view 300 and content 1000 turn 15 into 0 and -720
// into -700. While the axis's flag is set, further calls do nothing, animated or not. An animated
// return keeps the flag until didRelocatedX or didRelocatedY clears it at the end of the sequence;
// a direct one clears it at once.
void QXScrollLayer::relocate(int axis, bool animated) {
    bool& relocating = axis == 0 ? m_bRelocatingX : m_bRelocatingY;
    if (relocating || !m_pContainer) {
        return;
    }
    relocating = true;
    const float p = position(axis);
    const float c = content(axis);
    const float v = view(axis);
    engine::Point target = m_pContainer->getPosition();
    if (p > 0 || (c < v && p < 0)) {
        along(target, axis) = 0;
    } else if (c >= v && p < v - c) {
        along(target, axis) = v - c;
    }
    if (animated) {
        engine::ActionInterval* move = nullptr;
        engine::CallFunc* done = nullptr;
        if (axis == 0) {
            move = QXScrollLayerMoveX::create(kRelocateSeconds, target);
            done = engine::CallFunc::create(this, engine::callSelector(&QXScrollLayer::didRelocatedX));
        } else {
            move = QXScrollLayerMoveY::create(kRelocateSeconds, target);
            done = engine::CallFunc::create(this, engine::callSelector(&QXScrollLayer::didRelocatedY));
        }
        engine::Sequence* sequence =
            engine::Sequence::create({engine::EaseExponentialOut::create(move), done});
        sequence->setTag(axis == 0 ? kTagRelocateX : kTagRelocateY);
        m_pContainer->runAction(sequence);
        startReport();
    } else {
        m_pContainer->setPosition(target);
        relocating = false;
        reportScroll();
    }
}

void QXScrollLayer::checkShouldRelocate() {
    if (shouldRelocateX()) {
        relocateContainerX(true);
    }
    if (shouldRelocateY()) {
        relocateContainerY(true);
    }
}

void QXScrollLayer::didRelocatedX() {
    m_bRelocatingX = false;
}

void QXScrollLayer::didRelocatedY() {
    m_bRelocatingY = false;
}

// The report runs while a spring-back or an animated offset moves the container, so every
// step of either reaches `containerDidScroll`.
void QXScrollLayer::checkRelocateScroll(float dt) {
    (void)dt;
    // Comes before the test, so that the final position is announced too.
    reportScroll();
    const bool offsetRunning = m_pContainer && m_pContainer->getActionByTag(kTagContentOffset);
    if (!m_bRelocatingX && !m_bRelocatingY && !offsetRunning) {
        stopReport();
    }
}

void QXScrollLayer::startReport() {
    // Both axes and an animated offset can ask for the report; the flag keeps it from being
    // scheduled twice.
    if (!m_bReportRunning) {
        m_bReportRunning = true;
        schedule(engine::scheduleSelector(&QXScrollLayer::checkRelocateScroll));
    }
}

void QXScrollLayer::stopReport() {
    if (m_bReportRunning) {
        m_bReportRunning = false;
        unschedule(engine::scheduleSelector(&QXScrollLayer::checkRelocateScroll));
    }
}

void QXScrollLayer::reportScroll() {
    containerDidScroll();
    if (m_pDelegate) {
        m_pDelegate->scrollLayerDidScroll(this);
    }
}

// Content offset -------------------------------------------------------------------------------

void QXScrollLayer::setContentOffset(const engine::Point& offset, bool animated) {
    if (!m_pContainer) {
        return;
    }
    // Ends spring-backs and an earlier animated offset alike, so that nothing pulls against the
    // new position. The flags are cleared by hand because the stopped callbacks will not run.
    m_pContainer->stopAllActions();
    m_bRelocatingX = false;
    m_bRelocatingY = false;
    if (animated) {
        const engine::Point d = offset - m_pContainer->getPosition();
        // The longer way sets the time: a shift of 200 by -600 takes 600 / 400 = 1.5 s.
        const float seconds = std::max(std::fabs(d.x), std::fabs(d.y)) / kOffsetPointsPerSecond;
        // An offset out of bounds is reached in full first; the closing callback then springs it
        // back.
        engine::Sequence* sequence = engine::Sequence::create({
            engine::EaseOut::create(engine::MoveTo::create(seconds, offset), kOffsetEaseRate),
            engine::CallFunc::create(this, engine::callSelector(&QXScrollLayer::checkShouldRelocate)),
        });
        sequence->setTag(kTagContentOffset);
        m_pContainer->runAction(sequence);
        startReport();
    } else {
        m_pContainer->setPosition(offset);
        // The container may have been put out of bounds on purpose or by a size change; either way
        // it returns with an animation.
        checkShouldRelocate();
        // A spring-back just started keeps its report.
        if (!m_bRelocatingX && !m_bRelocatingY) {
            stopReport();
        }
        reportScroll();
    }
}

// Clipping -------------------------------------------------------------------------------------

} // namespace qorvex
