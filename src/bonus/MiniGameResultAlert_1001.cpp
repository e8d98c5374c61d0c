/*
 * Builds the result popup of a bonus game whose prize is a coin amount times a multiplier times
 * the booster factor of the spin. The factory hands over to the init, which pays the prize first
 * and then builds the view from the stored amounts, so the view itself pays nothing. The record of
 * the payment passes through the base class, and the view reads the booster type back from there.
 * Unloading drops the background texture again.
 */
#include "bonus/MiniGameResultAlert_1001.h"

#include "bonus/MiniGameAlert.h"

#include "ui/AnimateLabel.h"
#include "ui/GridNode.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

#include <string>

// The new alert is owned here until it is handed to the autorelease pool, so the failure path has
// to release it itself. A caller that wants to keep the alert must retain it or add it to a
// parent.
MiniGameResultAlert_1001* MiniGameResultAlert_1001::createWithBonus(long long bonus, int multiplier) {
    auto* alert = new MiniGameResultAlert_1001();
    if (!alert->initWithBonus(bonus, multiplier)) {
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

bool MiniGameResultAlert_1001::initWithBonus(long long bonus, int multiplier) {
    engine::Sprite* background = engine::Sprite::create("Slots/Slots_1001/MiniGameResultBg.pvr.ccz");
    // This check comes before any payment, so a missing background ends the init with no coins
    // credited.
    if (!background || !AlertBase::initWithBackgroundNode(background)) {
        return false;
    }
    // The three amounts must be stored before `createView` runs at the end, because its labels
    // read them.
    m_lBonus = bonus;
    m_nMultiplier = multiplier;
    BonusPrize paid;
    paid.totalBet = bonus;
    paid.score = multiplier;
    // `creditAmount` applies the booster itself and writes its type into `paid`, so only bonus
    // times multiplier goes in. With a bonus of 900, a multiplier of 3 and booster type 3, 2,700
    // goes in and 8,100 is paid and returned.
    m_lPrize =
        creditAmount(DataSource::sharedDataSource()->getGameUser(), bonus * multiplier, paid.boosterType);
    paid.prize = m_lPrize;
    // Marks the prize as paid, so a later `creditOnce` does not pay a second time. It also stores
    // the booster type that `createView` gets through `getPrize`, so it must come before that
    // call.
    markCredited(paid);
    load();
    return createView();
}

void MiniGameResultAlert_1001::unload() {
    LayerBoard::unloadTextureForKey("Slots/Slots_1001/MiniGameResultBg");
}

// The type is not the factor: type 4 gives "5" and type 5 gives "10". Type 0 gets its own "1",
// while type 1 or an unknown type leaves the box without a number.
std::string MiniGameResultAlert_1001::boosterText(int boosterType) {
    switch (boosterType) {
    case 0:
        return "1";
    case 2:
    case 3:
    case 4:
    case 5:
        return std::to_string(boosterFactor(boosterType));
    default:
        return "";
    }
}

bool MiniGameResultAlert_1001::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    setShowShadowLayer(false, nullptr);

    // Points of the 480-point designs, on the 375-point wide result picture.
    const float centre = getContentSize().width / 2;
    engine::MenuItemSprite* back = MiniGameAlert::greenButton(
        "Common/str_back.png", this, engine::menuSelector(&MiniGameResultAlert::backMenuItemAction));
    back->setPosition(centre, 62.5f);
    back->setTag(kBackButtonTag);
    getBoardMenu()->addChild(back);
    engine::Sprite* title = MiniGameAlert::frameSprite("MiniGameAlert/youWon.png");
    title->setPosition(centre, 359.375f);
    addChild(title);

    // Three boxes, 143.75 points apart, for bonus, multiplier and booster. On a width of 375 their
    // centres are at 43.75, 187.5 and 331.25.
    const float boxX[3] = {centre - 143.75f, centre, centre + 143.75f};
    const char* boxes[3][2] = {{"MiniGameAlert/spinBonusBg.png", "MiniGameAlert/spinBonus.png"},
                               {"MiniGameAlert/spinMultipleBg.png", "MiniGameAlert/spinMultiplier.png"},
                               {"MiniGameAlert/boosterBg.png", "MiniGameAlert/booster.png"}};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* box = MiniGameAlert::frameSprite(boxes[i][0]);
        box->setPosition(boxX[i], 271.875f);
        addChild(box);
        engine::Sprite* boxTitle = MiniGameAlert::frameSprite(boxes[i][1]);
        // The title is a child of its box, so its position is counted from the box's own corner
        // and not from the alert's.
        boxTitle->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(boxTitle);
    }
    const float numberY = 236.25f;
    AnimateLabel* bonus = AnimateLabel::create("0", "MiniGameAlert/number_3/", nullptr);
    bonus->setLabelFormat(kLabelFormatWholeNumber);
    bonus->setAbbreviation(true, 5, 8, false);
    bonus->setPerfectWidth(125);
    bonus->setCharacterOffset(engine::Point(-3.75f, 0));
    bonus->updateLabelNumber(static_cast<double>(m_lBonus), false);
    bonus->setPosition(boxX[0], numberY);
    addChild(bonus, 1, kBonusLabelTag);
    // The two plain numbers fill the second and third box, hence `boxX[i + 1]` below; the bonus
    // label already has the first.
    const std::string texts[2] = {std::to_string(m_nMultiplier), boosterText(getPrize().boosterType)};
    for (int i = 0; i < 2; ++i) {
        QXLabelSpriteFrame* number =
            QXLabelSpriteFrame::create(texts[i].c_str(), "MiniGameAlert/number_3/", nullptr);
        number->setCharacterOffset(engine::Point(-3.75f, 0));
        number->setPosition(boxX[i + 1], numberY);
        addChild(number, 1, i == 0 ? kMultiplierLabelTag : kBoosterLabelTag);
    }
    // Half the box distance to either side of the centre puts each sign midway between two
    // numbers, at 115.625 and 259.375 on a width of 375.
    for (float x : {centre - 71.875f, centre + 71.875f}) {
        engine::Sprite* sign = MiniGameAlert::frameSprite("MiniGameAlert/X.png");
        sign->setPosition(x, numberY);
        addChild(sign, 1);
    }

    AnimateLabel* prize = AnimateLabel::create("0", "MiniGameAlert/number_4/", nullptr);
    prize->setLabelFormat(kLabelFormatWholeNumber);
    prize->setAbbreviation(true, 5, 8, false);
    prize->setCharacterOffset(engine::Point(-5, 0));
    // Shows the amount that was really paid, booster included, and not a product worked out again
    // here.
    prize->updateLabelNumber(static_cast<double>(m_lPrize), false);
    prize->setTag(kPrizeLabelTag);
    // Coin and amount sit in one row that is anchored at its middle, so the pair is centred as a
    // whole. The tag is on the label, not on the row.
    GridNode* row =
        GridNode::create(6.25f, MiniGameAlert::frameSprite("MiniGameAlert/icon_coin.png"), prize, nullptr);
    row->setAnchorPoint(engine::Point(0.5f, 0.5f));
    row->setPosition(centre, 140.625f);
    addChild(row, 1);
    return true;
}
