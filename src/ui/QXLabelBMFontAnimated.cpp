/*
 * Animates a label glyph by glyph, running engine actions on the sprites that the base class has
 * laid out. An entrance first puts the glyphs into a start state, such as shrunk, moved away or
 * transparent, and then runs actions that bring them to rest. The staggered effects go through
 * `runStaggered`, which gives each glyph its own delayed copy of one action. Resting places are
 * read from the sprites when an effect starts, so one started while another still moves the glyphs
 * takes their passing places as home. `stopActionsOnAllSprites` halts glyphs where they are;
 * `updateLabel` puts their positions right again.
 */
#include "ui/QXLabelBMFontAnimated.h"

#include "kit/RandomUtil.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// A sequence of the non-null steps (a single step runs alone).
engine::FiniteTimeAction* sequenceOf(std::vector<engine::FiniteTimeAction*> steps) {
    // Lets callers list optional steps such as a callback or a removal as null. At least one step
    // must be real, which holds for the callers here as they always pass a copy of the action.
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    return steps.size() == 1 ? steps.front() : engine::Sequence::create(steps);
}

engine::Byte toOpacity(float opacity) {
    // Clamped before the conversion, because a float outside the byte's range has no defined
    // result. -5 gives 0, 300 gives 255, and a fraction is cut off, so 127.9 gives 127.
    const float clamped = std::min(std::max(opacity, 0.0f), 255.0f);
    return static_cast<engine::Byte>(static_cast<int>(clamped));
}

} // namespace

QXLabelBMFontAnimated* QXLabelBMFontAnimated::create(const char* text, const char* fntFile, float width,
                                                     int alignment, const engine::Point& imageOffset) {
    QXLabelBMFontAnimated* label = new QXLabelBMFontAnimated();
    return engine::autoreleasedIf(label, label->initWithString(text, fntFile, width, alignment, imageOffset));
}

QXLabelBMFontAnimated* QXLabelBMFontAnimated::create(const char* text, const char* fntFile, float width,
                                                     int alignment) {
    return create(text, fntFile, width, alignment, engine::Point(0, 0));
}

QXLabelBMFontAnimated* QXLabelBMFontAnimated::create(const char* text, const char* fntFile, float width) {
    return create(text, fntFile, width, kQXTextAlignmentLeft, engine::Point(0, 0));
}

QXLabelBMFontAnimated* QXLabelBMFontAnimated::create(const char* text, const char* fntFile) {
    return create(text, fntFile, -1, kQXTextAlignmentLeft, engine::Point(0, 0));
}

// Gives a snapshot in the container's child order, without owning the sprites. Hidden sprites left
// from a longer text are in it and take their share of a stagger. The indices count sprites, not
// characters: in a new label with "a\nb", b is 1 here but 2 for `getGlyph`.
std::vector<engine::Sprite*> QXLabelBMFontAnimated::glyphSprites() const {
    std::vector<engine::Sprite*> out;
    for (const engine::Ref<engine::Node>& child : getGlyphContainer()->getChildren()) {
        if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            out.push_back(sprite);
        }
    }
    return out;
}

// Glyph positions are scaled by the label, so a distance of one screen has to be divided by that
// scale: 960 at scale 2 is 480 here. A scale of 0 counts as 1 to avoid the division by zero.
engine::Size QXLabelBMFontAnimated::visibleSizeInLabel() const {
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    const float scale = getScale() != 0 ? getScale() : 1;
    return engine::Size(visible.width / scale, visible.height / scale);
}

// One glyph, all glyphs ------------------------------------------------------------------------

void QXLabelBMFontAnimated::setCharScale(int index, float scale) {
    // An index outside the list is ignored, here and in the other calls for a single glyph.
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    if (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) {
        glyphs[static_cast<std::size_t>(index)]->setScale(scale);
    }
}

void QXLabelBMFontAnimated::setCharOpacity(int index, float opacity) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    if (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) {
        glyphs[static_cast<std::size_t>(index)]->setOpacity(toOpacity(opacity));
    }
}

void QXLabelBMFontAnimated::setCharRotation(int index, float rotation) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    if (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) {
        glyphs[static_cast<std::size_t>(index)]->setRotation(rotation);
    }
}

