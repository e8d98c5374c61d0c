#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Animation.h"

#include <map>
#include <string>

namespace engine {

// Frame animations kept by name for the screens that play them.
class AnimationCache {
public:
    static AnimationCache& shared();

    // Replaces an animation of the same name; a null animation or an empty name is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when none has the name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    std::size_t count() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, Ref<Animation>> m_animations;
};

} // namespace engine
