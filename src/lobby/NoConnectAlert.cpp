#include "lobby/NoConnectAlert.h"

#include "lobby/LobbyArt.h"

#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResNumber.h"
#include "kit/TextKeys.h"

#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

namespace {

const char* const kNoticeFont = "Font/NoticeInfo";
// 4 art pixels of the 768 x 1280 art.
const float kRussianLineKerning = 4.0f / 1.6f;

} // namespace

NoConnectAlert* NoConnectAlert::create() {
    NoConnectAlert* alert = new NoConnectAlert();
    if (!alert->initWithBackgroundNode(LobbyArt::fileSprite("Common/AlertBg_11.pvr.ccz"))) {
        alert->release();
        return nullptr;
    }
    alert->load();
    return engine::autoreleasedIf(alert, alert->createView());
}

void NoConnectAlert::load() {
    LobbyArt::loadWithTwin("Common/Common");
}

void NoConnectAlert::unload() {
    LayerBoard::unloadTextureForKey("Common/AlertBg_11");
    if (engine::String* font = getLocalizedFontName(kNoticeFont)) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

float NoConnectAlert::messageWidth() {
    // 550 art pixels at the 800 x 480 and 854 x 480 fits.
    return qorvex::QXResNumber::create(240.0f, 240.0f, 343.75f, 343.75f, 375.0f)->floatValue();
}

bool NoConnectAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    const engine::Size size = getContentSize();

    engine::Sprite* titleBar = LobbyArt::frameSprite("Common/AlertTitleBg_3.png");
    titleBar->setAnchorPoint(engine::Point(0.5f, 0.5f));
    titleBar->setCascadeOpacityEnabled(true);
    titleBar->setPosition(size.width / 2, size.height - titleBar->getContentSize().height * 0.35f);
    engine::Sprite* title = LobbyArt::frameSprite("LobbyLayer/notice.png");
    title->setPosition(titleBar->getContentSize().width / 2, titleBar->getContentSize().height / 2);
    titleBar->addChild(title);
    addChild(titleBar);

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create(LobbyArt::frameSprite("Common/button_close_1.png"),
                                  LobbyArt::frameSprite("Common/button_close_2.png"), this,
                                  engine::menuSelector(&NoConnectAlert::onCloseCallback));
    close->setAnchorPoint(engine::Point(0.5f, 0.5f));
    close->setPosition(size.width - close->getContentSize().width * 0.4f,
                       size.height - close->getContentSize().height * 0.45f);
    getBoardMenu()->addChild(close, 0, kCloseButtonTag);

    MenuItemSpriteExt* ok = MenuItemSpriteExt::createWithTitle(
        LobbyArt::frameSprite("LobbyLayer/button_unlock.png"), LobbyArt::frameSprite("Common/str_ok.png"),
        this, engine::menuSelector(&NoConnectAlert::onCloseCallback));
    ok->setAnchorPoint(engine::Point(0.5f, 0.5f));
    ok->setCascadeOpacityEnabled(true);
    ok->setPosition(size.width / 2, ok->getContentSize().height * 0.5f + size.height * 0.06f);
    getBoardMenu()->addChild(ok, 0, kOkButtonTag);

    engine::String* text = qorvex::localizedText(qorvex::GameText::kNoNetworkMessage);
    const std::string font = LobbyArt::localizedFont(kNoticeFont);
    QXLabelBMFont* message = QXLabelBMFont::create(text ? text->getCString() : "", font.c_str(),
                                                   messageWidth(), kQXTextAlignmentCenter);
    if (message) {
        const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
        message->setLineBreakWithoutSpace(language != qorvex::kQXLanguageEnglish);
        if (language == qorvex::kQXLanguageRussian) {
            message->setLineKerning(kRussianLineKerning);
        }
        message->setAnchorPoint(engine::Point(0.5f, 0.5f));
        message->setPosition(size.width / 2, size.height / 2);
        addChild(message, 0, kMessageTag);
    }
    return true;
}

void NoConnectAlert::onCloseCallback(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    dismiss(true);
}
