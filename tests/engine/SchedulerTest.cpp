/*
 * Steps a Scheduler by hand in frames of 1/60 s and checks what runs in which frame and in what
 * order. Ticker is the target: it counts its calls and, if given a journal, writes "name.what"
 * lines to it, which several tickers can share to show their order. The fixture makes a new
 * scheduler for each test and gives it to the tickers, whose destructor needs it to take out their
 * entries. Tests on timing use firingFrames, tests on order compare the journal.
 */
#include "engine/runtime/Scheduler.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Intervals turn into frame numbers through this length: 0.5 s is 30 frames and 0.1 s is 6.
const float kFrame = 1.0f / 60.0f;

// A plain object that records its updates and timer firings by frame number.
class Ticker : public Object {
public:
    // The journal may be null, in which case calls are still counted. Otherwise it must outlive
    // the ticker, which keeps a bare pointer to it.
    Ticker(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    // Takes out whatever is still scheduled, so the scheduler is not left with entries for a dead
    // object. The test in which a target releases itself counts on this for its final zeros.
    ~Ticker() override {
        if (m_scheduler) {
            m_scheduler->unscheduleAllForTarget(this);
        }
    }

    // Goes through note() and so raises `calls` like a timer does; firingFrames cannot tell the
    // two apart.
    void update(float) override { note("update"); }
    // The hook runs last, so a test may let go of the ticker in it: no member is used once it has
    // returned.
    void tick(float dt) {
        m_tickTimes.push_back(dt);
        note("tick");
        if (onTick) {
            onTick();
        }
    }
    void other(float) { note("other"); }

    void note(const std::string& what) {
        if (m_journal) {
            m_journal->push_back(m_name + "." + what);
        }
        ++calls;
    }

    // An owning reference, so the scheduler is still there when the destructor turns to it.
    Ref<Scheduler> m_scheduler;
    std::function<void()> onTick;
    std::vector<float> m_tickTimes;
    int calls = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

class SchedulerTest : public testing::Test {
protected:
    Ref<Scheduler> scheduler = Scheduler::create();

    Ref<Ticker> makeTicker(const std::string& name, std::vector<std::string>* journal = nullptr) {
        // The pool holds a reference of its own until it is drained, beside the one returned here.
        Ref<Ticker> ticker = autoreleased(new Ticker(name, journal));
        ticker->m_scheduler = scheduler;
        return ticker;
    }

    // Steps until `frames` ticks have run; returns the frame numbers (from 1) at which the
    // ticker's `tick` fired.
    std::vector<int> firingFrames(Ticker* ticker, int frames) {
        std::vector<int> result;
        int before = ticker->calls;
        for (int frame = 1; frame <= frames; ++frame) {
            scheduler->update(kFrame);
            // Compares the counter before and after the step, so several calls in one frame are
            // listed once. Numbers start at 1 with each call of this helper, not with the
            // scheduler's first frame.
            if (ticker->calls != before) {
                result.push_back(frame);
                before = ticker->calls;
            }
        }
        return result;
    }
};

} // namespace

TEST_F(SchedulerTest, TimersFireWhenTheSummedFrameTimeReachesTheirPeriod) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    };
    const unsigned int forever = Scheduler::kRepeatForever;
    // With a delay of 0.5 s the first firing comes on frame 30, then two repeats 6 frames apart:
    // 30, 36, 42. An interval of 0.04 s is 2.4 frames, so the due times 2.4, 4.8, 7.2 and 9.6
    // round up to 3, 5, 8 and 10; restarting from zero at each firing would give 3, 6, 9, 12
    // instead.
    const std::vector<Case> cases = {
        {"one second fires on the 60th frame", 1.0f, forever, 0.0f, 181, {60, 120, 180}},
        {"half a second", 0.5f, forever, 0.0f, 90, {30, 60, 90}},
        {"interval 0 fires every frame", 0.0f, forever, 0.0f, 3, {1, 2, 3}},
        {"delay then interval, 1 + repeat firings", 0.1f, 2, 0.5f, 60, {30, 36, 42}},
        {"repeat 0 fires once", 0.25f, 0, 0.0f, 60, {15}},
        {"a third of a frame carries over", 0.04f, 3, 0.0f, 12, {3, 5, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Ticker> ticker = makeTicker("t");
        scheduler->schedule(scheduleSelector(&Ticker::tick), ticker, c.interval, c.repeat, c.delay, false);
        EXPECT_EQ(firingFrames(ticker, c.frames), c.expected);
        // Ends the timers that repeat forever, which would otherwise run on through the next case.
        scheduler->unscheduleAllForTarget(ticker);
    }
}

TEST_F(SchedulerTest, ScheduleOnceAndTheTimeHandedToTheCallback) {
    Ref<Ticker> later = makeTicker("later");
    Ref<Ticker> now = makeTicker("now");
    scheduler->scheduleOnce(scheduleSelector(&Ticker::tick), later, 0.1f, false);
    scheduler->scheduleOnce(scheduleSelector(&Ticker::tick), now, 0.0f, false);
    // Stepping for one ticker steps the whole scheduler, so the other ticker's single firing
    // happens in these 20 frames as well and is checked afterwards.
    EXPECT_EQ(firingFrames(later, 20), std::vector<int>{6});
    EXPECT_FALSE(scheduler->isScheduled(scheduleSelector(&Ticker::tick), later));
    EXPECT_EQ(now->calls, 1);
    ASSERT_EQ(later->m_tickTimes.size(), 1u);
    // The callback receives the time since scheduling, 0.1 s here, and not the length of the last
    // frame. The tolerance allows for summing six floats.
    EXPECT_NEAR(later->m_tickTimes[0], 0.1f, 1e-5);
    ASSERT_EQ(now->m_tickTimes.size(), 1u);
    EXPECT_NEAR(now->m_tickTimes[0], kFrame, 1e-6);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrivalAndBeforeTimers) {
    std::vector<std::string> journal;
    Ref<Ticker> late = makeTicker("late", &journal);
    Ref<Ticker> first = makeTicker("first", &journal);
    Ref<Ticker> zeroA = makeTicker("zeroA", &journal);
    Ref<Ticker> zeroB = makeTicker("zeroB", &journal);
    Ref<Ticker> timed = makeTicker("timed", &journal);
    // Scheduled before any of the updates, yet expected last: timers run after all updates,
    // whatever the order of arrival.
    scheduler->schedule(scheduleSelector(&Ticker::tick), timed, 0.0f, false);
    scheduler->scheduleUpdate(late, 5, false);
    scheduler->scheduleUpdate(zeroA, 0, false);
    scheduler->scheduleUpdate(first, -1, false);
    scheduler->scheduleUpdate(zeroB, 0, false);
    scheduler->scheduleUpdate(zeroA, -100, false); // already scheduled: stays at 0
    scheduler->update(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "zeroA.update", "zeroB.update",
                                                 "late.update", "timed.tick"}));
    // Five calls but four entries, since the second one for zeroA adds nothing.
    EXPECT_EQ(scheduler->updateCount(), 4u);
    EXPECT_EQ(scheduler->timerCount(), 1u);
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAdvance) {
    Ref<Ticker> ticker = makeTicker("t");
    scheduler->schedule(scheduleSelector(&Ticker::tick), ticker, 0.5f, true);
    // Passing false does not wake the target: the pause set by the timer's call holds for the
    // update too.
    scheduler->scheduleUpdate(ticker, 0, false); // the target is already paused
    EXPECT_TRUE(scheduler->isTargetPaused(ticker));
    EXPECT_TRUE(firingFrames(ticker, 60).empty());
    scheduler->resumeTarget(ticker);
    // The update would raise `calls` on each frame, and firingFrames would then list all of them.
    scheduler->unscheduleUpdate(ticker);
    // The timer starts counting only now.
    EXPECT_EQ(firingFrames(ticker, 30), std::vector<int>{30});
    // The timer has just fired on frame 30, so no time is carried over. The 100 paused frames add
    // nothing, and a full 30 are needed again after the resume.
    scheduler->pauseTarget(ticker);
    EXPECT_TRUE(firingFrames(ticker, 100).empty());
    scheduler->resumeTarget(ticker);
    EXPECT_EQ(firingFrames(ticker, 30), std::vector<int>{30});

    // Pausing a target with nothing scheduled keeps nothing.
    Ref<Ticker> idle = makeTicker("idle");
    scheduler->pauseTarget(idle);
    scheduler->scheduleUpdate(idle, 0, false);
    EXPECT_FALSE(scheduler->isTargetPaused(idle));
}

