#pragma once

#include "engine/runtime/ActionInterval.h"

namespace engine {

// Moves the node's orbit camera (`Node::setOrbitCamera`) over the duration: radius, zenith
// angle and azimuth angle (degrees) each go from their start value by their delta. The
// angles stay on the node afterwards, so a card turned by 90 degrees stays edge on until
// the next orbit turns it on. No reverse.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    OrbitCamera* clone() const override;

private:
    OrbitCamera() = default;
    float m_fRadius = 0.0f;
    float m_fDeltaRadius = 0.0f;
    float m_fAngleZ = 0.0f;
    float m_fDeltaAngleZ = 0.0f;
    float m_fAngleX = 0.0f;
    float m_fDeltaAngleX = 0.0f;
};

} // namespace engine
