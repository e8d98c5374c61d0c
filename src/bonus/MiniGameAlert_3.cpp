/*
 * Plays a card pick on a single board. createView() shows the intro and has the rewards set up,
 * okMenuItemAction() deals the cards, and each tap runs cardMenuItemAction(), which either counts
 * a joker or adds to the score kept by the slots object. The second joker or the last card leads
 * to endGame(), which stops the picks and then times the reveal and the result popup. Cards are
 * found by tag, and a card's enabled flag stands for its being unturned.
 */
#include "bonus/MiniGameAlert_3.h"

#include "bonus/CardMenuItem.h"

#include "kit/TextKeys.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "slots/Slots.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const char kSheet[] = "Slots/Slots_3/MiniGameAlert";

} // namespace

MiniGameAlert_3* MiniGameAlert_3::create() {
    return static_cast<MiniGameAlert_3*>(initGame(new MiniGameAlert_3(), "Common/AlertBg_1.pvr.ccz"));
}

void MiniGameAlert_3::load() {
    loadGameSheets(kSheet);
}

void MiniGameAlert_3::unload() {
    unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    LayerBoard::unloadTextureForKey("Common/AlertBg_6");
    unloadInfoFont();
}

// False without a slots object. The rewards are set up here because okMenuItemAction() reads them
// through boxValue() when it deals.
bool MiniGameAlert_3::createView() {
    AlertBase::createView();
    Slots* slots = currentSlots();
    if (!slots) {
        return false;
    }
    slots->initBoxBonusReward();
    addMarquee();
    createIntro(false);

    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Sprite* joker = frameSprite("MiniGameAlert/joker_1.png");
    joker->setPosition(130 * art, size.height / 2);
    getIntroNode()->addChild(joker);
    engine::Sprite* info = frameSprite("MiniGameAlert/bg_1.png");
    info->setAnchorPoint(engine::Point(0, 0.5f));
    info->setPosition(230 * art, size.height / 2);
    getIntroNode()->addChild(info);
    engine::Node* text = infoLabel(qorvex::GameText::kMiniGameAlert3Info1.key, 490 * art);
    text->setPosition(20 * art, info->getContentSize().height / 2);
    info->addChild(text);

    return true;
}

// leaveIntro() decides whether the board is built; a second deal would leave two cards under each
// tag.
void MiniGameAlert_3::okMenuItemAction(engine::Object* sender) {
    if (!leaveIntro(sender)) {
        return;
    }

    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Sprite* scoreBg = frameSprite("MiniGameAlert/scoreBg.png");
    scoreBg->setPosition(size.width / 2, size.height - 130 * art);
    addChild(scoreBg);
    engine::Sprite* caption = frameSprite("MiniGameAlert/score.png");
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setScale(0.6f);
    caption->setPosition(0, scoreBg->getContentSize().height / 2);
    scoreBg->addChild(caption);
    m_pScoreLabel = AnimateLabel::create("0", "MiniGameAlert/number_5/", nullptr);
    m_pScoreLabel->setScale(0.66f);
    m_pScoreLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pScoreLabel->setPosition(scoreBg->getContentSize().width * 0.6f, scoreBg->getContentSize().height / 2);
    scoreBg->addChild(m_pScoreLabel);

    engine::Sprite* tip = frameSprite("MiniGameAlert/tip_2.png");
    tip->setAnchorPoint(engine::Point(1, 0.5f));
    tip->setScale(0.6f);
    tip->setPosition(size.width - 30 * art, size.height - 210 * art);
    addChild(tip);
    engine::Sprite* jokerIcon = frameSprite("MiniGameAlert/joker_2.png");
    jokerIcon->setScale(0.4f);
    jokerIcon->setPosition(90 * art, size.height - 210 * art);
    addChild(jokerIcon);
    m_pJokerLabel = QXLabelSpriteFrame::create("0", "MiniGameAlert/number_1/", nullptr);
    m_pJokerLabel->setPosition(140 * art, size.height - 210 * art);
    addChild(m_pJokerLabel, 1, 0);

    // Five columns, three rows, card 0 at the top left.
    for (int i = 0; i < kCardCount; ++i) {
        CardMenuItem* card = CardMenuItem::createWithReward(boxValue(i));
        card->setTarget(this, engine::menuSelector(&MiniGameAlert_3::cardMenuItemAction));
        card->setScale(0.72f);
        // The column is i % 5 and the row i / 5, counted from the top: card 7 gives column 2 and
        // row 1, the middle of the board.
        card->setPosition(size.width / 2 + (i % 5 - 2) * byFit(71, 100, 128),
                          byFit(194, 275, 352) - (i / 5) * byFit(67, 95.31f, 122));
        // Tags equal the card indices 0 to 14, the range that anyCardLeft() and showOtherCard()
        // walk.
        card->setTag(i);
        card->setName("BonusCard" + std::to_string(i));
        getBoardMenu()->addChild(card);
    }
}

