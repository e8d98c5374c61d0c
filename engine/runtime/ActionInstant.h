#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Selectors.h"

#include <functional>

namespace engine {

// An action of no length: its one step calls `update(1)` and it is done. Run alone, it acts
// at the first frame after it was run; in a sequence, when the member before it ends.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return clone(); }

protected:
    ActionInstant() = default;
};

// Sets the position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float progress) override;
    Place* clone() const override;

protected:
    Place() = default;
    Point m_position;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float progress) override;
    ToggleVisibility* clone() const override;

protected:
    ToggleVisibility() = default;
};

// Removes the target from its parent (through `removeFromParentAndCleanup`), cleaning it
// up by default. The node and the action stay alive until the frame's step has returned.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float progress) override;
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;
    bool m_bCleanup = true;
};

// Calls a member function of a target (retained by the action) or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Object* target, CallSelector selector);
    static CallFunc* create(std::function<void()> function);
    void update(float progress) override;
    CallFunc* clone() const override;

    Object* getSelectorTarget() const { return m_pSelectorTarget; }

protected:
    CallFunc() = default;
    Ref<Object> m_pSelectorTarget;
    CallSelector m_selector = nullptr;
    std::function<void()> m_function;
};

// Calls with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Object* target, NodeSelector selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float progress) override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() = default;
    Ref<Object> m_pSelectorTarget;
    NodeSelector m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

// Calls with the node the action runs on and a pointer of the caller's (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Object* target, NodeDataSelector selector, void* data);
    void update(float progress) override;
    CallFuncND* clone() const override;

protected:
    CallFuncND() = default;
    Ref<Object> m_pSelectorTarget;
    NodeDataSelector m_selector = nullptr;
    void* m_pData = nullptr;
};

// Calls with an object (retained by the action).
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Object* target, ObjectSelector selector, Object* object);
    void update(float progress) override;
    CallFuncO* clone() const override;

protected:
    CallFuncO() = default;
    Ref<Object> m_pSelectorTarget;
    ObjectSelector m_selector = nullptr;
    Ref<Object> m_pObject;
};

} // namespace engine
