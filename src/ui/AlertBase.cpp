/*
 * Runs a modal popup from its first animation to its removal, and lets popups stack on one
 * another. Showing and dismissing both work by one action on the background container, whose last
 * step calls showActionDone or dismissActionDone; without animation these are called directly. The
 * flags m_bDidShow and m_bDidDismiss make each phase happen once, and the tag on the show action
 * lets other methods find or stop it. A pushed popup is a child of the one below, which slides
 * aside and is enabled again when the upper one goes. The slide geometry is worked out by the free
 * functions at the top.
 */
#include "ui/AlertBase.h"

#include "kit/QXResNumber.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"

using engine::FiniteTimeAction;
using engine::Point;
using engine::Size;

namespace {

// A pop takes 0.4 s to come in (grow, then settle) and 0.3 s to leave (grow, then shrink).
const float kPopGrowSeconds = 0.2f;
const float kPopSettleSeconds = 0.2f;
const float kPopShrinkSeconds = 0.1f;
const float kPopShadowSeconds = 0.2f;
// The three slide moves add up to 0.5 s, so the shadow's fade ends 0.1 s before the container
// comes to rest.
const float kSlideShadowSeconds = 0.4f;
const float kSlideBackSeconds = 0.1f;
const float kSlidePassSeconds = 0.25f;
const float kSlideSettleSeconds = 0.15f;

// Relies on the four sides being numbered without a gap, from left (2) to bottom (5); a new type
// must stay outside that range unless it slides.
bool isSlide(AlertAnimationType type) {
    return type >= kAlertAnimationLeft && type <= kAlertAnimationBottom;
}

// The side a slide of the type comes from and leaves to, as a unit step.
Point sideOf(AlertAnimationType type) {
    switch (type) {
    case kAlertAnimationLeft:
        return Point(-1, 0);
    case kAlertAnimationRight:
        return Point(1, 0);
    case kAlertAnimationTop:
        return Point(0, 1);
    default:
        return Point(0, -1);
    }
}

// Used when popups are stacked: the lower one moves to the side facing the one the upper one uses.
AlertAnimationType oppositeOf(AlertAnimationType type) {
    switch (type) {
    case kAlertAnimationLeft:
        return kAlertAnimationRight;
    case kAlertAnimationRight:
        return kAlertAnimationLeft;
    case kAlertAnimationTop:
        return kAlertAnimationBottom;
    default:
        return kAlertAnimationTop;
    }
}

// Where a container of the size rests just outside the window on the type's side: one window
// away along the slide, the offset kept across it.
Point outsidePoint(AlertAnimationType type, const Size& size, const Size& win, const Point& offset) {
    const Point side = sideOf(type);
    // A side has one coordinate that is not zero, which tells the axis of the slide. For a 600x800
    // container in a 768x1024 window with no offset, the left side gives (300 - 768, 400) = (-468,
    // 400).
    if (side.x != 0) {
        return Point(size.width / 2 + side.x * win.width, size.height / 2 + offset.y);
    }
    return Point(size.width / 2 + offset.x, size.height / 2 + side.y * win.height);
}

// The three points of a slide in from the type's side to `rest`: the start (where the
// container is placed), a step back by the overshoot, past the resting point by it.
struct SlideIn {
    Point start;
    Point back;
    Point pass;
};
SlideIn slideIn(AlertAnimationType type, const Size& size, const Size& win, const Point& offset,
                const Point& rest, float overshoot) {
    const Point side = sideOf(type);
    const Point start = outsidePoint(type, size, win, offset);
    // From the left with an overshoot of 30, a start at x = -468 and a rest at x = 300, the
    // container first backs off to -498, runs on to 330, then settles at 300.
    return {start, start + side * overshoot, rest - side * overshoot};
}

// A slide out from `current` to the type's side: a step back into the window by the
// overshoot, past the end point by it, then the end.
struct SlideOut {
    Point back;
    Point pass;
    Point end;
};
SlideOut slideOut(AlertAnimationType type, const Size& size, const Size& win, const Point& offset,
                  const Point& current, float overshoot) {
    const Point side = sideOf(type);
    const Point end = outsidePoint(type, size, win, offset);
    // The mirror of slideIn: from x = 300 to the left with an overshoot of 30 it draws back to
    // 330, runs out to -498 and ends at -468.
    return {current - side * overshoot, end + side * overshoot, end};
}

} // namespace

