#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Actions made of other actions. Their members are started on the composite's target when
// their turn comes (so a member reads its start values then), updated with their own
// progress, and stopped exactly once when their part ends or when the composite is stopped
// early. Copies are deep. A composite drives its members by progress only, so a member
// under a composite sees the composite's progress clamped to 0..1 even below an easing
// that overshoots.

// The members one after another; lasts the sum of their durations.
//
// Timing: each member has a window of the sequence's time. When a step reaches the end of a
// member's window, that member gets `update(1)` and stops, and every following member whose
// window has already begun starts in the same step: instant members (and zero-length ones)
// after a member that ends run in the very frame it ends, and time left over in a frame goes
// to the next member. Instant members at the front run at the first step.
class Sequence : public ActionInterval {
public:
    // Null members are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed members in reverse order; null when a member has no reverse.
    Sequence* reverse() const override;

    std::size_t getActionCount() const { return m_members.size(); }

protected:
    Sequence() = default;

private:
    enum class Phase { Waiting, Running, Done };
    struct Member {
        Ref<FiniteTimeAction> action;
        // When its window of the sequence's time begins.
        double start;
        Phase phase;
    };
    std::vector<Member> m_members;
    std::size_t m_nCurrent = 0;
};

// The members at once; lasts as long as its longest member. Each member runs with its own
// duration and stops when its own time is up.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;

private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
    std::vector<bool> m_running;
};

// The member `times` times in a row (restarted on the target each time, so relative
// actions add up); lasts `times` x its duration. The end of one run and the start of the
// next fall in the same frame.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return m_pInner; }
    unsigned int getTimes() const { return m_uTimes; }

protected:
    Repeat() = default;

private:
    Ref<FiniteTimeAction> m_pInner;
    unsigned int m_uTimes = 0;
    unsigned int m_uDone = 0;
    bool m_bInnerRunning = false;
};

// The member over and over until removed; never done. Time left over when a run ends goes
// to the next run. A member of zero length runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return m_pInner; }

protected:
    RepeatForever() = default;

private:
    Ref<ActionInterval> m_pInner;
    double m_dElapsed = 0.0;
};

// Runs the member at a speed: each step hands it the frame's time times the speed, so a
// speed of 2 halves its length. Done when the member is.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    Action* getInnerAction() const { return m_pInner; }

protected:
    Speed() = default;

private:
    Ref<Action> m_pInner;
    float m_fSpeed = 1.0f;
};

} // namespace engine
