/*
 * Builds the bottom bar of the machine scene and keeps its labels, buttons and spin face in step
 * with the player model. init creates the parts from left to right and fills them once. After that
 * the scene calls updateWithStatus on each change of state, which locks or frees the buttons and
 * leaves the choice of spin face mostly to updateFreeOrAutoSpinState. The booster badge arrives
 * separately, by a notification that is observed while the layer is on stage.
 */
#include "game/GameBottomHubLayer.h"

#include "game/HubArt.h"
#include "game/SpinButton.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "slots/SlotsDefine.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

namespace {

// The scene's status values.
const int kStatusIdle = 1;
const int kStatusSpinning = 3;
const int kStatusResult = 4;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

void centre(engine::Node* parent, engine::Node* child) {
    // The position is in the parent's own coordinates, so the parent needs its final content size
    // before this call.
    child->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    parent->addChild(child);
}

// A bet button picture: the blue button (with the disabled tint over it), its icon centred.
engine::Sprite* betPicture(const char* picture, bool disabled, const char* icon, bool flipped) {
    engine::Sprite* button = hubart::frame(picture);
    button->setFlipX(flipped);
    if (disabled) {
        // The tint is added before the icon, so it covers the button but not the icon on top.
        engine::Sprite* tint = hubart::frame("GameLayer/btn_blue_dis.png");
        tint->setFlipX(flipped);
        centre(button, tint);
    }
    centre(button, hubart::frame(icon));
    return button;
}

engine::MenuItemSprite* betItem(const char* icon, bool flipped) {
    // Normal, pressed and disabled pictures. The disabled one is the normal button under the tint,
    // and flipping mirrors the button but leaves the icon as drawn.
    return engine::MenuItemSprite::create(betPicture("GameLayer/btn_blue_nor.png", false, icon, flipped),
                                          betPicture("GameLayer/btn_blue_dow.png", false, icon, flipped),
                                          betPicture("GameLayer/btn_blue_nor.png", true, icon, flipped));
}

engine::Sprite* captioned(const char* picture, const char* caption) {
    engine::Sprite* button = hubart::frame(picture);
    centre(button, hubart::frame(caption));
    return button;
}

const char* boosterBadge(int type) {
    switch (type) {
    case kBoostersTypeX2:
        return "GameLayer/booster_X2.png";
    case kBoostersTypeX3:
        return "GameLayer/booster_X3.png";
    case kBoostersTypeX5:
        return "GameLayer/booster_X5.png";
    case kBoostersTypeX10:
        return "GameLayer/booster_X10.png";
    default:
        // Null means that this type has no badge; useBoosters then leaves the button bare.
        return nullptr;
    }
}

} // namespace

