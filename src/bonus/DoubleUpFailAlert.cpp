/*
 * Offers a paid retry after a lost double up. The price is worked out once from the player's win
 * when the popup is built, and that same number is shown and charged. Closing, the back key and a
 * paid retry each mark the popup as answered, tell the delegate and then dismiss it, so the
 * delegate hears one answer at most. Too few gems lead to the store instead and leave the question
 * open.
 */
#include "bonus/DoubleUpFailAlert.h"

#include "bonus/DoubleUpFailAlertDelegate.h"
#include "bonus/DoubleUpLinks.h"
#include "bonus/MiniGameAlert.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"
#include "kit/TextKeys.h"
#include "platform/QXUmengHelper.h"
#include "ui/GridNode.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Sprite.h"

#include <cmath>
#include <string>

namespace {

// The gems tab of the store, opened when the gems do not cover the retry.
constexpr int kStoreTabGems = 3;
constexpr int kStoreSourceOutOfGemsDouble = 6;

// Falls back to the base name when no localized font is named, so "Font/Title" then gives
// "Font/Title.fnt".
std::string fontFile(const char* base) {
    engine::String* name = getLocalizedFontName(base);
    return std::string(name ? name->getCString() : base) + ".fnt";
}

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

} // namespace

DoubleUpFailAlert* DoubleUpFailAlert::create() {
    DoubleUpFailAlert* alert = new DoubleUpFailAlert();
    if (!alert->initWithBackgroundNode(MiniGameAlert::frameSpriteOrFile("Common/AlertBg_8.pvr.ccz"))) {
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

bool DoubleUpFailAlert::initWithBackgroundNode(engine::Node* picture) {
    if (!AlertBase::initWithBackgroundNode(picture)) {
        return false;
    }
    // The shared sheet must be loaded before createView, which builds its sprites by frame name.
    load();
    return createView();
}

void DoubleUpFailAlert::load() {
    MiniGameAlert::loadWithTwin("Common/Common");
}

void DoubleUpFailAlert::unload() {
    // Frees only the popup's own background; the Common sheet that load brought in is left alone.
    LayerBoard::unloadTextureForKey("Common/AlertBg_8");
}

int DoubleUpFailAlert::retryPriceFor(long long win, float coinsMultiply) {
    // A win of 25000 at a multiply of 1 gives 2.5 and costs 3 gems; at a multiply of 2 it gives
    // 1.25 and costs 2. The multiply must be above zero, as it divides the win.
    const float price = std::ceil(static_cast<float>(win) / (coinsMultiply * 10000.0f));
    // The price is whole after rounding up, so below 2 means 1 or less; a win of 0 still costs 1
    // gem.
    return price < 2 ? 1 : static_cast<int>(price);
}

bool DoubleUpFailAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    GameUser* user = player();
    // Fixed here for the life of the popup, so the button, the prompt and the charge agree even if
    // the player's win changes.
    m_nRetryPrice = retryPriceFor(user->getWinCount(), user->getCoinsMultiply());

    const engine::Size size = getContentSize();
    // Pixels of the 960-wide background art.
    const float art = size.width / 960.0f;
    engine::String* title = qorvex::localizedText(qorvex::GameText::kTitleYouLost);
    QXLabelBMFont* titleLabel =
        QXLabelBMFont::create(title ? title->getCString() : "", fontFile("Font/Title").c_str());
    // An empty node stands in for a missing title, so the suit icons beside it still have a width
    // and a height to line up with.
    engine::Node* titleNode = titleLabel ? static_cast<engine::Node*>(titleLabel) : engine::Node::create();
    titleNode->setPosition(size.width / 2, size.height - 80 * art);
    addChild(titleNode);
    // Half the title's width as drawn. On a 960-wide popup with a 300-wide title this is 150, so
    // the spade ends at 322 and the club begins at 638, each 8 from the text.
    const float titleHalf = titleNode->getContentSize().width * titleNode->getScaleX() / 2;
    engine::Sprite* spade = MiniGameAlert::frameSprite("DoubleUpLayer/icon_small_spade.png");
    spade->setAnchorPoint(engine::Point(1, 0.5f));
    spade->setScale(0.5f);
    spade->setPosition(size.width / 2 - titleHalf - 8 * art, titleNode->getPositionY());
    addChild(spade);
    engine::Sprite* club = MiniGameAlert::frameSprite("DoubleUpLayer/icon_small_club.png");
    club->setAnchorPoint(engine::Point(0, 0.5f));
    club->setScale(0.5f);
    club->setPosition(size.width / 2 + titleHalf + 8 * art, titleNode->getPositionY());
    addChild(club);

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("DoubleUpLayer/button_close_1.png", "DoubleUpLayer/button_close_2.png",
                                  this, engine::menuSelector(&DoubleUpFailAlert::closeMenuItemAction));
    close->setScale(0.5f);
    close->setPosition(size.width - 60 * art, size.height - 50 * art);
    close->setTag(kCloseButtonTag);
    getBoardMenu()->addChild(close);

    engine::Sprite* normal = MiniGameAlert::frameSprite("DoubleUpLayer/button_buy_1.png");
    engine::Sprite* selected = MiniGameAlert::frameSprite("DoubleUpLayer/button_buy_2.png");
    // Opacity has to cascade through the button and its pictures for the price row to fade along
    // with them.
    normal->setCascadeOpacityEnabled(true);
    selected->setCascadeOpacityEnabled(true);
    MenuItemSpriteExt* retry = MenuItemSpriteExt::create(
        normal, selected, this, engine::menuSelector(&DoubleUpFailAlert::tryAgainMenuItemAction));
    retry->setCascadeOpacityEnabled(true);
    QXLabelSpriteFrame* price =
        QXLabelSpriteFrame::create(std::to_string(m_nRetryPrice).c_str(), "DoubleUpLayer/number_5/", nullptr);
    engine::Sprite* caption = MiniGameAlert::frameSprite("DoubleUpLayer/tryAgain_1.png");
    caption->setScale(0.5f);
    engine::Sprite* gem = MiniGameAlert::frameSprite("DoubleUpLayer/icon_gems_1.png");
    gem->setScale(0.5f);
    // A missing price label becomes an empty node, so the caption and the gem still form the row.
    GridNode* row = GridNode::create(
        2 * art, caption, gem, price ? static_cast<engine::Node*>(price) : engine::Node::create(), nullptr);
    row->setAnchorPoint(engine::Point(0.5f, 0.5f));
    row->setScale(0.7f);
    row->setPosition(retry->getContentSize().width / 2, retry->getContentSize().height / 2);
    retry->addChild(row);
    retry->setPosition(size.width / 2, 110 * art);
    retry->setTag(kRetryButtonTag);
    getBoardMenu()->addChild(retry);

    engine::String* format = qorvex::localizedText(qorvex::GameText::kDoubleUpLayerFail);
    // The text is used as a format with one int argument, so each translation must fit that.
    const std::string prompt =
        format ? engine::String::createWithFormat(format->getCString(), m_nRetryPrice)->getString()
               : std::string();
    QXLabelBMFont* promptLabel =
        QXLabelBMFont::create(prompt.c_str(), fontFile("Font/Prompt").c_str(), 760 * art, 1);
    if (promptLabel) {
        promptLabel->setPosition(size.width / 2, size.height / 2);
        addChild(promptLabel);
    }
    return true;
}

void DoubleUpFailAlert::closeMenuItemAction(engine::Object* sender) {
    if (m_bAnswered || isDidDismiss()) {
        return;
    }
    m_bAnswered = true;
    // A call without a sender closes silently.
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // The delegate is optional and may be of another kind; only a DoubleUpFailAlertDelegate is
    // told. It hears the answer before the popup goes.
    if (auto* delegate = dynamic_cast<DoubleUpFailAlertDelegate*>(getAlertDelegate())) {
        delegate->cancel();
    }
    dismiss(true);
}

void DoubleUpFailAlert::keyBackClicked() {
    // Once answered (a paid retry above all) the back key cannot turn it into a give-up.
    if (m_bAnswered || isDidDismiss()) {
        return;
    }
    m_bAnswered = true;
    if (auto* delegate = dynamic_cast<DoubleUpFailAlertDelegate*>(getAlertDelegate())) {
        delegate->cancel();
    }
    AlertBase::keyBackClicked();
}

void DoubleUpFailAlert::tryAgainMenuItemAction(engine::Object* sender) {
    (void)sender;
    if (m_bAnswered || isDidDismiss()) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    GameUser* user = player();
    // Takes the gems first; the coins, the delegate and the event below depend on the payment
    // having gone through.
    const int result = user->costProduct(m_nRetryPrice, kIAPProductTypeGems);
    // m_bAnswered stays false here, so after a visit to the store the player can tap retry again
    // or give up.
    if (result == kGameUserResultTypeNotEnough) {
        if (AlertBase* store =
                DoubleUpLinks::current().createStoreAlert(kStoreTabGems, kStoreSourceOutOfGemsDouble)) {
            store->setLastKeypadDelegate(this);
            store->setAlertDelegate(this);
            store->showInNode(this, true);
        }
        return;
    }
    // With other failures the popup stays open and unanswered, and nothing is given.
    if (result != kGameUserResultTypeDone) {
        return;
    }
    // Set only after the payment and before anything else, so a further tap cannot pay twice.
    m_bAnswered = true;
    // The lost stake goes back to the coins for the retry.
    user->chargeProduct(user->getWinCount(), kIAPProductTypeCoins);
    if (auto* delegate = dynamic_cast<DoubleUpFailAlertDelegate*>(getAlertDelegate())) {
        // Called after the coins are back, so the delegate can let the player stake the same win
        // again at once.
        delegate->tryAgain();
    }
    engine::Dictionary* attributes = engine::Dictionary::create();
    attributes->setObject(engine::String::create(std::to_string(m_nRetryPrice)), "UseGems");
    qorvex::QXUmengHelper::event("DoubleUp", attributes);
    dismiss(true);
}
