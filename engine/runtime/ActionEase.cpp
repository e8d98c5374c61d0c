/*
 * Wraps an interval action and feeds it a bent progress, so that it speeds up, slows down,
 * overshoots or bounces within an unchanged duration. Creation goes through make, which takes over
 * the member's duration in initWithAction. While running, update passes the progress through the
 * subclass's ease and hands the result straight to the member's update, so the member's own step
 * and elapsed time play no part. The member has to be started before it is updated, which
 * startWithTarget sees to. clone and reverse build new eases over a cloned or reversed member and
 * carry the current parameter along.
 */
#include "engine/runtime/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

const float kPi = 3.14159265358979f;
const float kHalfPi = kPi / 2.0f;
// Sets how far the back curves swing out: with this value EaseBackIn falls to about -0.1 near
// progress 0.42.
const float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. 7.5625 is 2.75 squared,
// so the first reaches 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.045, and the result is 0.765625.
float bounceTime(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

// Fails on a null action before any field is set. The duration is read once, here, so a later
// change to the member's duration does not reach the ease.
bool ActionEase::initWithAction(ActionInterval* action, float parameter) {
    if (!action) {
        return false;
    }
    ActionInterval::initWithDuration(action->getDuration());
    m_pInner = action;
    m_fParameter = parameter;
    return true;
}

// The curve classes have private constructors and befriend ActionEase, so the `new` has to happen
// in a member of this class.
template <class T> T* ActionEase::make(ActionInterval* action, float parameter) {
    T* ease = new T();
    return autoreleasedIf(ease, ease->initWithAction(action, parameter));
}

// T is the curve for the way back: the opposite kind for in and out curves, the same kind for the
// symmetric ones. A member can lack a reverse, as a ScaleBy with a zero factor does.
template <class T> T* ActionEase::reversed() const {
    ActionInterval* back = m_pInner->reverse();
    return back ? make<T>(back, m_fParameter) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The member records its start values here, and its update relies on them.
    m_pInner->startWithTarget(target);
}

void ActionEase::update(float progress) {
    // At the end the curve is skipped. Worked out in floats it could stop just short of 1, and
    // members such as MoveTo switch to their exact end value only from 1 upwards.
    m_pInner->update(progress >= 1.0f ? 1.0f : ease(progress));
}

void ActionEase::stop() {
    // Only a member that is attached to a node is stopped.
    if (m_pInner->getTarget()) {
        m_pInner->stop();
    }
    ActionInterval::stop();
}

EaseRate* EaseRate::create(ActionInterval* action, float rate) {
    return make<EaseRate>(action, rate);
}

// The rate has no effect here; it is only stored, and clone and reverse pass on the value last
// set.
float EaseRate::ease(float t) const {
    return t;
}

EaseRate* EaseRate::clone() const {
    return make<EaseRate>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseRate::reverse() const {
    return reversed<EaseRate>();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return make<EaseIn>(action, rate);
}

// Rates above 1 start slowly: with rate 2, progress 0.5 gives 0.25. Rate 1 changes nothing, and
// rate 0 gives 1 throughout.
float EaseIn::ease(float t) const {
    return std::pow(t, m_fParameter);
}

EaseIn* EaseIn::clone() const {
    return make<EaseIn>(m_pInner->clone(), m_fParameter);
}

// The rate goes over unchanged, because EaseOut takes the reciprocal itself.
ActionEase* EaseIn::reverse() const {
    return reversed<EaseOut>();
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return make<EaseOut>(action, rate);
}

// Undoes EaseIn of the same rate: with rate 2, 0.25 gives 0.5. A rate of 0 would divide by zero,
// so it yields the end value at once.
float EaseOut::ease(float t) const {
    return m_fParameter != 0.0f ? std::pow(t, 1.0f / m_fParameter) : 1.0f;
}

EaseOut* EaseOut::clone() const {
    return make<EaseOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseOut::reverse() const {
    return reversed<EaseIn>();
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return make<EaseInOut>(action, rate);
}

// Doubling t gives each half a unit range of its own. With rate 2, 0.25 becomes 0.5 and gives
// 0.125, while 0.75 becomes 1.5 and gives 0.875. Both formulas give 0.5 where they meet.
float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(t, m_fParameter);
    }
    return 1.0f - 0.5f * std::pow(2.0f - t, m_fParameter);
}

EaseInOut* EaseInOut::clone() const {
    return make<EaseInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseInOut::reverse() const {
    return reversed<EaseInOut>();
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return make<EaseSineIn>(action, 0.0f);
}

float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * kHalfPi);
}

EaseSineIn* EaseSineIn::clone() const {
    return make<EaseSineIn>(m_pInner->clone(), m_fParameter);
}

// EaseSineOut is this curve mirrored in time: 1 - ease(1 - t) works out to sin(t x pi/2).
ActionEase* EaseSineIn::reverse() const {
    return reversed<EaseSineOut>();
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return make<EaseSineOut>(action, 0.0f);
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}

