/*
 * Runs groups, repeats and speed changes of other actions on one target. Sequence, Spawn and
 * Repeat turn their own progress into a time and hand each member its share of it through update,
 * while RepeatForever and Speed work from the frame time in step. A member's update or stop may
 * run a callback that stops the composite, so the update loops look at m_pTarget again after such
 * calls and leave once it is null. Bookkeeping is changed before a member is stopped, so that a
 * nested stop does not reach the same member twice.
 */
#include "engine/runtime/ActionComposite.h"

#include "engine/runtime/Node.h"
#include "engine/runtime/Timing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampedProgress(double value) {
    return static_cast<float>(std::min(std::max(value, 0.0), 1.0));
}

// Drops null entries, so the members kept can be dereferenced without further checks.
std::vector<FiniteTimeAction*> present(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            result.push_back(action);
        }
    }
    return result;
}

template <class List> std::vector<FiniteTimeAction*> clones(const List& actions) {
    std::vector<FiniteTimeAction*> result;
    for (const auto& action : actions) {
        result.push_back(action->clone());
    }
    return result;
}

} // namespace

// Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* sequence = new Sequence();
    return autoreleasedIf(sequence, sequence->initWithActions(actions));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // one again.
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_members.clear();
    double total = 0.0;
    for (FiniteTimeAction* action : present(actions)) {
        // Durations of 1, 2 and 0.5 give starts of 0, 1 and 3 and a total of 3.5. The starts are
        // fixed here, so changing a member's duration later does not move the windows after it.
        m_members.push_back(Member{action, total, Phase::Waiting});
        total += action->getDuration();
    }
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Member& member : m_members) {
        // Clears the marks of an earlier run, so the same sequence can be run again.
        member.phase = Phase::Waiting;
    }
    m_nCurrent = 0;
    // The first member's turn begins now: it reads its start values when the sequence does.
    if (!m_members.empty()) {
        m_members[0].phase = Phase::Running;
        m_members[0].action->startWithTarget(target);
    }
}

void Sequence::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    // At full progress the time comparisons are bypassed, so rounding in the summed durations
    // cannot leave a last member unfinished.
    const bool finishing = progress >= 1.0f;
    const double time = static_cast<double>(clampedProgress(progress)) * m_fDuration;
    while (m_nCurrent < m_members.size()) {
        Member& member = m_members[m_nCurrent];
        FiniteTimeAction* action = member.action;
        const double length = action->getDuration();
        if (member.phase == Phase::Waiting) {
            if (!finishing && !timeReached(time, member.start)) {
                return;
            }
            member.phase = Phase::Running;
            action->startWithTarget(m_pTarget);
        }
        if (!finishing && !timeReached(time, member.start + length)) {
            // A zero-length member does not get here: its end equals its start, which has been
            // reached, so there is no division by zero.
            action->update(clampedProgress((time - member.start) / length));
            return;
        }
        action->update(1.0f);
        // A callback of the member may have stopped this sequence (and the member with it).
        if (!m_pTarget) {
            return;
        }
        // Marked done and passed over before its stop is called, so a stop of the sequence from
        // within that call finds nothing running here.
        member.phase = Phase::Done;
        ++m_nCurrent;
        action->stop();
        if (!m_pTarget) {
            return;
        }
    }
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones have had their stop, and later ones
    // were not started.
    if (m_nCurrent < m_members.size() && m_members[m_nCurrent].phase == Phase::Running) {
        m_members[m_nCurrent].phase = Phase::Done;
        m_members[m_nCurrent].action->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Member& member : m_members) {
        copies.push_back(member.action->clone());
    }
    // Going through create recomputes the starts and leaves the copy at rest, whatever the
    // progress of this sequence.
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return Sequence::create(reversed);
}

