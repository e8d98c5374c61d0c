/*
 * One-shot actions that change a node or call back into other code. step ignores the frame time
 * and calls update once, and the update overrides ignore the progress, so a container that calls
 * update itself gets the same effect. Node actions do nothing without a target, while callbacks
 * need only their own receiver or function. create stores the arguments, and clone hands them to
 * create again.
 */
#include "engine/runtime/ActionInstant.h"

#include "engine/runtime/Node.h"

namespace engine {

// isDone is true from the start and nothing records that the action has acted, so a further step
// acts again.
void ActionInstant::step(float dt) {
    (void)dt;
    update(1.0f);
}

Place* Place::create(const Point& position) {
    Place* action = new Place();
    action->m_position = position;
    return autoreleased(action);
}

void Place::update(float) {
    if (m_pTarget) {
        m_pTarget->setPosition(m_position);
    }
}

// The earlier position is not kept, so the inherited reverse, which is a clone, places the node at
// this same point.
Place* Place::clone() const {
    return Place::create(m_position);
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (m_pTarget) {
        m_pTarget->setVisible(true);
    }
}

Show* Show::clone() const {
    return Show::create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (m_pTarget) {
        m_pTarget->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return Hide::create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}

// Reads the visibility at the moment it runs. Two runs cancel out, which lets the inherited
// reverse be a plain clone.
void ToggleVisibility::update(float) {
    if (m_pTarget) {
        m_pTarget->setVisible(!m_pTarget->isVisible());
    }
}

ToggleVisibility* ToggleVisibility::clone() const {
    return ToggleVisibility::create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = new RemoveSelf();
    action->m_bCleanup = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float) {
    if (m_pTarget) {
        m_pTarget->removeFromParentAndCleanup(m_bCleanup);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(m_bCleanup);
}

// Calls ----------------------------------------------------------------------------------------

CallFunc* CallFunc::create(Object* target, CallSelector selector) {
    CallFunc* action = new CallFunc();
    action->m_pSelectorTarget = target;
    action->m_selector = selector;
    return autoreleased(action);
}

// The selector pair stays null here, so update falls through to the function.
CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new CallFunc();
    action->m_function = std::move(function);
    return autoreleased(action);
}

// The two create forms fill either the pair or the function. A null target or selector, or an
// empty function, makes this do nothing.
void CallFunc::update(float) {
    if (m_pSelectorTarget && m_selector) {
        (m_pSelectorTarget->*m_selector)();
    } else if (m_function) {
        m_function();
    }
}

// Picks the create form that made this action. The function is copied with its captures, so state
// captured by value is separate in each copy.
CallFunc* CallFunc::clone() const {
    return m_function ? CallFunc::create(m_function) : CallFunc::create(m_pSelectorTarget, m_selector);
}

CallFuncN* CallFuncN::create(Object* target, NodeSelector selector) {
    CallFuncN* action = new CallFuncN();
    action->m_pSelectorTarget = target;
    action->m_selector = selector;
    return autoreleased(action);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    CallFuncN* action = new CallFuncN();
    action->m_function = std::move(function);
    return autoreleased(action);
}

// The node is passed on unchecked: without a target the callee gets null.
void CallFuncN::update(float) {
    if (m_pSelectorTarget && m_selector) {
        (m_pSelectorTarget->*m_selector)(m_pTarget);
    } else if (m_function) {
        m_function(m_pTarget);
    }
}

CallFuncN* CallFuncN::clone() const {
    return m_function ? CallFuncN::create(m_function) : CallFuncN::create(m_pSelectorTarget, m_selector);
}

CallFuncND* CallFuncND::create(Object* target, NodeDataSelector selector, void* data) {
    CallFuncND* action = new CallFuncND();
    action->m_pSelectorTarget = target;
    action->m_selector = selector;
    action->m_pData = data;
    return autoreleased(action);
}

void CallFuncND::update(float) {
    if (m_pSelectorTarget && m_selector) {
        (m_pSelectorTarget->*m_selector)(m_pTarget, m_pData);
    }
}

// The copy shares the data pointer, so what it points to has to outlive both actions if the callee
// reads it.
CallFuncND* CallFuncND::clone() const {
    return CallFuncND::create(m_pSelectorTarget, m_selector, m_pData);
}

CallFuncO* CallFuncO::create(Object* target, ObjectSelector selector, Object* object) {
    CallFuncO* action = new CallFuncO();
    action->m_pSelectorTarget = target;
    action->m_selector = selector;
    action->m_pObject = object;
    return autoreleased(action);
}

// Only the receiver and selector are checked; a null object is passed on as it is.
void CallFuncO::update(float) {
    if (m_pSelectorTarget && m_selector) {
        (m_pSelectorTarget->*m_selector)(m_pObject);
    }
}

CallFuncO* CallFuncO::clone() const {
    return CallFuncO::create(m_pSelectorTarget, m_selector, m_pObject);
}

} // namespace engine