float AlertBase::overshoot() {
    // Resolved against the screen chosen now, so made at each use.
    qorvex::QXResNumber* number = qorvex::QXResNumber::create();
    number->setNumber(13.0f, qorvex::kQXFitResolution_320x480);
    number->setNumber(15.0f, qorvex::kQXFitResolution_480x800);
    number->setNumber(30.0f, qorvex::kQXFitResolution_768x1024);
    return number->floatValue();
}

bool AlertBase::finishCreating(AlertBase* alert, engine::Node* picture) {
    bool made = alert->initWithBackgroundNode(picture);
    if (made) {
        alert->load();
        made = alert->createView();
    }
    // The outcome of both init and createView decides here whether the caller gets the alert or
    // null.
    return engine::autoreleasedIf(alert, made) != nullptr;
}

bool AlertBase::initWithBackgroundNode(engine::Node* picture) {
    // The board must be initialised before the tag, background and touch settings are put on it.
    if (!LayerBoard::init()) {
        return false;
    }
    setTag(kTag);
    setBackgroundNode(picture);
    setTouchPriority(kTouchPriority);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool AlertBase::createView() {
    // The base call comes first because the board menu is used right after it. The menu stays
    // disabled until showActionDone, so taps during the animation do nothing.
    LayerBoard::createView();
    getBoardMenu()->setTouchPriority(kMenuTouchPriority);
    getBoardMenu()->setEnabled(false);
    setShowShadowLayer(true, nullptr);
    return true;
}

void AlertBase::setEnabled(bool enabled) {
    // Disabling is accepted at any time, but enabling is refused once a dismissal has begun. Late
    // callers such as showActionDone can therefore ask without checking.
    if (enabled && m_bDidDismiss) {
        return;
    }
    m_bEnabled = enabled;
    if (getBoardMenu()) {
        getBoardMenu()->setEnabled(enabled);
    }
}

void AlertBase::setShowShadowLayer(bool show, engine::LayerColor* layer) {
    m_bShowShadow = show;
    if (!show) {
        if (m_pShadowLayer) {
            m_pShadowLayer->removeFromParentAndCleanup(true);
            m_pShadowLayer = nullptr;
        }
        return;
    }
    // Null means "whatever shadow there is": an existing layer is shown again, and a new one is
    // made just when there is none.
    if (!layer && m_pShadowLayer) {
        m_pShadowLayer->setVisible(true);
        return;
    }
    // Passing the current layer again must not reach the code below, which would remove it and
    // then add it back.
    if (layer && layer == m_pShadowLayer) {
        layer->setVisible(true);
        return;
    }
    if (!layer) {
        const Size win = getWinSize();
        layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadowOpacity), win.width, win.height);
    }
    if (m_pShadowLayer) {
        m_pShadowLayer->removeFromParentAndCleanup(true);
    }
    // Must be set before addChild, which recognises the shadow by this member; otherwise the layer
    // would land in the container and move and scale with the picture.
    m_pShadowLayer = layer;
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    const Size size = getContentSize();
    layer->setPosition(size.width / 2, size.height / 2);
    addChild(layer, kShadowZOrder);
}

void AlertBase::setPositionOffset(const Point& offset) {
    m_positionOffset = offset;
    engine::Node* container = getBackgroundNode();
    if (container) {
        const Size size = container->getContentSize();
        // The same resting point that showInNode computes for a slide; the two formulas must stay
        // equal, or the popup would settle away from where it was placed.
        container->setPosition(size.width / 2 + offset.x, size.height / 2 + offset.y);
    }
}

