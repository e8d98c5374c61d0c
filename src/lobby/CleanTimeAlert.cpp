/*
 * Offers to clear the mini slots' cooldown for gems and carries out the purchase. createView reads
 * the price once and uses that number for the button, the text, the analytics and the charge. A
 * tap on the button ends in one of three ways: the charge succeeds and the alert closes, the store
 * opens on top because gems are short, or nothing further happens. While on stage the alert also
 * listens for the cooldown being cleared and then closes itself.
 */
#include "lobby/CleanTimeAlert.h"

#include "lobby/ArtBoard.h"
#include "lobby/MiniSlotsNode.h"

#include "store/StoreAlert.h"

#include "ui/GridNode.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "platform/QXUmengHelper.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/TextFormat.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cstdio>

namespace {

const char* const kBackground = "Common/AlertBg_11.pvr.ccz";
const engine::Size kBoardArt(900.0f, 560.0f);

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The format must hold exactly one int conversion. Text beyond 47 characters would be cut off; the
// longest use here, "CleanCD_%d", needs at most 19 with a 32-bit int.
std::string numbered(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

CleanTimeAlert* CleanTimeAlert::create() {
    return finishCreate(new CleanTimeAlert(), ArtBoard::picture(kBackground));
}

void CleanTimeAlert::load() {
    ArtBoard::loadSheetWithTwin("Common/Common");
    // One frame stands for the whole lobby sheet: if it is already in the cache, the sheet is not
    // loaded again.
    if (!engine::SpriteFrameCache::shared().spriteFrameByName("LobbyLayer/MiniSlots/button_clean_1.png")) {
        LayerBoard::loadTextureForKey("LobbyLayer/LobbyLayer");
    }
}

void CleanTimeAlert::unload() {
    // Releases only the background and the localised font. The common and lobby sheets that load
    // may have brought in are left loaded.
    LayerBoard::unloadTextureForKey("Common/AlertBg_11");
    if (engine::String* font = getLocalizedFontName("Font/NoticeInfo")) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

bool CleanTimeAlert::createView() {
    AlertBase::createView();
    setName("CleanTimeAlert");
    setAnimationType(kAlertAnimationPop);
    // Places below are art pixels on a 900x560 board. On an alert of 450x280 the scale is 0.5, so
    // the close button at (840, 505) lands on (420, 252.5). Centred items take only the y from it.
    const ArtBoard art(getContentSize(), kBoardArt);
    const float centre = getContentSize().width / 2;

    engine::Sprite* title = ArtBoard::frame("Common/AlertTitleBg_3.png");
    title->setCascadeOpacityEnabled(true);
    title->setPosition(centre, art.at(0, 495).y);
    engine::Sprite* speedUp = ArtBoard::frame("LobbyLayer/MiniSlots/speedUp.png");
    speedUp->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(speedUp);
    addChild(title);

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("Common/button_close_1.png", "Common/button_close_2.png", this,
                                  engine::menuSelector(&CleanTimeAlert::closeMenuItemAction));
    if (close) {
        close->setPosition(art.at(840, 505));
        close->setScale(0.6f);
        close->setTag(kCloseTag);
        getBoardMenu()->addChild(close);
    }

    MenuItemSpriteExt* clean = MenuItemSpriteExt::create(
        "LobbyLayer/MiniSlots/button_clean_1.png", "LobbyLayer/MiniSlots/button_clean_2.png", this,
        engine::menuSelector(&CleanTimeAlert::cleanTimeMenuItemAction));
    if (clean) {
        clean->setCascadeOpacityEnabled(true);
        clean->setPosition(centre, art.at(0, 95).y);
        clean->setTag(kCleanTag);
        clean->setName("CleanTimeButton");
        getBoardMenu()->addChild(clean);
    }

    // The price is the model's, read once for the screen; the charge asks the model again.
    m_nGemsCost = player()->getMiniSlotsCleanCDCost();
    // Icon and price go into one grid, which is then centred on the button, so the pair stays in
    // the middle however many digits the price has.
    if (clean) {
        engine::Array* row = engine::Array::create();
        row->addObject(ArtBoard::frame("LobbyLayer/MiniSlots/icon_gems.png"));
        const std::string cost = numbered("%d", m_nGemsCost);
        if (QXLabelSpriteFrame* label =
                QXLabelSpriteFrame::create(cost.c_str(), "LobbyLayer/MiniSlots/GemsNumber/", nullptr)) {
            row->addObject(label);
        }
        if (GridNode* grid = GridNode::createWithArray(art.length(3.0f), row)) {
            grid->setAnchorPoint(engine::Point(0.5f, 0.5f));
            grid->setPosition(clean->getContentSize().width / 2, clean->getContentSize().height / 2);
            clean->addChild(grid, 2);
        }
    }

    // Uses the same stored price as the button, so the text and the button cannot disagree.
    const std::string info = qorvex::formatLocalizedText(qorvex::GameText::kCleanTimeAlertInfo, m_nGemsCost);
    if (QXLabelBMFont* label =
            QXLabelBMFont::create(info.c_str(), ArtBoard::localizedFontFile("Font/NoticeInfo").c_str(),
                                  art.length(535.0f), kQXTextAlignmentCenter)) {
        const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
        label->setLineBreakWithoutSpace(language != qorvex::kQXLanguageEnglish);
        if (language == qorvex::kQXLanguageRussian) {
            label->setLineKerning(art.length(8.0f));
        }
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setPosition(centre, art.at(0, 290).y);
        label->setTag(kInfoTag);
        addChild(label);
    }
    // Has to come after the price is read, because sendEvent reports m_nGemsCost.
    sendEvent("Level_Show", "UseGems_Show");
    return true;
}

void CleanTimeAlert::onEnter() {
    AlertBase::onEnter();
    // Paired with the removal in onExit, so the alert is registered only while on stage. Without
    // the removal, a later notification would still be sent to an alert that has left the screen.
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&CleanTimeAlert::notificationCDCleaned), kNotificationCDCleaned,
        nullptr);
}

void CleanTimeAlert::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationCDCleaned);
    AlertBase::onExit();
}

