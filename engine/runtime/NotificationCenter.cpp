/*
 * Delivers named events to registered observers, synchronously and on the caller's stack. Both
 * addObserver forms build an Observer record and hand it to add, which refuses duplicates. A post
 * first collects the matching records by shared pointer and only then calls them, so callbacks may
 * register and unregister while it runs. The removed flag links the two sides: the remove methods
 * set it, and a post that still holds the record skips it.
 */
#include "engine/runtime/NotificationCenter.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

const char* const kEventComeToForeground = "event_come_to_foreground";
const char* const kEventComeToBackground = "event_come_to_background";

NotificationCenter& NotificationCenter::shared() {
    // Allocated once and not deleted here, so the centre stays usable while other static objects
    // are destroyed at exit.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::add(std::shared_ptr<Observer> observer) {
    // The filter plays no part in this test: a target already listening for a name with filter A
    // is refused a second registration with filter B.
    if (!observer->target || hasObserver(observer->target, observer->name)) {
        return;
    }
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::addObserver(Object* target, ObjectSelector selector, const std::string& name,
                                     Object* object) {
    if (selector) {
        add(std::make_shared<Observer>(Observer{target, selector, nullptr, name, object, false}));
    }
}

void NotificationCenter::addObserver(Object* owner, const std::string& name, Callback callback,
                                     Object* object) {
    if (callback) {
        add(std::make_shared<Observer>(Observer{owner, nullptr, std::move(callback), name, object, false}));
    }
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            // One erase is enough, since add keeps each pair of target and name unique.
            m_observers.erase(it);
            return;
        }
    }
}

std::size_t NotificationCenter::removeAllObservers(Object* target) {
    std::size_t count = 0;
    for (auto& observer : m_observers) {
        if (observer->target == target) {
            observer->removed = true;
            ++count;
        }
    }
    // The flag marks just the entries set above, because removeObserver erases its own entry at
    // once.
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(),
                       [](const std::shared_ptr<Observer>& observer) { return observer->removed; }),
        m_observers.end());
    return count;
}

bool NotificationCenter::hasObserver(Object* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const std::shared_ptr<Observer>& observer) {
                           return observer->target == target && observer->name == name;
                       });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(m_observers.begin(), m_observers.end(),
                      [&](const std::shared_ptr<Observer>& observer) { return observer->name == name; }));
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    std::vector<std::shared_ptr<Observer>> listeners;
    for (const auto& observer : m_observers) {
        // An observer with a filter is left out when the post carries a null object.
        if (observer->name == name && (!observer->filter || observer->filter == object)) {
            listeners.push_back(observer);
        }
    }
    for (const auto& observer : listeners) {
        if (observer->removed) {
            continue;
        }
        Ref<Object> keep(observer->target);
        if (observer->selector) {
            (observer->target->*observer->selector)(object);
        } else {
            observer->callback(object);
        }
    }
}

} // namespace engine
