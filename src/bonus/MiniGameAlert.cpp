/*
 * Shared base of the mini-game popups: it picks the popup for a machine, runs its two-step
 * construction and supplies the parts the games draw with. A popup first gets its background, then
 * loads its resources, then builds its view. createIntro lays out the opening page, addIntroLine
 * fills it, and leaveIntro takes it down once, guarded by a flag. Missing art, text or fonts turn
 * into empty nodes, so layout code can go on without null checks. Distances are given in art
 * pixels and multiplied by artScale.
 */
#include "bonus/MiniGameAlert.h"

#include "bonus/MiniGameAlert_1.h"
#include "bonus/MiniGameAlert_1001.h"
#include "bonus/MiniGameAlert_2.h"
#include "bonus/MiniGameAlert_3.h"
#include "bonus/MiniGameAlert_4.h"
#include "bonus/MiniGameAlert_5.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "slots/Slots.h"
#include "slots/SlotsDefine.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextKeys.h"
#include "ui/QXLabelBMFont.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/Animate.h"
#include "engine/runtime/Animation.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

// An unlisted machine type gives null, so the caller has to check before showing the popup.
MiniGameAlert* MiniGameAlert::createWithSlotsType(int slotsType) {
    switch (slotsType) {
    case kSlotsType1:
        return MiniGameAlert_1::create();
    case kSlotsType2:
        return MiniGameAlert_2::create();
    case kSlotsType3:
        return MiniGameAlert_3::create();
    case kSlotsType4:
        return MiniGameAlert_4::create();
    case kSlotsType5:
        return MiniGameAlert_5::create();
    case kSlotsType1001:
        return MiniGameAlert_1001::createFromFile();
    default:
        return nullptr;
    }
}

// Takes over the caller's reference to a new popup: it is released on either failure and
// autoreleased on success, so the caller must not release it. load() runs before createView() so
// that the view finds its sprite frames in the cache.
MiniGameAlert* MiniGameAlert::initGame(MiniGameAlert* game, const char* backgroundFile) {
    if (!game->initWithBackgroundNode(frameSpriteOrFile(backgroundFile))) {
        game->release();
        return nullptr;
    }
    game->load();
    if (!game->createView()) {
        game->release();
        return nullptr;
    }
    game->setName("MiniGameAlert");
    return engine::autoreleased(game);
}

void MiniGameAlert::showResultAlert() {
    if (m_bResultShown) {
        return;
    }
    AlertBase* result = createResultAlert();
    if (!result) {
        return;
    }
    // Set only once a result exists, so a failed creation can be tried again while a second call
    // after success does nothing.
    m_bResultShown = true;
    result->showInNode(this, true);
}

AlertBase* MiniGameAlert::createResultAlert() {
    return MiniGameResultAlert::create();
}

Slots* MiniGameAlert::currentSlots() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    return user ? user->getCurrentSlots() : nullptr;
}