TEST_F(SchedulerTest, ReschedulingReplacesTheIntervalAndKeepsTheElapsedTime) {
    Ref<Ticker> ticker = makeTicker("t");
    const ScheduleSelector tick = scheduleSelector(&Ticker::tick);
    scheduler->schedule(tick, ticker, 1.0f, false);
    EXPECT_TRUE(firingFrames(ticker, 10).empty());
    scheduler->schedule(tick, ticker, 0.5f, false);
    EXPECT_EQ(scheduler->timerCount(), 1u);
    // Frame 30 overall: 0.5 s since the first scheduling.
    EXPECT_EQ(firingFrames(ticker, 50), (std::vector<int>{20, 50}));
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackStopsAtOnce) {
    std::vector<std::string> journal;
    Ref<Ticker> a = makeTicker("a", &journal);
    Ref<Ticker> b = makeTicker("b", &journal);
    // a's timer is scheduled before b's two and so runs before them, which is what lets its
    // callback stop them while they are still due in the same step.
    scheduler->schedule(scheduleSelector(&Ticker::tick), a, 0.0f, false);
    scheduler->schedule(scheduleSelector(&Ticker::tick), b, 0.0f, false);
    scheduler->schedule(scheduleSelector(&Ticker::other), b, 0.0f, false);
    scheduler->scheduleUpdate(b, 0, false);
    // a removes itself and both of b's timers (b comes later in the same tick); b's update
    // already ran this tick.
    a->onTick = [&] {
        scheduler->unschedule(scheduleSelector(&Ticker::tick), a);
        scheduler->unschedule(scheduleSelector(&Ticker::tick), b);
        scheduler->unschedule(scheduleSelector(&Ticker::other), b);
    };
    scheduler->update(kFrame);
    scheduler->update(kFrame);
    // b.tick and b.other never appear, although both were due in the first step. b's update was
    // not unscheduled and goes on in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "a.tick", "b.update"}));
}