void AlertBase::addChild(engine::Node* child, int zOrder, int tag) {
    engine::Node* container = getBackgroundNode();
    // Other popups stay on the board itself, so a pushed popup does not travel along when this
    // container slides away. Before a container is set, children go to the board as well.
    if (!child || !container || child == container || child == m_pShadowLayer ||
        engine::cast<AlertBase>(child)) {
        LayerBoard::addChild(child, zOrder, tag);
        return;
    }
    container->addChild(child, zOrder, tag);
}

void AlertBase::removeFromParentAndCleanup(bool cleanup) {
    unload();
    LayerBoard::removeFromParentAndCleanup(cleanup);
}

bool AlertBase::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    // Claims the touch, so that layers of lower priority do not receive it.
    return true;
}

void AlertBase::keyBackClicked() {
    setKeypadEnabled(false);
    if (getBoardMenu()) {
        getBoardMenu()->setEnabled(false);
    }
    dismiss(true);
}

void AlertBase::showInNode(engine::Node* node, AlertAnimationType type) {
    // The type is kept, so a later dismiss(true) leaves the way the popup came unless another type
    // is set in between.
    m_eAnimationType = type;
    showInNode(node, true);
}

void AlertBase::dismiss(AlertAnimationType type) {
    m_eAnimationType = type;
    dismiss(true);
}

FiniteTimeAction* AlertBase::slide(const Point& p1, const Point& p2, const Point& p3,
                                   FiniteTimeAction* done) {
    std::vector<FiniteTimeAction*> steps = {
        engine::MoveTo::create(kSlideBackSeconds, p1),
        engine::EaseSineInOut::create(engine::MoveTo::create(kSlidePassSeconds, p2)),
        engine::MoveTo::create(kSlideSettleSeconds, p3)};
    // The callback goes last, so it runs once the container has reached p3. pushAlert passes null
    // because its outgoing container needs no follow-up.
    if (done) {
        steps.push_back(done);
    }
    return engine::Sequence::create(steps);
}

void AlertBase::fadeShadow(FiniteTimeAction* fade) {
    if (m_bShowShadow && m_pShadowLayer) {
        m_pShadowLayer->runAction(fade);
    }
}

void AlertBase::showInNode(engine::Node* node, bool animated) {
    if (!node || m_bDidShow) {
        return;
    }
    // Set before anything else runs, so a delegate that calls showInNode again from alertWillShow
    // is turned away.
    m_bDidShow = true;
    // Holds the popup until the method returns, even if a delegate removes it from its parent.
    engine::Ref<AlertBase> keep(this);
    const Size win = getWinSize();
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    // The window's centre is converted into the parent's space, so the popup is centred on the
    // window even in a parent that is moved.
    setPosition(node->convertToNodeSpace(Point(win.width / 2, win.height / 2)));
    node->addChild(this, kZOrder);
    if (m_pAlertDelegate) {
        m_pAlertDelegate->alertWillShow(this);
    }
    engine::Node* container = getBackgroundNode();
    const AlertAnimationType type = m_eAnimationType;
    // Without a container there is nothing to animate, and a type that is neither a pop nor a
    // slide ends the show at once.
    if (!animated || !container || (type != kAlertAnimationPop && !isSlide(type))) {
        showActionDone();
        return;
    }
    engine::FiniteTimeAction* done =
        engine::CallFunc::create(this, engine::callSelector(&AlertBase::showActionDone));
    engine::Action* show = nullptr;
    if (type == kAlertAnimationPop) {
        if (m_bShowShadow && m_pShadowLayer) {
            // The fade runs to 153 and not to full opacity, so it has to begin from 0 to be seen
            // as a darkening.
            m_pShadowLayer->setOpacity(0);
            fadeShadow(
                engine::EaseSineOut::create(engine::FadeTo::create(kPopShadowSeconds, kShadowOpacity)));
        }
        container->setScale(0.0f);
        show = engine::Sequence::create(
            {engine::EaseSineOut::create(engine::ScaleTo::create(kPopGrowSeconds, 1.1f)),
             engine::EaseSineIn::create(engine::ScaleTo::create(kPopSettleSeconds, 1.0f)), done});
    } else {
        if (m_bShowShadow && m_pShadowLayer) {
            m_pShadowLayer->stopAllActions();
            m_pShadowLayer->setOpacity(0);
            fadeShadow(
                engine::EaseSineIn::create(engine::FadeTo::create(kSlideShadowSeconds, kShadowOpacity)));
        }
        const Size size = container->getContentSize();
        const Point rest(size.width / 2 + m_positionOffset.x, size.height / 2 + m_positionOffset.y);
        const SlideIn in = slideIn(type, size, win, m_positionOffset, rest, overshoot());
        container->setPosition(in.start);
        show = slide(in.back, in.pass, rest, done);
    }
    // dismiss stops the show by this tag, and restoreAlertBelow uses it to tell that a popup is
    // still coming in.
    show->setTag(kShowActionTag);
    container->runAction(show);
}

