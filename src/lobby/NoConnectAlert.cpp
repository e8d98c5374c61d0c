/*
 * Builds a pop-up notice with a title bar, a wrapped message and two buttons that share one
 * callback. create passes the board's picture to finishCreate, and createView places the parts
 * relative to the board's content size. load and unload handle the shared art.
 */
#include "lobby/NoConnectAlert.h"

#include "lobby/LobbyArt.h"

#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "kit/QXResNumber.h"
#include "kit/TextKeys.h"

#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

namespace {

// 4 art pixels of the 768 x 1280 art.
const float kRussianLineKerning = 4.0f / 1.6f;

} // namespace

NoConnectAlert* NoConnectAlert::create() {
    return finishCreate(new NoConnectAlert(), LobbyArt::fileSprite("Common/AlertBg_11.pvr.ccz"));
}

void NoConnectAlert::load() {
    LobbyArt::loadWithTwin("Common/Common");
}

void NoConnectAlert::unload() {
    LobbyArt::unloadNoticeAlert();
}

// The third and fourth values follow from the art scale: 1280 / 800 is 1.6 art pixels per point,
// and 550 / 1.6 = 343.75.
float NoConnectAlert::messageWidth() {
    // 550 art pixels at the 800 x 480 and 854 x 480 fits.
    return qorvex::QXResNumber::create(240.0f, 240.0f, 343.75f, 343.75f, 375.0f)->floatValue();
}

bool NoConnectAlert::createView() {
    AlertBase::createView();
    setName("NoConnectAlert");
    setAnimationType(kAlertAnimationPop);
    const engine::Size size = getContentSize();

    engine::Sprite* titleBar = LobbyArt::noticeTitleBar();
    titleBar->setPosition(size.width / 2, size.height - titleBar->getContentSize().height * 0.35f);
    addChild(titleBar);

    MenuItemSpriteExt* close =
        LobbyArt::closeButton(this, engine::menuSelector(&NoConnectAlert::onCloseCallback));
    close->setPosition(size.width - close->getContentSize().width * 0.4f,
                       size.height - close->getContentSize().height * 0.45f);
    getBoardMenu()->addChild(close, 0, kCloseButtonTag);

    MenuItemSpriteExt* ok = MenuItemSpriteExt::createWithTitle(
        LobbyArt::frameSprite("LobbyLayer/button_unlock.png"), LobbyArt::frameSprite("Common/str_ok.png"),
        this, engine::menuSelector(&NoConnectAlert::onCloseCallback));
    ok->setAnchorPoint(engine::Point(0.5f, 0.5f));
    ok->setCascadeOpacityEnabled(true);
    // The anchor is the button's centre, so half its height is added to leave its lower edge 6% of
    // the board's height above the bottom: for a board of 500 and a button of 80, y is 70 and the
    // edge is at 30.
    ok->setPosition(size.width / 2, ok->getContentSize().height * 0.5f + size.height * 0.06f);
    getBoardMenu()->addChild(ok, 0, kOkButtonTag);

    engine::String* text = qorvex::localizedText(qorvex::GameText::kNoNetworkMessage);
    // A missing text becomes an empty string, so no null is dereferenced; the label itself may
    // also be null and is then not added.
    QXLabelBMFont* message =
        LobbyArt::noticeMessage(text ? text->getCString() : "", messageWidth(), kRussianLineKerning);
    if (message) {
        message->setPosition(size.width / 2, size.height / 2);
        addChild(message, 0, kMessageTag);
    }
    return true;
}

// A null sender closes the alert without the tap sound; the dismissal happens either way.
void NoConnectAlert::onCloseCallback(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    dismiss(true);
}
