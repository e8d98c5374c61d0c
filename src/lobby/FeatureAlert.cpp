/*
 * Builds the parts of an alert that promotes one app: title bar, icon place, description, install
 * button and close button. The constructor loads the textures before init runs, and the destructor
 * unloads them. init adds the title to the content node, while the getters create their piece,
 * place it on the same art board and return it without adding it. The wording depends on the unit
 * from getUnit: with points it offers a reward, without them it just invites the player to play.
 */
#include "lobby/FeatureAlert.h"

#include "lobby/ArtBoard.h"

#include "ui/LayerBoard.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextFormat.h"
#include "kit/TextKeys.h"

#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

#include <cmath>

namespace {

// The art board the places are given on, fitted into the background.
const engine::Size kBoardArt(700.0f, 520.0f);

// A text that cannot be found becomes an empty string, so callers can pass the result straight to
// a format.
std::string textOf(const qorvex::TextKey& key) {
    engine::String* text = qorvex::localizedText(key);
    return text ? text->getString() : std::string();
}

// Both Chinese settings share one name; every other language gets the English one. The unit must
// not be null, which descriptionText checks before calling.
std::string nameOf(const qorvex::QXAdUnit* unit) {
    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    const bool chinese =
        language == qorvex::kQXLanguageSimplifiedChinese || language == qorvex::kQXLanguageTraditionalChinese;
    engine::String* name = chinese ? unit->getAppNameZh() : unit->getAppNameEn();
    return name ? name->getString() : std::string();
}

} // namespace

// Loading here makes the sheets available before init creates the first sprite.
FeatureAlert::FeatureAlert() {
    load();
}

FeatureAlert::~FeatureAlert() {
    unload();
}

FeatureAlert* FeatureAlert::create() {
    auto* alert = new FeatureAlert();
    return engine::autoreleasedIf(alert, alert->init());
}

void FeatureAlert::load() {
    ArtBoard::loadSheetWithTwin("Common/Common");
    LayerBoard::loadTextureForKey("LobbyLayer/FeatureAlert");
}