void QXLabelBMFontAnimated::setAllCharsScale(float scale) {
    for (engine::Sprite* glyph : glyphSprites()) {
        glyph->setScale(scale);
    }
}

void QXLabelBMFontAnimated::setAllCharsOpacity(float opacity) {
    for (engine::Sprite* glyph : glyphSprites()) {
        glyph->setOpacity(toOpacity(opacity));
    }
}

void QXLabelBMFontAnimated::setAllCharsRotation(float rotation) {
    for (engine::Sprite* glyph : glyphSprites()) {
        glyph->setRotation(rotation);
    }
}

void QXLabelBMFontAnimated::offsetAllCharsPositionBy(const engine::Point& offset) {
    for (engine::Sprite* glyph : glyphSprites()) {
        // Moves relative to the current place, so repeated calls add up.
        glyph->setPosition(glyph->getPosition() + offset);
    }
}

void QXLabelBMFontAnimated::stopActionsOnAllSprites() {
    for (engine::Sprite* glyph : glyphSprites()) {
        glyph->stopAllActions();
    }
}

// Running actions ------------------------------------------------------------------------------

void QXLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    // Runs the given action itself, not a copy, so the caller must not hand the same one to a
    // second glyph.
    if (action && index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) {
        glyphs[static_cast<std::size_t>(index)]->runAction(action);
    }
}

// An action object drives one target, hence a copy for each glyph. The callback and the removal
// follow the last glyph's copy alone, so they run once. With no action or no glyph nothing starts,
// and the callback does not come either.
void QXLabelBMFontAnimated::runActionOnAllSprites(engine::FiniteTimeAction* action, bool removeOnEnd,
                                                  engine::CallFunc* callback) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    if (!action || glyphs.empty()) {
        return;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        engine::FiniteTimeAction* copy = action->clone();
        if (i + 1 == glyphs.size()) {
            glyphs[i]->runAction(
                sequenceOf({copy, callback, removeOnEnd ? engine::RemoveSelf::create() : nullptr}));
        } else {
            glyphs[i]->runAction(copy);
        }
    }
}

void QXLabelBMFontAnimated::runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action,
                                                              float duration, bool removeOnEnd,
                                                              engine::CallFunc* callback) {
    runStaggered(action, duration, false, removeOnEnd, callback);
}

void QXLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(engine::FiniteTimeAction* action,
                                                                     float duration, bool removeOnEnd,
                                                                     engine::CallFunc* callback) {
    runStaggered(action, duration, true, removeOnEnd, callback);
}

// `duration` spreads the starts, not the whole effect, which lasts that long plus the action's own
// time. Five glyphs over 1 second start at 0, 0.25, 0.5, 0.75 and 1.
void QXLabelBMFontAnimated::runStaggered(engine::FiniteTimeAction* action, float duration, bool reverse,
                                         bool removeOnEnd, engine::CallFunc* callback) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    const std::size_t n = glyphs.size();
    // The gap divides by n - 1, so fewer than two sprites start nothing, the callback included.
    if (!action || n < 2) {
        return;
    }
    const float gap = duration / static_cast<float>(n - 1);
    // The copies are equally long, so the glyph that starts last also ends last and is the one to
    // carry the callback and the removal. In reverse that is glyph 0, whose place is n - 1.
    const std::size_t lastToStart = reverse ? 0 : n - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t place = reverse ? n - 1 - i : i;
        engine::FiniteTimeAction* wait = engine::DelayTime::create(gap * static_cast<float>(place));
        engine::FiniteTimeAction* copy = action->clone();
        if (i == lastToStart) {
            glyphs[i]->runAction(
                sequenceOf({wait, copy, callback, removeOnEnd ? engine::RemoveSelf::create() : nullptr}));
        } else {
            glyphs[i]->runAction(sequenceOf({wait, copy}));
        }
    }
}

// Entrances and emphasis -----------------------------------------------------------------------

