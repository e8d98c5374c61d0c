#pragma once

#include "engine/base/Object.h"
#include "engine/runtime/Selectors.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named notifications, delivered at once to every observer of the name.
//
// - An observer is a target with a selector (called with the posted object), or an owner
//   with a function. A second registration of the same target (owner) for the same name is
//   ignored.
// - An observer registered with an object filter hears only posts of that very object; an
//   observer without a filter hears every post of the name.
// - Delivery is synchronous, in registration order. Observers added during a post do not
//   hear that post; observers removed during a post (themselves or others) are not called
//   after their removal. The target is kept alive while it is called.
// - Targets and filter objects are not retained: observers remove themselves before they go
//   (screens do it when they leave the scene).
class NotificationCenter {
public:
    using Callback = std::function<void(Object* object)>;

    static NotificationCenter& shared();

    void addObserver(Object* target, ObjectSelector selector, const std::string& name,
                     Object* object = nullptr);
    void addObserver(Object* owner, const std::string& name, Callback callback, Object* object = nullptr);
    void removeObserver(Object* target, const std::string& name);
    // Every observation of the target; answers how many there were.
    std::size_t removeAllObservers(Object* target);
    bool hasObserver(Object* target, const std::string& name) const;
    std::size_t observerCount(const std::string& name) const;

    void postNotification(const std::string& name) { postNotification(name, nullptr); }
    void postNotification(const std::string& name, Object* object);

private:
    struct Observer {
        Object* target;
        ObjectSelector selector;
        Callback callback;
        std::string name;
        Object* filter;
        bool removed;
    };

    NotificationCenter() = default;
    void add(std::shared_ptr<Observer> observer);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

// Names of the engine's own events, posted through the notification centre with no object.
// The platform posts "event_come_to_foreground" when the GL context has been re-created
// (textures and shaders are reloaded then), and "event_come_to_background" when it is lost.
extern const char* const kEventComeToForeground;
extern const char* const kEventComeToBackground;

} // namespace engine
