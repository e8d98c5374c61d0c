#pragma once

#include "platform/QXAdUnit.h"
#include "platform/QXFeatureAlert.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
class LayerColor;
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

namespace qorvex {

// How the feature alert enters and leaves; any other value shows and removes it at once.
enum QXAdAlertAnimation {
    kQXAdAlertAnimationNone = 0,
    kQXAdAlertAnimationFade = 1,
    kQXAdAlertAnimationPop = 2,
    kQXAdAlertAnimationSlideFromLeft = 3,
    kQXAdAlertAnimationSlideFromRight = 4,
    kQXAdAlertAnimationSlideFromTop = 5,
    kQXAdAlertAnimationSlideFromBottom = 6,
    kQXAdAlertAnimationBouncePop = 7,
};

// The popup that advertises one featured game: a dimming shadow, then a content node with
// the skin's background, the icon (from the kit's icon cache, or downloaded and then cached),
// a description and the close and install buttons. It swallows every touch while it is up.
// A skin subclass supplies the pictures and the layout, then calls init().
class QXAdAlertBase : public engine::Layer, public QXFeatureAlert {
public:
    ~QXAdAlertBase() override;

    bool init() override;

    // Shows a copy of the unit (points and price 0 while installs are not rewarded), with
    // its icon from the cache or downloaded.
    void reload(QXAdUnit* unit) override;
    // Adds the popup to the node with its entry animation; ignored while showing or
    // dismissing.
    void showInNode(engine::Node* node) override;
    // Starts the exit animation; ignored while showing or dismissing.
    virtual void dismiss();

    // The skin's hooks.
    virtual engine::Sprite* getBGSprite() = 0;
    virtual engine::Size getIconSize() = 0;
    virtual engine::Point getIconPosition() = 0;
    // Built for the current unit (which may be null).
    virtual engine::MenuItem* getInstallMenuItem() = 0;
    virtual engine::MenuItem* getCloseMenuItem() = 0;
    virtual engine::Node* getDescriptionNode() = 0;
    virtual engine::Node* getLoadingIconSprite() { return nullptr; }
    virtual int alertTouchPriority() { return -2147483647; }
    virtual int alertZorder() { return 2147483647; }
    virtual int alertTag() { return 0; }
    virtual float alertShadowOpacity() { return 0.7f; }

    virtual void closeAction(engine::Object* sender);
    virtual void installAction(engine::Object* sender);
    // The end of the exit animation: the install, when chosen, then the popup leaves its
    // parent.
    virtual void didDismiss();
    virtual void didShow();

    // Every touch is taken (and so swallowed); the buttons are served first.
    bool onTouchBegan(engine::Touch* touch) override;

    void setDisplayAnimation(int animation) { m_nDisplayAnimation = animation; }
    int getDisplayAnimation() const { return m_nDisplayAnimation; }
    bool isShowing() const { return m_bShowing; }
    bool isDismissing() const { return m_bDismissing; }
    bool isInstallChosen() const { return m_nInstallChosen == 1; }

    QXAdUnit* getUnit() const { return m_pUnit; }
    engine::LayerColor* getShadow() const { return m_pShadow; }
    engine::Node* getContentNode() const { return m_pContent; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::MenuItem* getInstallItem() const { return m_pInstallItem; }
    engine::Node* getDescription() const { return m_pDescription; }
    engine::Node* getLoadingIcon() const { return m_pLoadingIcon; }
    engine::Sprite* getIcon() const { return m_pIcon; }

    // The icon download's reply; dropped unless it is for the unit shown now.
    void didLoadIcon(engine::HttpClient* client, engine::HttpResponse* response);

protected:
    QXAdAlertBase() = default;

private:
    // Shows the picture of the unit's icon file, when there is one.
    bool showIconFromFile();
    void placeIcon(engine::Node* icon, bool scaled);
    // Where a slide starts and ends (W x H the window).
    engine::Point slideStart() const;
    bool isSlide() const;

    engine::Ref<engine::LayerColor> m_pShadow;
    engine::Ref<engine::Node> m_pContent;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<QXAdUnit> m_pUnit;
    engine::Ref<engine::MenuItem> m_pInstallItem;
    engine::Ref<engine::Node> m_pDescription;
    engine::Ref<engine::Node> m_pLoadingIcon;
    engine::Ref<engine::Sprite> m_pIcon;
    bool m_bShowing = false;
    bool m_bDismissing = false;
    int m_nDisplayAnimation = kQXAdAlertAnimationPop;
    int m_nInstallChosen = 0;
};

} // namespace qorvex
