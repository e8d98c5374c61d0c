#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
class Node;
} // namespace engine

class ResultNode;

// Cell geometry and the pieces the reward and line nodes share. Reel 1 to 5, row 1 top to
// 3 bottom, in the scene's points.
namespace resultcells {

engine::Point reelPoint(int reelType);
engine::Point cellBottomCentre(int reelType, int row);
engine::Point cellCentre(int reelType, int row);

// The caption over a symbol ("Symbol/bonus.png" and the like) at its top centre, as the
// symbol's child; null when the frame is not loaded.
engine::Node* addCaption(engine::Node* symbol, const char* frameName);
// The caption's two drops: grow and fall a little, fade, again.
void runCaptionDrop(engine::Node* caption);

// One overlay of `symbolType` per entry (reel -> row) on the node, with its caption, a border
// in the colour of line 3, and the reel's own symbol under it into `covered`.
void addRewardOverlays(ResultNode* node, const engine::Dictionary* cells, int symbolType,
                       const char* captionFrame, engine::Array* covered, engine::Array* captions);
void setAllVisible(const engine::Array* nodes, bool visible);

} // namespace resultcells
