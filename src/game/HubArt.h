#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Sprite;
}

// Layout helpers of the machine scene's bars and widgets.
namespace hubart {

// A point in the pixels of the 1280 x 768 art, for the chosen design resolution (the
// 800 x 480 designs divide it by 1.6; the others scale it to their window).
engine::Point point(float x, float y);
// A length in the pixels of the 1280 x 768 art, for the chosen design resolution.
float number(float value);
// Machine 1001's decoration frame on a bar: anchored at its top centre, at the window's
// middle and the height given for the designs 9 and 0 and for the 1280 x 768 art.
engine::Sprite* decoration(const std::string& name, float fit9Y, float fit0Y, float artY);
// The frame from the sprite-frame cache, or an empty sprite when it is missing.
engine::Sprite* frame(const std::string& name);
// The game's current language is Russian.
bool isRussian();

} // namespace hubart
