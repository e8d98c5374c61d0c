/*
 * Runs a climb over rows of shells, one pick to a row, from the intro page to the result popup.
 * createView() has the rewards set up and okMenuItemAction() builds the whole grid with only the
 * bottom row enabled. A pick goes through shellMenuItemAction() and openShell(); a second later
 * openOtherShell() reveals the rest of the row, and then either the result popup follows or
 * enableNextRowShell() hands over the next row. The running score lives in the slots object and
 * the label mirrors it. A reward's sign tells its kind: negative is a crab, zero a pearl, positive
 * coins.
 */
#include "bonus/MiniGameAlert_2.h"

#include "bonus/MiniGameResultAlert_2.h"
#include "bonus/ShellMenuItem.h"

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

const char kSheet[] = "Slots/Slots_2/MiniGameAlert";

// Null when the label cannot be created, so both callers test the result before using it.
QXLabelSpriteFrame* coinLabel(int value) {
    QXLabelSpriteFrame* label =
        QXLabelSpriteFrame::create(std::to_string(value).c_str(), "MiniGameAlert/number_1/", nullptr);
    if (label) {
        label->setCharacterOffset(engine::Point(MiniGameAlert::byFit(-1, -1, -2), 0));
    }
    return label;
}

} // namespace

MiniGameAlert_2* MiniGameAlert_2::create() {
    return static_cast<MiniGameAlert_2*>(initGame(new MiniGameAlert_2(), "Common/AlertBg_1.pvr.ccz"));
}

AlertBase* MiniGameAlert_2::createResultAlert() {
    return MiniGameResultAlert_2::create();
}

void MiniGameAlert_2::load() {
    loadGameSheets(kSheet);
}

// Releases the background picture named in create() as well as the sheets; its key is that path
// without the .pvr.ccz ending.
void MiniGameAlert_2::unload() {
    unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    unloadInfoFont();
}

// False without a slots object, as there would be no rewards to lay out. They are set up here,
// before okMenuItemAction() asks boxValue() for them.
bool MiniGameAlert_2::createView() {
    AlertBase::createView();
    Slots* slots = currentSlots();
    if (!slots) {
        return false;
    }
    slots->initBoxBonusReward();
    addMarquee();
    createIntro(false);
    // Two lines of explanation, each an icon with its text on a frame.
    addIntroLine("MiniGameAlert/shell.png", qorvex::GameText::kMiniGameAlert2Info1.key, 0.6f, 0.6f);
    addIntroLine("MiniGameAlert/crab.png", qorvex::GameText::kMiniGameAlert2Info2.key, 0.4f, 0.6f);
    return true;
}

