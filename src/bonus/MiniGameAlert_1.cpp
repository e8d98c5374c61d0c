/*
 * Runs a box-picking bonus game in two phases on one popup. createView lays out an intro with a
 * start box, and okMenuItemAction swaps it for a three-by-three board with two counters. Each pick
 * goes through boxMenuItemAction, which updates the score and the picks left on the shared Slots
 * model and then copies them to the labels. A box's enabled flag doubles as its unopened mark.
 * When the picks run out, the remaining boxes are revealed and the result popup follows.
 */
#include "bonus/MiniGameAlert_1.h"

#include "kit/TextKeys.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "slots/Slots.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const char kSheet[] = "Slots/Slots_1/MiniGameAlert";

} // namespace

// initGame calls load before createView, so the frames are loaded by the time the view asks for
// them.
MiniGameAlert_1* MiniGameAlert_1::create() {
    return static_cast<MiniGameAlert_1*>(initGame(new MiniGameAlert_1(), "Common/AlertBg_1.pvr.ccz"));
}

void MiniGameAlert_1::load() {
    loadGameSheets(kSheet);
}

void MiniGameAlert_1::unload() {
    unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    LayerBoard::unloadTextureForKey("Common/AlertBg_6");
    unloadInfoFont();
}

bool MiniGameAlert_1::createView() {
    AlertBase::createView();
    Slots* slots = currentSlots();
    if (!slots) {
        return false;
    }
    slots->initBoxBonusReward();
    createIntro(true);

    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Sprite* info = frameSprite("MiniGameAlert/infoBg.png");
    info->setAnchorPoint(engine::Point(0, 0.5f));
    info->setPosition(size.width * 0.2f, size.height / 2);
    getIntroNode()->addChild(info);
    engine::Node* text =
        infoLabel(qorvex::GameText::kMiniGameAlert1Info1.key, 480 * art);
    text->setPosition(byFit(20, 31.25f, 40), info->getContentSize().height / 2);
    info->addChild(text);

    // A second way out of the intro beside the OK button, as both call okMenuItemAction. Both
    // states use the same picture, so a press does not change its look.
    m_pStartBox = engine::MenuItemSprite::create(frameSprite("MiniGameAlert/box.png"),
                                                 frameSprite("MiniGameAlert/box.png"), this,
                                                 engine::menuSelector(&MiniGameAlert_1::okMenuItemAction));
    m_pStartBox->setAnchorPoint(engine::Point(0, 0.5f));
    m_pStartBox->setPosition(20, size.height / 2);
    m_pStartBox->setTag(kStartBoxTag);
    getBoardMenu()->addChild(m_pStartBox);
    return true;
}

void MiniGameAlert_1::okMenuItemAction(engine::Object* sender) {
    // leaveIntro answers true only once, so a second tap on either button cannot build another
    // board over the first.
    if (!leaveIntro(sender)) {
        return;
    }
    m_pStartBox->setVisible(false);
    m_pStartBox->setEnabled(false);

    // The board on the left, picks left and the score down the right.
    const engine::Size size = getContentSize();
    const engine::Point board(byFit(172, 241.41f, 309), size.height / 2);
    engine::Sprite* boardPicture = frameSprite("MiniGameAlert/bg.png");
    boardPicture->setPosition(board);
    addChild(boardPicture);
    for (int i = 0; i < kBoxCount; ++i) {
        engine::MenuItemSprite* box = engine::MenuItemSprite::create(
            frameSprite("MiniGameAlert/box_1.png"), frameSprite("MiniGameAlert/box_1.png"), this,
            engine::menuSelector(&MiniGameAlert_1::boxMenuItemAction));
        // Column i % 3 - 1 runs from -1 to 1 and row 1 - i / 3 from 1 down to -1, so the boxes
        // fill from the top left. For i = 5 that is column 1, row 0: the right box of the middle
        // row.
        box->setPosition(board.x + (i % 3 - 1) * byFit(79, 109.38f, 140),
                         board.y + (1 - i / 3) * byFit(70, 106.25f, 132));
        // Tags start at 1, so a box's value is entry tag - 1; the start box's 101 stays clear of
        // this range in the same menu.
        box->setTag(i + 1);
        getBoardMenu()->addChild(box);
    }

    Slots* slots = currentSlots();
    const float x = byFit(374, 525.78f, 673);
    const auto counter = [this, x](const char* caption, float captionY, float labelY, engine::Node* label) {
        engine::Sprite* title = frameSprite(caption);
        title->setPosition(x, captionY);
        addChild(title);
        engine::Sprite* back = frameSprite("MiniGameAlert/numberBg.png");
        back->setScale(0.7f);
        back->setPosition(x, labelY);
        addChild(back);
        label->setPosition(x, labelY);
        addChild(label, 1, 0);
    };
    m_pChancesLabel = QXLabelSpriteFrame::create(std::to_string(slots ? slots->getChancesCount() : 0).c_str(),
                                                 "MiniGameAlert/number_1/", nullptr);
    counter("MiniGameAlert/chancesLeft.png", size.height * 0.74f, size.height * 0.6f, m_pChancesLabel);
    m_pScoreLabel = AnimateLabel::create("0", "MiniGameAlert/number_1/", nullptr);
    m_pScoreLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pScoreLabel->setDuration(0.8f);
    counter("MiniGameAlert/score.png", size.height * 0.4f, size.height * 0.26f, m_pScoreLabel);
}

