/*
 * Plays a coin-matching game over a series of levels, each with its own board.
 * createCoinMenuItem() lays out the board for m_nLevel, coinMenuItemAction() turns a coin, and
 * checkResult() looks for kMatchCount face-up coins of that value. A matched positive value is
 * paid and ends the game, a negative one moves up a level, and zero deals the same level again.
 * Boards come from the slots object, which also receives the score, and the play closes through
 * endGame(), which brings up the result popup.
 */
#include "bonus/MiniGameAlert_4.h"

#include "bonus/LuckyCoinMenuItem.h"

#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/TextKeys.h"
#include "ui/QXLabelBMFont.h"

#include "slots/Slots.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

#include <cstdio>
#include <string>

namespace {

const char kSheet[] = "Slots/Slots_4/MiniGameAlert";
// Key for looking up the localized font name, and itself the file name used when the lookup gives
// none.
const char kRewardInfoFont[] = "Font/MiniGameAlert_4_rewardInfo";

// Whether a text of the string table is a format of exactly three whole numbers.
bool isThreeNumberFormat(const std::string& text) {
    // The text is later handed to snprintf with three ints, so a different number or type of
    // conversions would not match the arguments.
    int numbers = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        // Only a bare %d passes: "%d: %d-%d" is accepted, while "%s", "%5d" and even "%%" reject
        // the whole text.
        if (i + 1 < text.size() && text[i + 1] == 'd') {
            ++numbers;
            ++i;
        } else {
            return false;
        }
    }
    return numbers == 3;
}

} // namespace

MiniGameAlert_4* MiniGameAlert_4::create() {
    return static_cast<MiniGameAlert_4*>(initGame(new MiniGameAlert_4(), "Common/AlertBg_1.pvr.ccz"));
}

bool MiniGameAlert_4::initWithBackgroundNode(engine::Node* picture) {
    if (!MiniGameAlert::initWithBackgroundNode(picture)) {
        return false;
    }
    // Must exist before createCoinMenuItem() and coinAt(), which use it without a test.
    m_pCoins = engine::Array::create();
    return true;
}

void MiniGameAlert_4::load() {
    loadGameSheets(kSheet);
}

void MiniGameAlert_4::unload() {
    unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    unloadInfoFont();
    if (engine::String* font = getLocalizedFontName(kRewardInfoFont)) {
        LayerBoard::unloadFontTextureForKey(font->getCString());
    }
}

// Levels count from 1: level 2 reads row 1 and gives 40 and 100. A level out of range gives 0 and
// 0. The numbers only go into the info text; the payout is the matched coin's own value.
void MiniGameAlert_4::levelRange(int level, int& low, int& high) {
    static const int kRanges[kLevelCount][2] = {{10, 30}, {40, 100}, {60, 210}};
    if (level < 1 || level > kLevelCount) {
        low = high = 0;
        return;
    }
    low = kRanges[level - 1][0];
    high = kRanges[level - 1][1];
}

bool MiniGameAlert_4::createView() {
    AlertBase::createView();
    Slots* slots = currentSlots();
    if (!slots) {
        return false;
    }
    slots->initBoxBonusReward();
    createIntro(false);

    // Two lines of explanation, each an icon with its text on a frame.
    addIntroLine("MiniGameAlert/icon_1.png", qorvex::GameText::kMiniGameAlert4Info1.key, 0.6f);
    addIntroLine("MiniGameAlert/icon_2.png", qorvex::GameText::kMiniGameAlert4Info2.key, 0.4f);
    return true;
}

void MiniGameAlert_4::okMenuItemAction(engine::Object* sender) {
    if (!leaveIntro(sender)) {
        return;
    }
    const engine::Size size = getContentSize();
    const float art = artScale();
    addCornerHints(size.height - 240 * art, false);

    engine::Sprite* scoreBg = frameSprite("MiniGameAlert/scoreBg.png");
    scoreBg->setPosition(size.width / 2, size.height - 150 * art);
    addChild(scoreBg);
    engine::String* font = getLocalizedFontName(kRewardInfoFont);
    const std::string fntFile = std::string(font ? font->getCString() : kRewardInfoFont) + ".fnt";
    m_pLevelInfoLabel = QXLabelBMFont::create("", fntFile.c_str());
    // Without the label the game still plays, and updateRewardInfo() does nothing.
    if (m_pLevelInfoLabel) {
        if (isRussian()) {
            m_pLevelInfoLabel->setLetterKerning(artPoints(-0.5f));
        }
        m_pLevelInfoLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pLevelInfoLabel->setPosition(scoreBg->getContentSize().width / 2,
                                       scoreBg->getContentSize().height / 2);
        scoreBg->addChild(m_pLevelInfoLabel);
    }
    // Comes last because it also fills in the label made above.
    createCoinMenuItem();
}

// Entry m_nLevel - 1 holds the level's board. Null without a slots object or boards, and also for
// a level past the last entry, which createCoinMenuItem() takes as the end of the play.
engine::Array* MiniGameAlert_4::currentBoard() const {
    Slots* slots = currentSlots();
    engine::Array* boards = slots ? slots->getBoxBonusReward() : nullptr;
    if (!boards || m_nLevel < 1 || m_nLevel > static_cast<int>(boards->count())) {
        return nullptr;
    }
    return engine::cast<engine::Array>(boards->objectAtIndex(static_cast<std::size_t>(m_nLevel - 1)));
}

