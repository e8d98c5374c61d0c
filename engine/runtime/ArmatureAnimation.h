#pragma once

#include "engine/base/Object.h"
#include "engine/runtime/ArmatureData.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Armature;

// What a movement event reports: 0 the movement started, 1 it completed (played once, it
// reached its last frame), 2 a looping movement came round to its start.
enum MovementEventType { kMovementStart = 0, kMovementComplete = 1, kMovementLoopComplete = 2 };

// Movement events: called with the armature, the event and the movement's name.
using MovementEventSelector = void (Object::*)(Armature*, MovementEventType, const char*);

template <class T>
MovementEventSelector movementEventSelector(void (T::*method)(Armature*, MovementEventType, const char*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<MovementEventSelector>(method);
}

// Plays the movements of one armature, frame by frame at 60 frames a second of the director's
// time (times the movement's speed).
//
// Timing: `play` puts the movement on frame 0; the armature's next update reports the start,
// then every update moves it on by dt x 60 frames. A movement of N frames played once reports
// complete on the update that brings it to frame N (the Nth frame step of 1/60 s after `play`)
// and stays on its last pose; a looping one reports loop complete on every Nth step and goes on.
// The callback may play another movement, stop, or remove the armature (it is kept alive until
// the update ends): nothing of the old movement is reported after that.
class ArmatureAnimation : public Object {
public:
    static ArmatureAnimation* create(Armature* armature);

    // `loop`: -1 the movement's own setting, 0 once, 1 looping. An unknown name is logged and
    // changes nothing.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { m_bPaused = true; }
    void resume() { m_bPaused = false; }
    void setSpeedScale(float scale) { m_fSpeedScale = scale > 0.0f ? scale : 0.0f; }
    float getSpeedScale() const { return m_fSpeedScale; }

    bool isPlaying() const { return m_bPlaying && !m_bPaused; }
    bool isComplete() const { return m_bComplete; }
    const std::string& getCurrentMovementID() const { return m_sMovement; }
    // The whole frames played of the current movement.
    int getCurrentFrameIndex() const { return static_cast<int>(m_dFrame + 1e-6); }
    int getMovementCount() const;

    // The target is not retained (it is the armature's owner, as with delegates).
    void setMovementEventCallFunc(Object* target, MovementEventSelector selector) {
        m_pTarget = target;
        m_movementSelector = selector;
    }

    // One step of the director's time; the armature calls it from its update.
    void update(float dt) override;

private:
    explicit ArmatureAnimation(Armature* armature) : m_pArmature(armature) {}
    // Reports the event; false when the callback changed what is playing.
    bool report(MovementEventType type);

    Armature* m_pArmature;
    const MovementData* m_pMovement = nullptr;
    std::string m_sMovement;
    double m_dFrame = 0.0;
    bool m_bLoop = false;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bComplete = false;
    bool m_bStartPending = false;
    float m_fSpeedScale = 1.0f;
    // Counts plays and stops, so a report knows whether its callback changed the movement.
    std::uint64_t m_uGeneration = 0;
    Object* m_pTarget = nullptr;
    MovementEventSelector m_movementSelector = nullptr;
};

} // namespace engine
