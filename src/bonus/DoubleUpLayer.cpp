/*
 * Runs the double-up table, where the player stakes the last win on a colour for twice or a suit
 * for four times the amount. A pick asks GameUser for the card straight away; the flight, the turn
 * and the move into the history row only show a result already known. The pick buttons stay off
 * from the bet until a shown win or a paid retry. A loss opens the fail popup, which answers
 * through cancel or tryAgain. The ways out meet in leave, and m_bLeaving stops callbacks that
 * arrive after it.
 */
#include "bonus/DoubleUpLayer.h"

#include "bonus/CardNode.h"
#include "bonus/DoubleUpFailAlert.h"
#include "bonus/DoubleUpLinks.h"
#include "bonus/MiniGameAlert.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextKeys.h"
#include "platform/QXUmengHelper.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"

#include "kit/QXNumber.h"

#include <string>

namespace {

// Serves as the texture key and as the key under which the localized twin's name is looked up.
const char kSheet[] = "GameLayer/DoubleUpLayer";
const char kInfoFont[] = "Font/DoubleUpInfo";
// The gems tab of the store, opened from the gems button.
constexpr int kStoreTabGems = 3;
constexpr int kStoreSourceDouble = 5;
constexpr float kFlightSeconds = 0.4f;
constexpr float kShowCardSeconds = 0.6f;
// Shared by the row's moves and by the delay that removes the oldest card, so that it goes just as
// the row comes to rest.
constexpr float kRowMoveSeconds = 0.4f;

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// Uses the plain font name when there is no localized one.
std::string infoFontFile() {
    engine::String* name = getLocalizedFontName(kInfoFont);
    return std::string(name ? name->getCString() : kInfoFont) + ".fnt";
}

void sendEvent(const std::string& key, const std::string& value) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(value), key);
    qorvex::QXUmengHelper::event("DoubleUp", attributes);
}

// A colour pick wins on either of its two suits, so red wins with a heart or a diamond; a suit
// pick wins only on that very suit.
bool pickWins(int pick, int card) {
    if (pick == kCardTypeRed) {
        return card == kCardTypeHeart || card == kCardTypeDiamond;
    }
    if (pick == kCardTypeBlack) {
        return card == kCardTypeClub || card == kCardTypeSpade;
    }
    return card == pick;
}

AnimateLabel* numberLabel(const char* frames) {
    AnimateLabel* label = AnimateLabel::create("0", frames, nullptr);
    label->setLabelFormat(kLabelFormatWholeNumber);
    return label;
}

} // namespace

