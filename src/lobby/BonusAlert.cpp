/*
 * Builds and fills an alert that breaks a bonus down into a streak row, a level row and a total.
 * createView lays the rows out in a holder node scaled to the alert's width, and keeps the three
 * coins labels in a list whose order is that of CoinRow. Those labels start at "0"; showInNode
 * writes the amounts from TurnTable into them by position before the base class shows the alert.
 * The claim button lives in the board menu, outside the scaled holder, so its place and scale are
 * worked out separately.
 */
#include "lobby/BonusAlert.h"

#include "lobby/FeatureArt.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "kit/TextKeys.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/TurnTable.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelBMFont.h"

#include "engine/base/String.h"
#include "engine/runtime/Menu.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kAlertSheet = "DailySlotsLayer/DailySlotsAlert.pvr.ccz";
// Heights of the streak, level and total rows, in the order of CoinRow, measured from the bottom
// of the layout and 92 art pixels apart.
constexpr float kRowArtY[3] = {405.0f, 313.0f, 221.0f};
// The rows are laid out on 900 art pixels and shrunk to the alert's width.
constexpr float kLayoutArtWidth = 900.0f;
constexpr float kLayoutArtHeight = 560.0f;

AnimateLabel* glyphLabel(const char* text, const char* prefix) {
    return AnimateLabel::create(text, prefix, kAlertSheet);
}

} // namespace

BonusAlert* BonusAlert::create(bool) {
    return finishCreate(new BonusAlert(), FeatureArt::fileSprite("Common/AlertBg_16.pvr.ccz"));
}

bool BonusAlert::createView() {
    AlertBase::createView();
    setName("BonusAlert");
    setAnimationType(kAlertAnimationPop);
    // Must be set before the rows are built, as createRow adds it to the captions: the streak
    // caption lands at 405 + 2 - 5 = 402 art pixels.
    m_contentOffset = FeatureArt::points(0.0f, -5.0f);
    const engine::Size alertSize = getContentSize();
    // Only ever shrinks: an alert as wide as 720 art pixels gives 720 / 900 = 0.8, while one wider
    // than 900 stays at 1.
    const float fit = std::min(1.0f, alertSize.width / FeatureArt::points(kLayoutArtWidth));
    const engine::Size size(FeatureArt::points(kLayoutArtWidth), FeatureArt::points(kLayoutArtHeight));
    engine::Node* rows = engine::Node::create();
    rows->setContentSize(size);
    rows->ignoreAnchorPointForPosition(false);
    rows->setAnchorPoint(engine::Point(0.5f, 0.5f));
    rows->setScale(fit);
    rows->setPosition(alertSize.width / 2, alertSize.height / 2);
    rows->setCascadeOpacityEnabled(true);
    addChild(rows);
    // createRow and createCoins add their sprites to this member, so it has to be set before the
    // first of them is called.
    m_pRows = rows;

    // Title.
    qorvex::QXLocalizedString* strings = qorvex::QXLocalizedString::sharedInstance();
    engine::String* font = strings->getLocalizedFile("Font/Title", qorvex::kLocalizedFileTypeFnt);
    engine::String* title = qorvex::localizedText(qorvex::GameText::kTitleDailyBonus);
    // Without a localised title font the alert is still built, just without its title.
    if (font) {
        if (QXLabelBMFont* label =
                QXLabelBMFont::create(title ? title->getCString() : "", font->getCString(), 0,
                                      kQXTextAlignmentLeft, engine::Point(-2.5f, 0.0f))) {
            if (qorvex::QXLanguageHelper::getCurrentLanguage() == qorvex::kQXLanguageEnglish) {
                label->setLetterKerning(1);
                label->setSpaceWidth(22);
            } else {
                label->setLetterKerning(3);
            }
            label->setPosition(size.width / 2, FeatureArt::points(500.0f));
            rows->addChild(label);
        }
    }

    // Emptied first so that building the view again does not append a second set. The pushes below
    // must follow CoinRow, because getCoinsLabel and showInNode find a label by its index; a label
    // that could not be created still takes its slot as null.
    m_coinLabels.clear();
    m_coinLabels.emplace_back(createRow(kStreakRow, kRowArtY[0]));
    m_coinLabels.emplace_back(createRow(kLevelRow, kRowArtY[1]));

    // Total.
    const float y = FeatureArt::points(kRowArtY[2]);
    engine::Sprite* total = FeatureArt::frameSprite("DailySlotsAlert/str_total.png");
    total->setAnchorPoint(engine::Point(0.0f, 0.5f));
    total->setPosition(FeatureArt::points(49.0f), y);
    rows->addChild(total);
    m_coinLabels.emplace_back(createCoins(y));

    // Claim.
    MenuItemSpriteExt* claim = MenuItemSpriteExt::create(
        FeatureArt::faceWithOverlay("DailySlotsAlert/btn_nor.png", "DailySlotsAlert/str_claim.png"),
        FeatureArt::faceWithOverlay("DailySlotsAlert/btn_nor.png", "DailySlotsAlert/str_claim.png"), this,
        engine::menuSelector(&BonusAlert::onCloseCallback));
    claim->setScale(fit);
    // Converts art height 96 from the holder's space to the alert's. The holder is scaled about
    // its centre, at half of 560, so the button lies 280 - 96 = 184 art pixels below the alert's
    // centre, times fit; at a fit of 0.8 that is 147.2.
    claim->setPosition(alertSize.width / 2,
                       alertSize.height / 2 + (FeatureArt::points(96.0f) - size.height / 2) * fit);
    claim->setTag(kClaimButtonTag);
    claim->setName("BonusClaimButton");
    getBoardMenu()->addChild(claim);
    return true;
}