// Reports the player's level and the price under keys that name the stage, so one event name
// covers showing, tapping and buying. At level 12 and a price of 5 the values are "Level_12" and
// "Gems_5".
void CleanTimeAlert::sendEvent(const char* levelKey, const char* gemsKey) const {
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(numbered("Level_%d", player()->getLevel())), levelKey);
    attributes->setObject(engine::String::create(numbered("Gems_%d", m_nGemsCost)), gemsKey);
    qorvex::QXUmengHelper::event("CleanCDAlert", attributes);
}

void CleanTimeAlert::cleanTimeMenuItemAction(engine::Object*) {
    // One charge per offer: a tap that comes after the purchase (during the dismissal) does nothing.
    if (m_bDidCleanTime || isDidDismiss()) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    // Sent before the charge, so it counts taps that fail for lack of gems too; the DidClean pair
    // below is sent only after a successful charge.
    sendEvent("Level_ClickClean", "UseGems_ClickClean");
    // Passes the price the player was shown, not a freshly read one.
    const int result = player()->cleanMiniSlotsCD(m_nGemsCost);
    if (result == kGameUserResultTypeNotEnough) {
        // The alert stays open under the store and nothing is marked as bought, so the player can
        // get gems and tap the button again.
        if (StoreAlert* store = StoreAlert::create(kStoreGemsTab, kStoreSourceOutOfGemsCleanCD)) {
            store->setLastKeypadDelegate(this);
            store->showInNode(this, true);
        }
        return;
    }
    // Any other failure leaves the alert open and unmarked, so a further tap tries again.
    if (result != kGameUserResultTypeDone) {
        return;
    }
    // Recorded before the dismissal starts, so that code run by it already finds the purchase
    // noted.
    markDidCleanTime();
    dismiss(true);
    sendEvent("Level_DidClean", "UseGems_DidClean");
    // A second event, apart from the alert's own, files the spent gems by source: a price of 5
    // gives "CleanCD_5".
    engine::Dictionary* cost = engine::Dictionary::create();
    cost->setObject(engine::String::create(numbered("CleanCD_%d", m_nGemsCost)), "CostSource");
    qorvex::QXUmengHelper::event("Gems_Cost", cost);
}

void CleanTimeAlert::closeMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}

void CleanTimeAlert::notificationCDCleaned(engine::Object*) {
    // The offer has lost its purpose once the cooldown is gone, so the alert closes without
    // charging or marking a purchase.
    dismiss(true);
}
