#pragma once

#include "ui/QXLabelBMFont.h"

#include "engine/runtime/Action.h"
#include "engine/runtime/ActionInstant.h"

#include <vector>

// A bitmap-font label whose glyphs are set and animated one by one.
//
// The glyphs are the children of the glyph container in the order they were first made,
// hidden ones included (a text that got shorter still counts its older glyphs); n is their
// count. Indexes outside 0 .. n - 1 do nothing. Actions run on many glyphs run a deep copy
// each. A staggered run starts glyph i after duration / (n - 1) x i (or x (n - 1 - i) in
// reverse) and needs two glyphs at least; the callback, then the removal asked for, follow
// the glyph that starts last.
class QXLabelBMFontAnimated : public QXLabelBMFont {
public:
    // Null when the font or its page cannot be loaded.
    static QXLabelBMFontAnimated* create(const char* text, const char* fntFile, float width, int alignment,
                                         const engine::Point& imageOffset);
    static QXLabelBMFontAnimated* create(const char* text, const char* fntFile, float width, int alignment);
    static QXLabelBMFontAnimated* create(const char* text, const char* fntFile, float width);
    static QXLabelBMFontAnimated* create(const char* text, const char* fntFile);

    void setCharScale(int index, float scale);
    // The opacity is truncated to a whole number (and kept within 0 to 255).
    void setCharOpacity(int index, float opacity);
    void setCharRotation(int index, float rotation);
    void setAllCharsScale(float scale);
    void setAllCharsOpacity(float opacity);
    void setAllCharsRotation(float rotation);
    void offsetAllCharsPositionBy(const engine::Point& offset);
    void stopActionsOnAllSprites();

    // The glyph runs the action itself (no copy).
    void runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action);
    void runActionOnAllSprites(engine::FiniteTimeAction* action, bool removeOnEnd = false,
                               engine::CallFunc* callback = nullptr);
    void runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action, float duration,
                                           bool removeOnEnd = false, engine::CallFunc* callback = nullptr);
    void runActionOnAllSpritesSequentiallyReverse(engine::FiniteTimeAction* action, float duration,
                                                  bool removeOnEnd = false,
                                                  engine::CallFunc* callback = nullptr);

    // Entrances and emphasis; d staggers the glyphs over d seconds. Fly-ins and drops start
    // the glyphs a whole visible screen away (in the label's scale).
    void animateInTypewriter(float d, bool removeOnEnd = false, engine::CallFunc* callback = nullptr);
    void animateInFlyInFromLeft(float d);
    void animateInFlyInFromRight(float d);
    void animateInFlyInFromTop(float d);
    void animateInFlyInFromBottom(float d);
    void animateInDropFromTop(float d);
    void animateInSwell(float d);
    void animateSwell(float d);
    // The text unfolds from its first glyph.
    void animateInRevealFromLeft(float d);
    // One jump on the spot each, glyph after glyph over the spread.
    void animateJump(float spread, float height, float jumpDuration);
    void animateStretchElastic(float outDuration, float backDuration, float factor);
    void animateInSpin(float d, int spins);
    void animateInVortex(float d, int spins);
    // Glyphs loop round the label's centre; with ghosts, three fainter copies do the same
    // beside it (and remove themselves after 3 x d).
    void animateInVortex(bool removeOnEnd, bool withGhosts, float d, int spins);
    void animateRainbow(float d);
    // The glyphs cross the screen from left to right and leave it.
    void flyPastAndRemove();

    // The glyphs in the container's order.
    std::vector<engine::Sprite*> glyphSprites() const;

protected:
    QXLabelBMFontAnimated() = default;

private:
    void runStaggered(engine::FiniteTimeAction* action, float duration, bool reverse, bool removeOnEnd,
                      engine::CallFunc* callback);
    engine::Size visibleSizeInLabel() const;
    // Shifts every glyph away, then brings them back staggered over d in 1 s each.
    void flyInFrom(const engine::Point& away, float d, bool reverse, bool bounce);
};
