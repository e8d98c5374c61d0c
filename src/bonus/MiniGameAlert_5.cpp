/*
 * Plays a higher-or-lower guessing game as a chain of timed callbacks. createView copies the
 * prizes and sets the opening score, and okMenuItemAction builds the board. A tap in
 * betMenuItemAction starts randomNumber, which schedules itself again after each flash and decides
 * the guess on its last pass; randomNumberDone plays out the result once the digit has landed.
 * m_nStep, m_nCurrentDigit and m_bEnded carry the state between rounds. The board menu is off from
 * the tap until a right guess has landed, so one round runs at a time.
 */
#include "bonus/MiniGameAlert_5.h"

#include "kit/RandomUtil.h"
#include "kit/TextKeys.h"
#include "ui/AnimateLabel.h"
#include "ui/GridNode.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelSpriteFrame.h"

#include "slots/Bonus.h"
#include "slots/Slots.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const char kSheet[] = "Slots/Slots_5/MiniGameAlert";
// A flash takes 0.5 seconds divided by its speed: 0.5 for the first, about 0.31 at 1.6 and about
// 0.83 at the final 0.6, some 5.3 seconds in all. Raising kFlashCount without adding values here
// would leave zeros, and a speed of 0 would stall the chain.
const float kFlashSpeeds[MiniGameAlert_5::kFlashCount] = {1,    1.2f, 1.4f, 1.6f, 1.6f, 1.6f,
                                                          1.6f, 1.4f, 1.2f, 1,    0.8f, 0.6f};
// Stretches the half-second settling move to 0.5 / 0.3, about 1.67 seconds.
const float kSettleSpeed = 0.3f;

} // namespace

MiniGameAlert_5* MiniGameAlert_5::create() {
    return static_cast<MiniGameAlert_5*>(initGame(new MiniGameAlert_5(), "Common/AlertBg_1.pvr.ccz"));
}

void MiniGameAlert_5::load() {
    loadGameSheets(kSheet);
}

void MiniGameAlert_5::unload() {
    unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    unloadInfoFont();
}

float MiniGameAlert_5::flashSpeed(int flashCount) {
    return flashCount >= 0 && flashCount < kFlashCount ? kFlashSpeeds[flashCount] : kSettleSpeed;
}

// Both comparisons are strict, which is what lets a tie win. From 5 with a higher guess, 4 loses
// while 5 and 6 climb.
bool MiniGameAlert_5::isWrongGuess(bool guessedHigher, int current, int next) {
    return guessedHigher ? next < current : next > current;
}

int MiniGameAlert_5::ladderPrize(int step) const {
    return step >= 0 && step < static_cast<int>(m_ladder.size()) ? m_ladder[static_cast<std::size_t>(step)]
                                                                 : 0;
}

MenuItemSpriteExt* MiniGameAlert_5::createBetMenuItem(bool higher) {
    // Each state: the button frame with its icon above its caption.
    const float iconY = byFit(50, 67.5f, 90);
    const float captionY = byFit(22, 31.25f, 40);
    // Icon and caption are children of the button frame, so their positions are in its
    // coordinates. With cascade on, a fade of the frame reaches them as well.
    const auto state = [iconY, captionY](const char* frame, const char* icon, const char* caption, bool cascade) {
        engine::Sprite* button = frameSprite(frame);
        button->setCascadeOpacityEnabled(cascade);
        const float centre = button->getContentSize().width / 2;
        engine::Sprite* iconSprite = frameSprite(icon);
        iconSprite->setPosition(centre, iconY);
        button->addChild(iconSprite);
        engine::Sprite* captionSprite = frameSprite(caption);
        captionSprite->setPosition(centre, captionY);
        button->addChild(captionSprite);
        return button;
    };
    engine::Node* normal = nullptr;
    engine::Node* pressed = nullptr;
    engine::Node* disabled = nullptr;
    if (higher) {
        normal = state("MiniGameAlert/button_2_1.png", "MiniGameAlert/higerIcon_1.png",
                       "MiniGameAlert/higher_1.png", true);
        pressed = state("MiniGameAlert/button_2_2.png", "MiniGameAlert/higerIcon_1.png",
                        "MiniGameAlert/higher_2.png", true);
        disabled = state("MiniGameAlert/button_2_1.png", "MiniGameAlert/higerIcon_2.png",
                         "MiniGameAlert/higher_3.png", false);
    } else {
        normal = state("MiniGameAlert/button_1_1.png", "MiniGameAlert/lowerIcon_1.png",
                       "MiniGameAlert/lower_1.png", true);
        pressed = state("MiniGameAlert/button_1_2.png", "MiniGameAlert/lowerIcon_1.png",
                        "MiniGameAlert/lower_2.png", true);
        disabled = state("MiniGameAlert/button_1_1.png", "MiniGameAlert/lowerIcon_2.png",
                         "MiniGameAlert/lower_3.png", false);
    }
    return MenuItemSpriteExt::create(normal, pressed, disabled);
}

