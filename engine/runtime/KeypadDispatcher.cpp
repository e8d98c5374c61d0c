/*
 * Keeps an ordered list of key handlers and calls each one for a back or menu key. While a key is
 * being handed out the list stays fixed: additions and removals are queued and replayed once the
 * loop is over.
 */
#include "engine/runtime/KeypadDispatcher.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"

#include <algorithm>

namespace engine {

KeypadDispatcher* KeypadDispatcher::create() {
    return autoreleased(new KeypadDispatcher());
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        return;
    }
    // The cast gives null for a handler that is not an Object; `keep` then holds nothing.
    Change change{true, delegate, dynamic_cast<Object*>(delegate)};
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        return;
    }
    Change change{false, delegate, nullptr};
    m_bDispatching ? m_pending.push_back(change) : apply(change);
}

void KeypadDispatcher::removeAllDelegates() {
    if (m_bDispatching) {
        // Clearing the list here would invalidate the iteration in dispatch, so a removal is
        // queued for each handler.
        for (const Handler& handler : m_handlers) {
            m_pending.push_back(Change{false, handler.delegate, nullptr});
        }
        return;
    }
    m_handlers.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    // Looks at the applied list, so a handler removed during a dispatch still counts until it
    // ends.
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [delegate](const Handler& handler) { return handler.delegate == delegate; });
}

void KeypadDispatcher::apply(const Change& change) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [&](const Handler& handler) { return handler.delegate == change.delegate; });
    if (change.add) {
        if (it == m_handlers.end()) {
            m_handlers.push_back(Handler{change.delegate, change.keep});
        }
    } else if (it != m_handlers.end()) {
        m_handlers.erase(it);
    }
}

void KeypadDispatcher::dispatchBackClicked() {
    dispatch(true);
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch(false);
}

void KeypadDispatcher::dispatch(bool back) {
    // A key sent from inside a handler is dropped, not queued.
    if (m_bDispatching) {
        return;
    }
    Scene* running = Director::shared().getRunningScene();
    m_bDispatching = true;
    for (const Handler& handler : m_handlers) {
        if (const Node* node = dynamic_cast<const Node*>(handler.delegate)) {
            if (!running || !running->isAncestorOf(node)) {
                continue;
            }
        }
        if (back) {
            handler.delegate->keyBackClicked();
        } else {
            handler.delegate->keyMenuClicked();
        }
    }
    m_bDispatching = false;
    std::vector<Change> pending;
    // Changes are replayed in call order: removing and re-adding a handler moves it to the end.
    pending.swap(m_pending);
    for (const Change& change : pending) {
        apply(change);
    }
}

} // namespace engine
