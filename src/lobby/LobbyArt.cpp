/*
 * Gathers the sprite, sheet, font and text helpers that the lobby screen and its notice popups
 * build on. Sprite helpers look frames up in the shared cache, so the matching sheet has to be
 * loaded first or the result is an empty sprite. The notice parts share one look: title bar, close
 * button and message are made separately, and unloadNoticeAlert releases the background and font
 * afterwards.
 */
#include "lobby/LobbyArt.h"

#include "ui/LayerBoard.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"

#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

engine::Sprite* LobbyArt::frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* LobbyArt::fileSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

void LobbyArt::loadWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    // The string table maps the sheet key to a second key for the current language; with no entry,
    // the base sheet alone is loaded.
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void LobbyArt::unloadWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

std::string LobbyArt::localizedFont(const char* key) {
    engine::String* file =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(key, qorvex::kLocalizedFileTypeFnt);
    // With no localised file the key itself names the font: Font/NoticeInfo becomes
    // Font/NoticeInfo.fnt.
    return file ? file->getCString() : std::string(key) + ".fnt";
}

bool LobbyArt::isWideFit() {
    return qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType() ==
           qorvex::kQXFitResolution_480x854;
}

engine::Point LobbyArt::fitPoint(const engine::Point& at800, const engine::Point& at854) {
    return isWideFit() ? at854 : at800;
}

// Scans once from left to right: "%d of %d, 50%%" with 3 and 10 gives "3 of 10, 50%". Numbers left
// over are ignored, and a "%d" with no number left stays in the text.
std::string LobbyArt::fillNumbers(const std::string& format, std::initializer_list<long long> numbers) {
    std::string text;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // The length test comes before format[i + 1] is read, so a lone percent sign at the end is
        // copied as it is.
        if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            text.push_back('%');
            ++i;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 'd' && next != numbers.end()) {
            text += std::to_string(*next++);
            ++i;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

engine::Sprite* LobbyArt::noticeTitleBar() {
    engine::Sprite* bar = frameSprite("Common/AlertTitleBg_3.png");
    bar->setAnchorPoint(engine::Point(0.5f, 0.5f));
    bar->setCascadeOpacityEnabled(true);
    engine::Sprite* title = frameSprite("LobbyLayer/notice.png");
    title->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(title);
    return bar;
}

MenuItemSpriteExt* LobbyArt::closeButton(engine::Object* target, engine::MenuSelector selector) {
    MenuItemSpriteExt* close = MenuItemSpriteExt::create(
        frameSprite("Common/button_close_1.png"), frameSprite("Common/button_close_2.png"), target, selector);
    close->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return close;
}

QXLabelBMFont* LobbyArt::noticeMessage(const char* text, float width, float russianLineKerning) {
    const std::string font = localizedFont("Font/NoticeInfo");
    QXLabelBMFont* message = QXLabelBMFont::create("", font.c_str(), width, kQXTextAlignmentCenter);
    if (!message) {
        return nullptr;
    }
    const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
    // Languages other than English may break a line where there is no space, which text written
    // without spaces needs in order to wrap.
    message->setLineBreakWithoutSpace(language != qorvex::kQXLanguageEnglish);
    if (language == qorvex::kQXLanguageRussian) {
        message->setLineKerning(russianLineKerning);
    }
    message->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The text is set last, when width, break rule and kerning are already in place; null shows as
    // an empty message.
    message->setString(text ? text : "");
    return message;
}

void LobbyArt::unloadNoticeAlert() {
    LayerBoard::unloadTextureForKey("Common/AlertBg_11");
    if (engine::String* font = getLocalizedFontName("Font/NoticeInfo")) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}
