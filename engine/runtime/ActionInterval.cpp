/*
 * Changes a node's position, scale, rotation, opacity or colour over a set time. step adds up the
 * frame time, turns it into a progress and passes it to update, which works from the values
 * recorded in startWithTarget, so an action has to be started before it is updated. The By actions
 * take a change relative to that start; the To actions keep their goal and work out the change
 * once the start is known. Values come from start and progress instead of growing frame by frame,
 * so rounding does not pile up. An ease calls update directly, possibly with a progress outside
 * 0..1.
 */
#include "engine/runtime/ActionInterval.h"

#include "engine/runtime/Node.h"
#include "engine/runtime/Timing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest step: 255 to 0 at progress 0.25 is 191.25, so 191. An overshooting ease
// can send progress below 0, where 250 to 0 at -0.1 gives 275; the clamp brings that to 255 before
// the cast to a byte.
Byte byteBetween(Byte from, Byte to, float progress) {
    if (progress >= 1.0f) {
        return to;
    }
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * progress;
    return static_cast<Byte>(std::lround(std::min(std::max(value, 0.0f), 255.0f)));
}

// For sums that may leave the byte range: 200 + 100 becomes 255 instead of wrapping.
Byte clampedByte(int value) {
    return static_cast<Byte>(std::min(std::max(value, 0), 255));
}

} // namespace

// ActionInterval ------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    m_dElapsed = 0.0;
    return true;
}

// Clearing the elapsed time lets the same action run again from its beginning.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_dElapsed = 0.0;
}

// Goes by the time that step collects, so calls to update alone bring the action no closer to its
// end.
bool ActionInterval::isDone() const {
    return timeReached(m_dElapsed, m_fDuration);
}

void ActionInterval::step(float dt) {
    // Summed in a double, since many small float frame times would drift sooner. Adding before the
    // test means the step that crosses the end delivers 1: with a duration of 1, 0.95 + 0.1 passes
    // the end and the surplus is dropped.
    m_dElapsed += dt;
    float progress = 1.0f;
    if (!isDone()) {
        // Divides only while the end is not reached. The clamp keeps a negative elapsed time from
        // giving a negative progress.
        progress = static_cast<float>(std::min(std::max(m_dElapsed / m_fDuration, 0.0), 1.0));
    }
    update(progress);
}

// MoveBy, MoveTo -------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Point& delta) {
    MoveBy* action = new MoveBy();
    return autoreleasedIf(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

// The target must not be null, as its position is read here.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_origin = target->getPosition();
    m_previous = m_origin;
    // Shifts seen in an earlier run must not carry over into this one.
    m_drift = Point();
}

// Where the path alone puts the node, leaving out drift. Subclasses such as JumpBy and MoveTo
// override it to change the path and keep update as it is.
Point MoveBy::positionAt(float progress) const {
    return m_origin + m_delta * progress;
}

void MoveBy::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    // Whatever moved the node since the last update is kept and added to the path, so several
    // moves can run on one node. With origin 0 and delta 100, progress 0.5 sets 50; if something
    // else then adds 10, progress 0.6 gives 60 + 10 = 70. The drift stays in the final position
    // too.
    m_drift = m_drift + (m_pTarget->getPosition() - m_previous);
    const Point position = positionAt(progress) + m_drift;
    m_pTarget->setPosition(position);
    // Read back: a subclass of the node may adjust what it was given.
    m_previous = m_pTarget->getPosition();
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_fDuration, m_delta);
}

// Also relative, so it starts from wherever the node is by then and not from this action's end.
MoveBy* MoveBy::reverse() const {
    return MoveBy::create(m_fDuration, Point(-m_delta.x, -m_delta.y));
}

// JumpBy ----------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned int jumps) {
    JumpBy* action = new JumpBy();
    return autoreleasedIf(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Point& delta, float height, unsigned int jumps) {
    MoveBy::initWithDuration(duration, delta);
    m_fHeight = height;
    // With 0 jumps the hop count below would stay 0 and the height would have no effect.
    m_uJumps = jumps > 0 ? jumps : 1;
    return true;
}

// Adds one parabola per jump to the straight path. 4 f (1 - f) is 0 at both ends of a hop and 1 in
// its middle, so each hop peaks at m_fHeight. With 2 jumps of height 40, progress 0.25 is half of
// the first hop and lifts by 40; progress 0.6 is 0.2 of the second and lifts by 25.6.
Point JumpBy::positionAt(float progress) const {
    if (progress >= 1.0f) {
        return m_origin + m_delta;
    }
    const float hops = progress * static_cast<float>(m_uJumps);
    // floor, unlike a cast to int, keeps the fraction in 0..1 for a negative progress as well:
    // -0.1 gives 0.9.
    const float fraction = hops - std::floor(hops);
    const float lift = m_fHeight * 4.0f * fraction * (1.0f - fraction);
    return Point(m_origin.x + m_delta.x * progress, m_origin.y + m_delta.y * progress + lift);
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(m_fDuration, m_delta, m_fHeight, m_uJumps);
}

