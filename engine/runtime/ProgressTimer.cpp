/*
 * Draws the part of a sprite's quad that a percentage selects, and animates that percentage. The
 * sprite supplies texture, corners and blend function, while the timer submits the quad itself:
 * draw() turns shownRect() into fractions of the content size and interpolates the sprite's
 * corners at them. The actions write values between a start and an end through setPercentage(),
 * which clamps them; targets that aren't progress timers are left alone.
 */
#include "engine/runtime/ProgressTimer.h"

#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

float clamp01(float value) {
    return std::min(std::max(value, 0.0f), 1.0f);
}

// Interpolates only position and texture coordinates; whatever else a vertex holds is taken from
// a, so at() passes on that of quad[0].
Vertex mix(const Vertex& a, const Vertex& b, float t) {
    Vertex out = a;
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
    out.u = a.u + (b.u - a.u) * t;
    out.v = a.v + (b.v - a.v) * t;
    return out;
}

// The point (s, t) of the quad (lower left, lower right, upper left, upper right).
Vertex at(const Vertex (&quad)[4], float s, float t) {
    return mix(mix(quad[0], quad[1], s), mix(quad[2], quad[3], s), t);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    return autoreleasedIf(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_pSprite = sprite;
    // The size is copied here, so a sprite resized later needs setting again. A null sprite gives
    // an empty size and draws nothing.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN fails the comparison and so becomes 0.
    m_fPercentage = percentage > 0.0f ? std::min(percentage, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = Point(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    m_barChangeRate = Point(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_pSprite) {
        m_pSprite->setColor(color);
    }
}

void ProgressTimer::setOpacity(Byte opacity) {
    Node::setOpacity(opacity);
    if (m_pSprite) {
        m_pSprite->setOpacity(opacity);
    }
}

Rect ProgressTimer::shownRect() const {
    const float p = m_fPercentage / 100.0f;
    // The shown fraction on each axis: all of it where the rate is 0.
    const float fx = 1.0f - m_barChangeRate.x * (1.0f - p);
    const float fy = 1.0f - m_barChangeRate.y * (1.0f - p);
    // The hidden share, 1 - fx, is split around the midpoint. At 25 percent with rate (1, 0) and
    // midpoint x 0.5, fx is 0.25 and left 0.375: the middle quarter shows. Midpoint x 0 gives left
    // 0, a bar growing rightwards.
    const float left = m_midpoint.x * (1.0f - fx);
    const float bottom = m_midpoint.y * (1.0f - fy);
    const Size& size = getContentSize();
    return Rect(left * size.width, bottom * size.height, fx * size.width, fy * size.height);
}

void ProgressTimer::draw() {
    // Zero percent has to stop here: with a change rate of (0, 0) shownRect() is the whole sprite
    // at any percentage.
    if (!m_pSprite || !m_pSprite->getTexture() || m_fPercentage <= 0.0f) {
        return;
    }
    const Size& size = getContentSize();
    // Both sizes are divisors below.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    Vertex quad[4];
    m_pSprite->computeQuad(quad);
    const Rect shown = shownRect();
    const float s0 = shown.origin.x / size.width;
    const float t0 = shown.origin.y / size.height;
    const float s1 = s0 + shown.size.width / size.width;
    const float t1 = t0 + shown.size.height / size.height;
    // The corners keep the order that at() expects of its input: lower left, lower right, upper
    // left, upper right.
    const Vertex part[4] = {at(quad, s0, t0), at(quad, s1, t0), at(quad, s0, t1), at(quad, s1, t1)};
    GLProgram* program = getShaderProgram();
    if (!program) {
        program = GLProgramCache::shared().positionTextureColor();
    }
    Renderer::shared().drawQuad(this, m_pSprite->getTexture(), program, m_pSprite->getBlendFunc(), part,
                                m_pSprite->describe());
}

// Actions ------------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percentage) {
    ProgressTo* action = new ProgressTo();
    return autoreleasedIf(action, action->initWithDuration(duration, percentage));
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    m_fTo = percentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ProgressTimer* timer = cast<ProgressTimer>(target);
    // Read at the start rather than at creation, so the action carries on from whatever the timer
    // shows by then.
    m_fFrom = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float progress) {
    if (ProgressTimer* timer = cast<ProgressTimer>(getTarget())) {
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * progress);
    }
}

ProgressTo* ProgressTo::clone() const {
    // The start value isn't copied, as startWithTarget() sets it anew.
    return create(getDuration(), m_fTo);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    ProgressFromTo* action = new ProgressFromTo();
    return autoreleasedIf(action, action->initWithDuration(duration, from, to));
}

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
    m_fFrom = from;
    m_fTo = to;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::update(float progress) {
    if (ProgressTimer* timer = cast<ProgressTimer>(getTarget())) {
        // From 20 to 80, a progress of 0.25 sets 35.
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * progress);
    }
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), m_fFrom, m_fTo);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), m_fTo, m_fFrom);
}

} // namespace engine
