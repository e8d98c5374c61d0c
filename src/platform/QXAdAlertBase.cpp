/*
 * Builds the feature popup, runs its entry and exit animations and passes a chosen install on to
 * the ad kit. init() lays out the shadow, the content node and the skin's parts; reload() then
 * swaps in the parts that depend on the unit, and showInNode() puts the popup on screen. Both
 * animations end in a delayed callback, didShow() or didDismiss(), and the flags m_bShowing and
 * m_bDismissing bar a second start until it has run. An install tap only sets m_nInstallChosen;
 * didDismiss() acts on it once the exit is over.
 */
#include "platform/QXAdAlertBase.h"

#include "kit/QXResolutionHelper.h"
#include "platform/QXAdKitHelper.h"
#include "platform/QXAdKitRequest.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItem.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"

namespace qorvex {

namespace {

const float kShowSeconds = 0.5f;

engine::Size winSize() {
    return engine::Director::shared().getWinSize();
}

engine::Point windowCentre() {
    const engine::Size size = winSize();
    return engine::Point(size.width / 2, size.height / 2);
}

} // namespace

QXAdAlertBase::~QXAdAlertBase() {
    engine::log("~QXAdAlertBase");
}

bool QXAdAlertBase::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(alertTouchPriority());
    setTouchEnabled(true);

    // Starts fully transparent; showInNode() either sets the final opacity or fades to it.
    m_pShadow = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    m_pShadow->setPosition(engine::Point(0, 0));
    addChild(m_pShadow);

    m_pContent = engine::Node::create();
    m_pContent->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pContent->setPosition(windowCentre());
    // Lets the opacity actions on the content node reach the background, icon, buttons and
    // description, which are its children.
    m_pContent->setCascadeOpacityEnabled(true);
    addChild(m_pContent);

    engine::Sprite* background = getBGSprite();
    if (background) {
        const float scale = QXResolutionHelper::getBackgroundContentScale();
        background->setAnchorPoint(engine::Point(0, 0));
        background->setPosition(engine::Point(0, 0));
        background->setScale(scale);
        m_pContent->addChild(background);
        const engine::Size size = background->getContentSize();
        // The content takes the scaled size of the background, so its 0.5 anchor centres the
        // picture on the window. A 600 x 400 picture at scale 0.5 gives a content of 300 x 200.
        m_pContent->setContentSize(engine::Size(size.width * scale, size.height * scale));
    }

    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(engine::Point(0, 0));
    // One below the layer's own priority, because lower values are served first and the layer
    // takes every touch. The default -2147483647 gives -2147483648, the smallest int, so a skin
    // must not return a lower priority than the default.
    m_pMenu->setTouchPriority(alertTouchPriority() - 1);
    m_pContent->addChild(m_pMenu, 1);
    if (engine::MenuItem* close = getCloseMenuItem()) {
        close->setTarget(this, engine::menuSelector(&QXAdAlertBase::closeAction));
        m_pMenu->addChild(close);
    }
    // No unit is set yet, so the skin's hooks must cope with a null one here; reload() builds both
    // parts again for the real unit.
    m_pInstallItem = getInstallMenuItem();
    if (m_pInstallItem) {
        m_pInstallItem->setTarget(this, engine::menuSelector(&QXAdAlertBase::installAction));
        m_pMenu->addChild(m_pInstallItem);
    }
    m_pDescription = getDescriptionNode();
    if (m_pDescription) {
        m_pContent->addChild(m_pDescription);
    }
    return true;
}

void QXAdAlertBase::reload(QXAdUnit* unit) {
    if (!unit) {
        return;
    }
    // Each reload makes a new copy, even for the same unit. didLoadIcon() relies on that: it
    // compares pointers to tell the current unit's reply from an earlier one.
    m_pUnit = QXAdKitHelper::copyForAlert(unit);

    if (m_pInstallItem) {
        m_pInstallItem->removeFromParent();
    }
    m_pInstallItem = getInstallMenuItem();
    if (m_pInstallItem) {
        m_pInstallItem->setTarget(this, engine::menuSelector(&QXAdAlertBase::installAction));
        m_pMenu->addChild(m_pInstallItem);
    }
    if (m_pDescription) {
        m_pDescription->removeFromParent();
    }
    m_pDescription = getDescriptionNode();
    if (m_pDescription) {
        m_pContent->addChild(m_pDescription);
    }
    // Both icons of the previous unit go before the file is tried, so a unit without a picture
    // doesn't show the last one's.
    if (m_pLoadingIcon) {
        m_pLoadingIcon->removeFromParent();
        m_pLoadingIcon = nullptr;
    }
    if (m_pIcon) {
        m_pIcon->removeFromParent();
        m_pIcon = nullptr;
    }

    // With a cached picture there is neither a loading icon nor a request.
    if (showIconFromFile()) {
        return;
    }
    engine::String* url = m_pUnit->getIconUrl();
    if (!url || url->empty()) {
        return;
    }
    m_pLoadingIcon = getLoadingIconSprite();
    if (m_pLoadingIcon) {
        placeIcon(m_pLoadingIcon, false);
    }
    // The request keeps this popup alive until its reply is handled.
    if (QXAdKitRequest* request = QXAdKitRequest::createIconRequest(
            m_pUnit, this, engine::httpSelector(&QXAdAlertBase::didLoadIcon))) {
        engine::HttpClient::shared().send(request);
    }
}

