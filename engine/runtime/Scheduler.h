#pragma once

#include "engine/base/Object.h"
#include "engine/runtime/Selectors.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs per-frame updates and interval timers, once per tick (the director ticks it once a
// frame with the frame's time).
//
// Rules:
// - Per-frame updates call the target's virtual `update(dt)` with the frame time. They run
//   before the timers, by priority (lower first), equal priorities in scheduling order.
// - A timer fires when the time summed since it was scheduled (or last fired) reaches its
//   interval, within `kTimeTolerance`: the first tick after scheduling already counts, so a
//   1.0 s timer fires on the 60th tick of 1/60 s. The remainder carries over to the next
//   period. A timer fires at most once per tick; periods missed in one long tick are dropped.
//   With a delay, the first firing comes after the delay instead of after one interval.
//   Interval 0 fires every tick. The callback gets the seconds since its previous firing.
// - A timer runs 1 + repeat times; `kRepeatForever` never ends by itself.
// - Scheduling a selector that is already scheduled for the target replaces its interval;
//   the timer keeps its elapsed time, delay and repeat count.
// - Anything scheduled during a tick starts with the next tick. Anything unscheduled during a
//   tick (the running callback included) is not called again, not even later in that tick.
// - A paused target gets neither updates nor timer firings, and its timers do not advance.
//   Pausing is per target; the `paused` argument only counts for a target that has nothing
//   else scheduled.
// - Targets are not retained. An object must be unscheduled before it goes away (nodes do
//   it themselves); the scheduler keeps the target alive while it calls into it.
class Scheduler : public Object {
public:
    static constexpr unsigned int kRepeatForever = UINT_MAX;
    // Reserved for the engine's own per-frame work, ahead of every game update.
    static constexpr int kSystemPriority = INT_MIN;

    static Scheduler* create();
    ~Scheduler() override;

    // One tick of `dt` seconds.
    void update(float dt) override;

    // Per-frame `update(dt)` of the target. Scheduling again only changes nothing (the
    // priority stays): unschedule first to change it.
    void scheduleUpdate(Object* target, int priority, bool paused);
    void unscheduleUpdate(Object* target);
    bool isUpdateScheduled(Object* target) const;

    void schedule(ScheduleSelector selector, Object* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    // Every `interval` seconds until unscheduled.
    void schedule(ScheduleSelector selector, Object* target, float interval, bool paused);
    // Once, after `delay` seconds.
    void scheduleOnce(ScheduleSelector selector, Object* target, float delay, bool paused);
    void unschedule(ScheduleSelector selector, Object* target);
    bool isScheduled(ScheduleSelector selector, Object* target) const;

    // The update and every timer of the target.
    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    // Pausing a target that has nothing scheduled does nothing.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    std::size_t updateCount() const;
    std::size_t timerCount() const;

private:
    struct TargetRecord;
    struct UpdateEntry {
        Object* target;
        TargetRecord* record;
        int priority;
        std::uint64_t order;
        bool removed;
    };
    struct Timer {
        Object* target;
        TargetRecord* record;
        ScheduleSelector selector;
        float interval;
        unsigned int repeat;
        float delay;
        double elapsed;
        unsigned int fired;
        bool delayDone;
        bool removed;
    };
    struct TargetRecord {
        bool paused = false;
        UpdateEntry* update = nullptr;
        std::vector<Timer*> timers;
    };

    Scheduler() = default;
    TargetRecord* recordFor(Object* target, bool paused);
    TargetRecord* findRecord(Object* target) const;
    Timer* findTimer(const TargetRecord* record, ScheduleSelector selector) const;
    void removeTimer(TargetRecord* record, Timer* timer);
    void forgetIfEmpty(Object* target, TargetRecord* record);
    void fire(Timer* timer);
    void purge();

    std::unordered_map<Object*, std::unique_ptr<TargetRecord>> m_records;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates; // by priority, then order
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<Timer>> m_timers; // in scheduling order
    std::uint64_t m_uNextOrder = 0;
    bool m_bTicking = false;
    bool m_bNeedsPurge = false;
};

} // namespace engine