// Builds the board only if leaveIntro() agrees. A second build would put two shells under each
// tag, and shellAt() would find just one of them.
void MiniGameAlert_2::okMenuItemAction(engine::Object* sender) {
    if (!leaveIntro(sender)) {
        return;
    }

    const engine::Size size = getContentSize();
    const float art = artScale();
    engine::Sprite* shell = frameSprite("MiniGameAlert/shell.png");
    shell->setScale(0.5f);
    shell->setPosition(60 * art, size.height - 130 * art);
    addChild(shell);
    engine::Sprite* crab = frameSprite("MiniGameAlert/crab.png");
    crab->setPosition(size.width - 60 * art, size.height - 130 * art);
    addChild(crab);
    addCornerHints(size.height - 200 * art, true);

    engine::Sprite* scoreBg = frameSprite("MiniGameAlert/scoreBg.png");
    scoreBg->setPosition(size.width / 2, size.height - 130 * art);
    addChild(scoreBg);
    engine::Sprite* caption = frameSprite("MiniGameAlert/score.png");
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setScale(0.6f);
    caption->setPosition(0, scoreBg->getContentSize().height / 2);
    scoreBg->addChild(caption);
    m_pScoreLabel = AnimateLabel::create("0", "MiniGameAlert/number_1/", nullptr);
    m_pScoreLabel->setScale(0.66f);
    m_pScoreLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pScoreLabel->setPosition(scoreBg->getContentSize().width * 0.6f, scoreBg->getContentSize().height / 2);
    scoreBg->addChild(m_pScoreLabel);

    // Row 0 at the bottom; the highlight climbs with the active row.
    const float bottom = byFit(60, 80.47f, 103);
    // Kept in a field because openOtherShell() later lifts the highlight by this same distance.
    m_fRowStep = byFit(48, 68.75f, 88);
    m_pRowHighlight = frameSprite("MiniGameAlert/cellBg.png");
    m_pRowHighlight->setScaleY(0.7f);
    m_pRowHighlight->setPosition(size.width / 2, bottom);
    addChild(m_pRowHighlight);
    for (int r = 0; r < kRowCount; ++r) {
        for (int c = 0; c < kShellsPerRow; ++c) {
            // Indices run left to right, then upwards: row 2, column 3 is 7 * 2 + 3 = 17, and its
            // tag is 27. shellMenuItemAction() gets the row and column back with / and %.
            const int i = kShellsPerRow * r + c;
            ShellMenuItem* item = ShellMenuItem::createWithStyle(r + 1);
            item->setPosition(size.width / 2 + (c - 3) * byFit(52, 73.44f, 94), bottom + r * m_fRowStep);
            item->setTag(i + kShellTagBase);
            item->setIndex(i);
            item->setReward(boxValue(i));
            item->setTarget(this, engine::menuSelector(&MiniGameAlert_2::shellMenuItemAction));
            // Upper rows wait disabled at 102 of 255 opacity, which is 40%. openOtherShell() fades
            // a row in and enableNextRowShell() makes it pickable.
            if (r > 0) {
                item->setEnabled(false);
                item->setOpacity(kDimmedOpacity);
            }
            getBoardMenu()->addChild(item);
        }
    }
}

// Takes a board index from 0 to 27, not a tag. An index with no shell gives null, and callers use
// the result directly, so they must stay on the board.
ShellMenuItem* MiniGameAlert_2::shellAt(int index) const {
    return dynamic_cast<ShellMenuItem*>(getBoardMenu()->getChildByTag(index + kShellTagBase));
}

// Only an enabled shell of the current row counts. The whole row is disabled before the shell
// opens, so a second tap during the one-second wait cannot pick again.
void MiniGameAlert_2::shellMenuItemAction(engine::Object* sender) {
    auto* shell = dynamic_cast<ShellMenuItem*>(sender);
    if (!shell || m_bEnded || !shell->isEnabled() || shell->getIndex() / kShellsPerRow != m_nCurrentRow) {
        return;
    }
    // Set before openShell(), which chooses the _3 picture for the clicked shell and _2 for the
    // others.
    shell->setClicked(true);
    m_nPickedColumn = shell->getIndex() % kShellsPerRow;
    for (int c = 0; c < kShellsPerRow; ++c) {
        shellAt(m_nCurrentRow * kShellsPerRow + c)->setEnabled(false);
    }
    openShell(shell, true);
    const int value = shell->getReward();
    if (value < 0) {
        playEffect(kSoundEffectMiniGameRewardBad, false);
        m_bPearlPicked = false;
        m_bEnded = true;
        engine::Sprite* over = frameSprite("MiniGameAlert/gameOver.png");
        over->setPosition(shell->getPosition());
        over->setScale(0);
        // Layer 30 keeps the sign above the prizes at 20 and the floating amounts at 21. The turns
        // of 15, -30 and 15 degrees cancel out, so it ends upright.
        addChild(over, 30, 0);
        over->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1),
                                      engine::RotateBy::create(0.2f, 15), engine::RotateBy::create(0.4f, -30),
                                      engine::RotateBy::create(0.2f, 15),
                                      engine::MoveBy::create(0.2f, engine::Point(0, byFit(15, 24, 30)))}));
    } else {
        playEffect(kSoundEffectMiniGameRewardGood, false);
        m_bPearlPicked = value == 0;
    }
    // After row 3 the game is over whatever was picked. Without this, openOtherShell() would look
    // for shells in a row 4 that does not exist.
    if (m_nCurrentRow == kRowCount - 1) {
        m_bEnded = true;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::CallFunc::create([this] { openOtherShell(); })}));
    updateScoreLabel();
}

