#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace engine {

// Hands the fingers on the screen to the registered handlers.
//
// Rules:
// - One-by-one handlers are served first, in ascending priority (compared, never
//   subtracted, so the lowest int is served before everyone). Among equal priorities the
//   handler registered later is served first.
// - A touch that begins is offered to each one-by-one handler in turn; a handler that
//   answers true claims it. A swallowing handler that claims it hides it from every handler
//   served later; a handler that does not swallow lets the next ones claim it too.
// - Moves, ends and cancels go only to the handlers that claimed that touch, in the same
//   order; a swallowing handler among them hides the event from those after it.
// - All-at-once handlers (ascending priority, later registration first among equals) get
//   the touches of the event that no one-by-one handler swallowed.
// - Adding, removing or re-prioritising a handler while a touch is being dispatched takes
//   effect when that dispatch ends (a handler removed meanwhile is still served in it).
// - Nothing is dispatched while the director runs a scene transition, nor while the
//   dispatcher is switched off.
// Handlers are retained while registered.
class TouchDispatcher : public Object {
public:
    static TouchDispatcher* create();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Removes the delegate from both kinds; unknown delegates are ignored.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    // The one-by-one handlers in the order they are served (for tests and tools).
    std::vector<TouchDelegate*> targetedOrder() const;
    std::size_t delegateCount() const { return m_targeted.size() + m_standard.size(); }

    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    bool isDispatching() const { return m_bDispatching; }

    // Fingers in design points, by id. A began with an id already down restarts that touch;
    // a move, end or cancel of an unknown id is ignored.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchBegan(int id, const Point& point) { touchesBegan({id}, {point}); }
    void touchMoved(int id, const Point& point) { touchesMoved({id}, {point}); }
    void touchEnded(int id, const Point& point) { touchesEnded({id}, {point}); }
    void touchCancelled(int id, const Point& point) { touchesCancelled({id}, {point}); }
    // Cancels every finger that is down (the app went to the background).
    void cancelAllTouches();
    // The touch of a finger that is down; null when none has that id.
    Touch* touchForId(int id) const;
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Ref<Object> keep;
        int priority = 0;
        bool swallows = false;
        std::uint64_t serial = 0;
        std::set<Touch*> claimed;
    };
    struct Change {
        enum Kind { AddTargeted, AddStandard, Remove, RemoveAll, Priority } kind;
        TouchDelegate* delegate;
        Ref<Object> keep;
        int priority;
        bool swallows;
    };

    TouchDispatcher() = default;
    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Point>& points);
    void apply(const Change& change);
    void applyPending();
    static void sortHandlers(std::vector<Handler>& handlers);
    static void erase(std::vector<Handler>& handlers, const TouchDelegate* delegate);

    std::vector<Handler> m_targeted;
    std::vector<Handler> m_standard;
    std::vector<Change> m_pending;
    std::map<int, Ref<Touch>> m_touches;
    std::uint64_t m_uSerial = 0;
    bool m_bDispatching = false;
    bool m_bDispatchEvents = true;
};

} // namespace engine