// Fails when there is no ladder to play for. Past that check slots is known to be non-null, since
// the ladder was reached through it, so the score call below needs no test.
bool MiniGameAlert_5::createView() {
    AlertBase::createView();
    Slots* slots = currentSlots();
    Bonus* bonus = slots ? slots->getBonus() : nullptr;
    engine::Array* ladder = bonus ? bonus->createGiftBoxs() : nullptr;
    if (!ladder) {
        return false;
    }
    // A copy: the model hands the same array out again on its next play.
    for (engine::Object* object : *ladder) {
        // An entry that is not an Integer counts as 0 instead of being skipped, so the later
        // prizes keep their step numbers.
        auto* value = engine::cast<engine::Integer>(object);
        m_ladder.push_back(value ? value->getValue() : 0);
    }
    // Set before the first guess, so a player who loses at once still gets the prize of step 0.
    slots->setScoreCount(ladderPrize(0));

    MenuItemSpriteExt* ok = MenuItemSpriteExt::create(greenButtonImage("Common/str_ok.png"),
                                                      greenButtonImage("Common/str_ok.png"));
    createIntro(false, ok);

    // The two guess buttons, as pictures only, beside the explanation.
    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Node* higher = createBetMenuItem(true);
    higher->setPosition(110 * art, size.height / 2 + 90 * art);
    getIntroNode()->addChild(higher);
    engine::Node* lower = createBetMenuItem(false);
    lower->setPosition(110 * art, size.height / 2 - 90 * art);
    getIntroNode()->addChild(lower);
    engine::Sprite* info = frameSprite("MiniGameAlert/infoBg.png");
    info->setAnchorPoint(engine::Point(0, 0.5f));
    info->setPosition(210 * art, size.height / 2);
    getIntroNode()->addChild(info);
    engine::Node* text =
        infoLabel(qorvex::GameText::kMiniGameAlert5Info1.key, 580 * art);
    text->setPosition(byFit(18, 27.34f, 35), info->getContentSize().height / 2);
    info->addChild(text);
    return true;
}

QXLabelSpriteFrame* MiniGameAlert_5::digitLabel(int digit) const {
    QXLabelSpriteFrame* label =
        QXLabelSpriteFrame::create(std::to_string(digit).c_str(), "MiniGameAlert/Number/", nullptr);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return label;
}

// Steps are 60 units apart from a base of 40: step 0 sits at 40, step 3 at 220 and step 7 at 460,
// each times artScale.
float MiniGameAlert_5::stepY(int step) const {
    const float art = artScale();
    return (60 * step + 40) * art;
}