engine::Scene* DoubleUpLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (DoubleUpLayer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

DoubleUpLayer* DoubleUpLayer::create() {
    DoubleUpLayer* layer = new DoubleUpLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool DoubleUpLayer::canStart() {
    GameUser* user = player();
    // The stake must still be covered by the coins: a win of 500 with 400 coins left cannot be
    // doubled.
    return user->getWinCount() > 0 && user->getCoinsCount() >= user->getWinCount();
}

DoubleUpLayer::~DoubleUpLayer() = default;

bool DoubleUpLayer::init() {
    if (!LayerBoard::init()) {
        return false;
    }
    load();
    // Must exist before createView, which fills it with the history cards.
    m_pHistory = engine::Array::create();
    return createView();
}

void DoubleUpLayer::load() {
    LayerBoard::loadTextureForKey(kSheet);
    // The localized text for the sheet's name is itself the key of a second sheet; without one,
    // only the plain sheet is loaded.
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(kSheet)) {
        LayerBoard::loadTextureForKey(twin->getCString());
    }
}

// Releases what load brought in, and also the background and the info font that createView used.
// leave calls it when the table is on its way out.
void DoubleUpLayer::unload() {
    LayerBoard::unloadTextureForKey("GameLayer/DoubleUpLayerBg");
    LayerBoard::unloadTextureForKey(kSheet);
    if (engine::String* twin = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(kSheet)) {
        LayerBoard::unloadTextureForKey(twin->getCString());
    }
    engine::String* font = getLocalizedFontName(kInfoFont);
    const std::string fontName = font ? font->getCString() : kInfoFont;
    LayerBoard::unloadFontTextureForKey(fontName);
    engine::TextureCache::shared().removeTextureForKey(fontName + ".png");
}

engine::Point DoubleUpLayer::place(float x, float y) const {
    // The table is laid out 854 points wide; its heights map the pick rows (190) to a fifth of
    // the window and the card row (451) to 62 %.
    const engine::Size win = getWinSize();
    const float rows = (y - 190) / (451 - 190);
    // On an 854 by 480 window, y 190 lands at 96 and y 451 at 297.6. The colour row at 285 has
    // rows at about 0.364, which gives 0.353 of the height, or about 169.
    return engine::Point(x * win.width / 854.0f, win.height * (0.2f + 0.42f * rows));
}

bool DoubleUpLayer::createView() {
    LayerBoard::createView();
    const engine::Size win = getWinSize();
    const float unit = win.width / 854.0f;
    GameUser* user = player();
    const long long win0 = user->getWinCount();

    const float backgroundScale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    // The art is one half of the table. The left copy is anchored by its right edge and the right
    // copy, mirrored, by its left edge, so they meet in the middle of the window.
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* half = MiniGameAlert::frameSpriteOrFile("GameLayer/DoubleUpLayerBg.pvr.ccz");
        half->setAnchorPoint(engine::Point(side == 0 ? 1.0f : 0.0f, 0.5f));
        half->setPosition(win.width / 2, win.height / 2);
        half->setScale(backgroundScale);
        half->setFlipX(side == 1);
        addChild(half, -10);
    }

    // Gems, top left.
    engine::Node* gemsNormal = MiniGameAlert::frameSprite("DoubleUpLayer/GemsBg.png");
    engine::Sprite* add1 = MiniGameAlert::frameSprite("DoubleUpLayer/button_add_1.png");
    add1->setScale(0.35f);
    add1->setPosition(gemsNormal->getContentSize().width * 0.85f, gemsNormal->getContentSize().height / 2);
    gemsNormal->addChild(add1);
    // The pressed picture needs its own background and plus sign, since a node can have only one
    // parent.
    engine::Node* gemsSelected = MiniGameAlert::frameSprite("DoubleUpLayer/GemsBg.png");
    engine::Sprite* add2 = MiniGameAlert::frameSprite("DoubleUpLayer/button_add_2.png");
    add2->setScale(0.35f);
    add2->setPosition(add1->getPosition());
    gemsSelected->addChild(add2);
    engine::MenuItemSprite* gems = engine::MenuItemSprite::create(
        gemsNormal, gemsSelected, this, engine::menuSelector(&DoubleUpLayer::gemsMenuItemAction));
    gems->setScale(0.6f);
    // The button is drawn at 0.6, so 0.3 of its width is half of what is seen, and its left edge
    // sits 10 units from the window's side.
    gems->setPosition(10 * unit + gems->getContentSize().width * 0.3f, win.height * 0.93f);
    const engine::Size gemsSize = gems->getContentSize();
    engine::Sprite* gemIcon = MiniGameAlert::frameSprite("DoubleUpLayer/icon_gems_2.png");
    gemIcon->setScale(0.6f);
    gemIcon->setPosition(gemsSize.height * 0.5f, gemsSize.height / 2);
    gems->addChild(gemIcon, 1);
    m_pGemsLabel = numberLabel("DoubleUpLayer/GemsNumber_1/");
    m_pGemsLabel->updateLabelNumber(user->getGemsCount(), false);
    m_pGemsLabel->setScale(0.8f);
    m_pGemsLabel->setPosition(gemsSize.width * 0.45f, gemsSize.height / 2);
    gems->addChild(m_pGemsLabel, 1);
    m_pGemsButton = gems;
    getBoardMenu()->addChild(gems);

    // Cash and close share the top right corner.
    engine::Sprite* cashCaption = MiniGameAlert::frameSprite("DoubleUpLayer/cash.png");
    m_pCashButton = MenuItemSpriteExt::create(MiniGameAlert::frameSprite("DoubleUpLayer/button_cash_1.png"),
                                              MiniGameAlert::frameSprite("DoubleUpLayer/button_cash_2.png"),
                                              nullptr, cashCaption, this,
                                              engine::menuSelector(&DoubleUpLayer::cashMenuItemAction));
    const engine::Point corner(win.width - 70 * unit, win.height * 0.93f);
    m_pCashButton->setScale(0.6f);
    m_pCashButton->setPosition(corner);
    // Until the first win there is nothing to cash, so close shows in this corner;
    // overturnCardDone swaps the two.
    m_pCashButton->setVisible(false);
    getBoardMenu()->addChild(m_pCashButton);
    m_pCloseButton =
        engine::MenuItemSprite::create(MiniGameAlert::frameSprite("DoubleUpLayer/button_close_1.png"),
                                       MiniGameAlert::frameSprite("DoubleUpLayer/button_close_2.png"), this,
                                       engine::menuSelector(&DoubleUpLayer::closeMenuItemAction));
    m_pCloseButton->setScale(0.6f);
    m_pCloseButton->setPosition(corner);
    getBoardMenu()->addChild(m_pCloseButton);

    // The win panel, top centre.
    engine::Sprite* panel = MiniGameAlert::frameSprite("DoubleUpLayer/numberBg_1.png");
    panel->setScale(0.7f);
    panel->setPosition(win.width / 2, win.height * 0.85f);
    addChild(panel);
    const engine::Size panelSize = panel->getContentSize();
    engine::Sprite* coin = MiniGameAlert::frameSprite("DoubleUpLayer/icon_coin.png");
    coin->setScale(0.6f);
    coin->setPosition(panelSize.height * 0.5f, panelSize.height / 2);
    panel->addChild(coin);
    m_pWinLabel = numberLabel("DoubleUpLayer/CoinsNumber_1/");
    // The layer hears of this label's updates in animatedLabelDidUpdated, which ends the game
    // after the last chance.
    m_pWinLabel->setDelegate(this);
    // Leaves 1.2 panel heights for the coin: a panel of 400 by 100 gives the number 280.
    m_pWinLabel->setPerfectWidth(panelSize.width - panelSize.height * 1.2f);
    m_pWinLabel->setPosition(panelSize.width * 0.58f, panelSize.height / 2);
    panel->addChild(m_pWinLabel);

    // What a colour and a suit pay, between the cards and the picks.
    const float payY = win.height * 0.47f;
    // Holds the addresses of the label members, so the loop below both creates the labels and
    // stores them.
    const struct {
        const char* caption;
        AnimateLabel** label;
        float x;
    } pays[] = {{"DoubleUpLayer/win2x.png", &m_pColourLabel, win.width * 0.28f},
                {"DoubleUpLayer/win4x.png", &m_pSuitLabel, win.width * 0.72f}};
    for (const auto& pay : pays) {
        engine::Sprite* caption = MiniGameAlert::frameSprite(pay.caption);
        caption->setScale(0.5f);
        caption->setPosition(pay.x, payY + 14 * unit);
        addChild(caption);
        *pay.label = numberLabel("DoubleUpLayer/CoinsNumber_2/");
        (*pay.label)->setScale(0.6f);
        (*pay.label)->setPosition(pay.x, payY - 14 * unit);
        addChild(*pay.label);
    }
    // Writes to all three amount labels, so it must come after they are made.
    showWin(win0, false);

    // The six picks: colours above, suits below.
    struct Pick {
        int tag;
        const char* normal;
        const char* selected;
        const char* symbol;
        float x;
        float y;
    };
    // The x values are spread evenly around 427, the middle of the 854-wide layout: 90 to each
    // side for the colours, 90 and 270 for the suits.
    const Pick picks[] = {
        {kCardTypeRed, "DoubleUpLayer/button_red_1_1.png", "DoubleUpLayer/button_red_1_2.png",
         "DoubleUpLayer/type_red.png", 427 - 90, 285},
        {kCardTypeBlack, "DoubleUpLayer/button_black_1_1.png", "DoubleUpLayer/button_black_1_2.png",
         "DoubleUpLayer/type_black.png", 427 + 90, 285},
        {kCardTypeHeart, "DoubleUpLayer/button_red_2_1.png", "DoubleUpLayer/button_red_2_2.png",
         "DoubleUpLayer/type_heart.png", 427 - 270, 190},
        {kCardTypeDiamond, "DoubleUpLayer/button_red_2_1.png", "DoubleUpLayer/button_red_2_2.png",
         "DoubleUpLayer/type_diamond.png", 427 - 90, 190},
        {kCardTypeSpade, "DoubleUpLayer/button_black_2_1.png", "DoubleUpLayer/button_black_2_2.png",
         "DoubleUpLayer/type_spade.png", 427 + 90, 190},
        {kCardTypeClub, "DoubleUpLayer/button_black_2_1.png", "DoubleUpLayer/button_black_2_2.png",
         "DoubleUpLayer/type_club.png", 427 + 270, 190},
    };
    for (const Pick& pick : picks) {
        MenuItemSpriteExt* button = MenuItemSpriteExt::create(
            MiniGameAlert::frameSprite(pick.normal), MiniGameAlert::frameSprite(pick.selected), nullptr,
            MiniGameAlert::frameSprite(pick.symbol), this,
            engine::menuSelector(&DoubleUpLayer::betMenuItemAction));
        // The tag is the bet itself: betMenuItemAction reads it as the pick, and less one it is
        // the button's slot. The tags must therefore cover 1 to 6, because setButtonsEnabled uses
        // each slot without a check.
        button->setTag(pick.tag);
        button->setScale(0.7f);
        button->setPosition(place(pick.x, pick.y));
        getBoardMenu()->addChild(button);
        m_pPickButtons[pick.tag - 1] = button;
    }

    // The deck, each card a step up and to the left.
    for (int k = 0; k < 5; ++k) {
        engine::Sprite* card = MiniGameAlert::frameSprite("DoubleUpLayer/card_1.png");
        card->setPosition(place(219.5f - 2.0f * k, 451 + 2.0f * k));
        addChild(card);
    }

    // The last five cards, oldest at the right.
    engine::Array* record = user->getCardRecord();
    // Entry 0 of the record is the oldest and sits at x 768; each newer one lies 38 further left
    // and above its neighbour, down to 616 for i = 4. Places without an entry show a club.
    for (int i = 0; i < kHistoryCount; ++i) {
        int type = kCardTypeClub;
        if (record && i < static_cast<int>(record->count())) {
            // Entries may be of either number class, so both are tried; anything else keeps the
            // club.
            if (auto* number = dynamic_cast<qorvex::QXNumber*>(record->objectAtIndex(i))) {
                type = number->intValue();
            } else if (auto* integer = dynamic_cast<engine::Integer*>(record->objectAtIndex(i))) {
                type = integer->getValue();
            }
        }
        // The type becomes part of a picture's file name in CardNode, so a value outside the four
        // suits is replaced.
        if (type < kCardTypeClub || type > kCardTypeDiamond) {
            type = kCardTypeClub;
        }
        CardNode* card = CardNode::createWithType(static_cast<CardType>(type), true);
        card->setAnchorPoint(engine::Point(0.5f, 0.5f));
        card->setPosition(place(768 - 38.0f * i, 451));
        addChild(card, i);
        // Inserting at the front turns the order round: m_pHistory runs from newest to oldest, and
        // overturnCardDone takes the oldest from its end.
        m_pHistory->insertObject(card, 0);
    }

    engine::String* tip = qorvex::localizedText(qorvex::GameText::kDoubleUpLayerTipInfo1);
    m_pTipLabel = QXLabelBMFont::create(tip ? tip->getCString() : "", infoFontFile().c_str());
    // The tip may be missing; later code checks the pointer before changing its text.
    if (m_pTipLabel) {
        m_pTipLabel->setPosition(win.width / 2, win.height * 0.76f);
        addChild(m_pTipLabel);
    }
    return true;
}