GameBottomHubLayer* GameBottomHubLayer::create() {
    GameBottomHubLayer* layer = new GameBottomHubLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool GameBottomHubLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size window = engine::Director::shared().getWinSize();
    const float w = window.width;

    // The file holds the right half of the bar.
    engine::Sprite* right = engine::Sprite::create("GameLayer/bottomHub.pvr.ccz");
    engine::Sprite* left = engine::Sprite::create("GameLayer/bottomHub.pvr.ccz");
    // Both halves or neither: they meet at the middle of the screen, and one alone would leave a
    // bar cut in two.
    if (right && left) {
        right->setAnchorPoint(engine::Point(0, 0));
        right->setPosition(w / 2, 0);
        addChild(right);
        left->setAnchorPoint(engine::Point(1, 0));
        left->setFlipX(true);
        left->setPosition(w / 2, 0);
        addChild(left);
    }
    // Reads the machine from the model, so the scene must set the current slots type before it
    // creates this layer.
    if (user()->getCurrentSlotsType() == kSlotsType1001) {
        addChild(hubart::decoration("ExtraImage/decorate_3.png", 160, 75, 165), 1);
    }

    const float rowY = hubart::number(69);
    engine::Sprite* plate = hubart::frame("GameLayer/labelBg_1.png");
    // Horizontal places are fractions of the screen width taken from the art: 0.20703125 of 1280
    // is 265, and the pay table's 0.0421875 is 54.
    plate->setPosition(w * 0.20703125f, rowY);
    addChild(plate);
    const engine::Size plateSize = plate->getContentSize();
    engine::Sprite* caption = hubart::frame("GameLayer/totalBet.png");
    caption->setPosition(plateSize.width / 2, plateSize.height * 0.7f);
    plate->addChild(caption);
    m_pTotalBetLabel = AnimateLabel::create("", "GameLayer/betNumber/", "GameLayer/GameLayer.pvr.ccz");
    // Anchored at its top edge, so the number hangs down from 55 % of the plate's height and stays
    // clear of the caption.
    m_pTotalBetLabel->setAnchorPoint(engine::Point(0.5f, 1));
    m_pTotalBetLabel->setAbbreviation(true, 7, 10, false);
    m_pTotalBetLabel->setPosition(plateSize.width / 2, plateSize.height * 0.55f);
    m_pTotalBetLabel->setCharacterOffset(engine::Point(hubart::number(-10), 0));
    m_pTotalBetLabel->setPerfectWidth(hubart::number(170));
    plate->addChild(m_pTotalBetLabel);

    engine::Menu* betMenu = engine::Menu::create();
    // With the menu at the origin, item positions are the same as layer positions, so the plate's
    // position can be used for them directly.
    betMenu->setPosition(0, 0);
    addChild(betMenu, 3);
    m_pReduceBetItem = betItem("GameLayer/icon_-.png", true);
    m_pAddBetItem = betItem("GameLayer/icon_+.png", false);
    // Puts each bet button's outer edge 8 art units inside the plate's end. With a plate 300 wide,
    // a button 60 wide and a scale of 1, the inset is 150 - 30 - 8 = 112, and the button ends at
    // 142 of 150.
    const float inset = plateSize.width / 2 - m_pAddBetItem->getContentSize().width / 2 - hubart::number(8);
    m_pReduceBetItem->setPosition(plate->getPosition() - engine::Point(inset, 0));
    m_pAddBetItem->setPosition(plate->getPosition() + engine::Point(inset, 0));
    betMenu->addChild(m_pReduceBetItem);
    betMenu->addChild(m_pAddBetItem);

    engine::Sprite* winCaption = hubart::frame("GameLayer/win.png");
    winCaption->setPosition(w * 0.5f, hubart::number(106));
    addChild(winCaption);
    m_pWinLabel = AnimateLabel::create("0.00", "GameLayer/winNumber_1/", "GameLayer/GameLayer.pvr.ccz");
    m_pWinLabel->setAbbreviation(true, 7, 10, false);
    m_pWinLabel->setPosition(w * 0.5f, hubart::number(50));
    m_pWinLabel->setCharacterOffset(engine::Point(hubart::number(-10), 0));
    m_pWinLabel->setPerfectWidth(hubart::number(270));
    addChild(m_pWinLabel);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 3);
    m_pPayTableItem = engine::MenuItemSprite::create(hubart::frame("GameLayer/button_paytable_1.png"),
                                                     hubart::frame("GameLayer/button_paytable_2.png"),
                                                     hubart::frame("GameLayer/button_paytable_3.png"));
    m_pPayTableItem->setPosition(w * 0.0421875f, rowY);
    menu->addChild(m_pPayTableItem);
    m_pMaxBetItem =
        MenuItemSpriteExt::create(captioned("GameLayer/button_maxBet_1.png", "GameLayer/maxBet_1.png"),
                                  captioned("GameLayer/button_maxBet_2.png", "GameLayer/maxBet_2.png"),
                                  captioned("GameLayer/button_maxBet_3.png", "GameLayer/maxBet_3.png"));
    m_pMaxBetItem->setZoomActionEnable(false);
    m_pMaxBetItem->setPosition(w * 0.709375f, rowY);
    menu->addChild(m_pMaxBetItem);

    m_pSpinButton = SpinButton::create();
    // The update methods use the spin button without a check, so the layer must not exist without
    // it.
    if (!m_pSpinButton) {
        return false;
    }
    addChild(m_pSpinButton);

    // The first values appear without counting up. These calls need the labels and the spin
    // button, so they come last.
    updateTotalBetLabel(false);
    updateWinLabel(false);
    updateFreeOrAutoSpinState();
    return true;
}

void GameBottomHubLayer::onEnter() {
    engine::Layer::onEnter();
    // Observed from onEnter to onExit, so the notification does not reach a layer that has left
    // the stage.
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&GameBottomHubLayer::useBoosters), kNotificationUseBoosters);
}

