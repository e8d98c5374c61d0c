/*
 * Maps names to retained animations in one shared cache, handing out plain pointers.
 */
#include "engine/runtime/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    // Never deleted, so it outlives every static object's destructor.
    static AnimationCache* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation && !name.empty()) {
        m_animations[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    // The caller gets no reference of its own.
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    // An unknown name erases nothing.
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
}

} // namespace engine