// The side labels show what the next pick would bring: a win of 500 gives 1000 for a colour and
// 2000 for a suit.
void DoubleUpLayer::showWin(long long win, bool animated) {
    const double amount = static_cast<double>(win);
    m_pWinLabel->updateLabelNumber(amount, animated);
    m_pColourLabel->updateLabelNumber(amount * 2, animated);
    m_pSuitLabel->updateLabelNumber(amount * 4, animated);
}

void DoubleUpLayer::onEnter() {
    LayerBoard::onEnter();
    // Registered on enter and removed on exit, so the pair stays balanced if the scene is entered
    // again.
    addNotification(engine::objectSelector(&DoubleUpLayer::notificationUpdateGems), kNotificationUpdateGems,
                    nullptr);
}

void DoubleUpLayer::onExit() {
    removeNotification(kNotificationUpdateGems);
    LayerBoard::onExit();
}

void DoubleUpLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
    // The back key works only once the transition is over, and is not switched on again for a
    // table being left.
    if (!m_bLeaving) {
        setKeypadEnabled(true);
    }
}

void DoubleUpLayer::notificationUpdateGems(engine::Object* sender) {
    (void)sender;
    m_pGemsLabel->updateLabelNumber(player()->getGemsCount(), true);
}

void DoubleUpLayer::betMenuItemAction(engine::Object* sender) {
    playEffect(kSoundEffectButtonTap, false);
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    // The sender is checked here as well as by the menu, so a call with a hidden or disabled
    // button places no bet.
    if (!button || m_bLeaving || !button->isVisible() || !button->isEnabled()) {
        return;
    }
    GameUser* user = player();
    // Nothing won is nothing to stake: no card drawn, no double up counted.
    if (user->getWinCount() <= 0) {
        return;
    }
    const int pick = button->getTag();
    // The draw is settled in this call, before anything moves on screen. A return of 0 means the
    // bet was refused, and the table stays as it was.
    const int card = user->doubleUp(pick);
    if (card == 0) {
        engine::log("no enough coins to double up");
        return;
    }
    m_bWon = pickWins(pick, card);
    const bool colour = pick == kCardTypeRed || pick == kCardTypeBlack;
    // The localized text is the attribute's name, while the value tells colour from suit and win
    // from loss.
    engine::String* key = qorvex::localizedText(qorvex::UIText::kUmengEventDoubleUpResult);
    sendEvent(key ? key->getString() : std::string(), colour ? (m_bWon ? "Double_win" : "Double_lose")
                                                             : (m_bWon ? "Quadruple_win" : "Quadruple_lose"));
    // A lost stake stays in the player's win only until it is retried or given up.
    m_bLostPending = !m_bWon;

    // Starts face down on top of the deck and is turned only after reaching the middle of the
    // table.
    CardNode* flying = CardNode::createWithType(static_cast<CardType>(card), false);
    flying->setAnchorPoint(engine::Point(0.5f, 0.5f));
    flying->setPosition(place(211.5f, 459));
    addChild(flying, kFlyingCardZOrder);
    // These steps run on the card itself, so stopAllActions on the layer does not end them;
    // overturnCardDone checks m_bLeaving for that reason.
    flying->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::EaseSineOut::create(engine::MoveTo::create(kFlightSeconds, place(427, 451))),
              engine::ScaleTo::create(kFlightSeconds, 1.5f)}),
         engine::CallFuncN::create(
             [this](engine::Node* node) { overturnCard(node, static_cast<CardNode*>(node)); }),
         engine::DelayTime::create(CardNode::kOverturnSeconds + kShowCardSeconds),
         engine::CallFuncN::create(this, engine::nodeSelector(&DoubleUpLayer::overturnCardDone))}));

    // Only a win uses up a chance, so a lost pick followed by a paid retry leaves the count alone.
    // It drops here, before the tip shows how many are left.
    if (m_bWon && m_nChancesLeft > 0) {
        --m_nChancesLeft;
    }
    // Blocks a second bet while this one plays. The close button is not in the set, so before the
    // first win the player can still leave.
    setButtonsEnabled(false);
}