void GameBottomHubLayer::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUseBoosters);
    engine::Layer::onExit();
}

void GameBottomHubLayer::updateTotalBetLabel(bool animated) {
    m_pTotalBetLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pTotalBetLabel->updateLabelNumber(static_cast<double>(user()->getTotalBetCount()), animated);
}

void GameBottomHubLayer::updateWinLabel(bool animated) {
    m_pWinLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pWinLabel->updateLabelNumber(static_cast<double>(user()->getWinCount()), animated);
}

void GameBottomHubLayer::updateFreeOrAutoSpinState() {
    GameUser* player = user();
    // Free spins come before auto spin: with both active the free spin face is shown, because the
    // free spins are played first.
    if (player->getFreeSpinCount() > 0) {
        m_pSpinButton->updateSpinButtonState(SpinButton::kButtomStateFreeSpin);
        return;
    }
    // A stop face shown while the reels spin stays until the scene sets another.
    if (m_pSpinButton->getButtonState() != SpinButton::kButtomStateStop) {
        m_pSpinButton->updateSpinButtonState(SpinButton::kButtomStateSpin);
    }
    // Auto spin replaces even a stop face, so that a tap ends the run and not just the current
    // spin.
    if (player->isAutoSpin()) {
        m_pSpinButton->updateSpinButtonState(SpinButton::kButtomStateStopAutoSpin);
        return;
    }
    if (m_pSpinButton->getButtonState() != SpinButton::kButtomStateStop) {
        m_pSpinButton->updateSpinButtonState(SpinButton::kButtomStateSpin);
    }
}

void GameBottomHubLayer::updateWithStatus(int status, bool autoOrFree) {
    GameUser* player = user();
    switch (status) {
    case kStatusSpinning:
        // The model's win is shown as the reels start, and the bet, pay table and max bet buttons
        // stay locked until the idle status frees them.
        updateWinLabel(true);
        m_pAddBetItem->setEnabled(false);
        m_pReduceBetItem->setEnabled(false);
        m_pPayTableItem->setEnabled(false);
        m_pMaxBetItem->setEnabled(false);
        m_pSpinButton->updateSpinButtonState(autoOrFree ? SpinButton::kButtomStateStopAutoSpin
                                                        : SpinButton::kButtomStateStop);
        // Refines the face just set: remaining free spins replace it with the free spin face,
        // while the stop face of a single manual spin is left alone.
        updateFreeOrAutoSpinState();
        break;
    case kStatusResult:
        updateWinLabel(true);
        updateFreeOrAutoSpinState();
        break;
    case kStatusIdle: {
        // The scene disables the spin button after a stop tap; this is where it becomes usable
        // again.
        m_pSpinButton->setSpinButtonEnble(true);
        m_pPayTableItem->setEnabled(true);
        // The bet stays locked between the spins of an auto or free run, while the pay table can
        // be opened.
        const bool betting = !player->isAutoOrFreeSpin();
        m_pAddBetItem->setEnabled(betting);
        m_pReduceBetItem->setEnabled(betting);
        m_pMaxBetItem->setEnabled(betting);
        updateFreeOrAutoSpinState();
        // updateFreeOrAutoSpinState keeps a stop face, so after a manual spin the spin face has to
        // be put back here.
        if (!autoOrFree && player->getFreeSpinCount() < 1) {
            m_pSpinButton->updateSpinButtonState(SpinButton::kButtomStateSpin);
        }
        break;
    }
    default:
        break;
    }
}

void GameBottomHubLayer::useBoosters(engine::Object* object) {
    const engine::Integer* value = engine::cast<engine::Integer>(object);
    // A notification whose object is not an Integer is ignored and the present badge stays.
    if (!value) {
        return;
    }
    // The old badge goes first, so two never lie on top of each other and a type without a badge
    // simply clears the button.
    m_pSpinButton->removeChildByTag(SpinButton::kTagBoosterBadge);
    const char* badge = boosterBadge(value->getValue());
    if (!badge) {
        return;
    }
    engine::Sprite* sprite = hubart::frame(badge);
    sprite->setAnchorPoint(engine::Point(0.5f, 0));
    sprite->setPosition(hubart::point(1245, 11));
    m_pSpinButton->addChild(sprite, 10, SpinButton::kTagBoosterBadge);
}