void QXLabelBMFontAnimated::animateInTypewriter(float d, bool removeOnEnd, engine::CallFunc* callback) {
    // Shrunk to nothing first; the zero-length `ScaleTo` then makes each glyph appear at full size
    // in one step when its turn comes.
    setAllCharsScale(0);
    runActionOnAllSpritesSequentially(engine::ScaleTo::create(0, 1), d, removeOnEnd, callback);
}

// The glyphs jump away at once and return by the exact opposite move, so they land where they
// were. Each flight takes 1 second and `d` only spreads the starts: with `d` 0.5 the last glyph
// lands after 1.5 seconds.
void QXLabelBMFontAnimated::flyInFrom(const engine::Point& away, float d, bool reverse, bool bounce) {
    offsetAllCharsPositionBy(away);
    engine::MoveBy* back = engine::MoveBy::create(1, engine::Point(-away.x, -away.y));
    engine::FiniteTimeAction* eased =
        bounce ? static_cast<engine::FiniteTimeAction*>(engine::EaseBounceOut::create(back))
               : engine::EaseExponentialOut::create(back);
    runStaggered(eased, d, reverse, false, nullptr);
}

void QXLabelBMFontAnimated::animateInFlyInFromLeft(float d) {
    flyInFrom(engine::Point(-visibleSizeInLabel().width, 0), d, false, false);
}

void QXLabelBMFontAnimated::animateInFlyInFromRight(float d) {
    // Reversed, so that the last glyph, the one nearest the side they come from, sets off first.
    flyInFrom(engine::Point(visibleSizeInLabel().width, 0), d, true, false);
}

void QXLabelBMFontAnimated::animateInFlyInFromTop(float d) {
    flyInFrom(engine::Point(0, visibleSizeInLabel().height), d, false, false);
}

void QXLabelBMFontAnimated::animateInFlyInFromBottom(float d) {
    flyInFrom(engine::Point(0, -visibleSizeInLabel().height), d, false, false);
}

void QXLabelBMFontAnimated::animateInDropFromTop(float d) {
    flyInFrom(engine::Point(0, visibleSizeInLabel().height), d, false, true);
}

void QXLabelBMFontAnimated::animateInSwell(float d) {
    setAllCharsScale(0);
    animateSwell(d);
}

void QXLabelBMFontAnimated::animateSwell(float d) {
    // Each glyph takes 0.4 seconds to grow to one and a half times its size and settle at 1. The
    // final scale is absolute, so a scale set on a glyph earlier is lost.
    runActionOnAllSpritesSequentially(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1)}), d);
}

// The first glyph stays put and visible while the others start from its x, transparent, and spread
// out to their own places as they fade in.
void QXLabelBMFontAnimated::animateInRevealFromLeft(float d) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    if (glyphs.empty()) {
        return;
    }
    setAllCharsOpacity(0);
    engine::Sprite* first = glyphs.front();
    first->setOpacity(255);
    // Changes nothing on screen; it keeps an action running on the first glyph for as long as the
    // others move.
    first->runAction(engine::DelayTime::create(d));
    getGlyphContainer()->reorderChild(first, first->getZOrder() + 10);
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        engine::Sprite* glyph = glyphs[i];
        // Has to be read before the glyph is moved, as it is the target of the `MoveTo`.
        const engine::Point home = glyph->getPosition();
        glyph->setPosition(engine::Point(first->getPosition().x, home.y));
        glyph->runAction(engine::Spawn::create({
            engine::EaseExponentialOut::create(engine::MoveTo::create(d, home)),
            engine::EaseExponentialOut::create(engine::FadeIn::create(d)),
        }));
    }
}

void QXLabelBMFontAnimated::animateJump(float spread, float height, float jumpDuration) {
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    const std::size_t n = glyphs.size();
    // A single glyph jumps at once.
    const float gap = n > 1 ? spread / static_cast<float>(n - 1) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The jump has no sideways distance, so the glyph comes down where it started. With five
        // glyphs and a spread of 1 second they jump 0.25 seconds apart.
        glyphs[i]->runAction(engine::Sequence::create({
            engine::DelayTime::create(gap * static_cast<float>(i)),
            engine::JumpBy::create(jumpDuration, engine::Point(0, 0), height, 1),
        }));
    }
}

