#pragma once

#include "ui/AlertBase.h"

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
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
    static constexpr int kOkButtonTag = 100;
    static constexpr int kLeftHintTag = 91;
    static constexpr int kRightHintTag = 92;
    // The game of a machine (1 to 5 or 1001), autoreleased; null for any other machine, or
    // when the game cannot be built (no current machine).
    static MiniGameAlert* createWithSlotsType(int slotsType);

    void keyBackClicked() override {}

    // Shows the result popup over the game, animated; later calls do nothing.
    void showResultAlert();
    bool isResultShown() const { return m_bResultShown; }

    // The current machine's model, or null.
    static Slots* currentSlots();
    // A sprite of the frame; an empty sprite when the frame is not loaded.
    static engine::Sprite* frameSprite(const std::string& frameName);
    // The green button with a caption frame on it; tinted (200, 200, 200) when pressed.
    static engine::Node* greenButtonImage(const char* captionFrame, bool pressed = false);
    // A sprite menu item on the green button with the caption, its pressed picture tinted.
    static engine::MenuItemSprite* greenButton(const char* captionFrame, engine::Object* target,
                                               engine::MenuSelector selector);
    // A sprite of the picture file; an empty sprite when it does not load.
    static engine::Sprite* frameSpriteOrFile(const std::string& file);

    // A sprite sheet with its twin of the current language.
    static void loadWithTwin(const char* key);
    // A game's own sheet and the common one, each with its twin.
    static void loadGameSheets(const char* key);
    static void unloadWithTwin(const char* key);
    // An intro text of the "GameText" table in the info font, wrapped at the width (points),
    // anchored at its left middle; in Russian its lines are spaced by `russianLineSpacing`
    // (pixels of the 768-wide art). An empty node when the font does not load.
    static engine::Node* infoLabel(const char* key, float wrapWidth, float russianLineSpacing = 0);
    static bool isRussian();
    // A value by the chosen design: the 320-point ones, the 480-point ones, the 768-point one.
    static float byFit(float small, float medium, float large);
    // A distance in pixels of the 768-wide art, in points of the chosen design; 0 on the
    // designs that art does not lead to.
    static float artPoints(float artPixels);
    // Points per pixel of the 768-wide art.
    static float artScale();
    // Removes the page of the info font of the current language.
    static void unloadInfoFont();
    // The 29 lights along the top edge, each one frame ahead of its left neighbour.
    void addMarquee();

    // The value of entry `index` of the current play; 0 past its end.
    static int boxValue(int index);

    // Starts the board: the intro is left. Each game builds its board here.
    virtual void okMenuItemAction(engine::Object* /*sender*/) {}
    engine::Node* getIntroNode() const { return m_pIntroNode; }
    engine::MenuItemSprite* getOkButton() const { return m_pOkButton; }
    bool isBoardBuilt() const { return m_bBoardBuilt; }

protected:
    MiniGameAlert() = default;
    // The result popup of the game; the shared one by default.
    virtual AlertBase* createResultAlert();
    // Builds a game on its background: the popup's init, `load`, then `createView`.
    static MiniGameAlert* initGame(MiniGameAlert* game, const char* backgroundFile);
    // The opening every game shares: the popup slides in from the top; the title at the top
    // centre (inside the intro node when `titleInIntro`), the intro node, and the OK button
    // (`okButton`, or the green button) at the bottom centre calling `okMenuItemAction`.
    void createIntro(bool titleInIntro, engine::MenuItemSprite* okButton = nullptr);
    // One line of the intro: the icon, and beside it a "tipBg" frame with the text, at a share
    // of the popup's height; in Russian the text's lines are spaced by 12 art pixels.
    void addIntroLine(const char* iconFrame, const char* textKey, float heightShare, float iconScale = 1);
    // The two hints of a board near its top corners, centred on the height `y`; in Russian,
    // when `hangInRussian`, they hang from it by their top edges instead.
    void addCornerHints(float y, bool hangInRussian);
    // Leaves the intro, once: the tap sound for a tap, the OK button hidden and off, the intro
    // node removed. False when the intro was left already.
    bool leaveIntro(engine::Object* sender);

private:
    engine::Ref<engine::Node> m_pIntroNode;
    engine::Ref<engine::MenuItemSprite> m_pOkButton;
    bool m_bBoardBuilt = false;
    bool m_bResultShown = false;
};
