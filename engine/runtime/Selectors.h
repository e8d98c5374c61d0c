#pragma once

#include "engine/base/Object.h"

#include <type_traits>

namespace engine {

class Node;

// Callbacks are member functions of engine objects, held as member-function pointers on
// `Object` together with the object they are called on. Form them from a derived class's
// member function with the helpers below, e.g. `scheduleSelector(&Lobby::tick)`.

// Timers: called with the seconds since the last call.
using ScheduleSelector = void (Object::*)(float);
// Plain calls (call-function actions).
using CallSelector = void (Object::*)();
// Calls given a node (call-function actions hand over their target).
using NodeSelector = void (Object::*)(Node*);
// Calls given a node and a caller's pointer.
using NodeDataSelector = void (Object::*)(Node*, void*);
// Calls given an object (notifications, call-function actions with an object).
using ObjectSelector = void (Object::*)(Object*);
// Menu item targets: called with the item that was activated.
using MenuSelector = void (Object::*)(Object*);

template <class T> ScheduleSelector scheduleSelector(void (T::*method)(float)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<ScheduleSelector>(method);
}

template <class T> CallSelector callSelector(void (T::*method)()) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<CallSelector>(method);
}

template <class T> NodeSelector nodeSelector(void (T::*method)(Node*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<NodeSelector>(method);
}

template <class T> NodeDataSelector nodeDataSelector(void (T::*method)(Node*, void*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<NodeDataSelector>(method);
}

template <class T> ObjectSelector objectSelector(void (T::*method)(Object*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<ObjectSelector>(method);
}

template <class T> MenuSelector menuSelector(void (T::*method)(Object*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<MenuSelector>(method);
}

} // namespace engine