void QXLabelBMFontAnimated::animateStretchElastic(float outDuration, float backDuration, float factor) {
    const float width = getContentSize().width;
    for (engine::Sprite* glyph : glyphSprites()) {
        const engine::Point home = glyph->getPosition();
        // With factor 2 the label's middle stays in place: at width 200, x 100 goes to (100 - 50)
        // * 2 = 100, while x 0 goes to -100 and x 200 to 300. Another factor moves the fixed point
        // away from the middle.
        const engine::Point out((home.x - width / 4) * factor, home.y);
        glyph->runAction(engine::Sequence::create({
            engine::MoveTo::create(outDuration, out),
            engine::EaseElasticOut::create(engine::MoveTo::create(backDuration, home)),
        }));
    }
}

void QXLabelBMFontAnimated::animateInSpin(float d, int spins) {
    const float width = getContentSize().width;
    setAllCharsOpacity(0);
    for (engine::Sprite* glyph : glyphSprites()) {
        const engine::Point home = glyph->getPosition();
        glyph->setPosition(engine::Point(width / 2, home.y));
        glyph->runAction(engine::Spawn::create({
            engine::EaseExponentialOut::create(engine::MoveTo::create(d, home)),
            engine::EaseSineOut::create(engine::RotateBy::create(d, static_cast<float>(spins) * -360)),
            engine::FadeIn::create(d),
        }));
    }
    // The label turns one way while each glyph turns the other way by the same angle, time and
    // easing. The two cancel out, so the glyphs circle with the label yet stay upright, and a
    // change to one turn has to be made to the other.
    runAction(engine::EaseSineOut::create(engine::RotateBy::create(d, static_cast<float>(spins) * 360)));
}

void QXLabelBMFontAnimated::animateInVortex(float d, int spins) {
    animateInVortex(false, true, d, spins);
}

void QXLabelBMFontAnimated::animateInVortex(bool removeOnEnd, bool withGhosts, float d, int spins) {
    // Remembered before the label is made transparent, because the fade must end at the opacity
    // set by the caller. For a ghost that is the value it was given just before its own call.
    const engine::Byte opacity = getOpacity();
    setOpacity(0);
    runAction(engine::FadeTo::create(d / 4, opacity));

    // Ghosts are siblings of the label, so they need its parent. They get opacities 100, 50 and 33
    // by integer division, remove themselves at the end, and are started without ghosts of their
    // own, which ends the recursion.
    if (withGhosts && getParent()) {
        for (int k = 1; k <= 3; ++k) {
            QXLabelBMFontAnimated* ghost = QXLabelBMFontAnimated::create(
                getString(), getFntFile().c_str(), getContentSize().width * 2, kQXTextAlignmentCenter);
            if (!ghost) {
                continue;
            }
            ghost->setOpacity(static_cast<engine::Byte>(100 / k));
            ghost->setPosition(getPosition());
            getParent()->addChild(ghost);
            ghost->animateInVortex(true, false, d, spins);
        }
    }

    // The four quarter moves of a loop: the step and the bend of its first half.
    struct Quarter {
        float stepX, stepY, bendX, bendY;
    };
    // The four steps add up to zero, so each full loop brings a glyph back to its start. Entries
    // must stay in this order, as each quarter begins where the previous one ends.
    const Quarter quarters[4] = {{-1, -1, 1, -1}, {-1, 1, -1, -1}, {1, 1, -1, 1}, {1, -1, 1, 1}};
    const float width = getContentSize().width;
    const std::vector<engine::Sprite*> glyphs = glyphSprites();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        engine::Sprite* glyph = glyphs[i];
        // Neighbours get different numbers of loops so that they drift apart: with 3 spins, glyphs
        // 0 to 5 make 2, 3, 2, 4, 2 and 3 loops.
        const int loops = i % 2 == 0 ? spins - 1 : (i % 3 == 0 ? spins + 1 : spins);
        const int r = RandomUtil::randomRangeInt(0, 9);
        if (loops <= 0) {
            // Fewer than two spins leave this glyph standing.
            continue;
        }
        const float radius = std::fabs(width / 2 - glyph->getPosition().x);
        const float middle = std::sqrt(radius * radius / 2);
        // The push that bends a straight quarter into an arc. For radius 100 it is about 29.3:
        // halfway through the first quarter the step has made (-50, -50) and the bend (29.3,
        // -29.3), together (-20.7, -79.3). The second half takes the bend back, so the quarter
        // ends at exactly (-100, -100).
        const float bend = radius - middle;
        // A glyph's whole path takes `d` plus r tenths of a second however many loops it makes, so
        // more loops mean faster ones. With `d` 3, r 5 and 2 loops a quarter takes 0.4375 seconds.
        const float quarterTime = ((d + static_cast<float>(r) / 10) / static_cast<float>(loops)) / 4;
        // Glyphs right of the middle begin half a loop further on, so the two halves of the text
        // set out in opposite directions.
        const std::size_t firstQuarter = glyph->getPosition().x > width / 2 ? 2 : 0;
        std::vector<engine::FiniteTimeAction*> path;
        for (int loop = 0; loop < loops; ++loop) {
            for (std::size_t q = 0; q < 4; ++q) {
                const Quarter& quarter = quarters[(firstQuarter + q) % 4];
                const engine::Point bendBy(quarter.bendX * bend, quarter.bendY * bend);
                path.push_back(engine::Spawn::create({
                    engine::MoveBy::create(quarterTime,
                                           engine::Point(quarter.stepX * radius, quarter.stepY * radius)),
                    engine::Sequence::create({
                        engine::EaseSineOut::create(engine::MoveBy::create(quarterTime / 2, bendBy)),
                        engine::EaseSineIn::create(
                            engine::MoveBy::create(quarterTime / 2, engine::Point(-bendBy.x, -bendBy.y))),
                    }),
                }));
            }
        }
        // Eased over the whole path, so the glyph slows down towards its end instead of at every
        // loop.
        glyph->runAction(engine::EaseSineOut::create(engine::Sequence::create(path)));
    }

    if (removeOnEnd) {
        // This removal runs on the label itself. The longest path takes `d` + 0.9 seconds, which 3
        // * `d` covers from a `d` of 0.45 upwards.
        runAction(engine::Sequence::create({engine::DelayTime::create(3 * d), engine::RemoveSelf::create()}));
    }
}