bool QXAdAlertBase::showIconFromFile() {
    engine::String* file = m_pUnit ? m_pUnit->getIconFile() : nullptr;
    if (!file || !engine::FileUtils::shared().isFileExist(file->getString())) {
        return false;
    }
    engine::Sprite* icon = engine::Sprite::create(file->getString());
    // The sprite keeps its texture; a later reload reads the file again.
    engine::TextureCache::shared().removeTextureForKey(file->getString());
    if (!icon) {
        return false;
    }
    // An icon already in place is replaced, so the content never holds two.
    if (m_pIcon) {
        m_pIcon->removeFromParent();
    }
    m_pIcon = icon;
    placeIcon(icon, true);
    return true;
}

// Centres the icon on the skin's position. When scaled, each axis is stretched on its own, so the
// proportions may change: a 60 x 240 picture for a 120 x 120 place gets the scales 2 and 0.5. An
// empty picture keeps its scale, which avoids a division by zero.
void QXAdAlertBase::placeIcon(engine::Node* icon, bool scaled) {
    icon->setAnchorPoint(engine::Point(0.5f, 0.5f));
    icon->setPosition(getIconPosition());
    if (scaled) {
        const engine::Size want = getIconSize();
        const engine::Size have = icon->getContentSize();
        if (have.width > 0 && have.height > 0) {
            icon->setScaleX(want.width / have.width);
            icon->setScaleY(want.height / have.height);
        }
    }
    m_pContent->addChild(icon);
}

void QXAdAlertBase::didLoadIcon(engine::HttpClient*, engine::HttpResponse* response) {
    auto* request = response ? engine::cast<QXAdKitRequest>(response->getRequest()) : nullptr;
    if (!request || !m_pUnit || request->getUserObject() != m_pUnit.get()) {
        return;
    }
    if (m_pLoadingIcon) {
        m_pLoadingIcon->removeFromParent();
        m_pLoadingIcon = nullptr;
    }
    // The picture is shown from the saved file, the same way as a cached one. If saving fails, the
    // loading icon is already gone and the place stays empty.
    if (QXAdKitRequest::saveIconReply(response, m_pUnit)) {
        showIconFromFile();
    }
}

// A range test over the enum: the four slide values must stay next to each other, from left to
// bottom.
bool QXAdAlertBase::isSlide() const {
    return m_nDisplayAnimation >= kQXAdAlertAnimationSlideFromLeft &&
           m_nDisplayAnimation <= kQXAdAlertAnimationSlideFromBottom;
}

// Puts the centre of the content half a window beyond the edge, so content no larger than the
// window starts out of sight. For 800 x 600: left (-400, 300), right (1200, 300), top (400, 900),
// bottom (400, -300).
engine::Point QXAdAlertBase::slideStart() const {
    const engine::Size size = winSize();
    const float w = size.width;
    const float h = size.height;
    switch (m_nDisplayAnimation) {
    case kQXAdAlertAnimationSlideFromLeft:
        return engine::Point(-w / 2, h / 2);
    case kQXAdAlertAnimationSlideFromRight:
        return engine::Point(1.5f * w, h / 2);
    case kQXAdAlertAnimationSlideFromTop:
        return engine::Point(w / 2, 1.5f * h);
    default:
        return engine::Point(w / 2, -h / 2);
    }
}

