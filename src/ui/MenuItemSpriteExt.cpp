/*
 * Builds sprite buttons from nodes or frame names and animates their scale. With zooming on, a
 * press stops both idle loops and zooms the button; a release zooms back to 1 and only then starts
 * the loops again. Each loop is a chain of single turns: a turn ends by calling the function that
 * runs the next, which gives up if the button is pressed or the loop is off. Action tags identify
 * what is running, so that a loop is not started twice.
 */
#include "ui/MenuItemSpriteExt.h"

#include "kit/NodeUtil.h"
#include "kit/RandomUtil.h"

#include "engine/runtime/ActionEase.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Sprite.h"

using namespace engine;

namespace {

// Null stays null, so a factory can leave out an image by passing no name.
Node* frameSprite(const char* name) {
    return name ? Sprite::createWithSpriteFrameName(name) : nullptr;
}

FiniteTimeAction* scaleTo(float seconds, float sx, float sy) {
    return ScaleTo::create(seconds, sx, sy);
}

} // namespace

MenuItemSpriteExt* MenuItemSpriteExt::make(Node* normal, Node* selected, Node* disabled, Object* target,
                                           MenuSelector selector) {
    MenuItemSpriteExt* item = new MenuItemSpriteExt();
    return autoreleasedIf(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemSpriteExt* MenuItemSpriteExt::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                             MenuSelector selector) {
    return make(normal, selected, disabled, target, selector);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(Node* normal, Node* selected, Node* disabled) {
    return make(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(Node* normal, Node* selected, Object* target,
                                             MenuSelector selector) {
    return make(normal, selected, nullptr, target, selector);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(const char* normal, const char* selected, const char* disabled,
                                             Object* target, MenuSelector selector) {
    return make(frameSprite(normal), frameSprite(selected), frameSprite(disabled), target, selector);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(const char* normal, const char* selected, const char* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(const char* normal, const char* selected, Object* target,
                                             MenuSelector selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSpriteExt* MenuItemSpriteExt::createWithTitle(Node* normal, Node* title, Object* target,
                                                      MenuSelector selector) {
    MenuItemSpriteExt* item = make(normal, nullptr, nullptr, target, selector);
    if (item) {
        item->setCascadeColorEnabled(true);
        item->setCascadeOpacityEnabled(true);
        addSprite(item, title, 0, Point(0.5f, 0.5f));
    }
    return item;
}

MenuItemSpriteExt* MenuItemSpriteExt::createWithTitle(const char* normal, const char* title, Object* target,
                                                      MenuSelector selector) {
    return createWithTitle(frameSprite(normal), frameSprite(title), target, selector);
}

MenuItemSpriteExt* MenuItemSpriteExt::create(Node* normal, Node* selected, Node* disabled, Node* overlay,
                                             Object* target, MenuSelector selector) {
    MenuItemSpriteExt* item = make(normal, selected, disabled, target, selector);
    addSprite(item, overlay, 0, Point(0.5f, 0.5f));
    return item;
}

MenuItemSpriteExt* MenuItemSpriteExt::create(Node* normal, Node* normalOverlay, Node* selected,
                                             Node* selectedOverlay, Node* disabled, Node* disabledOverlay,
                                             Object* target, MenuSelector selector) {
    // Overlays go onto the images before the item is built, so each belongs to its own image
    // rather than to the item.
    addSprite(normal, normalOverlay, 0, Point(0.5f, 0.5f));
    addSprite(selected, selectedOverlay, 0, Point(0.5f, 0.5f));
    addSprite(disabled, disabledOverlay, 0, Point(0.5f, 0.5f));
    return make(normal, selected, disabled, target, selector);
}

void MenuItemSpriteExt::selected() {
    MenuItemSprite::selected();
    if (!m_bZoomActionEnable) {
        return;
    }
    stopActionByTag(kTagBounceAction);
    stopActionByTag(kTagRemindAction);
    // A release zoom still running would fight the press zoom.
    stopActionByTag(kTagZoomAction);
    // With the default offset of -0.1 the button shrinks to 0.9 of its size.
    Action* zoom = ScaleTo::create(0.1f, 1.0f + m_fSelectedScaleOffset);
    zoom->setTag(kTagZoomAction);
    runAction(zoom);
}

void MenuItemSpriteExt::unselected() {
    MenuItemSprite::unselected();
    if (!m_bZoomActionEnable) {
        return;
    }
    stopActionByTag(kTagBounceAction);
    stopActionByTag(kTagZoomAction);
    // The loops start only after the scale is back at 1, because a turn takes the scale it finds
    // as its resting size; begun at 0.9, it would keep returning to 0.9. The shared zoom tag lets
    // a new press cancel this sequence together with the loop starts still waiting in it.
    Action* zoom =
        Sequence::create({ScaleTo::create(0.1f, 1.0f), CallFunc::create([this] { startBounceLoop(); }),
                          CallFunc::create([this] { startRemindLoop(); })});
    zoom->setTag(kTagZoomAction);
    runAction(zoom);
}

void MenuItemSpriteExt::setRepeatBonuceAction(bool on) {
    m_bRepeatBonuceAction = on;
    if (on) {
        startBounceLoop();
    }
}

void MenuItemSpriteExt::setRepeatRemindAction(bool on) {
    // Setting the same value again must not cut a wobble short or reset the scale.
    if (on == m_bRepeatRemindAction) {
        return;
    }
    m_bRepeatRemindAction = on;
    stopActionByTag(kTagRemindAction);
    // A wobble stopped halfway leaves the button distorted, and the next turn would take that
    // shape as its resting size.
    setScale(1.0f);
    if (on) {
        startRemindLoop();
    }
}

void MenuItemSpriteExt::startBounceLoop() {
    // One loop at a time: a second start would run twice the turns asked for.
    if (!getActionByTag(kTagBounceAction)) {
        runBounceTurn();
    }
}

void MenuItemSpriteExt::startRemindLoop() {
    if (!getActionByTag(kTagRemindAction)) {
        runRemindTurn();
    }
}

void MenuItemSpriteExt::runBounceTurn() {
    // Checked at the start of every turn, so this is where a loop ends once the button is pressed
    // or the loop is switched off.
    if (isSelected() || !m_bRepeatBonuceAction) {
        return;
    }
    float delay = m_fBonuceActionDelay;
    if (delay < 0.0f) {
        delay = RandomUtil::randomRangeFloat(0.4f, 0.8f);
    }
    const float sx = getScaleX();
    const float sy = getScaleY();
    // From a scale of 1 the button goes to 1.025 by 0.975, then 0.975 by 1.025, then back to 1, in
    // 0.4 + 0.8 + 0.4 = 1.6 s. Ending on the starting scale keeps repeated turns from drifting.
    ActionInterval* squash =
        Sequence::create({scaleTo(0.4f, sx * 1.025f, sy * 0.975f), scaleTo(0.8f, sx * 0.975f, sy * 1.025f),
                          scaleTo(0.4f, sx, sy)});
    // The turn that ends starts the next one itself (it still holds the tag then).
    Action* turn = Sequence::create({DelayTime::create(delay), EaseSineInOut::create(squash),
                                     CallFunc::create([this] { runBounceTurn(); })});
    turn->setTag(kTagBounceAction);
    runAction(turn);
}

void MenuItemSpriteExt::runRemindTurn() {
    if (isSelected() || !m_bRepeatRemindAction) {
        return;
    }
    const float sx = getScaleX();
    const float sy = getScaleY();
    // After a 2 s pause the stretch alternates between the axes and dies away: 15, 12.5, 10, 7.5,
    // 5 and 2.5 percent, then rest. The movement takes 1.025 s, so a full turn lasts 3.025 s. The
    // closing call goes to runRemindTurn and not startRemindLoop, which would find this turn's tag
    // and do nothing.
    Action* turn =
        Sequence::create({DelayTime::create(2.0f), scaleTo(0.2f, sx * 0.85f, sy * 1.15f),
                          scaleTo(0.175f, sx * 1.125f, sy * 0.875f), scaleTo(0.15f, sx * 0.9f, sy * 1.1f),
                          scaleTo(0.15f, sx * 1.075f, sy * 0.925f), scaleTo(0.125f, sx * 0.95f, sy * 1.05f),
                          scaleTo(0.125f, sx * 1.025f, sy * 0.975f), scaleTo(0.1f, sx, sy),
                          CallFunc::create([this] { runRemindTurn(); })});
    turn->setTag(kTagRemindAction);
    runAction(turn);
}