void DoubleUpLayer::overturnCard(engine::Node* node, CardNode* card) {
    (void)node;
    card->overturn();
}

void DoubleUpLayer::overturnCardDone(engine::Node* node) {
    auto* card = dynamic_cast<CardNode*>(node);
    if (!card || m_bLeaving) {
        return;
    }
    if (m_bWon) {
        engine::String* format = qorvex::localizedText(qorvex::GameText::kDoubleUpLayerTipInfo2);
        if (m_pTipLabel && format) {
            m_pTipLabel->setString(
                engine::String::createWithFormat(format->getCString(), m_nChancesLeft)->getCString());
        }
        // From the first win on, the corner offers cash in place of close.
        m_pCashButton->setVisible(true);
        m_pCloseButton->setVisible(false);
    }

    if (m_pHistory->count() > 0) {
        // Taken out of the list first, so it does not slide with the others. It stays in place
        // while its neighbour moves from 730 to 768 over it, and is then removed.
        auto* oldest = static_cast<engine::Node*>(m_pHistory->lastObject());
        m_pHistory->removeLastObject();
        oldest->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kRowMoveSeconds), engine::RemoveSelf::create()}));
    }
    // Subtracting two places cancels the fixed part of the height and leaves a purely sideways
    // step of 38 table points.
    const engine::Point step = place(38, 0) - place(0, 0);
    for (std::size_t i = 0; i < m_pHistory->count(); ++i) {
        auto* older = static_cast<engine::Node*>(m_pHistory->objectAtIndex(i));
        older->runAction(engine::MoveBy::create(kRowMoveSeconds, step));
    }
    // Added after the loop so the new card is not shifted too; it goes to x 616, the place the row
    // has just freed.
    m_pHistory->insertObject(card, 0);
    card->runAction(engine::Spawn::create(
        {engine::EaseSineOut::create(engine::MoveTo::create(kRowMoveSeconds, place(616, 451))),
         engine::ScaleTo::create(kRowMoveSeconds, 1.0f)}));

    const long long win = player()->getWinCount();
    if (!m_bWon) {
        // Only the display drops to 0. The player's win keeps the lost stake, which the fail popup
        // needs for its price and for the refund.
        m_pWinLabel->updateLabelNumber(0, false);
        playEffect(kSoundEffectMiniGameRewardBad, false);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(1.0f),
             engine::CallFunc::create(this, engine::callSelector(&DoubleUpLayer::showFailAlert))}));
        return;
    }
    showWin(win, true);
    playEffect(kSoundEffectMiniGameRewardGood, false);
    // With no chance left the buttons stay off, and the win label's update leads out of the table.
    if (m_nChancesLeft != 0) {
        setButtonsEnabled(true);
    }
}

