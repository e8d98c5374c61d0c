/*
 * Turns finger events from the platform into calls on the registered handlers. The four touches
 * methods all lead to dispatch, which first updates the table of live touches, then offers each
 * touch to the targeted handlers in order, and last gives the standard handlers the touches nobody
 * swallowed. A targeted handler's claims, made at touch down, decide which later events reach it.
 * Handlers may register, remove or reorder during a call: such changes wait in m_pending until the
 * outermost dispatch ends, so the lists being walked keep their shape.
 */
#include "engine/runtime/TouchDispatcher.h"

#include "engine/runtime/Director.h"

#include <algorithm>

namespace engine {

TouchDispatcher* TouchDispatcher::create() {
    return autoreleased(new TouchDispatcher());
}

// Registration ---------------------------------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    // The cast goes across from the delegate interface to the Object base of the same instance,
    // and gives null when it has none.
    Change change{Change::AddTargeted, delegate, dynamic_cast<Object*>(delegate), priority, swallowsTouches};
    // An insertion during dispatch could move the vector's storage under the loop that is walking
    // it, so the change is queued instead.
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) {
        return;
    }
    Change change{Change::AddStandard, delegate, dynamic_cast<Object*>(delegate), priority, false};
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    Change change{Change::Remove, delegate, nullptr, 0, false};
    // A handler removed during a dispatch stays in its list, and can still be called, until the
    // outermost dispatch ends.
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void TouchDispatcher::removeAllDelegates() {
    Change change{Change::RemoveAll, nullptr, nullptr, 0, false};
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    Change change{Change::Priority, delegate, nullptr, priority, false};
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto has = [delegate](const std::vector<Handler>& handlers) {
        return std::any_of(handlers.begin(), handlers.end(),
                           [delegate](const Handler& handler) { return handler.delegate == delegate; });
    };
    // Looks at the lists only: a change still queued in m_pending does not show here yet.
    return has(m_targeted) || has(m_standard);
}

std::vector<TouchDelegate*> TouchDispatcher::targetedOrder() const {
    std::vector<TouchDelegate*> order;
    order.reserve(m_targeted.size());
    for (const Handler& handler : m_targeted) {
        order.push_back(handler.delegate);
    }
    return order;
}

// Lower priority numbers come first, and among equals the newest registration, which has the
// largest serial.
void TouchDispatcher::sortHandlers(std::vector<Handler>& handlers) {
    std::stable_sort(handlers.begin(), handlers.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) {
            return a.priority < b.priority;
        }
        return a.serial > b.serial;
    });
}

void TouchDispatcher::erase(std::vector<Handler>& handlers, const TouchDelegate* delegate) {
    handlers.erase(
        std::remove_if(handlers.begin(), handlers.end(),
                       [delegate](const Handler& handler) { return handler.delegate == delegate; }),
        handlers.end());
}

void TouchDispatcher::apply(const Change& change) {
    switch (change.kind) {
    case Change::AddTargeted:
    case Change::AddStandard: {
        // Registering again replaces the old registration (and serves it as the newest).
        erase(m_targeted, change.delegate);
        erase(m_standard, change.delegate);
        Handler handler;
        handler.delegate = change.delegate;
        handler.keep = change.keep;
        handler.priority = change.priority;
        handler.swallows = change.swallows;
        handler.serial = ++m_uSerial;
        std::vector<Handler>& list = change.kind == Change::AddTargeted ? m_targeted : m_standard;
        // Insert where it sorts: after every lower priority, before its equals.
        auto at = std::find_if(list.begin(), list.end(),
                               [&](const Handler& other) { return !(other.priority < handler.priority); });
        // With priorities -1, 0, 0, 5 a new 0 goes in at index 1. The newest serial is also the
        // largest, so this agrees with the order sortHandlers makes.
        list.insert(at, std::move(handler));
        break;
    }
    case Change::Remove:
        erase(m_targeted, change.delegate);
        erase(m_standard, change.delegate);
        break;
    case Change::RemoveAll:
        m_targeted.clear();
        m_standard.clear();
        break;
    case Change::Priority:
        for (std::vector<Handler>* list : {&m_targeted, &m_standard}) {
            for (Handler& handler : *list) {
                if (handler.delegate == change.delegate) {
                    handler.priority = change.priority;
                    // Sorting moves the elements under this loop, so it must be left at once. The
                    // serial is unchanged, so among its new equals the handler is placed by its
                    // registration age.
                    sortHandlers(*list);
                    break;
                }
            }
        }
        break;
    }
}

void TouchDispatcher::applyPending() {
    while (!m_pending.empty()) {
        std::vector<Change> pending;
        // The batch is swapped out, so a change queued while it is applied cannot disturb the walk
        // and is taken by the next round. Changes run in the order requested: an add followed by a
        // remove leaves the delegate unregistered.
        pending.swap(m_pending);
        for (const Change& change : pending) {
            apply(change);
        }
    }
}

// Dispatch -------------------------------------------------------------------------------------

Touch* TouchDispatcher::touchForId(int id) const {
    auto it = m_touches.find(id);
    return it == m_touches.end() ? nullptr : it->second.get();
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Point>& points) {
    dispatch(Phase::Began, ids, points);
}