void MiniGameAlert_4::createCoinMenuItem() {
    for (engine::Object* object : *m_pCoins) {
        static_cast<engine::Node*>(object)->removeFromParentAndCleanup(true);
    }
    m_pCoins->removeAllObjects();
    engine::Array* board = currentBoard();
    if (!board || board->count() == 0) {
        // No board for this level (a level-up past the last one): the play ends unpaid.
        updateRewardInfo();
        endGame(0);
        return;
    }
    // checkResult() leaves the menu disabled after a match, so each new board has to switch it on
    // again.
    getBoardMenu()->setEnabled(true);

    // n columns of coins, three rows from the top, centred on the popup.
    const engine::Size size = getContentSize();
    // Levels 1 to 3 get 4, 5 and 6 columns, so three full rows take 12, 15 or 18 values.
    const int columns = m_nLevel + 3;
    const float pitch = byFit(60, 87.5f, 110);
    const float top = byFit(193, 273.75f, 344);
    int index = 0;
    for (engine::Object* object : *board) {
        auto* value = engine::cast<engine::Integer>(object);
        LuckyCoinMenuItem* coin = LuckyCoinMenuItem::createWithReward(value ? value->getValue() : 0);
        coin->setTarget(this, engine::menuSelector(&MiniGameAlert_4::coinMenuItemAction));
        // With 4 columns the first coin sits 4 / 2 - 0.5 = 1.5 pitches left of centre and the last
        // one 1.5 pitches right.
        coin->setPosition(size.width / 2 - (columns / 2.0f - 0.5f) * pitch + pitch * (index % columns),
                          top - pitch * (index / columns));
        getBoardMenu()->addChild(coin);
        coin->setName("BonusCoin" + std::to_string(index));
        m_pCoins->addObject(coin);
        ++index;
    }
    updateRewardInfo();
}

void MiniGameAlert_4::updateRewardInfo() {
    if (!m_pLevelInfoLabel) {
        return;
    }
    int low = 0;
    int high = 0;
    levelRange(m_nLevel, low, high);
    engine::String* text = qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(
        qorvex::UIText::kMiniGame4RewardInfo.key, qorvex::kUITextTable);
    const std::string format = text ? text->getCString() : "";
    if (!isThreeNumberFormat(format)) {
        m_pLevelInfoLabel->setString(format.c_str());
        return;
    }
    char info[256];
    // Level 2 fills in 2, 40 and 100. Text beyond 255 bytes is cut off.
    std::snprintf(info, sizeof info, format.c_str(), m_nLevel, low, high);
    m_pLevelInfoLabel->setString(info);
}

LuckyCoinMenuItem* MiniGameAlert_4::coinAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pCoins->count())) {
        return nullptr;
    }
    return static_cast<LuckyCoinMenuItem*>(m_pCoins->objectAtIndex(static_cast<std::size_t>(index)));
}

// The coin is turned and its value stored before checkResult() runs, so that the count there
// includes the coin just picked.
void MiniGameAlert_4::coinMenuItemAction(engine::Object* sender) {
    auto* coin = dynamic_cast<LuckyCoinMenuItem*>(sender);
    if (!coin || m_bEnded || coin->isOverturned()) {
        return;
    }
    coin->overturn();
    m_nLastPick = coin->getReward();
    checkResult();
}

// Only the value picked last can have gained a coin, so it is the only one counted: after picks of
// 20, 50 and 20 the count is 2.
void MiniGameAlert_4::checkResult() {
    int matching = 0;
    bool faceDownLeft = false;
    for (engine::Object* object : *m_pCoins) {
        auto* coin = static_cast<LuckyCoinMenuItem*>(object);
        if (!coin->isOverturned()) {
            faceDownLeft = true;
        } else if (coin->getReward() == m_nLastPick) {
            ++matching;
        }
    }
    if (matching < kMatchCount) {
        // A board without a repeat ends when its last coin is face up.
        if (!faceDownLeft) {
            endGame(kBoardSeconds);
        }
        return;
    }

    // Stays off until createCoinMenuItem() deals again, so taps cannot disturb the reveal.
    getBoardMenu()->setEnabled(false);
    for (engine::Object* object : *m_pCoins) {
        auto* coin = static_cast<LuckyCoinMenuItem*>(object);
        engine::FiniteTimeAction* show = nullptr;
        if (!coin->isOverturned()) {
            // The action runs on the very coin it captures, and removing the coins with cleanup
            // stops it. Coins turned this way do not go through checkResult().
            show = engine::CallFunc::create([coin] {
                coin->setOpacity(kDimmedOpacity);
                coin->overturn();
            });
        } else if (coin->getReward() == m_nLastPick) {
            // The pulses end after 0.4 + 2 x 1 = 2.4 s; kBoardSeconds has to cover that if they
            // are to finish before the next board replaces the coins.
            show = engine::Repeat::create(
                engine::EaseSineInOut::create(engine::Sequence::create(
                    {engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1)})),
                2);
        } else {
            show = engine::FadeTo::create(0.3f, kDimmedOpacity);
        }
        coin->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), show}));
        playEffect(kSoundEffectMiniGameRewardGood, false);
    }

    Slots* slots = currentSlots();
    if (m_nLastPick > 0) {
        if (slots) {
            // Sets the score instead of adding to it: the matched value is the whole prize.
            slots->setScoreCount(m_nLastPick);
        }
        endGame(kBoardSeconds);
        return;
    }
    // Zero skips this and so repeats the level. Past the last board, createCoinMenuItem() finds
    // none and ends the game.
    if (m_nLastPick < 0) {
        ++m_nLevel;
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(kBoardSeconds),
                                        engine::CallFunc::create([this] { createCoinMenuItem(); })}));
}

// Blocks further picks at once, while the result popup waits for the given number of seconds.
void MiniGameAlert_4::endGame(float delay) {
    m_bEnded = true;
    getBoardMenu()->setEnabled(false);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this] { showResultAlert(); })}));
}
