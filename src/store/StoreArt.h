#pragma once

#include <string>

class AnimateLabel;
class IAPProduct;

namespace engine {
class Dictionary;
class Node;
class Sprite;
} // namespace engine

// What the store screens share: pictures of the loaded sheets, sheets with their localised
// twins, fonts, and the texts of their analytics.
namespace storeart {

// A sprite of the frame; an empty sprite when the frame is not loaded.
engine::Sprite* frameSprite(const std::string& frameName);
// A sprite of the picture file; an empty sprite when it cannot be read.
engine::Sprite* fileSprite(const std::string& file);
void loadWithTwin(const char* key);
void unloadWithTwin(const char* key);
// "<localised base>.fnt", or "<base>.fnt" when there is no localised name.
std::string localizedFont(const char* base);
// Unloads the page of a localised font.
void unloadLocalizedFont(const char* base);
// A node of the size with a red line from its lower-left to its upper-right corner.
engine::Node* strikeNode(float width, float height, float radius);
// "Level_<level>" of the player.
std::string levelText();
// "<analytics id>_$<whole US dollars, rounded up>".
std::string productText(IAPProduct* product);
// A dictionary of text attributes, from key/value pairs.
engine::Dictionary* attributes(std::initializer_list<std::pair<std::string, std::string>> pairs);

} // namespace storeart

namespace storeart {
// The node and every parent up to the scene are visible: a tap on anything else is ignored.
bool isShown(const engine::Node* node);
} // namespace storeart

namespace storeart {
// Points per pixel of the 768-wide art in the current resource folder.
float artScale();
} // namespace storeart

namespace storeart {
// A whole-number label of the digit frames showing the amount at once.
AnimateLabel* amountLabel(const char* frames, long long amount, const char* textureFile = nullptr);
// A button picture with its caption centred on it at the opacity given.
engine::Node* captioned(const char* button, const char* caption, unsigned char captionOpacity);
} // namespace storeart