// Shows the shell's prize; with countIt, coins are also paid into the slots score. The opened mark
// keeps a shell from paying twice. A crab or pearl revealed here has no further effect, because
// shellMenuItemAction() decides the end of the game and the pearl bonus from the picked shell
// alone.
void MiniGameAlert_2::openShell(ShellMenuItem* shell, bool countIt) {
    if (shell->isOpened()) {
        return;
    }
    shell->markOpened();
    const std::string frame = "MiniGameAlert/shell_" + std::to_string(shell->getStyle()) +
                              (shell->getClicked() ? "_3.png" : "_2.png");
    shell->setNormalImage(frameSprite(frame));
    shell->setSelectedImage(frameSprite(frame));

    const engine::Point at =
        shell->getPosition() + engine::Point(shell->getStyle() == 1 ? byFit(4, 6, 8) : 0, 0);
    const int value = shell->getReward();
    if (value < 0) {
        engine::Sprite* crab = frameSprite("MiniGameAlert/crab_1.png");
        crab->setPosition(at);
        crab->setOpacity(0);
        addChild(crab, 20, 0);
        crab->runAction(engine::FadeTo::create(0.5f, 255));
    } else if (value == 0) {
        engine::Sprite* pearl = frameSprite("MiniGameAlert/pearl.png");
        pearl->setPosition(at);
        pearl->setScale(0);
        addChild(pearl, 20, 0);
        pearl->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1)}));
    } else if (QXLabelSpriteFrame* label = coinLabel(value)) {
        label->setPosition(at);
        label->setScale(0);
        addChild(label, 20, 0);
        label->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1)}));
        if (countIt) {
            if (QXLabelSpriteFrame* floating = coinLabel(value)) {
                floating->setPosition(at);
                floating->setVisible(false);
                addChild(floating, 21, 0);
                // Waits out the main label's 0.4 s pop-in, then rises and fades. The fade outlasts
                // the move, so the copy removes itself after 0.4 + 0.8 = 1.2 s.
                floating->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(0.4f), engine::Show::create(),
                     engine::Spawn::create({engine::MoveBy::create(0.5f, engine::Point(0, byFit(20, 30, 40))),
                                            engine::FadeOut::create(0.8f)}),
                     engine::RemoveSelf::create()}));
            }
            if (Slots* slots = currentSlots()) {
                slots->setScoreCount(slots->getScoreCount() + value);
            }
        }
    }
}

// Passing m_bPearlPicked as countIt turns the reveal into a payout: if a pearl was picked and the
// other shells hold 10, 20 and a crab, 30 is added and the crab changes nothing.
void MiniGameAlert_2::openOtherShell() {
    for (int c = 0; c < kShellsPerRow; ++c) {
        if (c != m_nPickedColumn) {
            openShell(shellAt(m_nCurrentRow * kShellsPerRow + c), m_bPearlPicked);
        }
    }
    if (m_bEnded) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::CallFunc::create([this] { showResultAlert(); })}));
    } else {
        for (int c = 0; c < kShellsPerRow; ++c) {
            shellAt((m_nCurrentRow + 1) * kShellsPerRow + c)->runAction(engine::FadeTo::create(0.3f, 255));
        }
        // The highlight starts once the 0.3 s fade is done, and the row is enabled after the 0.5 s
        // move, so picking resumes 0.8 s after the reveal.
        m_pRowHighlight->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::MoveBy::create(0.5f, engine::Point(0, m_fRowStep)),
             engine::CallFunc::create([this] { enableNextRowShell(); })}));
    }
    updateScoreLabel();
}

// Advances the row number and enables that row's shells together, since shellMenuItemAction()
// requires the two to agree.
void MiniGameAlert_2::enableNextRowShell() {
    if (m_nCurrentRow + 1 >= kRowCount) {
        return;
    }
    ++m_nCurrentRow;
    for (int c = 0; c < kShellsPerRow; ++c) {
        shellAt(m_nCurrentRow * kShellsPerRow + c)->setEnabled(true);
    }
}

// Needs the label made in okMenuItemAction(). It shows the total held by the slots object, so a
// call with nothing new to count leaves the number as it was.
void MiniGameAlert_2::updateScoreLabel() {
    if (Slots* slots = currentSlots()) {
        m_pScoreLabel->updateLabelNumber(slots->getScoreCount(), true);
    }
}