void QXLabelBMFontAnimated::animateRainbow(float d) {
    const engine::Color3B colours[] = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                                       {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};
    std::vector<engine::FiniteTimeAction*> tints;
    for (const engine::Color3B& colour : colours) {
        tints.push_back(engine::TintTo::create(0.2f, colour.r, colour.g, colour.b));
    }
    // The eight tints take 1.6 seconds for each glyph, so the whole effect lasts `d` + 1.6. The
    // last colour is white, and the glyphs keep it whatever colour they had before.
    runActionOnAllSpritesSequentially(engine::Sequence::create(tints), d);
}

void QXLabelBMFontAnimated::flyPastAndRemove() {
    const float width = visibleSizeInLabel().width;
    offsetAllCharsPositionBy(engine::Point(-width, 0));
    // The slow drift in the middle, a twentieth of the screen's width, lies evenly around the
    // resting place. With a width of 1000 the glyph starts at -1000, moves 975 to -25, drifts 50
    // to 25 and leaves by another 975, ending at 1000.
    const float swing = static_cast<float>(static_cast<double>(width) * 0.05);
    engine::FiniteTimeAction* pass = engine::Sequence::create({
        engine::EaseExponentialInOut::create(
            engine::MoveBy::create(0.5f, engine::Point(width - swing / 2, 0))),
        engine::Spawn::create({
            engine::MoveBy::create(0.9f, engine::Point(swing, 0)),
            engine::Sequence::create(
                {engine::ScaleTo::create(0.45f, 1.5f), engine::ScaleTo::create(0.45f, 1)}),
        }),
        engine::EaseExponentialInOut::create(
            engine::MoveBy::create(0.5f, engine::Point(width - swing / 2, 0))),
    });
    // In reverse the last glyph leads, which keeps the text in order as it moves right. One pass
    // takes 1.9 seconds and the starts spread over 0.7, so the last one to start ends after 2.6.
    runActionOnAllSpritesSequentiallyReverse(pass, 0.7f, true);
}