// Builds the streak or the level row from left to right: icon with a number on it, caption, times
// sign, multiplier, equals sign and coins. The row index also picks the slot in
// m_multiplierLabels, which has two entries, so kTotalRow must not be passed.
AnimateLabel* BonusAlert::createRow(int row, float artY) {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    TurnTable* table = TurnTable::getInstance();
    const float y = FeatureArt::points(artY);
    const bool streak = row == kStreakRow;

    engine::Sprite* icon = FeatureArt::frameSprite(streak ? "DailySlotsAlert/icon_calendar.png"
                                                          : "DailySlotsAlert/icon_diamond.png");
    icon->setPosition(FeatureArt::points(72.0f), y);
    m_pRows->addChild(icon);
    // The bonus index counts from zero, so index 0 is shown as day 1; the level is shown as it is.
    const int value = streak ? user->getDailyBonusIndex() + 1 : user->getLevel();
    AnimateLabel* number = glyphLabel("0", streak ? "DailySlotsAlert/CalNum/" : "DailySlotsAlert/LevelNum/");
    if (number) {
        number->setLabelFormat(kLabelFormatWholeNumber);
        number->setCharacterOffset(FeatureArt::points(-2.5f, 0.0f));
        number->updateLabelNumber(value, false);
        const engine::Size iconSize = icon->getContentSize();
        // The number is a child of the icon, so this place is relative to the icon's corner and
        // not to the row.
        number->setPosition(iconSize.width / 2, iconSize.height * 0.4f + (streak ? 0.0f : 6.0f));
        icon->addChild(number, 1);
        (streak ? m_pStreakDayLabel : m_pLevelLabel) = number;
    }

    engine::Sprite* caption = FeatureArt::frameSprite(streak ? "DailySlotsAlert/str_con.png"
                                                             : "DailySlotsAlert/str_levelbonus.png");
    caption->setAnchorPoint(engine::Point(0.0f, 0.5f));
    caption->setPosition(engine::Point(FeatureArt::points(120.0f), y + FeatureArt::points(2.0f)) +
                         m_contentOffset);
    m_pRows->addChild(caption);

    engine::Sprite* times = FeatureArt::frameSprite("DailySlotsAlert/icon_x.png");
    times->setPosition(FeatureArt::points(462.0f), y);
    m_pRows->addChild(times);

    char multiplier[32];
    if (streak) {
        std::snprintf(multiplier, sizeof multiplier, "%0.1f",
                      static_cast<double>(table->getConsecutiveDaysMult()));
    } else {
        // The cast cuts the fraction off: a multiplier of 0.25 reads "25%", and 0.125 reads "12%".
        // The streak multiplier is printed as a plain factor instead, such as "1.5".
        std::snprintf(multiplier, sizeof multiplier, "%d%%",
                      static_cast<int>(table->getLevelBonusMult() * 100.0f));
    }
    if (AnimateLabel* label = glyphLabel(multiplier, "DailySlotsAlert/MultNum/")) {
        label->setLabelFormat(kLabelFormatTwoDecimals);
        label->setAnchorPoint(engine::Point(0.0f, 0.5f));
        label->setCharacterOffset(FeatureArt::points(-11.0f, 0.0f));
        label->setPosition(FeatureArt::points(482.0f), y);
        m_pRows->addChild(label);
        m_multiplierLabels[row] = label;
    }

    engine::Sprite* equals = FeatureArt::frameSprite("DailySlotsAlert/icon_equal.png");
    equals->setPosition(FeatureArt::points(592.0f), y);
    m_pRows->addChild(equals);
    return createCoins(y);
}

