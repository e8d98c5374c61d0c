#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

namespace engine {

// Shows part of a sprite as a bar: the percentage (0 to 100) of the sprite that is shown
// grows from the midpoint (0 to 1 on each axis) outwards; the change rate says on which axes
// it grows ((1, 0): horizontally only, the whole height always shown).
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return m_pSprite; }
    void setSprite(Sprite* sprite);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_fPercentage; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    // The shown part, in the sprite's content space.
    Rect shownRect() const;

    void setColor(const Color3B& color) override;
    void setOpacity(Byte opacity) override;
    void draw() override;

protected:
    ProgressTimer() = default;

private:
    Ref<Sprite> m_pSprite;
    float m_fPercentage = 0.0f;
    Point m_midpoint = Point(0.5f, 0.5f);
    Point m_barChangeRate = Point(1.0f, 1.0f);
};

// Takes a progress timer's percentage from what it is at the start to a value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ProgressTo* clone() const override;

protected:
    ProgressTo() = default;
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
};

// Takes it from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool initWithDuration(float duration, float from, float to);
    void update(float progress) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo() = default;
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
};

} // namespace engine
