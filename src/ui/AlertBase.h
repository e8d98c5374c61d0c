#pragma once

#include "ui/AlertBaseDelegate.h"
#include "ui/LayerBoard.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/LayerColor.h"

namespace engine {
class FiniteTimeAction;
}

// How a popup comes and goes.
enum AlertAnimationType : int {
    // Shown and removed at once.
    kAlertAnimationNone = 0,
    // Grows from nothing past full size and settles; leaves growing a little, then shrinking
    // and fading out.
    kAlertAnimationPop = 1,
    // Slides in from and out to that side.
    kAlertAnimationLeft = 2,
    kAlertAnimationTop = 3,
    kAlertAnimationRight = 4,
    kAlertAnimationBottom = 5,
};

// The modal popup. Its background container holds the picture and every other child, so one
// move or scale of the container animates the whole popup. While it is in the scene it takes
// every touch at priority -147; its board menu, at -148, is served first, and accepts taps
// only between the end of the show (`showActionDone`) and the start of the dismissal.
//
// Life: created (disabled) -> `showInNode` (animating in) -> `showActionDone` (enabled) ->
// `dismiss` (disabled, animating out) -> `dismissActionDone` (unloaded, removed). Each of
// `showInNode` and `dismiss` acts once. A dismissal stops a show still under way: the popup
// then never reports that it was shown, and never enables its buttons again.
//
// A subclass's create function constructs it and calls `initWithBackgroundNode` with its
// picture, then `load()` and `createView()` (`finishCreate` does the three); its `createView`
// calls this class's first and sets the animation type.
class AlertBase : public LayerBoard {
public:
    static constexpr int kTag = 256;
    static constexpr int kZOrder = 2500;
    static constexpr int kTouchPriority = -147;
    static constexpr int kMenuTouchPriority = -148;
    static constexpr int kShadowZOrder = -11;
    static constexpr engine::Byte kShadowOpacity = 153;
    // The action on the container that ends in `showActionDone`.
    static constexpr int kShowActionTag = 0x5301;

    // The board's init; tag 256, the picture as background, every touch swallowed at -147.
    virtual bool initWithBackgroundNode(engine::Node* picture);

    // The steps of a create function for an alert made with new: init over the picture, load,
    // createView. Answers the alert autoreleased, or null (the alert released) when a step fails.
    template <class Alert> static Alert* finishCreate(Alert* alert, engine::Node* picture) {
        return finishCreating(alert, picture) ? alert : nullptr;
    }
    // The board menu at -148, disabled until shown; the shadow layer on.
    bool createView() override;

    virtual bool isEnabled() const { return m_bEnabled; }
    // Enables or disables the board menu with the flag. Once the dismissal has started the
    // popup stays disabled.
    virtual void setEnabled(bool enabled);

    // Animated means by the animation type; otherwise at once.
    virtual void dismiss(bool animated);
    // Adds the popup to the node at z 2500, centred on the window, and shows it; nothing for
    // a null node or a popup shown already.
    virtual void showInNode(engine::Node* node, bool animated);
    virtual void dismiss(AlertAnimationType type);
    virtual void showInNode(engine::Node* node, AlertAnimationType type);
    // Shows `alert` inside this popup (without its own shadow) and disables this one; a slide
    // moves this popup out the other way. The pushed popup takes this popup's back key when
    // it holds none of its own.
    virtual void pushAlert(AlertBase* alert, AlertAnimationType type);
    // For a pushed popup: brings the one below back (sliding for types 2 to 5) and dismisses
    // this one. Nothing when the parent is not a popup.
    virtual void popAlert(AlertAnimationType type);
    // End of the show: shadow at full, `alertDidShow`, enabled.
    virtual void showActionDone();
    // End of the dismissal: the back key handed back, a popup below given its buttons back,
    // `alertDidDismiss`, then unloaded and removed.
    virtual void dismissActionDone();

    virtual AlertAnimationType getAnimationType() const { return m_eAnimationType; }
    virtual void setAnimationType(AlertAnimationType type) { m_eAnimationType = type; }
    virtual AlertBaseDelegate* getAlertDelegate() const { return m_pAlertDelegate; }
    virtual void setAlertDelegate(AlertBaseDelegate* delegate) { m_pAlertDelegate = delegate; }
    virtual bool isDidShow() const { return m_bDidShow; }
    virtual void setDidShow(bool flag) { m_bDidShow = flag; }
    virtual void markDidShow() { m_bDidShow = true; }
    virtual void clearDidShow() { m_bDidShow = false; }
    virtual bool isDidDismiss() const { return m_bDidDismiss; }
    virtual void setDidDismiss(bool flag) { m_bDidDismiss = flag; }
    virtual void markDidDismiss() { m_bDidDismiss = true; }
    virtual void clearDidDismiss() { m_bDidDismiss = false; }
    virtual bool isFromPush() const { return m_bFromPush; }
    virtual void setFromPush(bool flag) { m_bFromPush = flag; }
    virtual void markFromPush() { m_bFromPush = true; }
    virtual void clearFromPush() { m_bFromPush = false; }

    // Moves the content's resting place by the offset from the popup's centre.
    void setPositionOffset(const engine::Point& offset);
    const engine::Point& getPositionOffset() const { return m_positionOffset; }
    // Off: the shadow layer goes. On with null: the current layer shown, or a new black one
    // of the window's size at opacity 153. On with a layer: that layer becomes the shadow.
    void setShowShadowLayer(bool show, engine::LayerColor* layer);
    bool isShowShadowLayer() const { return m_bShowShadow; }
    engine::LayerColor* getShadowLayer() const { return m_pShadowLayer; }

    // Children other than the container, the shadow and other popups go into the container.
    using LayerBoard::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    // Unloads first.
    void removeFromParentAndCleanup(bool cleanup) override;
    bool onTouchBegan(engine::Touch* touch) override;
    // Keypad off, menu disabled, dismissed with animation.
    void keyBackClicked() override;

    // The slide overshoot of the current screen, in points.
    static float overshoot();

protected:
    AlertBase() = default;

private:
    static bool finishCreating(AlertBase* alert, engine::Node* picture);
    // Three moves of the container (0.1 s, 0.25 s eased, 0.15 s), then `done` (may be null).
    static engine::FiniteTimeAction* slide(const engine::Point& p1, const engine::Point& p2,
                                           const engine::Point& p3, engine::FiniteTimeAction* done);
    void fadeShadow(engine::FiniteTimeAction* fade);
    // Every menu inside the popup stops taking taps.
    void disableAllMenus(engine::Node* node);
    // A pushed popup that goes gives the popup below its buttons back, unless that one is
    // sliding back and will be enabled when it settles.
    void restoreAlertBelow();

    AlertAnimationType m_eAnimationType = kAlertAnimationNone;
    AlertBaseDelegate* m_pAlertDelegate = nullptr;
    bool m_bDidShow = false;
    bool m_bDidDismiss = false;
    bool m_bFromPush = false;
    engine::Ref<engine::LayerColor> m_pShadowLayer;
    bool m_bShowShadow = false;
    bool m_bEnabled = false;
    engine::Point m_positionOffset;
};
