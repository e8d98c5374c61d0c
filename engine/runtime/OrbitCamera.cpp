/*
 * Animates a node's orbit camera by linear interpolation. The start values and deltas are stored
 * at set-up and the start is applied as soon as the action gets its target. Each update then
 * computes the camera afresh from them, so rounding errors do not add up from frame to frame.
 */
#include "engine/runtime/OrbitCamera.h"

#include "engine/runtime/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    OrbitCamera* action = new OrbitCamera();
    return autoreleasedIf(action, action->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ,
                                                           angleX, deltaAngleX));
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    ActionInterval::initWithDuration(duration);
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    return true;
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    target->setOrbitCamera(m_fRadius, m_fAngleZ, m_fAngleX);
}

void OrbitCamera::update(float progress) {
    if (m_pTarget) {
        // With angle Z starting at 0 and a delta of 90, progress 0.5 gives a zenith of 45 degrees
        // and progress 1 gives 90.
        m_pTarget->setOrbitCamera(m_fRadius + m_fDeltaRadius * progress,
                                  m_fAngleZ + m_fDeltaAngleZ * progress,
                                  m_fAngleX + m_fDeltaAngleX * progress);
    }
}

OrbitCamera* OrbitCamera::clone() const {
    // Copies the settings, not the progress or the target.
    return OrbitCamera::create(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                               m_fDeltaAngleX);
}

} // namespace engine