engine::Sprite* MiniGameAlert::frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = nullptr;
    // The cache is asked first, and an unknown frame becomes an empty sprite of no size instead of
    // null.
    if (engine::SpriteFrameCache::shared().spriteFrameByName(frameName)) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* MiniGameAlert::frameSpriteOrFile(const std::string& file) {
    // The name is opened as an image file and is not looked up among the cached frames.
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Node* MiniGameAlert::greenButtonImage(const char* captionFrame, bool pressed) {
    engine::Sprite* button = frameSprite("Common/button_green.png");
    engine::Sprite* caption = frameSprite(captionFrame);
    caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(caption);
    if (pressed) {
        // The tint is set on button and caption separately; 200 of 255 darkens both to about 78
        // percent.
        const engine::Color3B tint(200, 200, 200);
        button->setColor(tint);
        caption->setColor(tint);
    }
    return button;
}

engine::MenuItemSprite* MiniGameAlert::greenButton(const char* captionFrame, engine::Object* target,
                                                   engine::MenuSelector selector) {
    // Two images are built because a node can have only one parent and the item holds both states.
    return engine::MenuItemSprite::create(greenButtonImage(captionFrame),
                                          greenButtonImage(captionFrame, true), target, selector);
}

void MiniGameAlert::createIntro(bool titleInIntro, engine::MenuItemSprite* okButton) {
    setAnimationType(kAlertAnimationTop);
    const engine::Size size = getContentSize();
    const float art = artScale();
    m_pIntroNode = engine::Node::create();
    m_pIntroNode->setAnchorPoint(engine::Point(0, 0));
    addChild(m_pIntroNode);
    engine::Sprite* title = frameSprite("MiniGameAlert/title.png");
    title->setPosition(size.width / 2, size.height - 50 * art);
    // A title inside the intro node disappears with it in leaveIntro; one added to the popup stays
    // above the board.
    if (titleInIntro) {
        m_pIntroNode->addChild(title);
    } else {
        addChild(title);
    }
    m_pOkButton = okButton ? okButton
                           : greenButton("Common/str_ok.png", this,
                                         engine::menuSelector(&MiniGameAlert::okMenuItemAction));
    // A button passed in by the game may carry another target, so it is pointed at the same
    // handler as the default one.
    m_pOkButton->setTarget(this, engine::menuSelector(&MiniGameAlert::okMenuItemAction));
    m_pOkButton->setPosition(size.width / 2, 80 * art);
    m_pOkButton->setTag(kOkButtonTag);
    m_pOkButton->setName("MiniGameStartButton");
    // The button sits in the board's menu, not in the intro node, which is why leaveIntro has to
    // hide it separately.
    getBoardMenu()->addChild(m_pOkButton);
}

// Needs createIntro to have run, as the line is added to the intro node. heightShare is a fraction
// of the popup's height measured from the bottom: 0.5 puts icon and text on the middle line.
void MiniGameAlert::addIntroLine(const char* iconFrame, const char* textKey, float heightShare,
                                 float iconScale) {
    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Sprite* icon = frameSprite(iconFrame);
    icon->setScale(iconScale);
    icon->setPosition(80 * art, size.height * heightShare);
    m_pIntroNode->addChild(icon);
    engine::Sprite* tip = frameSprite("MiniGameAlert/tipBg.png");
    tip->setAnchorPoint(engine::Point(0, 0.5f));
    tip->setPosition(150 * art, size.height * heightShare);
    m_pIntroNode->addChild(tip);
    // Wrapping 40 art pixels short of the strip leaves a margin of 20 on both sides, as the text
    // starts at 20.
    engine::Node* text = infoLabel(textKey, tip->getContentSize().width - 40 * art, 12);
    text->setPosition(20 * art, tip->getContentSize().height / 2);
    tip->addChild(text);
}

void MiniGameAlert::addCornerHints(float y, bool hangInRussian) {
    const engine::Size size = getContentSize();
    const float art = artScale();
    // An anchor of 1 hangs the hints wholly below y, while 0.5 centres them on it.
    const float hang = hangInRussian && isRussian() ? 1.0f : 0.5f;
    engine::Sprite* left = frameSprite("MiniGameAlert/tip_3.png");
    left->setAnchorPoint(engine::Point(0, hang));
    left->setScale(0.6f);
    left->setPosition(20 * art, y);
    addChild(left, 0, kLeftHintTag);
    engine::Sprite* right = frameSprite("MiniGameAlert/tip_4.png");
    right->setAnchorPoint(engine::Point(1, hang));
    right->setScale(0.6f);
    right->setPosition(size.width - 20 * art, y);
    addChild(right, 0, kRightHintTag);
}

// Returns true only on the call that really leaves the intro, so a second tap cannot build the
// board twice. A null sender means the game left by itself, and no tap sound is played.
bool MiniGameAlert::leaveIntro(engine::Object* sender) {
    if (m_bBoardBuilt || !m_pOkButton) {
        return false;
    }
    m_bBoardBuilt = true;
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    m_pOkButton->setVisible(false);
    // Hidden and also disabled, since the button remains in the menu.
    m_pOkButton->setEnabled(false);
    if (m_pIntroNode) {
        m_pIntroNode->removeFromParentAndCleanup(true);
        m_pIntroNode = nullptr;
    }
    return true;
}

void MiniGameAlert::loadWithTwin(const char* key) {
    LayerBoard::loadTextureForKey(key);
    // The localized table maps a sheet's key to the key of its translated twin; with no entry only
    // the plain sheet is loaded.
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

void MiniGameAlert::loadGameSheets(const char* key) {
    loadWithTwin(key);
    loadWithTwin("Common/Common");
}

// Mirrors loadWithTwin and looks the twin up again, so the language must not change between the
// two calls or a different sheet would be unloaded.
void MiniGameAlert::unloadWithTwin(const char* key) {
    LayerBoard::unloadTextureForKey(key);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
}

int MiniGameAlert::boxValue(int index) {
    Slots* slots = currentSlots();
    engine::Array* values = slots ? slots->getBoxBonusReward() : nullptr;
    // The negative test has to come before the cast to an unsigned index. With five values, index
    // 5 or -1 gives 0, the same as a missing machine or list.
    if (!values || index < 0 || index >= static_cast<int>(values->count())) {
        return 0;
    }
    auto* value = engine::cast<engine::Integer>(values->objectAtIndex(static_cast<std::size_t>(index)));
    return value ? value->getValue() : 0;
}

bool MiniGameAlert::isRussian() {
    return qorvex::QXLanguageHelper::getCurrentLanguage() == qorvex::kQXLanguageRussian;
}

// Fits not named here, whatever their size, take the medium value.
float MiniGameAlert::byFit(float small, float medium, float large) {
    switch (qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) {
    case qorvex::kQXFitResolution_320x480:
    case qorvex::kQXFitResolution_320x568:
        return small;
    case qorvex::kQXFitResolution_768x1024:
        return large;
    default:
        return medium;
    }
}

float MiniGameAlert::artPoints(float artPixels) {
    const qorvex::QXFitResolutionType fit =
        qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType();
    const bool artFit = fit == qorvex::kQXFitResolution_480x800 || fit == qorvex::kQXFitResolution_480x854;
    // Converts only on the two 480-wide fits; elsewhere the result is 0, so the adjustment
    // vanishes instead of scaling.
    return artFit ? artPixels / qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280)
                  : 0.0f;
}

float MiniGameAlert::artScale() {
    // Points per art pixel: with a content scale of 2, 80 art pixels become 40 points. Unlike
    // artPoints it applies on every fit.
    return 1.0f / qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280);
}