void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Point>& points) {
    dispatch(Phase::Moved, ids, points);
}

void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Point>& points) {
    dispatch(Phase::Ended, ids, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& points) {
    dispatch(Phase::Cancelled, ids, points);
}

void TouchDispatcher::cancelAllTouches() {
    // The ids and locations are copied first because the cancel erases entries from m_touches.
    std::vector<int> ids;
    std::vector<Point> points;
    for (const auto& entry : m_touches) {
        ids.push_back(entry.first);
        points.push_back(entry.second->getLocation());
    }
    if (!ids.empty()) {
        touchesCancelled(ids, points);
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Point>& points) {
    // Ids and points are paired by index, and the surplus of the longer list is ignored.
    const std::size_t count = std::min(ids.size(), points.size());
    // Keeps the touches alive to the end of the dispatch, whatever the handlers do.
    std::vector<Ref<Touch>> held;
    held.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto it = m_touches.find(ids[i]);
        if (phase == Phase::Began) {
            if (it != m_touches.end()) {
                // The platform lost the end of that finger: its handlers hear a cancel first.
                dispatch(Phase::Cancelled, {ids[i]}, {it->second->getLocation()});
            }
            Touch* touch = Touch::create(ids[i], points[i]);
            m_touches[ids[i]] = touch;
            held.emplace_back(touch);
            continue;
        }
        // An event for an unknown id is skipped, such as the end of a finger that cancelAllTouches
        // has already dropped.
        if (it == m_touches.end()) {
            continue;
        }
        // Moved before any handler runs, so handlers see the new location and can compare it with
        // the previous one, on an end or cancel too.
        it->second->moveTo(points[i]);
        held.push_back(it->second);
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            // The entry goes before the handlers are called: inside their end or cancel,
            // touchForId gives null for this finger, while `held` keeps the object alive.
            m_touches.erase(it);
        }
    }
    // The table above is kept up even while dispatch is switched off. Fingers that lift meanwhile
    // must also lose their claims, since no later event will carry the same Touch.
    if (held.empty() || !m_bDispatchEvents || !Director::shared().isTouchDispatchEnabled()) {
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            for (const Ref<Touch>& touch : held) {
                for (Handler& handler : m_targeted) {
                    handler.claimed.erase(touch.get());
                }
            }
        }
        return;
    }

    // A handler may cause another dispatch from inside its call, for instance through
    // cancelAllTouches. Only the outermost call may clear the flag and apply the queue.
    const bool outermost = !m_bDispatching;
    m_bDispatching = true;
    std::vector<Touch*> unswallowed;
    unswallowed.reserve(held.size());
    for (const Ref<Touch>& ref : held) {
        Touch* touch = ref.get();
        bool swallowed = false;
        for (Handler& handler : m_targeted) {
            bool served = false;
            if (phase == Phase::Began) {
                // Asked in order until one claims and swallows. If the first of two handlers does
                // so, the second is not asked and the standard handlers get nothing; if the first
                // claims without swallowing, the second is asked as well.
                if (handler.delegate->onTouchBegan(touch)) {
                    handler.claimed.insert(touch);
                    served = true;
                }
            } else {
                auto claim = handler.claimed.find(touch);
                if (claim != handler.claimed.end()) {
                    served = true;
                    if (phase == Phase::Moved) {
                        handler.delegate->onTouchMoved(touch);
                    } else {
                        // Erased before the call, because a nested dispatch started by the handler
                        // could change the set and leave `claim` invalid.
                        handler.claimed.erase(claim);
                        if (phase == Phase::Ended) {
                            handler.delegate->onTouchEnded(touch);
                        } else {
                            handler.delegate->onTouchCancelled(touch);
                        }
                    }
                }
            }
            // Swallowing needs a claim: a handler that declined the touch lets it through,
            // whatever its swallow setting.
            if (served && handler.swallows) {
                swallowed = true;
                break;
            }
        }
        // A later handler can hold a claim here if it stood ahead of the swallowing one at touch
        // down and setPriority has since moved it behind.
        if (swallowed && phase != Phase::Began && phase != Phase::Moved) {
            // Handlers served after the swallowing one never hear of the end.
            for (Handler& handler : m_targeted) {
                handler.claimed.erase(touch);
            }
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }
    // Standard handlers get the remaining touches in one call per handler: of three fingers with
    // one swallowed, they see a list of two.
    if (!unswallowed.empty()) {
        for (Handler& handler : m_standard) {
            switch (phase) {
            case Phase::Began:
                handler.delegate->onTouchesBegan(unswallowed);
                break;
            case Phase::Moved:
                handler.delegate->onTouchesMoved(unswallowed);
                break;
            case Phase::Ended:
                handler.delegate->onTouchesEnded(unswallowed);
                break;
            case Phase::Cancelled:
                handler.delegate->onTouchesCancelled(unswallowed);
                break;
            }
        }
    }
    if (outermost) {
        // Cleared before the queue is applied, so a registration call made from then on takes
        // effect directly. An inner dispatch skips this, as an outer loop is still walking the
        // lists.
        m_bDispatching = false;
        applyPending();
    }
}

} // namespace engine
