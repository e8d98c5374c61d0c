/*
 * Keeps one clock object in a shared holder and has the director's scheduler call it at a fixed
 * interval. Pausing and resuming act on that object as the scheduler's target and do nothing while
 * the holder is empty.
 */
#include "ui/GlobalSchedule.h"

#include "kit/SharedInstance.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace {

// A shared object like the others, so a restart of the game (GameStart::resetGame) stops it.
qorvex::SharedInstance<GlobalSchedule> s_instance;

engine::Scheduler* scheduler() {
    return engine::Director::shared().getScheduler();
}

} // namespace

void GlobalSchedule::start(float interval, float delay) {
    // A second start changes nothing: after an interval of 1, asking for 5 still ticks every
    // second.
    if (s_instance.peek()) {
        return;
    }
    s_instance.get([] { return new GlobalSchedule(); },
                   [interval, delay](GlobalSchedule* instance) {
                       scheduler()->schedule(engine::scheduleSelector(&GlobalSchedule::globalUpdate),
                                             instance, interval, engine::Scheduler::kRepeatForever, delay,
                                             false);
                   });
}

void GlobalSchedule::stop() {
    s_instance.reset();
}

void GlobalSchedule::pause() {
    if (s_instance.peek()) {
        scheduler()->pauseTarget(s_instance.peek());
    }
}

void GlobalSchedule::resume() {
    if (s_instance.peek()) {
        scheduler()->resumeTarget(s_instance.peek());
    }
}

GlobalSchedule* GlobalSchedule::getInstance() {
    return s_instance.peek();
}

GlobalSchedule::~GlobalSchedule() {
    // Without this the scheduler would go on calling a destroyed target.
    scheduler()->unscheduleAllForTarget(this);
}

void GlobalSchedule::globalUpdate(float dt) {
    (void)dt;
    // The count belongs to the instance, so it begins again at 0 after a stop and a start.
    ++m_nTicks;
}