EaseSineOut* EaseSineOut::clone() const {
    return make<EaseSineOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseSineOut::reverse() const {
    return reversed<EaseSineIn>();
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return make<EaseSineInOut>(action, 0.0f);
}

// The cosine falls from 1 to -1 over half a turn, so the result is flat at both ends and passes
// 0.5 in the middle.
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return make<EaseSineInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseSineInOut::reverse() const {
    return reversed<EaseSineInOut>();
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return make<EaseExponentialIn>(action, 0.0f);
}

// The power alone gives 2^-10, about 0.001, at t = 0, which would nudge the member off its start.
float EaseExponentialIn::ease(float t) const {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return make<EaseExponentialIn>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseExponentialIn::reverse() const {
    return reversed<EaseExponentialOut>();
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return make<EaseExponentialOut>(action, 0.0f);
}

// The power alone ends at 1 - 2^-10, about 0.999; the test closes that gap.
float EaseExponentialOut::ease(float t) const {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return make<EaseExponentialOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseExponentialOut::reverse() const {
    return reversed<EaseExponentialIn>();
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return make<EaseExponentialInOut>(action, 0.0f);
}

// Both ends are set by hand, since the powers miss them by 2^-11. In between, 0.25 gives 0.5 x
// 2^-5 = 0.015625, and the halves meet at 0.5.
float EaseExponentialInOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    }
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return make<EaseExponentialInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseExponentialInOut::reverse() const {
    return reversed<EaseExponentialInOut>();
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return make<EaseBackIn>(action, 0.0f);
}

// Negative until t is about 0.63, where (s + 1) t catches up with s, so the member gets progress
// below 0 for that stretch.
float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

EaseBackIn* EaseBackIn::clone() const {
    return make<EaseBackIn>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBackIn::reverse() const {
    return reversed<EaseBackOut>();
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return make<EaseBackOut>(action, 0.0f);
}

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    // Moving t to -1..0 turns EaseBackIn round: the curve peaks at about 1.1 near progress 0.58
    // and then falls back to 1.
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return make<EaseBackOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBackOut::reverse() const {
    return reversed<EaseBackIn>();
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return make<EaseBackInOut>(action, 0.0f);
}

float EaseBackInOut::ease(float t) const {
    // Each half is scaled by 0.5, which would halve the swing too. The larger s, about 2.595,
    // makes up for it: the dip is again about -0.1, now near progress 0.24.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

EaseBackInOut* EaseBackInOut::clone() const {
    return make<EaseBackInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBackInOut::reverse() const {
    return reversed<EaseBackInOut>();
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return make<EaseElasticIn>(action, period);
}

float EaseElasticIn::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // The fallback sits here and not in create, so clones and reverses that carry a zero or
    // negative period bend the same way. It also keeps the division below from a zero period.
    const float period = m_fParameter > 0.0f ? m_fParameter : 0.3f;
    // A quarter period puts the sine at -1 when the shifted t reaches 0, so the negated product
    // arrives at 1. With period 0.3, progress 0.85 gives t = -0.15 and a result of about -0.35.
    const float shift = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}

EaseElasticIn* EaseElasticIn::clone() const {
    return make<EaseElasticIn>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseElasticIn::reverse() const {
    return reversed<EaseElasticOut>();
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return make<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float period = m_fParameter > 0.0f ? m_fParameter : 0.3f;
    const float shift = period / 4.0f;
    // The sine starts at -1 against a power of 1, so the curve leaves from 0 and swings round 1
    // ever less: with period 0.3, progress 0.15 gives about 1.35.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

EaseElasticOut* EaseElasticOut::clone() const {
    return make<EaseElasticOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseElasticOut::reverse() const {
    return reversed<EaseElasticIn>();
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return make<EaseElasticInOut>(action, period);
}

float EaseElasticInOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float period = m_fParameter > 0.0f ? m_fParameter : 0.45f;
    const float shift = period / 4.0f;
    // Centres the progress on 0: the swing grows over -1..0 and fades over 0..1. Both formulas
    // give 0.5 at 0, so the join is smooth in value.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return make<EaseElasticInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseElasticInOut::reverse() const {
    return reversed<EaseElasticInOut>();
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return make<EaseBounceIn>(action, 0.0f);
}

// Plays the bounce backwards and upside down: 0.5 gives 1 - 0.765625 = 0.234375.
float EaseBounceIn::ease(float t) const {
    return 1.0f - bounceTime(1.0f - t);
}

EaseBounceIn* EaseBounceIn::clone() const {
    return make<EaseBounceIn>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBounceIn::reverse() const {
    return reversed<EaseBounceOut>();
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return make<EaseBounceOut>(action, 0.0f);
}

float EaseBounceOut::ease(float t) const {
    return bounceTime(t);
}

EaseBounceOut* EaseBounceOut::clone() const {
    return make<EaseBounceOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBounceOut::reverse() const {
    return reversed<EaseBounceIn>();
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return make<EaseBounceInOut>(action, 0.0f);
}

// Squeezes the two bounce curves into half the time and height each: 0.25 gives 0.234375 / 2 =
// 0.1171875, and 0.75 gives 0.765625 / 2 + 0.5 = 0.8828125.
float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) {
        return (1.0f - bounceTime(1.0f - t * 2.0f)) * 0.5f;
    }
    return bounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

EaseBounceInOut* EaseBounceInOut::clone() const {
    return make<EaseBounceInOut>(m_pInner->clone(), m_fParameter);
}

ActionEase* EaseBounceInOut::reverse() const {
    return reversed<EaseBounceInOut>();
}

} // namespace engine
