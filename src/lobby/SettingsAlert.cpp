/*
 * Lays out the settings popup from art coordinates and wires its buttons to the action methods.
 * createView reads the saved AppSetting to give each switch its first state; after that a tap
 * flips the switch picture and the stored flag separately, and saves. The actions fetch AppSetting
 * or AppInfo from DataSource whenever they run, so no copy here can grow stale. Rating, support,
 * privacy options and the legal pages are handed on to the platform helpers.
 */
#include "lobby/SettingsAlert.h"

#include "lobby/ArtBoard.h"
#include "lobby/SwitchButton.h"

#include "ui/MenuItemSpriteExt.h"

#include "model/AppInfo.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"

#include "platform/GameSound.h"
#include "platform/QXGameCommon.h"
#include "platform/QXJniHelper.h"

#include "kit/BuildSettings.h"
#include "kit/QXLocalizedString.h"

#include "engine/base/String.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

namespace {

// Also the picture given to finishCreate; unload names the same texture without its extension, so
// the two must change together.
const char* const kBackground = "Common/AlertBg_2.pvr.ccz";
// The board the art places are given on.
const engine::Size kBoardArt(560.0f, 680.0f);

AppSetting* appSetting() {
    return DataSource::sharedDataSource()->getAppSetting();
}

// A label item whose normal and selected image are the same text.
engine::MenuItemSprite* linkItem(const char* text, float fontSize, engine::Object* target,
                                 engine::MenuSelector selector) {
    // Two separate labels are needed because the item takes one node for each state.
    engine::LabelSystemFont* normal = engine::LabelSystemFont::create(text, "", fontSize);
    engine::LabelSystemFont* selected = engine::LabelSystemFont::create(text, "", fontSize);
    return engine::MenuItemSprite::create(normal, selected, target, selector);
}

} // namespace

SettingsAlert* SettingsAlert::create() {
    return finishCreate(new SettingsAlert(), ArtBoard::picture(kBackground));
}

void SettingsAlert::load() {
    ArtBoard::loadSheetWithTwin("SettingsAlert/SettingsAlert");
    ArtBoard::loadSheetWithTwin("Common/Common");
}

void SettingsAlert::unload() {
    // The localized lookup yields the key of the sheet's language twin. Null means there is no
    // such key, and just the base sheet is dropped.
    if (engine::String* twin =
            qorvex::QXLocalizedString::sharedInstance()->getLocalizedString("SettingsAlert/SettingsAlert")) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
    LayerBoard::unloadTextureForKey("SettingsAlert/SettingsAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_2");
}

