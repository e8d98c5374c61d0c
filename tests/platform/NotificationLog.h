#pragma once

// Records the notifications of some names, with their payload, while it lives.
#include "engine/base/Integer.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/NotificationCenter.h"

#include <functional>
#include <string>
#include <vector>

namespace platformtest {

class NotificationLog {
public:
    // `onPost` runs inside each delivery (to see what had happened before the post).
    explicit NotificationLog(const std::vector<std::string>& names, std::function<void()> onPost = {})
        : m_pOwner(engine::autoreleased(new engine::Object())) {
        for (const std::string& name : names) {
            engine::NotificationCenter::shared().addObserver(
                m_pOwner.get(), name, [this, name, onPost](engine::Object* object) {
                    m_posts.push_back(name + ":" + describe(object));
                    if (onPost) {
                        onPost();
                    }
                });
        }
    }
    ~NotificationLog() { engine::NotificationCenter::shared().removeAllObservers(m_pOwner.get()); }
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    // "name:payload", the payload "null", an integer's value or "other".
    const std::vector<std::string>& posts() const { return m_posts; }

private:
    static std::string describe(engine::Object* object) {
        if (!object) {
            return "null";
        }
        const engine::Integer* number = engine::cast<engine::Integer>(object);
        return number ? std::to_string(number->getValue()) : "other";
    }

    engine::Ref<engine::Object> m_pOwner;
    std::vector<std::string> m_posts;
};

} // namespace platformtest
