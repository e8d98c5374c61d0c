#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/TouchDelegate.h"

#include <vector>

namespace engine {

// Hands the back and menu keys to the registered handlers, in the order they registered.
// Handlers that are nodes hear a key only while they are in the director's running scene.
// Adding or removing a handler while a key is being handed out takes effect when that
// dispatch ends. Handlers are retained while registered.
class KeypadDispatcher : public Object {
public:
    static KeypadDispatcher* create();

    // A handler already registered keeps its place.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const { return m_handlers.size(); }

    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Handler {
        KeypadDelegate* delegate;
        Ref<Object> keep;
    };
    struct Change {
        bool add;
        KeypadDelegate* delegate;
        Ref<Object> keep;
    };

    KeypadDispatcher() = default;
    void dispatch(bool back);
    void apply(const Change& change);

    std::vector<Handler> m_handlers;
    std::vector<Change> m_pending;
    bool m_bDispatching = false;
};

} // namespace engine
