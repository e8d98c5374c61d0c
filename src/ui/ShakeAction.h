#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/ActionInterval.h"

// Jitters its target about its start position: every tick puts it at a random angle and a
// random distance between two radii (a ring), and the end puts it back exactly. In the
// dynamic ring both radii move from their start to their end values over the action.
class ShakeAction : public engine::ActionInterval {
public:
    enum Kind { kRing = 0, kDynamicRing = 1 };

    static ShakeAction* create(float duration, float firstRadius, float secondRadius);
    static ShakeAction* create(float duration, float firstRadiusStart, float firstRadiusEnd,
                               float secondRadiusStart, float secondRadiusEnd);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    ShakeAction* clone() const override;
    ShakeAction* reverse() const override;

    int getKind() const { return m_nDynamic; }

protected:
    ShakeAction() = default;

private:
    static ShakeAction* make(float duration, float firstStart, float firstEnd, float secondStart,
                             float secondEnd, int dynamic);

    float m_fSecondRadiusStart = 0.0f;
    float m_fFirstRadiusStart = 0.0f;
    float m_fFirstRadiusEnd = 0.0f;
    float m_fSecondRadiusEnd = 0.0f;
    engine::Point m_startPosition;
    int m_nDynamic = kRing;
};