void MiniGameAlert_5::okMenuItemAction(engine::Object* sender) {
    if (!leaveIntro(sender)) {
        return;
    }
    const engine::Size size = getContentSize();
    const float art = artScale();
    const float left = 200 * art;

    // The number panel with the start digit, then the guess buttons below it.
    m_pNumberPanel = frameSprite("MiniGameAlert/numberBg.png");
    m_pNumberPanel->setPosition(left, size.height - 230 * art);
    addChild(m_pNumberPanel);
    // Starts away from 1 and 9, where updateBetMenuItem turns one button off, so the first guess
    // is a real choice.
    m_nCurrentDigit = RandomUtil::randomRangeInt(2, 8);
    m_pCurrentLabel = digitLabel(m_nCurrentDigit);
    m_pCurrentLabel->setTag(kDigitTag);
    m_pCurrentLabel->setPosition(m_pNumberPanel->getPosition());
    addChild(m_pCurrentLabel, 1);
    engine::Sprite* info = frameSprite("MiniGameAlert/info_2.png");
    info->setPosition(left, size.height - 390 * art);
    addChild(info);
    engine::Sprite* line = frameSprite("MiniGameAlert/line.png");
    line->setPosition(left, size.height - 440 * art);
    addChild(line);
    m_pLowerButton = createBetMenuItem(false);
    m_pLowerButton->setTarget(this, engine::menuSelector(&MiniGameAlert_5::betMenuItemAction));
    m_pLowerButton->setPosition(left - 95 * art, size.height - 560 * art);
    m_pLowerButton->setTag(kLowerButtonTag);
    getBoardMenu()->addChild(m_pLowerButton);
    m_pHigherButton = createBetMenuItem(true);
    m_pHigherButton->setTarget(this, engine::menuSelector(&MiniGameAlert_5::betMenuItemAction));
    m_pHigherButton->setPosition(left + 95 * art, size.height - 560 * art);
    m_pHigherButton->setTag(kHigherButtonTag);
    getBoardMenu()->addChild(m_pHigherButton);

    // The ladder on the right: its title row, the marker, a normal and a highlighted label a step.
    m_pLadderFrame = frameSprite("MiniGameAlert/rewardBg.png");
    m_pLadderFrame->setPosition(size.width - 140 * art, size.height / 2 + 20 * art);
    addChild(m_pLadderFrame);
    const engine::Size frame = m_pLadderFrame->getContentSize();
    GridNode* titleRow = GridNode::create(5, frameSprite("MiniGameAlert/coins.png"),
                                          frameSprite("MiniGameAlert/rewardTitle.png"), nullptr);
    titleRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    titleRow->setPosition(frame.width / 2, frame.height - 40 * art);
    m_pLadderFrame->addChild(titleRow);
    m_pMarker = frameSprite("MiniGameAlert/currentRewardBg.png");
    // One unit below the label of its step. updateReward uses the same offset, so the two must
    // change together.
    m_pMarker->setPosition(frame.width / 2, stepY(m_nStep) - art);
    m_pLadderFrame->addChild(m_pMarker);
    m_pNormalLabels = engine::Dictionary::create();
    m_pHighlightedLabels = engine::Dictionary::create();
    for (int i = 0; i <= kTopStep; ++i) {
        // Both versions of a prize are stacked at the same spot and updateRewardLabel shows one of
        // them, so a climb rebuilds nothing.
        for (bool highlighted : {false, true}) {
            AnimateLabel* label = AnimateLabel::create(
                std::to_string(ladderPrize(i)).c_str(),
                highlighted ? "MiniGameAlert/RewardNumber_2/" : "MiniGameAlert/RewardNumber_1/", nullptr);
            label->setLabelFormat(kLabelFormatWholeNumber);
            label->setCharacterOffset(engine::Point(byFit(-4, -4, -2), 0));
            label->setPosition(frame.width / 2, stepY(i));
            m_pLadderFrame->addChild(label, 1);
            (highlighted ? m_pHighlightedLabels : m_pNormalLabels)->setObject(label, i);
        }
    }
    // Last, because updateBetMenuItem uses both buttons without a null check.
    updateRewardLabel();
    updateBetMenuItem();
}

engine::Node* MiniGameAlert_5::normalLabel(int step) const {
    return m_pNormalLabels ? static_cast<engine::Node*>(m_pNormalLabels->objectForKey(step)) : nullptr;
}

engine::Node* MiniGameAlert_5::highlightedLabel(int step) const {
    return m_pHighlightedLabels ? static_cast<engine::Node*>(m_pHighlightedLabels->objectForKey(step))
                                : nullptr;
}

// Begins a round. m_pCurrentLabel is null from here until the settling digit is created, which
// turns away a second tap; the disabled menu covers the rest of the time, up to randomNumberDone.
void MiniGameAlert_5::betMenuItemAction(engine::Object* sender) {
    auto* button = dynamic_cast<MenuItemSpriteExt*>(sender);
    if (!button || m_bEnded || !m_pCurrentLabel || (button != m_pHigherButton && button != m_pLowerButton)) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    getBoardMenu()->setEnabled(false);
    m_bGuessedHigher = button == m_pHigherButton;
    (m_bGuessedHigher ? m_pLowerButton : m_pHigherButton)->setEnabled(false);
    // Without this reset the second round would settle at once, as the count would still stand at
    // twelve.
    m_nFlashCount = 0;

    // The digit guessed from moves down between the buttons, small, and the flashes begin.
    m_pPreviousLabel = m_pCurrentLabel;
    m_pCurrentLabel = nullptr;
    // The buttons stand 95 units either side of the panel's x, so their midpoint is that x and the
    // digit drops straight down.
    const engine::Point between((m_pLowerButton->getPositionX() + m_pHigherButton->getPositionX()) / 2,
                                m_pLowerButton->getPositionY());
    m_pPreviousLabel->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::Spawn::create(
             {engine::MoveTo::create(0.5f, between), engine::ScaleTo::create(0.5f, 0.3f)})),
         engine::CallFunc::create([this] { randomNumber(); })}));
}