// Without a slots object the tap is ignored before the card turns, so no number card is used up
// unpaid. The enabled test counts on openReward() disabling the card it opens.
void MiniGameAlert_3::cardMenuItemAction(engine::Object* sender) {
    auto* card = dynamic_cast<CardMenuItem*>(sender);
    Slots* slots = currentSlots();
    if (!card || !slots || m_bEnded || !card->isEnabled()) {
        return;
    }
    card->openReward(true);
    if (card->isJoker()) {
        ++m_nJokersFound;
        m_pJokerLabel->setString(std::to_string(m_nJokersFound).c_str());
        m_pJokerLabel->stopAllActions();
        m_pJokerLabel->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 2), engine::ScaleTo::create(0.3f, 1)}));
        if (m_nJokersFound >= kJokersToEnd) {
            engine::Sprite* over = frameSprite("MiniGameAlert/gameOver.png");
            over->setPosition(card->getContentSize().width / 2,
                              over->getContentSize().height / 2 + byFit(8, 12, 15));
            over->setScale(0);
            // Attached to the card, so its position is in the card's space and it is drawn at the
            // card's 0.72 scale.
            card->addChild(over, 10);
            over->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1),
                 engine::RotateBy::create(0.2f, 15), engine::RotateBy::create(0.4f, -30),
                 engine::RotateBy::create(0.2f, 15),
                 engine::MoveBy::create(0.2f, engine::Point(0, byFit(15, 24, 30)))}));
            endGame();
            // Leaves before the last-card check below: if the second joker is also the last card,
            // endGame() would otherwise run twice and queue two result popups.
            return;
        }
    } else {
        slots->setScoreCount(slots->getScoreCount() + card->getReward());
        // The score is already added and only the label waits 0.3 s. It then reads the current
        // total, so picks of 20 and 50 in quick succession can show 70 at the first update.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { updateScoreLabel(); })}));
    }
    // A board short of jokers ends with its last card instead of waiting for a joker.
    if (!anyCardLeft()) {
        endGame();
    }
}

// The reveal comes after 1 s and the result after 2 s. The menu is disabled as a whole, because
// showOtherCard() still needs the cards' own enabled flags to tell which are unturned.
void MiniGameAlert_3::endGame() {
    m_bEnded = true;
    getBoardMenu()->setEnabled(false);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::CallFunc::create([this] { showOtherCard(); }),
         engine::DelayTime::create(1), engine::CallFunc::create([this] { showResultAlert(); })}));
}

// A card of either kind counts while it is enabled, so a lone unturned joker keeps the game going.
bool MiniGameAlert_3::anyCardLeft() const {
    for (int tag = 0; tag < kCardCount; ++tag) {
        auto* card = dynamic_cast<CardMenuItem*>(getBoardMenu()->getChildByTag(tag));
        if (card && card->isEnabled()) {
            return true;
        }
    }
    return false;
}

// Turns the remaining cards without touching the score or the joker count, and passes false to
// openReward() where a player's pick passes true.
void MiniGameAlert_3::showOtherCard() {
    for (int tag = 0; tag < kCardCount; ++tag) {
        auto* card = dynamic_cast<CardMenuItem*>(getBoardMenu()->getChildByTag(tag));
        if (card && card->isEnabled()) {
            card->openReward(false);
        }
    }
}

// Needs the label made in okMenuItemAction(). Without a slots object the old number stays.
void MiniGameAlert_3::updateScoreLabel() {
    if (Slots* slots = currentSlots()) {
        m_pScoreLabel->updateLabelNumber(slots->getScoreCount(), true);
    }
}