bool SettingsAlert::createView() {
    // Comes first, before the content size and the board menu are read for the layout below.
    AlertBase::createView();
    setName("SettingsAlert");
    setAnimationType(kAlertAnimationPop);

    // Converts places on the 560 x 680 art board to the popup's real size; y grows upward, so the
    // title at 594 sits near the top.
    const ArtBoard art(getContentSize(), kBoardArt);
    engine::Menu* menu = getBoardMenu();

    engine::Sprite* title = ArtBoard::frame("SettingsAlert/SettingTitle.png");
    // Centred on the real width, with just the height taken from the art.
    title->setPosition(getContentSize().width / 2, art.at(0, 594).y);
    addChild(title);

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("Common/button_close_1.png", "Common/button_close_2.png", this,
                                  engine::menuSelector(&SettingsAlert::closeMenuItemAction));
    if (close) {
        close->setPosition(art.at(498, 639));
        close->setTag(kCloseTag);
        menu->addChild(close);
    }

    // One switch line of the popup. y and captionRight are in art units, and captionRight is
    // measured from the icon column at 147, so a value of 30 puts the caption's x at 177. The tag
    // and the name identify the switch within the menu.
    struct Row {
        float y;
        const char* icon;
        const char* caption;
        float captionRight;
        bool on;
        engine::MenuSelector action;
        int tag;
        const char* name;
    };
    AppSetting* setting = appSetting();
    // The flags are read once, here, so each switch starts in step with its setting; the rows lie
    // 100 art units apart.
    const Row rows[] = {
        {489, "SettingsAlert/icon_music.png", "SettingsAlert/music.png", 30,
         setting->getIsBackgroundSoundOn(), engine::menuSelector(&SettingsAlert::musicSwitchButtonAction),
         kMusicSwitchTag, "MusicSwitch"},
        {389, "SettingsAlert/icon_sounds.png", "SettingsAlert/sounds.png", 30, setting->getIsEffectSoundOn(),
         engine::menuSelector(&SettingsAlert::soundsSwitchButtonAction), kSoundsSwitchTag, "SoundsSwitch"},
        {289, "SettingsAlert/icon_notice.png", "SettingsAlert/notice.png", 15, setting->getIsNotificationOn(),
         engine::menuSelector(&SettingsAlert::noticeSwitchButtonAction), kNoticeSwitchTag, "NoticeSwitch"},
    };
    for (const Row& row : rows) {
        engine::Sprite* icon = ArtBoard::frame(row.icon);
        icon->setPosition(art.at(147, row.y));
        addChild(icon);
        engine::Sprite* caption = ArtBoard::frame(row.caption);
        // The caption sits 20 art units lower than the icon and the switch of its row.
        caption->setPosition(art.at(147 + row.captionRight, row.y - 20));
        addChild(caption);
        // A switch that can't be created is left out, while its icon and caption stay.
        if (SwitchButton* button = SwitchButton::create(row.on)) {
            // The action must flip the setting as well as the button, since the button was given
            // just its starting value and no link to AppSetting.
            button->setTarget(this, row.action);
            button->setPosition(art.at(321, row.y));
            button->setTag(row.tag);
            button->setName(row.name);
            menu->addChild(button);
        }
    }

    // Builds a picture button whose pressed look is the same frame tinted to 200 of 255. The word
    // is a child of the item and not of either image, so it stays in place in both states. Its
    // anchor at the bottom centre makes 30 art units the gap below the word.
    const auto roundButton = [&](const char* picture, const char* word, float x, engine::MenuSelector action,
                                 int tag) {
        engine::Sprite* selected = ArtBoard::frame(picture);
        selected->setColor(engine::Color3B(200, 200, 200));
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(ArtBoard::frame(picture), selected, this, action);
        item->setPosition(art.at(x, 155));
        item->setTag(tag);
        engine::Sprite* text = ArtBoard::frame(word);
        text->setPosition(item->getContentSize().width / 2, art.length(30));
        text->setAnchorPoint(engine::Point(0.5f, 0.0f));
        item->addChild(text, 1);
        menu->addChild(item);
    };
    // Both buttons lie 120 art units from the middle of the board, rate at 280 + 120 = 400 and
    // support at 160.
    roundButton("SettingsAlert/button_rate.png", "SettingsAlert/rate.png", kBoardArt.width / 2 + 120,
                engine::menuSelector(&SettingsAlert::rateMenuItemAction), kRateTag);
    roundButton("SettingsAlert/button_support.png", "SettingsAlert/support.png", kBoardArt.width / 2 - 120,
                engine::menuSelector(&SettingsAlert::supportMenuItemAction), kSupportTag);

    engine::String* version = DataSource::sharedDataSource()->getAppInfo()->currentAppVersion();
    // A missing version leaves the bare "Ver:" instead of reading through a null pointer.
    const std::string versionText = "Ver:" + (version ? version->getString() : std::string());
    engine::LabelSystemFont* versionLabel =
        engine::LabelSystemFont::create(versionText, "Helvetica-Bold", art.length(17.5f));
    // Anchored at its left edge, so a longer version grows to the right and the start stays at 66.
    versionLabel->setAnchorPoint(engine::Point(0.0f, 0.5f));
    versionLabel->setPosition(art.at(66, 68));
    versionLabel->setTag(kVersionTag);
    addChild(versionLabel);

    const float linkSize = art.length(13.0f * 1.6f);
    // Decides between two links and three, and is asked once so that the spacing and the third
    // link agree.
    const bool privacyOptions = qorvex::QXGameCommon::isUMPPrivacyOptionsRequired();
    engine::MenuItemSprite* terms = linkItem("TermsOfUse", linkSize, this,
                                             engine::menuSelector(&SettingsAlert::termsOfUseMenuItemAction));
    terms->setPosition(art.at(102, 30));
    terms->setTag(kTermsOfUseTag);
    menu->addChild(terms);
    engine::MenuItemSprite* policy = linkItem(
        "PrivacyPolicy", linkSize, this, engine::menuSelector(&SettingsAlert::privacyPolicyMenuItemAction));
    // With three links they stand at 102, 247 and 400; with two, the policy takes the right-hand
    // place at 102 + 298 = 400.
    policy->setPosition(art.at(102 + (privacyOptions ? 145 : 298), 30));
    policy->setTag(kPrivacyPolicyTag);
    menu->addChild(policy);
    if (privacyOptions) {
        engine::MenuItemSprite* options =
            linkItem("PrivacyOptions", linkSize, this,
                     engine::menuSelector(&SettingsAlert::privacyOptionsMenuItemAction));
        options->setPosition(art.at(400, 30));
        options->setTag(kPrivacyOptionsTag);
        menu->addChild(options);
    }
    return true;
}