// The text falls back to an empty string and the font to the unlocalized one; if the label still
// cannot be made, a plain node takes its place. Both are anchored at the left middle, so callers
// position them alike.
engine::Node* MiniGameAlert::infoLabel(const char* key, float wrapWidth, float russianLineSpacing) {
    engine::String* text =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, qorvex::kGameTextTable);
    engine::String* font = getLocalizedFontName("Font/MiniGameAlertInfo_1");
    const std::string fntFile = std::string(font ? font->getCString() : "Font/MiniGameAlertInfo_1") + ".fnt";
    QXLabelBMFont* fontLabel =
        QXLabelBMFont::create(text ? text->getCString() : "", fntFile.c_str(), wrapWidth);
    engine::Node* label = fontLabel;
    if (!fontLabel) {
        label = engine::Node::create();
    } else if (russianLineSpacing != 0 && isRussian()) {
        fontLabel->setLineKerning(artPoints(russianLineSpacing));
    }
    label->setAnchorPoint(engine::Point(0, 0.5f));
    return label;
}

void MiniGameAlert::unloadInfoFont() {
    // Uses the font key without the ".fnt" ending that infoLabel adds for the label.
    if (engine::String* font = getLocalizedFontName("Font/MiniGameAlertInfo_1")) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

void MiniGameAlert::addMarquee() {
    char name[48];
    std::vector<engine::SpriteFrame*> frames;
    for (int f = 1; f <= 3; ++f) {
        std::snprintf(name, sizeof name, "MiniGameAlert/light_%d.png", f);
        frames.push_back(engine::SpriteFrameCache::shared().spriteFrameByName(name));
    }
    // All three frames are needed to animate; if one is missing the lights stay still.
    const bool animated = frames[0] && frames[1] && frames[2];
    engine::Node* marquee = engine::Node::create();
    marquee->setTag(kMarqueeTag);
    addChild(marquee, 5);
    // Centred on the popup, hanging from its top edge.
    const engine::Size size = getContentSize();
    // The medium pitch comes to about 21.1 points, between 15 and 27.
    const float pitch = byFit(15, 27 * 0.78125f, 27);
    const float top = size.height - 4 * artScale();
    for (int k = 0; k < kMarqueeLightCount; ++k) {
        std::snprintf(name, sizeof name, "MiniGameAlert/light_%d.png", k % 3 + 1);
        engine::Sprite* light = frameSprite(name);
        light->setAnchorPoint(engine::Point(0.5f, 1));
        // The integer half of the count is subtracted, so the light with that index lands exactly
        // on the centre line.
        light->setPosition(size.width / 2 + pitch * static_cast<float>(k - kMarqueeLightCount / 2), top);
        marquee->addChild(light);
        if (animated) {
            // Each light starts one frame after its left neighbour: light 0 runs 1, 2, 3 and light
            // 1 runs 2, 3, 1. Every half second a light takes the picture its right neighbour had,
            // so the pattern travels left and repeats after 1.5 seconds.
            const std::vector<engine::SpriteFrame*> order = {frames[k % 3], frames[(k + 1) % 3],
                                                             frames[(k + 2) % 3]};
            light->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(order, 0.5f))));
        }
    }
}