// Draws a digit and either flashes it past or settles it. Twelve calls a round take the flash
// branch, each scheduling the next; the thirteenth finds the count at kFlashCount and falls
// through. Flashed digits are for show, and just the thirteenth is compared with the guess.
void MiniGameAlert_5::randomNumber() {
    const int n = RandomUtil::randomRangeInt(1, 9);
    const engine::Point panel = m_pNumberPanel->getPosition();
    const float halfWidth = m_pNumberPanel->getContentSize().width * 0.4f;
    QXLabelSpriteFrame* label = digitLabel(n);
    label->setPosition(panel.x - halfWidth, panel.y);
    label->setOpacity(0);
    addChild(label, 1);

    if (m_nFlashCount < kFlashCount) {
        const float speed = flashSpeed(m_nFlashCount);
        ++m_nFlashCount;
        // The fades and the hold, 0.05 + 0.4 + 0.05, add up to the 0.5 seconds of the move, so the
        // digit vanishes as it reaches the right side.
        engine::ActionInterval* flash = engine::EaseRate::create(
            engine::Spawn::create(
                {engine::Sequence::create({engine::FadeIn::create(0.05f), engine::DelayTime::create(0.4f),
                                           engine::FadeOut::create(0.05f)}),
                 engine::MoveTo::create(0.5f, engine::Point(panel.x + halfWidth, panel.y))}),
            3);
        // Speed wraps the whole sequence, so a faster flash also brings the next digit sooner.
        // RemoveSelf stands last so that the callback has run before the label goes.
        label->runAction(engine::Speed::create(
            engine::Sequence::create(
                {flash, engine::CallFunc::create([this] { randomNumber(); }), engine::RemoveSelf::create()}),
            speed));
        return;
    }

    // The settling digit decides the guess.
    if (isWrongGuess(m_bGuessedHigher, m_nCurrentDigit, n)) {
        m_bEnded = true;
    }
    m_nCurrentDigit = n;
    m_pCurrentLabel = label;
    m_pCurrentLabel->setTag(kDigitTag);
    label->runAction(engine::Speed::create(
        engine::Sequence::create({engine::EaseSineOut::create(engine::Spawn::create(
                                      {engine::FadeIn::create(0.05f), engine::MoveTo::create(0.5f, panel)})),
                                  engine::CallFunc::create([this] { randomNumberDone(); })}),
        kSettleSpeed));
}

// A lost game leaves the menu disabled and the score untouched, so the prize of the last step
// reached is what counts.
void MiniGameAlert_5::randomNumberDone() {
    if (m_bEnded) {
        playEffect(kSoundEffectMiniGameRewardBad, false);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::CallFunc::create([this] { showResultAlert(); })}));
        updateReward();
        return;
    }
    playEffect(kSoundEffectMiniGameRewardGood, false);
    if (m_pPreviousLabel) {
        m_pPreviousLabel->removeFromParentAndCleanup(true);
        m_pPreviousLabel = nullptr;
    }
    m_nStep = std::min(m_nStep + 1, kTopStep);
    if (Slots* slots = currentSlots()) {
        slots->setScoreCount(ladderPrize(m_nStep));
    }
    getBoardMenu()->setEnabled(true);
    // The menu has just been enabled again, so the buttons are turned off one by one and m_bEnded
    // blocks the handler. The 2 seconds outlast the marker's 1.3: a 0.5 move and two blinks of
    // 0.4.
    if (m_nStep == kTopStep) {
        m_pLowerButton->setEnabled(false);
        m_pHigherButton->setEnabled(false);
        m_bEnded = true;
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2), engine::CallFunc::create([this] { showResultAlert(); })}));
    } else {
        updateBetMenuItem();
    }
    updateReward();
}

// The button left on at 1 or 9 cannot lose, since a tie counts as right. Setting both also revives
// the one betMenuItemAction disabled.
void MiniGameAlert_5::updateBetMenuItem() {
    m_pLowerButton->setEnabled(m_nCurrentDigit != 1);
    m_pHigherButton->setEnabled(m_nCurrentDigit != 9);
}

void MiniGameAlert_5::updateReward() {
    m_pMarker->stopAllActions();
    // The labels switch when the marker arrives, so the highlight stays on the old step during the
    // slide. Each blink ends with a fade-in, which leaves the marker visible.
    m_pMarker->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, engine::Point(m_pMarker->getPositionX(),
                                                    stepY(m_nStep) - artScale())),
         engine::CallFunc::create([this] { updateRewardLabel(); }),
         engine::Repeat::create(
             engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f)}), 2)}));
}

// Works from m_nStep alone, so it serves both the first display and the later climbs. A label that
// does not exist yet is skipped.
void MiniGameAlert_5::updateRewardLabel() {
    for (int i = 0; i <= kTopStep; ++i) {
        if (engine::Node* label = normalLabel(i)) {
            label->setVisible(i != m_nStep);
        }
        if (engine::Node* label = highlightedLabel(i)) {
            label->setVisible(i == m_nStep);
        }
    }
}
