#pragma once

#include <string>

namespace engine {
class Animation;
}

// Frame animations of numbered sprite frames (the name, then 01, 02, ... or 1, 2, ..., then
// the picture extension), built once per name and kept in the engine's animation cache
// under "<name>_animationKey".
class AnimationUtil {
public:
    AnimationUtil() = delete;

    // The cached animation of the name, or one made of the frames 1, 2, ... up to the first
    // one missing from the sprite-frame cache, `delayPerUnit` seconds each; null when even
    // the first frame is missing.
    static engine::Animation* createAnimationWithFameName(const std::string& name, float delayPerUnit,
                                                          bool twoDigits);
    static void unloadAnimation(const std::string& name);
};