void DoubleUpLayer::animatedLabelDidUpdated(AnimateLabel* label) {
    // Acts only on the win label and only when the chances are used up; the win then stays in view
    // for 2 s before the table closes.
    if (label != m_pWinLabel || m_nChancesLeft != 0 || m_bLeaving) {
        return;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f),
         engine::CallFunc::create(this, engine::callSelector(&DoubleUpLayer::dismissLayer))}));
}

void DoubleUpLayer::showFailAlert() {
    if (m_bLeaving) {
        return;
    }
    DoubleUpFailAlert* alert = DoubleUpFailAlert::create();
    if (!alert) {
        return;
    }
    alert->setLastKeypadDelegate(this);
    // The popup's answer comes back to this layer through cancel or tryAgain.
    alert->setAlertDelegate(this);
    alert->showInNode(this, true);
}

void DoubleUpLayer::cashMenuItemAction(engine::Object* sender) {
    leave(sender, "take_win");
}

void DoubleUpLayer::closeMenuItemAction(engine::Object* sender) {
    leave(sender, "right_close");
}

void DoubleUpLayer::leave(engine::Object* sender, const char* clickValue) {
    if (m_bLeaving) {
        return;
    }
    // Cash and close share one corner, so a tap from the hidden one is ignored. A null sender,
    // from the back key or dismissLayer, passes this test and makes no sound.
    if (auto* button = dynamic_cast<engine::Node*>(sender); button && !button->isVisible()) {
        return;
    }
    m_bLeaving = true;
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // Drops a waiting fail popup or timed exit, which run as actions of this layer.
    stopAllActions();
    // A lost stake not retried is lost: it must not come back to the slot screen as a win.
    if (m_bLostPending) {
        player()->setWinCount(0);
        m_bLostPending = false;
    }
    getBoardMenu()->setEnabled(false);
    setKeypadEnabled(false);
    // Done while the layer is still the current scene's; the event after popScene uses only its
    // arguments and no member.
    unload();
    popScene();
    sendEvent("UmengEventDoubleUpClick", clickValue);
}