// Also drops the background picture and the caption font, which load does not mention: getBGSprite
// and getInstallMenuItem bring them into use. The font name depends on the language and can be
// null, in which case that step is skipped.
void FeatureAlert::unload() {
    LayerBoard::unloadTextureForKey("LobbyLayer/FeatureAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_9");
    if (engine::String* font = getLocalizedFontName("Font/FeatureAlertInfo")) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

bool FeatureAlert::init() {
    // The base must be set up first, as the content node and its size are used right after.
    if (!QXAdAlertBase::init()) {
        return false;
    }
    engine::Node* content = getContentNode();
    const ArtBoard art(content->getContentSize(), kBoardArt);
    engine::Sprite* titleBar = ArtBoard::frame("Common/AlertTitleBg_1.png");
    // Just the height comes from the art board; x is the real middle of the content. The title
    // image takes the same position one layer higher, so it lies on the bar.
    titleBar->setPosition(content->getContentSize().width / 2, art.at(0, 470).y);
    content->addChild(titleBar, 2);
    engine::String* titleName = qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(
        "FeatureAlert/title", qorvex::kLocalizedFileTypePng);
    engine::Sprite* title = ArtBoard::frame(titleName ? titleName->getString() : std::string());
    title->setPosition(titleBar->getPosition());
    content->addChild(title, 3);
    return true;
}

engine::Sprite* FeatureAlert::getBGSprite() {
    return ArtBoard::picture("Common/AlertBg_9.pvr.ccz");
}

// Two resolution types have a size of their own; any other gets 80 by 80.
engine::Size FeatureAlert::getIconSize() {
    const qorvex::QXResolutionType type =
        qorvex::QXResolutionHelper::sharedResolutionHelper()->getResolutionType();
    if (type == qorvex::kQXResolution_640x960) {
        return engine::Size(60.0f, 60.0f);
    }
    if (type == qorvex::kQXResolution_1536x2048) {
        return engine::Size(100.0f, 100.0f);
    }
    return engine::Size(80.0f, 80.0f);
}

engine::Point FeatureAlert::getIconPosition() {
    const ArtBoard art(getContentNode()->getContentSize(), kBoardArt);
    return art.at(138, 314);
}

std::string FeatureAlert::installCaption(const qorvex::QXAdUnit* unit) {
    // The cast drops the fraction before the test: 12.9 points give a caption with 12, while 0.5
    // becomes 0 and gives the play-now text. A null unit counts as 0 points.
    const int points = unit ? static_cast<int>(unit->getPoints()) : 0;
    if (points > 0) {
        return qorvex::formatLocalizedText(qorvex::GameText::kFeatureAlertGetCoins, points);
    }
    return textOf(qorvex::GameText::kFeatureAlertPlayNow);
}

std::string FeatureAlert::descriptionText(const qorvex::QXAdUnit* unit) {
    if (!unit) {
        return std::string();
    }
    // The texts and the name are arguments, never formats.
    if (unit->getPoints() > 0.0f) {
        // With texts A, B and C, the name Foo and 50 points, the result is "A Foo B 50 C!". The
        // number is cast because %d needs an int.
        return engine::formatText("%s %s %s %d %s!", textOf(qorvex::UIText::kFeatureAlertInstall1).c_str(),
                                  nameOf(unit).c_str(), textOf(qorvex::UIText::kFeatureAlertInstall2).c_str(),
                                  static_cast<int>(unit->getPoints()),
                                  textOf(qorvex::DefaultText::kQXPointWallSuffix).c_str());
    }
    // Without points there are two lines: the invitation, then the name with an exclamation mark.
    return engine::formatText("%s\n%s!", textOf(qorvex::UIText::kInstallAndPlay).c_str(),
                              nameOf(unit).c_str());
}

engine::MenuItem* FeatureAlert::getInstallMenuItem() {
    MenuItemSpriteExt* install = MenuItemSpriteExt::create("FeatureAlert/button_install.png",
                                                           "FeatureAlert/button_install.png", nullptr);
    // Without its art there is no button, and the caller gets null.
    if (!install) {
        return nullptr;
    }
    const ArtBoard art(getContentNode()->getContentSize(), kBoardArt);
    install->setPosition(getContentNode()->getContentSize().width / 2, art.at(0, 110).y);
    const std::string font = ArtBoard::localizedFontFile("Font/FeatureAlertInfo");
    // The caption is optional: if the label cannot be made, the button is returned without text.
    // Otherwise it becomes a child of the button and moves with it, and its tag lets it be found
    // again.
    if (QXLabelBMFont* caption = QXLabelBMFont::create(installCaption(getUnit()).c_str(), font.c_str())) {
        caption->setAnchorPoint(engine::Point(0.5f, 0.5f));
        caption->setPosition(install->getContentSize().width / 2,
                             install->getContentSize().height / 2 - 1.0f);
        caption->setTag(kCaptionTag);
        install->addChild(caption, 1);
    }
    return install;
}

engine::MenuItem* FeatureAlert::getCloseMenuItem() {
    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("Common/button_close_1.png", "Common/button_close_2.png", nullptr);
    // Placed and shrunk just if it was created; otherwise null is returned.
    if (close) {
        const ArtBoard art(getContentNode()->getContentSize(), kBoardArt);
        close->setPosition(art.at(627, 460));
        close->setScale(0.6f);
    }
    return close;
}

engine::Node* FeatureAlert::getDescriptionNode() {
    const ArtBoard art(getContentNode()->getContentSize(), kBoardArt);
    engine::LabelSystemFont* label =
        engine::LabelSystemFont::create(descriptionText(getUnit()), "Helvetica-Bold", art.length(36.0f),
                                        engine::Size(art.length(314), art.length(250)),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setAnchorPoint(engine::Point(0.0f, 0.5f));
    label->setPosition(art.at(252, 317));
    return label;
}

engine::Node* FeatureAlert::getLoadingIconSprite() {
    engine::Sprite* loading = ArtBoard::frame("FeatureAlert/loading.png");
    loading->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // One full turn every 2 seconds, without end. The centre anchor makes the picture turn on the
    // spot.
    loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    return loading;
}