engine::Node* MiniGameAlert_1::rewardBubble(int value) const {
    engine::Sprite* bubble = frameSprite("MiniGameAlert/rewardBg.png");
    // Lets the FadeOut run on the bubble reach the number inside it as well.
    bubble->setCascadeOpacityEnabled(true);
    QXLabelSpriteFrame* label =
        QXLabelSpriteFrame::create(std::to_string(value).c_str(), "MiniGameAlert/number_2/", nullptr);
    if (label) {
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(bubble->getContentSize().width * 0.22f, bubble->getContentSize().height / 2);
        bubble->addChild(label);
    }
    return bubble;
}

void MiniGameAlert_1::boxMenuItemAction(engine::Object* sender) {
    auto* box = dynamic_cast<engine::MenuItemSprite*>(sender);
    Slots* slots = currentSlots();
    if (!box || !slots || !box->isEnabled() || slots->getChancesCount() <= 0) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    box->setEnabled(false);
    box->setNormalImage(frameSprite("MiniGameAlert/box_2.png"));
    // A box worth 0, or one past the end of the entries, still counts as 1. The bubble shows this
    // same counted number, so it agrees with what the score gains.
    const int counted = countedValue(boxValue(box->getTag() - 1));
    slots->setScoreCount(slots->getScoreCount() + counted);
    slots->setChancesCount(slots->getChancesCount() - 1);
    playEffect(kSoundEffectMiniGameRewardGood, false);

    engine::Node* bubble = rewardBubble(counted);
    bubble->setPosition(box->getPosition());
    bubble->setScale(0);
    addChild(bubble, kBubbleZOrder, 0);
    bubble->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1)), engine::DelayTime::create(0.3f),
         engine::Spawn::create(
             {engine::MoveBy::create(0.6f, engine::Point(0, 50)), engine::FadeOut::create(1)})}));

    m_pChancesLabel->setString(std::to_string(slots->getChancesCount()).c_str());
    m_pScoreLabel->updateLabelNumber(slots->getScoreCount(), true);

    // The last bubble takes 0.4 + 0.3 + 1 = 1.7 seconds, the Spawn lasting as long as its longer
    // fade, so it has faded before the other boxes open at 2 seconds; the result popup comes at 3.
    // The menu goes off first so that no box can be tapped in between.
    if (slots->getChancesCount() <= 0) {
        getBoardMenu()->setEnabled(false);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2), engine::CallFunc::create([this] { showOtherBox(); }),
             engine::DelayTime::create(1), engine::CallFunc::create([this] { showResultAlert(); })}));
    }
}

// Reveals what the unopened boxes held without touching the score or the picks left. Boxes already
// disabled were picked and are skipped; the new bubbles get no action and stay on the board.
void MiniGameAlert_1::showOtherBox() {
    for (int tag = 1; tag <= kBoxCount; ++tag) {
        auto* box = dynamic_cast<engine::MenuItemSprite*>(getBoardMenu()->getChildByTag(tag));
        if (!box || !box->isEnabled()) {
            continue;
        }
        box->setEnabled(false);
        box->setNormalImage(frameSprite("MiniGameAlert/box_2.png"));
        engine::Node* bubble = rewardBubble(countedValue(boxValue(tag - 1)));
        bubble->setPosition(box->getPosition());
        addChild(bubble, kBubbleZOrder, 0);
    }
}