void DoubleUpLayer::gemsMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    if (m_bLeaving) {
        return;
    }
    if (AlertBase* store = DoubleUpLinks::current().createStoreAlert(kStoreTabGems, kStoreSourceDouble)) {
        store->setLastKeypadDelegate(this);
        // No answer is awaited from the store: bought gems reach the label through
        // notificationUpdateGems.
        store->showInNode(this, true);
    }
}

void DoubleUpLayer::keyBackClicked() {
    if (m_bLeaving) {
        return;
    }
    setKeypadEnabled(false);
    DataSource::sharedDataSource()->saveDataSource();
    getBoardMenu()->setEnabled(false);
    // Without a sender this works even while the cash button is hidden or disabled, and is counted
    // as "take_win".
    cashMenuItemAction(nullptr);
}

// Lets timed actions, which pass no sender, leave by the same path as the cash button.
void DoubleUpLayer::dismissLayer() {
    cashMenuItemAction(nullptr);
}

void DoubleUpLayer::cancel() {
    engine::String* label = qorvex::localizedText(qorvex::UIText::kUmengEventDoubleUpCancel);
    qorvex::QXUmengHelper::event("DoubleUp", label ? label->getCString() : "");
    // Giving up settles the loss now, so leave has no pending stake left to clear when it runs a
    // second later.
    player()->setWinCount(0);
    m_bLostPending = false;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::CallFunc::create(this, engine::callSelector(&DoubleUpLayer::dismissLayer))}));
}

void DoubleUpLayer::tryAgain() {
    engine::String* label = qorvex::localizedText(qorvex::UIText::kUmengEventDoubleUpRetry);
    qorvex::QXUmengHelper::event("DoubleUp", label ? label->getCString() : "");
    m_bLostPending = false;
    // The popup has already taken the gems and returned the coins. The win still holds the lost
    // stake, so showing it again puts the same amount up for the next pick.
    showWin(player()->getWinCount(), false);
    setButtonsEnabled(true);
}

MenuItemSpriteExt* DoubleUpLayer::getPickButton(int cardType) const {
    // Card types start at 1 and slots at 0; a type outside 1 to 6 gives null.
    return cardType >= 1 && cardType <= 6 ? m_pPickButtons[cardType - 1] : nullptr;
}

// Needs all the buttons to exist, so it may only be called after createView has run.
void DoubleUpLayer::setButtonsEnabled(bool enabled) {
    m_pCashButton->setEnabled(enabled);
    m_pGemsButton->setEnabled(enabled);
    for (MenuItemSpriteExt* button : m_pPickButtons) {
        button->setEnabled(enabled);
    }
}