void AlertBase::showActionDone() {
    // Reached after a dismissal when the delegate dismissed the popup from alertWillShow; it must
    // then not be reported as shown.
    if (m_bDidDismiss) {
        return;
    }
    if (m_bShowShadow && m_pShadowLayer) {
        m_pShadowLayer->setOpacity(kShadowOpacity);
    }
    if (m_pAlertDelegate) {
        m_pAlertDelegate->alertDidShow(this);
    }
    // Comes after the delegate's call: if the delegate dismissed the popup there, setEnabled
    // refuses to turn the buttons on.
    setEnabled(true);
}

void AlertBase::disableAllMenus(engine::Node* node) {
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (engine::Menu* menu = engine::cast<engine::Menu>(child.get())) {
            menu->setEnabled(false);
        }
        // The walk enters menus too but stops at other popups, so the menus of a pushed popup are
        // left to that popup.
        if (!engine::cast<AlertBase>(child.get())) {
            disableAllMenus(child);
        }
    }
}

void AlertBase::dismiss(bool animated) {
    if (m_bDidDismiss) {
        return;
    }
    // Set before setEnabled and the delegate's calls, so a second dismiss from any of them returns
    // at once.
    m_bDidDismiss = true;
    engine::Ref<AlertBase> keep(this);
    engine::Node* container = getBackgroundNode();
    // A show still under way ends here: its end would enable the buttons again.
    if (container) {
        container->stopActionByTag(kShowActionTag);
    }
    // A fade-in still running would work against the fade-out started below.
    if (m_pShadowLayer) {
        m_pShadowLayer->stopAllActions();
    }
    setEnabled(false);
    // setEnabled reaches the board menu alone; menus placed deeper in the popup are switched off
    // here.
    disableAllMenus(this);
    if (m_pAlertDelegate) {
        m_pAlertDelegate->alertWillDismiss(this);
    }
    const AlertAnimationType type = m_eAnimationType;
    // The same test as in showInNode, so a popup that appears at once also goes at once.
    if (!animated || !container || (type != kAlertAnimationPop && !isSlide(type))) {
        dismissActionDone();
        return;
    }
    engine::FiniteTimeAction* done =
        engine::CallFunc::create(this, engine::callSelector(&AlertBase::dismissActionDone));
    if (type == kAlertAnimationPop) {
        if (m_bShowShadow && m_pShadowLayer) {
            m_pShadowLayer->setOpacity(kShadowOpacity);
            fadeShadow(engine::FadeTo::create(kPopShadowSeconds, 0));
        }
        container->runAction(
            engine::Sequence::create({engine::ScaleTo::create(kPopGrowSeconds, 1.1f),
                                      engine::Spawn::create({engine::ScaleTo::create(kPopShrinkSeconds, 0.8f),
                                                             engine::FadeTo::create(kPopShrinkSeconds, 0)}),
                                      done}));
        return;
    }
    fadeShadow(engine::EaseSineOut::create(engine::FadeTo::create(kSlideShadowSeconds, 0)));
    // Starts from where the container is now, so a show stopped halfway leaves from that point
    // without a jump.
    const SlideOut out = slideOut(type, container->getContentSize(), getWinSize(), m_positionOffset,
                                  container->getPosition(), overshoot());
    container->runAction(slide(out.back, out.pass, out.end, done));
}

