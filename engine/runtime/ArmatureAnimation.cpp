/*
 * Moves a frame counter through the chosen movement, hands each resulting frame to the armature to
 * pose, and reports start, loop and completion to the target. Every play and stop raises a
 * generation number; update compares it around each callback and ends at once when it changed.
 */
#include "engine/runtime/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Armature.h"

namespace engine {

namespace {
// Frames are counted in doubles; a step that lands this close below a whole frame reaches it.
constexpr double kFrameSlack = 1e-4;
constexpr double kFramesPerSecond = 60.0;
} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    return autoreleased(new ArmatureAnimation(armature));
}

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = m_pArmature->getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
    (void)durationTo;
    const ArmatureData* data = m_pArmature->getArmatureData();
    const MovementData* found = data ? data->movement(movement) : nullptr;
    if (!found) {
        log("ArmatureAnimation: %s has no movement %s", m_pArmature->getName().c_str(), movement.c_str());
        return;
    }
    ++m_uGeneration;
    m_pMovement = found;
    m_sMovement = movement;
    m_bLoop = loop < 0 ? found->loop : loop > 0;
    m_dFrame = 0.0;
    m_bPlaying = true;
    m_bComplete = false;
    m_bStartPending = true;
    m_pArmature->applyPose(*found, 0.0);
}

void ArmatureAnimation::stop() {
    ++m_uGeneration;
    m_bPlaying = false;
    m_bStartPending = false;
}

bool ArmatureAnimation::report(MovementEventType type) {
    const std::uint64_t generation = m_uGeneration;
    if (m_pTarget && m_movementSelector) {
        // Copied because the callback may call play, which overwrites m_sMovement while the text
        // is still in use.
        const std::string name = m_sMovement;
        (m_pTarget->*m_movementSelector)(m_pArmature, type, name.c_str());
    }
    return generation == m_uGeneration;
}

void ArmatureAnimation::update(float dt) {
    if (!m_bPlaying || m_bPaused || !m_pMovement) {
        return;
    }
    // The callback may remove the armature: keep it (and so this animation) to the end.
    Ref<Armature> keep(m_pArmature);
    if (m_bStartPending) {
        m_bStartPending = false;
        if (!report(kMovementStart)) {
            return;
        }
    }
    const double duration = m_pMovement->duration;
    // A negative step counts as zero. A step of 1/60 s at speed 1 and scale 2 adds 2 frames.
    m_dFrame +=
        static_cast<double>(dt > 0.0f ? dt : 0.0f) * kFramesPerSecond * m_pMovement->speed * m_fSpeedScale;
    // A long step can pass several loops: 65 frames in a looping movement of 30 report twice and
    // leave 5. The duration must be positive for this to end.
    while (m_dFrame + kFrameSlack >= duration) {
        if (!m_bLoop) {
            m_dFrame = duration;
            m_bPlaying = false;
            m_bComplete = true;
            // The final state and pose are set before the report, so the callback sees them and a
            // play from inside it is not overwritten.
            m_pArmature->applyPose(*m_pMovement, duration);
            report(kMovementComplete);
            return;
        }
        // The slack can let a value just under the duration through, which would leave a tiny
        // negative frame.
        m_dFrame = m_dFrame - duration < 0.0 ? 0.0 : m_dFrame - duration;
        if (!report(kMovementLoopComplete)) {
            return;
        }
    }
    m_pArmature->applyPose(*m_pMovement, m_dFrame);
}

} // namespace engine