void QXAdAlertBase::showInNode(engine::Node* node) {
    if (!node || m_bShowing || m_bDismissing) {
        return;
    }
    m_bShowing = true;
    // Expects an opacity from 0 to 1; the default 0.7 becomes 178 of 255.
    const auto shadowOpacity = static_cast<engine::Byte>(alertShadowOpacity() * 255);
    ignoreAnchorPointForPosition(true);
    setPosition(engine::Point(0, 0));
    // Values outside 1 to 7 have no animation: didShow() runs within this call, so the popup can
    // be dismissed as soon as it returns.
    if (m_nDisplayAnimation < kQXAdAlertAnimationFade || m_nDisplayAnimation > kQXAdAlertAnimationBouncePop) {
        m_pShadow->setOpacity(shadowOpacity);
        node->addChild(this, alertZorder(), alertTag());
        didShow();
        return;
    }
    m_pShadow->setOpacity(0);
    m_pShadow->runAction(engine::FadeTo::create(kShowSeconds, shadowOpacity));
    switch (m_nDisplayAnimation) {
    case kQXAdAlertAnimationFade:
        m_pContent->setOpacity(0);
        m_pContent->runAction(engine::FadeTo::create(kShowSeconds, 255));
        break;
    case kQXAdAlertAnimationPop:
        m_pContent->setScale(0);
        m_pContent->runAction(
            engine::Sequence::create({engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.1f)),
                                      engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.0f))}));
        // Centred on the window, wherever the node lies.
        ignoreAnchorPointForPosition(false);
        setAnchorPoint(engine::Point(0.5f, 0.5f));
        setPosition(node->convertToNodeSpace(windowCentre()));
        break;
    case kQXAdAlertAnimationBouncePop:
        m_pContent->setScale(0);
        // The three steps take 0.2 + 0.15 + 0.15 = 0.5 seconds, exactly kShowSeconds; a longer
        // entry would still be moving when didShow() runs.
        m_pContent->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f),
                                                        engine::ScaleTo::create(0.15f, 0.9f),
                                                        engine::ScaleTo::create(0.15f, 1.0f)}));
        break;
    default:
        m_pContent->setPosition(slideStart());
        m_pContent->runAction(
            engine::EaseExponentialOut::create(engine::MoveTo::create(kShowSeconds, windowCentre())));
        break;
    }
    node->addChild(this, alertZorder(), alertTag());
    // Until this callback runs, both buttons and dismiss() are ignored. A skin that overrides
    // didShow() must call the base, or m_bShowing stays set and the popup can't be closed.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShowSeconds),
         engine::CallFunc::create(this, engine::callSelector(&QXAdAlertBase::didShow))}));
}

void QXAdAlertBase::dismiss() {
    if (m_bShowing || m_bDismissing) {
        return;
    }
    m_bDismissing = true;
    // Has to cover the longest exit action, since didDismiss() removes the popup after this time:
    // the pop exit takes 0.2 + 0.1 = 0.3 seconds, a slide 0.4.
    float seconds = 0.3f;
    switch (m_nDisplayAnimation) {
    case kQXAdAlertAnimationFade:
        m_pShadow->runAction(engine::FadeTo::create(seconds, 0));
        m_pContent->runAction(engine::FadeTo::create(seconds, 0));
        break;
    case kQXAdAlertAnimationPop:
    case kQXAdAlertAnimationBouncePop:
        m_pShadow->runAction(engine::FadeTo::create(seconds, 0));
        m_pContent->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f),
             engine::Spawn::create({engine::FadeTo::create(0.1f, 0), engine::ScaleTo::create(0.1f, 0.8f)})}));
        break;
    default:
        if (!isSlide()) {
            // Removal happens inside this call and may free the popup, so nothing after it may
            // touch a member.
            didDismiss();
            return;
        }
        seconds = 0.4f;
        m_pShadow->runAction(engine::FadeTo::create(seconds, 0));
        // Leaves on the side given by the animation set now, which is the side it came from unless
        // setDisplayAnimation() was called in between.
        m_pContent->runAction(
            engine::EaseExponentialIn::create(engine::MoveTo::create(seconds, slideStart())));
        break;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds),
         engine::CallFunc::create(this, engine::callSelector(&QXAdAlertBase::didDismiss))}));
}

void QXAdAlertBase::closeAction(engine::Object*) {
    // Ignoring the tap during the exit also keeps it from clearing an install that was already
    // chosen.
    if (m_bDismissing || m_bShowing) {
        return;
    }
    m_nInstallChosen = 0;
    dismiss();
}

void QXAdAlertBase::installAction(engine::Object*) {
    if (m_bShowing) {
        return;
    }
    // During the exit animation the install is still recorded; didDismiss acts on it.
    m_nInstallChosen = 1;
    dismiss();
}

void QXAdAlertBase::didDismiss() {
    // Removal may drop the last other reference; this one keeps the object valid to the end of the
    // method.
    engine::Ref<QXAdAlertBase> keep(this);
    if (m_nInstallChosen == 1 && m_pUnit) {
        QXAdKitHelper::sharedAdKitHelper()->installAdUnit(m_pUnit);
    }
    m_bDismissing = false;
    removeFromParentAndCleanup(true);
}

void QXAdAlertBase::didShow() {
    m_bShowing = false;
}

bool QXAdAlertBase::onTouchBegan(engine::Touch*) {
    return true;
}

} // namespace qorvex
