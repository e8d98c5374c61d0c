#pragma once

// What the purchase tests with a real Java VM share: a new player in an empty writable
// folder, a restart of the game (the folder loaded again), the notifications posted with
// their payloads, and the analytics events as the Java analytics class received them.

#include "app/GameStart.h"

#include "model/DataSource.h"
#include "model/IAPCallback.h"
#include "model/IAPProduct.h"

#include "support/JvmFixture.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

#include <functional>
#include <string>
#include <vector>

namespace purchasetest {

inline void removeSaves() {
    engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath()}) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
}

// A new player: the game's player dropped and its saves removed.
inline void newPlayer() {
    GameStart::resetGame();
    removeSaves();
}

// The game started again on the same writable folder.
inline void restart() {
    GameStart::resetGame();
}

// A payload as text: "null", a text, an integer, a product's id as "product(<id>)", or a
// dictionary's entries "key=value" in order, separated by spaces.
inline std::string describe(engine::Object* object) {
    if (!object) {
        return "null";
    }
    if (auto* text = engine::cast<engine::String>(object)) {
        return text->getString();
    }
    if (auto* number = engine::cast<engine::Integer>(object)) {
        return std::to_string(number->getValue());
    }
    if (auto* product = engine::cast<IAPProduct>(object)) {
        return "product(" + (product->getProductId() ? product->getProductId()->getString() : "") + ")";
    }
    if (auto* dictionary = engine::cast<engine::Dictionary>(object)) {
        std::string text;
        for (const engine::Dictionary::Entry& entry : *dictionary) {
            text += (text.empty() ? "" : " ") + entry.stringKey + "=" + describe(entry.object.get());
        }
        return text;
    }
    return "other";
}

// The notifications of some names posted while it lives, as "name: payload", with the
// objects themselves. `onPost` runs inside each delivery, to see what had happened by then.
class Posts {
public:
    explicit Posts(const std::vector<std::string>& names, std::function<void(const std::string&)> onPost = {})
        : m_pOwner(engine::autoreleased(new engine::Object())) {
        for (const std::string& name : names) {
            engine::NotificationCenter::shared().addObserver(
                m_pOwner.get(), name, [this, name, onPost](engine::Object* object) {
                    m_lines.push_back(name + ": " + describe(object));
                    m_objects.emplace_back(object);
                    if (onPost) {
                        onPost(name);
                    }
                });
        }
    }
    ~Posts() { engine::NotificationCenter::shared().removeAllObservers(m_pOwner.get()); }
    Posts(const Posts&) = delete;
    Posts& operator=(const Posts&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    engine::Object* object(std::size_t index) const { return m_objects.at(index).get(); }
    void clear() {
        m_lines.clear();
        m_objects.clear();
    }

private:
    engine::Ref<engine::Object> m_pOwner;
    std::vector<std::string> m_lines;
    std::vector<engine::Ref<engine::Object>> m_objects;
};

// The analytics events sent, each as its arguments separated by spaces ("Name label",
// "Name [keys] [values]"), optionally only those of some names.
inline std::vector<std::string> events(const std::vector<std::string>& names = {}) {
    std::vector<std::string> sent;
    for (const testsupport::JavaCall& call : testsupport::JavaRecorder::calls("event")) {
        std::vector<std::string> args = call.texts();
        if (args.empty()) {
            continue;
        }
        bool wanted = names.empty();
        for (const std::string& name : names) {
            wanted = wanted || args[0] == name;
        }
        if (!wanted) {
            continue;
        }
        sent.push_back(call.joined());
    }
    return sent;
}

} // namespace purchasetest
