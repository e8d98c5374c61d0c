#pragma once

#include "engine/base/Object.h"

#include <type_traits>
#include <vector>

namespace qorvex {

// The one style of the game's shared objects: made on first use, held by a SharedInstance at
// file scope, never freed while the game runs. resetAll() frees every instance made so far,
// the last made first, so that the next use makes and loads each one again: the tests'
// restart of the game (GameStart::resetGame). An engine object is released (it is made with
// its one reference), anything else deleted.
//
//     namespace { qorvex::SharedInstance<GameConfig> s_config; }
//     GameConfig* GameConfig::sharedGameConfig() {
//         return s_config.get([] { return new GameConfig(); }, [](GameConfig* config) { config->init(); });
//     }
class SharedInstances {
public:
    SharedInstances() = delete;
    // Frees every made instance, the last made first.
    static void resetAll();

private:
    template <class T> friend class SharedInstance;
    using Reset = void (*)(void* holder);
    struct Entry {
        void* holder;
        Reset reset;
    };
    static std::vector<Entry>& made();
    static void didMake(void* holder, Reset reset);
    static void didReset(void* holder);
};

template <class T> class SharedInstance {
public:
    constexpr SharedInstance() = default;
    SharedInstance(const SharedInstance&) = delete;
    SharedInstance& operator=(const SharedInstance&) = delete;

    // The instance. On first use (and the first after a reset) `make()` makes it; `load(T*)`
    // then runs on it once it is held, so that whatever the load reaches through the shared
    // accessor finds this same instance.
    template <class Make> T* get(Make make) {
        return get(make, [](T*) {});
    }
    template <class Make, class Load> T* get(Make make, Load load) {
        if (!m_pInstance) {
            m_pInstance = make();
            SharedInstances::didMake(this, &SharedInstance::resetHolder);
            load(m_pInstance);
        }
        return m_pInstance;
    }
    // The instance if it is made, else null.
    T* peek() const { return m_pInstance; }
    // Frees the instance (if made); the next get makes it again.
    void reset() {
        T* old = m_pInstance;
        if (!old) {
            return;
        }
        m_pInstance = nullptr;
        SharedInstances::didReset(this);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            old->release();
        } else {
            delete old;
        }
    }

private:
    static void resetHolder(void* holder) { static_cast<SharedInstance*>(holder)->reset(); }

    T* m_pInstance = nullptr;
};

} // namespace qorvex
