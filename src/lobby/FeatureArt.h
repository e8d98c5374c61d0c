#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// Small helpers shared by the lobby's side features (daily wheel, video bonus, lucky spin,
// first-purchase button): sprites that never come back null, art pixels in design points,
// sheets with their localised twins, and the "hh:mm:ss" countdown text.
class FeatureArt {
public:
    // A sprite of the cached frame, or an empty sprite when the frame is missing.
    static engine::Sprite* frameSprite(const std::string& frame);
    // A sprite of the picture file, or an empty sprite when it cannot be read.
    static engine::Sprite* fileSprite(const std::string& file);
    // The frame sprite with `overlay` centred on it at z 1 (for button faces).
    static engine::Sprite* faceWithOverlay(const std::string& face, const std::string& overlay);

    // Pixels of the 768x1280 art in design points of the running fit.
    static float points(float artPixels);
    static engine::Point points(float x, float y);

    // The sheet and the sheet of its current-language twin.
    static void loadSheetWithTwin(const char* key);
    static void unloadSheetWithTwin(const char* key);

    // "%02d:%02d:%02d" of whole seconds (negative counts as 0).
    static std::string countdownText(long long seconds);

    // The picture of the frame scaled by the background content scale and centred on the
    // node, which takes its scaled size.
    static engine::Sprite* addScaledPicture(engine::Node* node, const std::string& frame, int zOrder);
};
