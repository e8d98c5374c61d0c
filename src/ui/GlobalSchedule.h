#pragma once

#include "engine/base/Object.h"

// The game's one-second clock: one instance ticking on the director's scheduler from the
// start-up (and each return to the foreground) until the game goes to the background.
class GlobalSchedule : public engine::Object {
public:
    // Makes the instance and schedules its tick every `interval` seconds, the first after
    // `delay`; nothing while one exists.
    static void start(float interval, float delay);
    // Destroys the instance, which ends its tick.
    static void stop();
    static void pause();
    static void resume();
    // The running instance; null while stopped.
    static GlobalSchedule* getInstance();

    ~GlobalSchedule() override;
    // The tick.
    void globalUpdate(float dt);
    // Ticks so far.
    int getTickCount() const { return m_nTicks; }

private:
    GlobalSchedule() = default;
    int m_nTicks = 0;
};