// Spawn ----------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* spawn = new Spawn();
    return autoreleasedIf(spawn, spawn->initWithActions(actions));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : present(actions)) {
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // No member counts as running until the start, so stopping a spawn that was not started leaves
    // its members alone.
    m_running.assign(m_actions.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_running.assign(m_actions.size(), true);
    for (auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

// With members of 1 and 4 seconds, progress 0.5 is time 2: the first gets update(1) and stops, the
// second gets 2 / 4 = 0.5.
void Spawn::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    const bool finishing = progress >= 1.0f;
    const double time = static_cast<double>(clampedProgress(progress)) * m_fDuration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // A member that has ended gets no more updates while the longer ones go on.
        if (!m_running[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i];
        const double length = action->getDuration();
        if (!finishing && !timeReached(time, length)) {
            action->update(clampedProgress(time / length));
        } else {
            action->update(1.0f);
            // A null target here means stop has run during the update and has already stopped this
            // member.
            if (!m_pTarget) {
                return;
            }
            // Cleared before the call, so that a nested stop of the spawn skips this member.
            m_running[i] = false;
            action->stop();
        }
        if (!m_pTarget) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i]) {
            m_running[i] = false;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return Spawn::create(clones(m_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return Spawn::create(reversed);
}

// Repeat ---------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    Repeat* repeat = new Repeat();
    return autoreleasedIf(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    // The other methods use the inner action without checking it, so a null one is refused here.
    if (!action) {
        return false;
    }
    m_pInner = action;
    m_uTimes = times;
    ActionInterval::initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_uDone = 0;
    // With zero times the inner action is not started, and the loop in update has nothing to do.
    m_bInnerRunning = m_uTimes > 0;
    if (m_bInnerRunning) {
        m_pInner->startWithTarget(target);
    }
}

// For a 2 second action repeated 3 times, a first update at progress 0.5 is time 3: run one ends,
// run two starts and gets (3 - 2) / 2 = 0.5.
void Repeat::update(float progress) {
    if (!m_pTarget) {
        return;
    }
    // On the final update each remaining run is still started, completed and stopped, so relative
    // actions reach their full sum even after a long frame.
    const bool finishing = progress >= 1.0f;
    const double length = m_pInner->getDuration();
    // Multiplied out in double instead of using the stored float duration, so time and the run
    // boundaries below share the same scale.
    const double time = static_cast<double>(clampedProgress(progress)) * length * m_uTimes;
    while (m_uDone < m_uTimes) {
        // Restarting at the top of the loop, not right after a run ends, avoids an extra start
        // after the last run.
        if (!m_bInnerRunning) {
            m_bInnerRunning = true;
            m_pInner->startWithTarget(m_pTarget);
        }
        const double start = length * m_uDone;
        if (!finishing && !timeReached(time, start + length)) {
            m_pInner->update(clampedProgress((time - start) / length));
            return;
        }
        m_pInner->update(1.0f);
        if (!m_pTarget) {
            return;
        }
        // Both fields are updated before the call, so a nested stop does not stop the inner action
        // again.
        m_bInnerRunning = false;
        ++m_uDone;
        m_pInner->stop();
        if (!m_pTarget) {
            return;
        }
    }
}

void Repeat::stop() {
    if (m_bInnerRunning) {
        m_bInnerRunning = false;
        m_pInner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return Repeat::create(m_pInner->clone(), m_uTimes);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_pInner->reverse();
    return back ? Repeat::create(back, m_uTimes) : nullptr;
}

// RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    RepeatForever* repeat = new RepeatForever();
    repeat->m_pInner = action;
    return autoreleased(repeat);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_dElapsed = 0.0;
    m_pInner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_pTarget) {
        return;
    }
    const double length = m_pInner->getDuration();
    m_dElapsed += dt;
    if (length <= 0.0 || timeReached(m_dElapsed, length)) {
        // One run ends (at most one a frame); the rest of the time goes to the next.
        m_pInner->update(1.0f);
        if (!m_pTarget) {
            return;
        }
        m_pInner->stop();
        if (!m_pTarget) {
            return;
        }
        m_dElapsed = length > 0.0 ? std::max(m_dElapsed - length, 0.0) : 0.0;
        if (length > 0.0 && m_dElapsed >= length) {
            // A frame longer than a whole further run keeps only the remainder: 3.5 seconds into a
            // length of 1 leaves 0.5, and the runs in between are not played.
            m_dElapsed = std::fmod(m_dElapsed, length);
        }
        m_pInner->startWithTarget(m_pTarget);
        // With no time left over, the new run waits for the next frame; this also keeps a zero
        // length out of the division below.
        if (length <= 0.0 || m_dElapsed <= 0.0) {
            return;
        }
    }
    m_pInner->update(clampedProgress(m_dElapsed / length));
}

void RepeatForever::stop() {
    // The inner action may already be stopped, as when a callback arrives between two runs; its
    // null target shows that.
    if (m_pInner->getTarget()) {
        m_pInner->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(m_pInner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = m_pInner->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

// Speed ----------------------------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        return nullptr;
    }
    Speed* result = new Speed();
    result->m_pInner = action;
    result->m_fSpeed = speed;
    return autoreleased(result);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void Speed::step(float dt) {
    // The speed is read on each step, so setSpeed takes effect from the next frame. At speed 2, a
    // frame of 0.1 seconds counts as 0.2.
    m_pInner->step(dt * m_fSpeed);
}

bool Speed::isDone() const {
    return m_pInner->isDone();
}

void Speed::stop() {
    // Skips an inner action that has no target, so one that has already been stopped is not
    // stopped twice.
    if (m_pInner->getTarget()) {
        m_pInner->stop();
    }
    Action::stop();
}

Speed* Speed::clone() const {
    return Speed::create(m_pInner->clone(), m_fSpeed);
}

Speed* Speed::reverse() const {
    Action* back = m_pInner->reverse();
    // Only the inner action is reversed; the speed carries over unchanged.
    return back ? Speed::create(back, m_fSpeed) : nullptr;
}

} // namespace engine
