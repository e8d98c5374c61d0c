#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Armature;
class Sprite;
} // namespace engine

// Small helpers of the machine's screens: lengths of the 768 x 1280 art in design points,
// sprites that stay empty when their picture is missing, and armature movements that say
// whether they could start.
class GameArt {
public:
    // An art length in design points of the current screen.
    static float art(float length);
    static engine::Point artPoint(float x, float y);

    // A sprite of a frame of the loaded sheets; an empty sprite when the frame is missing.
    static engine::Sprite* frameSprite(const std::string& frameName);
    // A sprite of a picture file; an empty sprite when the file is missing.
    static engine::Sprite* fileSprite(const std::string& file);

    // Plays the movement once from its start; false (and nothing played) when the armature
    // is null or lacks the movement.
    static bool playOnce(engine::Armature* armature, const std::string& movement);
};