void SettingsAlert::closeMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}

// Flips the picture and the setting independently. They stay in step because both began with the
// same value and both change on each tap; changing the setting elsewhere while the popup is open
// would part them.
void SettingsAlert::musicSwitchButtonAction(engine::Object* sender) {
    playEffect(kSoundEffectButtonTap, false);
    if (auto* button = dynamic_cast<SwitchButton*>(sender)) {
        button->toggle();
    }
    AppSetting* setting = appSetting();
    setting->setIsBackgroundSoundOn(!setting->getIsBackgroundSoundOn());
    DataSource::saveDataSource();
    // Read after the flip, so it is the new state: the lobby music starts or stops at once,
    // without waiting for the next scene.
    if (setting->getIsBackgroundSoundOn()) {
        GameSound::sharedGameSound()->playBackground(kSoundBackgroundLobby, true);
    } else {
        GameSound::sharedGameSound()->stopBackground();
    }
}

void SettingsAlert::soundsSwitchButtonAction(engine::Object* sender) {
    // Requested before the flip, while the old setting still holds.
    playEffect(kSoundEffectButtonTap, false);
    if (auto* button = dynamic_cast<SwitchButton*>(sender)) {
        button->toggle();
    }
    AppSetting* setting = appSetting();
    setting->setIsEffectSoundOn(!setting->getIsEffectSoundOn());
    DataSource::saveDataSource();
}

// Just the stored flag changes here; whatever depends on it has to read it from AppSetting later.
void SettingsAlert::noticeSwitchButtonAction(engine::Object* sender) {
    playEffect(kSoundEffectButtonTap, false);
    if (auto* button = dynamic_cast<SwitchButton*>(sender)) {
        button->toggle();
    }
    AppSetting* setting = appSetting();
    setting->setIsNotificationOn(!setting->getIsNotificationOn());
    DataSource::saveDataSource();
}

void SettingsAlert::rateMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    // The flag records the tap and not an actual rating. It is saved the first time only, before
    // the page opens, while the page opens on every tap.
    if (!info->getDidRate()) {
        info->setDidRate(true);
        DataSource::saveDataSource();
    }
    qorvex::QXGameCommon::openRateUrl();
}

void SettingsAlert::supportMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    qorvex::QXGameCommon::showGameSupport();
}

void SettingsAlert::termsOfUseMenuItemAction(engine::Object*) {
    // The pointer from c_str is used within this one expression, so it holds even for a temporary.
    // Unlike the buttons, the links play no tap sound.
    qorvex::QXJniOpenUrl(qorvex::BuildSettings::current().termsOfUseUrl.c_str());
}

void SettingsAlert::privacyPolicyMenuItemAction(engine::Object*) {
    qorvex::QXJniOpenUrl(qorvex::BuildSettings::current().privacyPolicyUrl.c_str());
}

void SettingsAlert::privacyOptionsMenuItemAction(engine::Object*) {
    qorvex::QXGameCommon::showUMPPrivacyOptionsForm();
}