// Shared by the total and the two value rows, which keeps their coins in one column. The answer is
// null when the label cannot be created, and callers store it as it is.
AnimateLabel* BonusAlert::createCoins(float y) {
    engine::Sprite* coin = FeatureArt::frameSprite("DailySlotsAlert/icon_coin.png");
    coin->setPosition(FeatureArt::points(637.0f), y);
    m_pRows->addChild(coin);
    AnimateLabel* coins = glyphLabel("0", "DailySlotsAlert/CoinsNum/");
    if (coins) {
        coins->setLabelFormat(kLabelFormatWholeNumber);
        coins->setAnchorPoint(engine::Point(0.0f, 0.5f));
        coins->setCharacterOffset(FeatureArt::points(-6.0f, 0.0f));
        coins->setPerfectWidth(FeatureArt::points(190.0f));
        coins->setPosition(FeatureArt::points(665.0f), y);
        m_pRows->addChild(coins);
    }
    return coins;
}

AnimateLabel* BonusAlert::getCoinsLabel(int row) const {
    if (row < 0 || row >= static_cast<int>(m_coinLabels.size())) {
        return nullptr;
    }
    // The list holds plain nodes, hence the cast; an empty slot comes out as null.
    return dynamic_cast<AnimateLabel*>(m_coinLabels[static_cast<std::size_t>(row)].get());
}

AnimateLabel* BonusAlert::getMultiplierLabel(int row) const {
    // The total row has no multiplier, and its index would lie past the end of the two-entry
    // array.
    return row == kStreakRow || row == kLevelRow ? m_multiplierLabels[row].get() : nullptr;
}

void BonusAlert::showInNode(engine::Node* node, bool animated) {
    TurnTable* table = TurnTable::getInstance();
    // Same order as m_coinLabels, since the loop pairs the two by index. Before createView has run
    // the list is empty and nothing is filled in.
    const int amounts[3] = {table->getConsDayBonus(), table->getLevelBonus(), table->getSumBonus()};
    for (std::size_t i = 0; i < m_coinLabels.size() && i < 3; ++i) {
        if (auto* label = dynamic_cast<AnimateLabel*>(m_coinLabels[i].get())) {
            label->updateLabelNumber(amounts[i], false);
        }
    }
    AlertBase::showInNode(node, animated);
}

void BonusAlert::onCloseCallback(engine::Object* sender) {
    // A call with a null sender closes the alert without the tap sound.
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    dismiss(false);
}

void BonusAlert::unload() {
    // The key is the path given in create without its ".pvr.ccz" ending. The alert's own sheet is
    // not released here.
    LayerBoard::unloadTextureForKey("Common/AlertBg_16");
}
