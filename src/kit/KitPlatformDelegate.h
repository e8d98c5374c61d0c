#pragma once

namespace engine {
class Dictionary;
}

namespace qorvex {

// What the kit asks of the platform services above it: the analytics event of a save file
// that failed, the Java layer's file copy, and whether the device's Chinese is the
// traditional one. The app registers the platform's answers at start (app/GameStart); until
// then no event goes out, no copy is made and Chinese is the simplified one.
class KitPlatformDelegate {
public:
    virtual ~KitPlatformDelegate() = default;
    virtual void sendEvent(const char* name, engine::Dictionary* attributes) {
        (void)name;
        (void)attributes;
    }
    // True when the Java layer copied the file.
    virtual bool copyFile(const char* source, const char* destination) {
        (void)source;
        (void)destination;
        return false;
    }
    virtual bool isTraditionalChineseLanguage() { return false; }

    // The registered delegate, or the empty one.
    static KitPlatformDelegate* current() { return holder() ? holder() : &empty(); }
    // Not owned; null restores the empty one.
    static void setCurrent(KitPlatformDelegate* delegate) { holder() = delegate; }

private:
    static KitPlatformDelegate*& holder() {
        static KitPlatformDelegate* registered = nullptr;
        return registered;
    }
    static KitPlatformDelegate& empty() {
        static KitPlatformDelegate none;
        return none;
    }
};

} // namespace qorvex