void AlertBase::restoreAlertBelow() {
    AlertBase* below = engine::cast<AlertBase>(getParent());
    // The parent is a popup when this one was shown through pushAlert. One that is itself being
    // dismissed keeps its buttons off.
    if (!m_bFromPush || !below || below->isDidDismiss()) {
        return;
    }
    engine::Node* container = below->getBackgroundNode();
    // popAlert has started the slide back of the popup below, and its showActionDone will enable
    // it on arrival.
    if (container && container->getActionByTag(kShowActionTag)) {
        return;
    }
    below->setEnabled(true);
}

void AlertBase::dismissActionDone() {
    // The removal at the end may drop the last reference while this method is still running.
    engine::Ref<AlertBase> keep(this);
    if (m_bShowShadow && m_pShadowLayer) {
        m_pShadowLayer->setOpacity(0);
    }
    // Hands the back key to the board that held it before. This popup lets go first, and the
    // stored pointer is cleared so the handover happens once.
    if (LayerBoard* last = getLastKeypadDelegate()) {
        setKeypadEnabled(false);
        last->setKeypadEnabled(true);
        setLastKeypadDelegate(nullptr);
    }
    restoreAlertBelow();
    if (m_pAlertDelegate) {
        m_pAlertDelegate->alertDidDismiss(this);
    }
    removeFromParentAndCleanup(true);
}

void AlertBase::pushAlert(AlertBase* alert, AlertAnimationType type) {
    if (!alert) {
        return;
    }
    // The shadow of this popup already darkens the scene; a second one would darken it further.
    alert->setShowShadowLayer(false, nullptr);
    // The key is lent just when this popup holds it, and a delegate already set on the alert is
    // kept.
    if (!alert->getLastKeypadDelegate() && isKeypadEnabled()) {
        alert->setLastKeypadDelegate(this);
    }
    alert->showInNode(this, type);
    alert->markFromPush();
    setEnabled(false);
    engine::Node* container = getBackgroundNode();
    // For a pop or no animation this popup stays in place beneath the new one, with its buttons
    // off.
    if (!container || !isSlide(type)) {
        return;
    }
    // This one leaves the way the new one travels, without its offset.
    const SlideOut out = slideOut(oppositeOf(type), container->getContentSize(), getWinSize(), Point(),
                                  container->getPosition(), overshoot());
    container->runAction(slide(out.back, out.pass, out.end, nullptr));
}

void AlertBase::popAlert(AlertAnimationType type) {
    AlertBase* below = engine::cast<AlertBase>(getParent());
    if (!below) {
        return;
    }
    engine::Ref<AlertBase> keep(this);
    engine::Node* container = below->getBackgroundNode();
    if (container && isSlide(type)) {
        const Size size = container->getContentSize();
        const Point rest(size.width / 2, size.height / 2);
        // Back from the side it left to when this one was pushed.
        const SlideIn in = slideIn(oppositeOf(type), size, getWinSize(), Point(), rest, overshoot());
        // Ends a slide-out that may still be running from pushAlert, which would otherwise pull
        // the container away again.
        container->stopAllActions();
        container->setPosition(in.start);
        // The callback belongs to the popup below, so its delegate hears alertDidShow again when
        // it is back. For an upper popup leaving to the right, the lower one returns from the
        // left.
        engine::FiniteTimeAction* slideBack =
            slide(in.back, in.pass, rest,
                  engine::CallFunc::create(below, engine::callSelector(&AlertBase::showActionDone)));
        slideBack->setTag(kShowActionTag);
        container->runAction(slideBack);
    }
    // Comes after the slide back has been started and tagged, so restoreAlertBelow can see it.
    // With other types no such action exists, and the popup below is enabled there directly.
    dismiss(type);
}
