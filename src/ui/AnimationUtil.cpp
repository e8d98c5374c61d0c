/*
 * Builds frame animations by probing the sprite-frame cache with numbered names until one is
 * missing, then stores the result under a key derived from the name. Later calls for that name are
 * answered from the animation cache.
 */
#include "ui/AnimationUtil.h"

#include "engine/runtime/Animation.h"
#include "engine/runtime/AnimationCache.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

using namespace engine;

namespace {

std::string cacheKey(const std::string& name) {
    return name + "_animationKey";
}

// With "walk" and index 3 this gives "walk03.png" in two-digit style and "walk3.png" otherwise.
std::string frameName(const std::string& name, int index, bool twoDigits) {
    char number[16];
    std::snprintf(number, sizeof number, twoDigits ? "%02d" : "%d", index);
    return name + number + ".png";
}

} // namespace

Animation* AnimationUtil::createAnimationWithFameName(const std::string& name, float delayPerUnit,
                                                      bool twoDigits) {
    const std::string key = cacheKey(name);
    AnimationCache& cache = AnimationCache::shared();
    // The key holds only the name, so a hit keeps the delay of the call that built it.
    if (Animation* cached = cache.animationByName(key)) {
        return cached;
    }
    std::vector<SpriteFrame*> frames;
    const SpriteFrameCache& sprites = SpriteFrameCache::shared();
    for (int index = 1;; ++index) {
        SpriteFrame* frame = sprites.spriteFrameByName(frameName(name, index, twoDigits));
        if (!frame) {
            break;
        }
        frames.push_back(frame);
    }
    // Nothing is cached here, so a later call can succeed once the frames are loaded.
    if (frames.empty()) {
        return nullptr;
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, delayPerUnit);
    cache.addAnimation(animation, key);
    return animation;
}

void AnimationUtil::unloadAnimation(const std::string& name) {
    AnimationCache::shared().removeAnimationByName(cacheKey(name));
}
