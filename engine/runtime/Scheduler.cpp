/*
 * Runs updates and timers for targets it holds by plain pointer. Each target has one record with
 * its paused flag and pointers to its entries; the entries themselves are owned by the update and
 * timer lists. Unscheduling marks an entry as removed and may free the record at once, while the
 * entry stays allocated, because update may be walking the lists at that moment. purge later
 * erases the marked entries and sorts in new updates. An entry's record may therefore be read only
 * while the entry is not marked.
 */
#include "engine/runtime/Scheduler.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Timing.h"

#include <algorithm>
#include <cmath>

namespace engine {

Scheduler* Scheduler::create() {
    return autoreleased(new Scheduler());
}

Scheduler::~Scheduler() = default;

Scheduler::TargetRecord* Scheduler::findRecord(Object* target) const {
    auto found = m_records.find(target);
    return found == m_records.end() ? nullptr : found->second.get();
}

Scheduler::TargetRecord* Scheduler::recordFor(Object* target, bool paused) {
    std::unique_ptr<TargetRecord>& slot = m_records[target];
    if (!slot) {
        slot.reset(new TargetRecord());
        // `paused` counts only when the record is new; an existing record keeps its state.
        slot->paused = paused;
    }
    return slot.get();
}

void Scheduler::forgetIfEmpty(Object* target, TargetRecord* record) {
    // Entries that still point at the record are marked removed and never read it again.
    if (!record->update && record->timers.empty()) {
        // Frees the record, so callers must not use their pointer to it afterwards.
        m_records.erase(target);
    }
}

// Removed timers have already left the record's list, so a selector unscheduled in this tick is
// not found and can be scheduled anew.
Scheduler::Timer* Scheduler::findTimer(const TargetRecord* record, ScheduleSelector selector) const {
    for (Timer* timer : record->timers) {
        if (timer->selector == selector) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::removeTimer(TargetRecord* record, Timer* timer) {
    timer->removed = true;
    // The timer must still be in the list: erasing at the end iterator is undefined.
    record->timers.erase(std::find(record->timers.begin(), record->timers.end(), timer));
    m_bNeedsPurge = true;
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused) {
    if (!target) {
        return;
    }
    TargetRecord* record = recordFor(target, paused);
    if (record->update) {
        return;
    }
    std::unique_ptr<UpdateEntry> entry(new UpdateEntry{target, record, priority, m_uNextOrder++, false});
    record->update = entry.get();
    // During a tick the entry waits here, since inserting it into m_updates would shift entries
    // under the running loop. Outside a tick it is sorted in at once.
    m_pendingUpdates.push_back(std::move(entry));
    m_bNeedsPurge = true;
    if (!m_bTicking) {
        purge();
    }
}

void Scheduler::unscheduleUpdate(Object* target) {
    TargetRecord* record = findRecord(target);
    if (!record || !record->update) {
        return;
    }
    // The entry is freed by the next purge, at the latest when the next tick begins.
    record->update->removed = true;
    record->update = nullptr;
    m_bNeedsPurge = true;
    forgetIfEmpty(target, record);
}

bool Scheduler::isUpdateScheduled(Object* target) const {
    const TargetRecord* record = findRecord(target);
    return record && record->update;
}

void Scheduler::schedule(ScheduleSelector selector, Object* target, float interval, unsigned int repeat,
                         float delay, bool paused) {
    if (!target || !selector) {
        return;
    }
    interval = std::max(interval, 0.0f);
    TargetRecord* record = recordFor(target, paused);
    if (Timer* existing = findTimer(record, selector)) {
        existing->interval = interval;
        return;
    }
    delay = std::max(delay, 0.0f);
    // Without a delay, delayDone starts out true and the first period is the interval.
    std::unique_ptr<Timer> timer(
        new Timer{target, record, selector, interval, repeat, delay, 0.0, 0, !(delay > 0.0f), false});
    record->timers.push_back(timer.get());
    // Growing the vector moves only the owning pointers, so a Timer pointer held by a running tick
    // stays valid.
    m_timers.push_back(std::move(timer));
}

void Scheduler::schedule(ScheduleSelector selector, Object* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::scheduleOnce(ScheduleSelector selector, Object* target, float delay, bool paused) {
    // Repeat 0 means a single firing, after which the timer is removed and the interval no longer
    // matters.
    schedule(selector, target, 0.0f, 0, delay, paused);
}

void Scheduler::unschedule(ScheduleSelector selector, Object* target) {
    TargetRecord* record = findRecord(target);
    if (!record) {
        return;
    }
    if (Timer* timer = findTimer(record, selector)) {
        removeTimer(record, timer);
        forgetIfEmpty(target, record);
    }
}

bool Scheduler::isScheduled(ScheduleSelector selector, Object* target) const {
    const TargetRecord* record = findRecord(target);
    return record && findTimer(record, selector);
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    TargetRecord* record = findRecord(target);
    if (!record) {
        return;
    }
    if (record->update) {
        record->update->removed = true;
        record->update = nullptr;
    }
    // Marks directly instead of calling removeTimer, which would erase from the list being walked.
    for (Timer* timer : record->timers) {
        timer->removed = true;
    }
    record->timers.clear();
    m_bNeedsPurge = true;
    m_records.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : m_updates) {
        entry->removed = true;
    }
    for (auto& entry : m_pendingUpdates) {
        entry->removed = true;
    }
    for (auto& timer : m_timers) {
        timer->removed = true;
    }
    // The marked entries now point at freed records, which is fine because purge reads only their
    // flags.
    m_records.clear();
    m_bNeedsPurge = true;
    if (!m_bTicking) {
        purge();
    }
}

void Scheduler::pauseTarget(Object* target) {
    if (TargetRecord* record = findRecord(target)) {
        record->paused = true;
    }
}

void Scheduler::resumeTarget(Object* target) {
    if (TargetRecord* record = findRecord(target)) {
        record->paused = false;
    }
}

bool Scheduler::isTargetPaused(Object* target) const {
    const TargetRecord* record = findRecord(target);
    return record && record->paused;
}

std::size_t Scheduler::updateCount() const {
    // Counted through the records, so removed entries that still await a purge are left out.
    std::size_t count = 0;
    for (const auto& entry : m_records) {
        count += entry.second->update ? 1 : 0;
    }
    return count;
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (const auto& entry : m_records) {
        count += entry.second->timers.size();
    }
    return count;
}

void Scheduler::fire(Timer* timer) {
    double& elapsed = timer->elapsed;
    double period = timer->delayDone ? timer->interval : timer->delay;
    if (!timeReached(elapsed, period)) {
        return;
    }
    const float sinceLast = static_cast<float>(elapsed);
    if (period > 0.0) {
        // The remainder counts towards the next period. A tick that brings a 1.0 s timer to 2.5 s
        // fires it once: 1.5 is left, and fmod cuts that to 0.5. If the tolerance let it fire
        // slightly early, the remainder is just below zero and the next period makes up for it.
        elapsed -= period;
        // One firing per tick: a remainder of more than a whole period is dropped.
        if (elapsed >= static_cast<double>(timer->interval) && timer->interval > 0.0f) {
            elapsed = std::fmod(elapsed, static_cast<double>(timer->interval));
        }
    } else {
        elapsed = 0.0;
    }
    timer->delayDone = true;
    ++timer->fired;
    // With repeat 2 the third firing is the last, as 3 > 2.
    const bool last = timer->repeat != kRepeatForever && timer->fired > timer->repeat;
    // The callback may release the last other reference to its target; this one keeps it alive
    // until the call returns.
    Ref<Object> keep(timer->target);
    if (last) {
        // Removed before the call, so the callback may schedule the selector anew.
        TargetRecord* record = timer->record;
        // Only marks the timer and unlinks it from the record. It stays allocated until the purge
        // after the loop, so its target and selector can still be read below.
        removeTimer(record, timer);
        forgetIfEmpty(timer->target, record);
    }
    (timer->target->*timer->selector)(sinceLast);
}

void Scheduler::update(float dt) {
    if (m_bNeedsPurge) {
        purge();
    }
    m_bTicking = true;
    const std::size_t updates = m_updates.size();
    for (std::size_t i = 0; i < updates; ++i) {
        UpdateEntry* entry = m_updates[i].get();
        // The removed flag is tested first, because the record of a removed entry may already be
        // freed.
        if (entry->removed || entry->record->paused) {
            continue;
        }
        Ref<Object> keep(entry->target);
        entry->target->update(dt);
    }
    const std::size_t timers = m_timers.size();
    // Walked by index, since a callback may append timers and so move the vector's storage.
    for (std::size_t i = 0; i < timers; ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->removed || timer->record->paused) {
            continue;
        }
        // Reached only when the target is not paused, so paused time never adds up.
        timer->elapsed += dt;
        fire(timer);
    }
    m_bTicking = false;
    if (m_bNeedsPurge) {
        purge();
    }
}

// Must not run while update walks the lists, as it moves and frees entries.
void Scheduler::purge() {
    m_bNeedsPurge = false;
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const std::unique_ptr<UpdateEntry>& entry) { return entry->removed; }),
                    m_updates.end());
    for (auto& entry : m_pendingUpdates) {
        if (entry->removed) {
            continue;
        }
        // Finds the place behind entries of equal priority that were scheduled earlier. With
        // priorities 0, 0, 5 in the list, a new 0 goes in third, before the 5.
        auto at = std::upper_bound(
            m_updates.begin(), m_updates.end(), entry,
            [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
            });
        m_updates.insert(at, std::move(entry));
    }
    // Also frees the entries that were removed before they ever ran.
    m_pendingUpdates.clear();
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const std::unique_ptr<Timer>& timer) { return timer->removed; }),
                   m_timers.end());
}

} // namespace engine