// The height keeps its sign, so the way back jumps to the same side.
JumpBy* JumpBy::reverse() const {
    return JumpBy::create(m_fDuration, Point(-m_delta.x, -m_delta.y), m_fHeight, m_uJumps);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    MoveTo* action = new MoveTo();
    return autoreleasedIf(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    ActionInterval::initWithDuration(duration);
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Has to follow the base call, which sets m_origin. Each start works out a new delta, so one
    // action can be run from different places.
    m_delta = m_end - m_origin;
}

// Returns the stored goal at the end, because origin + (end - origin) can miss it by a rounding
// error.
Point MoveTo::positionAt(float progress) const {
    return progress >= 1.0f ? m_end : MoveBy::positionAt(progress);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(m_fDuration, m_end);
}

// BezierBy, BezierTo ---------------------------------------------------------------------------

namespace {

// One coordinate of a cubic Bezier curve. The four weights add up to 1; at t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8, so points 0, 10, 90 and 100 give 50.
float cubic(float start, float control1, float control2, float end, float t) {
    const float u = 1.0f - t;
    return u * u * u * start + 3.0f * u * u * t * control1 + 3.0f * u * t * t * control2 + t * t * t * end;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* action = new BezierBy();
    return autoreleasedIf(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

// The config holds offsets from the start position, which is why the curve starts at 0 and
// m_origin is added afterwards.
Point BezierBy::positionAt(float progress) const {
    if (progress >= 1.0f) {
        return m_origin + m_config.endPosition;
    }
    const BezierConfig& c = m_config;
    return m_origin + Point(cubic(0.0f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, progress),
                            cubic(0.0f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, progress));
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(m_fDuration, m_config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked back from its end: end' = -end, controls mirrored about it.
    BezierConfig back;
    // The controls swap places because the second is met first on the way back. On one axis,
    // controls 10 and 90 with end 100 become -10 and -90 with end -100.
    back.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    back.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    back.endPosition = Point(-m_config.endPosition.x, -m_config.endPosition.y);
    return BezierBy::create(m_fDuration, back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* action = new BezierTo();
    // Kept apart from m_config, which startWithTarget overwrites with offsets. Without this copy a
    // second run or a clone would start from offsets instead of positions.
    action->m_absolute = config;
    return autoreleasedIf(action, action->initWithDuration(duration, config));
}

// Turns the absolute points into the offsets that BezierBy expects. The base call comes first,
// since it provides m_origin.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    m_config.controlPoint1 = m_absolute.controlPoint1 - m_origin;
    m_config.controlPoint2 = m_absolute.controlPoint2 - m_origin;
    m_config.endPosition = m_absolute.endPosition - m_origin;
}

Point BezierTo::positionAt(float progress) const {
    return progress >= 1.0f ? m_absolute.endPosition : BezierBy::positionAt(progress);
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(m_fDuration, m_absolute);
}

// ScaleTo, ScaleBy -----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* action = new ScaleTo();
    return autoreleasedIf(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_fEndX = scaleX;
    m_fEndY = scaleY;
    return true;
}

// The scale is read at the start of the run and not at creation, so changes made in between are
// taken into account.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fStartX = target->getScaleX();
    m_fStartY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    // Sets the stored ends instead of interpolating, which could leave a scale a rounding error
    // away from its goal.
    if (progress >= 1.0f) {
        m_pTarget->setScaleX(m_fEndX);
        m_pTarget->setScaleY(m_fEndY);
        return;
    }
    m_pTarget->setScaleX(m_fStartX + (m_fEndX - m_fStartX) * progress);
    m_pTarget->setScaleY(m_fStartY + (m_fEndY - m_fStartY) * progress);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(m_fDuration, m_fEndX, m_fEndY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* action = new ScaleBy();
    // The factors need fields of their own: the ends that initWithDuration fills with them are
    // replaced at each start.
    action->m_fFactorX = scaleX;
    action->m_fFactorY = scaleY;
    return autoreleasedIf(action, action->initWithDuration(duration, scaleX, scaleY));
}

// Turns factors into ends for ScaleTo::update: a start of 2 and a factor of 1.5 give an end of 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_fEndX = m_fStartX * m_fFactorX;
    m_fEndY = m_fStartY * m_fFactorY;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(m_fDuration, m_fFactorX, m_fFactorY);
}

// Scaling by 0 cannot be undone by a factor, so there is no reverse and callers have to expect
// null. Otherwise the reciprocal is used: 2 becomes 0.5.
ScaleBy* ScaleBy::reverse() const {
    if (m_fFactorX == 0.0f || m_fFactorY == 0.0f) {
        return nullptr;
    }
    return ScaleBy::create(m_fDuration, 1.0f / m_fFactorX, 1.0f / m_fFactorY);
}

// RotateBy, RotateTo ---------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* action = new RotateBy();
    return autoreleasedIf(action, action->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_fDelta = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fStart = target->getRotation();
}

// Needs no case for the end, as the goal is by definition start plus delta.
void RotateBy::update(float progress) {
    if (m_pTarget) {
        m_pTarget->setRotation(m_fStart + m_fDelta * progress);
    }
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(m_fDuration, m_fDelta);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(m_fDuration, -m_fDelta);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* action = new RotateTo();
    action->m_fEnd = degrees;
    return autoreleasedIf(action, action->initWithDuration(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The plain difference, with no turn taken the shorter way round: a start of 350 and an end of
    // 10 give -340.
    m_fDelta = m_fEnd - m_fStart;
}

// Replaces RotateBy's update so that the last step sets the stored angle itself and not a rounded
// sum.
void RotateTo::update(float progress) {
    if (m_pTarget) {
        m_pTarget->setRotation(progress >= 1.0f ? m_fEnd : m_fStart + m_fDelta * progress);
    }
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(m_fDuration, m_fEnd);
}

// FadeTo, FadeIn, FadeOut ----------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, Byte opacity) {
    FadeTo* action = new FadeTo();
    return autoreleasedIf(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, Byte opacity) {
    ActionInterval::initWithDuration(duration);
    m_uEnd = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The run fades from the opacity found now, unlike FadeIn and FadeOut, which fix their own
    // start.
    m_uStart = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_pTarget) {
        m_pTarget->setOpacity(byteBetween(m_uStart, m_uEnd, progress));
    }
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(m_fDuration, m_uEnd);
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    return autoreleasedIf(action, action->initWithDuration(duration, 255));
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Overrides the opacity just recorded by the base, so the fade runs from 0 even when the node
    // is partly visible. The base call has to come first, or it would undo this.
    m_uStart = 0;
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(m_fDuration);
}

// FadeOut starts at 255, exactly where this one ends, so the two join without a jump.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_fDuration);
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    return autoreleasedIf(action, action->initWithDuration(duration, 0));
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // As in FadeIn, set after the base call: the fade starts fully opaque whatever the node's
    // opacity was.
    m_uStart = 255;
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(m_fDuration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_fDuration);
}

// TintTo, TintBy -------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, Byte red, Byte green, Byte blue) {
    TintTo* action = new TintTo();
    return autoreleasedIf(action, action->initWithDuration(duration, Color3B(red, green, blue)));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    m_end = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

// The channels are mixed and rounded one by one, and each lands exactly on its goal at progress 1.
void TintTo::update(float progress) {
    if (m_pTarget) {
        m_pTarget->setColor(Color3B(byteBetween(m_start.r, m_end.r, progress),
                                    byteBetween(m_start.g, m_end.g, progress),
                                    byteBetween(m_start.b, m_end.b, progress)));
    }
}

TintTo* TintTo::clone() const {
    return TintTo::create(m_fDuration, m_end.r, m_end.g, m_end.b);
}

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    TintBy* action = new TintBy();
    // Signed shorts, because a change may darken a channel and may be larger than a byte holds.
    action->m_delta[0] = deltaRed;
    action->m_delta[1] = deltaGreen;
    action->m_delta[2] = deltaBlue;
    return autoreleasedIf(action, action->initWithDuration(duration));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    const Byte start[3] = {m_start.r, m_start.g, m_start.b};
    Byte now[3];
    for (int i = 0; i < 3; ++i) {
        // Computed as an int, so it may pass 255 or fall below 0 before clamping. From 200 with a
        // delta of 100, progress 0.5 gives 250, 0.8 gives 280 and is held at 255, and so is the
        // end.
        const int end = start[i] + m_delta[i];
        now[i] = progress >= 1.0f
                     ? clampedByte(end)
                     : clampedByte(static_cast<int>(std::lround(start[i] + m_delta[i] * progress)));
    }
    m_pTarget->setColor(Color3B(now[0], now[1], now[2]));
}

TintBy* TintBy::clone() const {
    return TintBy::create(m_fDuration, m_delta[0], m_delta[1], m_delta[2]);
}

// Negating a short yields an int, hence the casts. The change is applied to the colour found at
// the next start, so a part cut off by clamping does not come back: 200 + 100 ends at 255, and 255
// - 100 at 155.
TintBy* TintBy::reverse() const {
    return TintBy::create(m_fDuration, static_cast<short>(-m_delta[0]), static_cast<short>(-m_delta[1]),
                          static_cast<short>(-m_delta[2]));
}

// DelayTime ------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    return autoreleasedIf(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_fDuration);
}

// Waiting has no direction, so the reverse is the same wait and keeps a reversed chain equally
// long.
DelayTime* DelayTime::reverse() const {
    return DelayTime::create(m_fDuration);
}

} // namespace engine
