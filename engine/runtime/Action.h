#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

// Something that changes a node over time, run by the action manager (`Node::runAction`).
//
// Lifecycle: `startWithTarget` (when the action is run, and again whenever it is run anew:
// an action kept by a screen restarts from scratch), then one `step(dt)` per frame, then
// `stop` exactly once, whether the action ended or was removed early. After `stop` the
// target is null.
//
// An action object runs on one target at a time; `clone` gives a deep copy that can run
// elsewhere. `reverse` gives the opposite action, or null when there is none.
//
// `update(progress)` is the action's own hook (it takes the place of the object's per-frame
// hook; actions are never scheduled as per-frame targets).
class Action : public Object {
public:
    static constexpr int kTagInvalid = -1;

    ~Action() override;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt);
    void update(float progress) override;

    // The node the action is running on (not retained); null when not running.
    Node* getTarget() const { return m_pTarget; }
    // The node the action was last started on, kept after the action stopped.
    Node* getOriginalTarget() const { return m_pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

    Action* clone() const override = 0;
    virtual Action* reverse() const { return nullptr; }

protected:
    Action() = default;
    Node* m_pTarget = nullptr;
    Node* m_pOriginalTarget = nullptr;
    int m_nTag = kTagInvalid;
};

// An action with a known length in seconds (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration > 0.0f ? duration : 0.0f; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float m_fDuration = 0.0f;
};

} // namespace engine
