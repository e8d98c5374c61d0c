#pragma once

#include "ui/AlertBase.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class Slots;

// The base of the bonus-game popups. The back key never closes a bonus game; a game shows its
// result popup once (`showResultAlert` guards it), and that popup credits the prize.
class MiniGameAlert : public AlertBase {
public:
    static constexpr int kMarqueeLightCount = 29;
    static constexpr int kMarqueeTag = 90;
    // The game of a machine (1, 2 or 3), autoreleased; null for any other machine, or when the
    // game cannot be built (no current machine).
    static MiniGameAlert* createWithSlotsType(int slotsType);

    void keyBackClicked() override {}

    // Shows the result popup over the game, animated; later calls do nothing.
    void showResultAlert();
    bool isResultShown() const { return m_bResultShown; }

    // The current machine's model, or null.
    static Slots* currentSlots();
    // A sprite of the frame; an empty sprite when the frame is not loaded.
    static engine::Sprite* frameSprite(const std::string& frameName);
    // The green button with a caption frame on it.
    static engine::Node* greenButtonImage(const char* captionFrame);
    // A sprite of the picture file; an empty sprite when it does not load.
    static engine::Sprite* frameSpriteOrFile(const std::string& file);

    // A sprite sheet with its twin of the current language.
    static void loadWithTwin(const char* key);
    static void unloadWithTwin(const char* key);
    // An intro text of the "GameText" table in the info font, wrapped at the width (points),
    // anchored at its left middle; an empty node when the font does not load.
    static engine::Node* infoLabel(const char* key, float wrapWidth);
    // Removes the page of the info font of the current language.
    static void unloadInfoFont();
    // The 29 lights along the top edge, each one frame ahead of its left neighbour.
    void addMarquee();

    // The value of entry `index` of the current play; 0 past its end.
    static int boxValue(int index);

protected:
    MiniGameAlert() = default;
    // The result popup of the game; the shared one by default.
    virtual AlertBase* createResultAlert();
    // Builds a game on its background: the popup's init, `load`, then `createView`.
    static MiniGameAlert* initGame(MiniGameAlert* game, const char* backgroundFile);

private:
    bool m_bResultShown = false;
};