TEST_F(SchedulerTest, WhatIsScheduledDuringATickStartsWithTheNextTick) {
    std::vector<std::string> journal;
    Ref<Ticker> a = makeTicker("a", &journal);
    Ref<Ticker> b = makeTicker("b", &journal);
    scheduler->schedule(scheduleSelector(&Ticker::tick), a, 0.0f, 0, 0.0f, false);
    a->onTick = [&] {
        // Re-scheduling the selector that is running, plus new work for another target.
        scheduler->schedule(scheduleSelector(&Ticker::tick), a, 0.0f, 0, 0.0f, false);
        scheduler->schedule(scheduleSelector(&Ticker::tick), b, 0.0f, 0, 0.0f, false);
        // Priority -5 does not get it into the current step; in the next one it runs ahead of the
        // timers as updates do.
        scheduler->scheduleUpdate(b, -5, false);
        a->onTick = nullptr;
    };
    scheduler->update(kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"a.tick"});
    scheduler->update(kFrame);
    // The new a.tick is a separate single firing, not swallowed by the end of the one that was
    // running. It was scheduled before b's, so it comes first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick", "b.update", "a.tick", "b.tick"}));
}

TEST_F(SchedulerTest, ATargetMayReleaseItselfFromItsOwnCallback) {
    int firings = 0;
    Ref<Ticker> owner = makeTicker("owner");
    // A bare pointer for use inside the callback, after `owner` has been cleared.
    Ticker* raw = owner.get();
    scheduler->schedule(scheduleSelector(&Ticker::tick), raw, 0.0f, false);
    scheduler->scheduleUpdate(raw, 0, false);
    raw->onTick = [&] {
        ++firings;
        owner = nullptr; // the last reference outside the scheduler
        // The scheduler must hold the target during the call, or it would be destroyed while its
        // own method is running.
        EXPECT_GE(raw->retainCount(), 1u);
    };
    // The pool's reference has to go first; with it, `owner` would not be the last one and the
    // ticker would live on.
    AutoreleasePool::shared().drain();
    scheduler->update(kFrame);
    scheduler->update(kFrame);
    // The second step finds nothing to call: the ticker died after the first, and its destructor
    // removed both entries.
    EXPECT_EQ(firings, 1);
    EXPECT_EQ(scheduler->updateCount(), 0u);
    EXPECT_EQ(scheduler->timerCount(), 0u);
}

TEST_F(SchedulerTest, UnscheduleAllClearsEveryTarget) {
    Ref<Ticker> a = makeTicker("a");
    Ref<Ticker> b = makeTicker("b");
    scheduler->scheduleUpdate(a, 0, false);
    // Scheduled as paused, so that clearing is also checked to forget the pause.
    scheduler->schedule(scheduleSelector(&Ticker::tick), b, 0.0f, true);
    scheduler->unscheduleAll();
    scheduler->update(kFrame);
    EXPECT_EQ(a->calls + b->calls, 0);
    EXPECT_FALSE(scheduler->isUpdateScheduled(a));
    EXPECT_FALSE(scheduler->isTargetPaused(b));
    // Scheduling works again afterwards.
    scheduler->scheduleUpdate(a, 0, false);
    scheduler->update(kFrame);
    EXPECT_EQ(a->calls, 1);
}
