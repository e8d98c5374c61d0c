/*
 * Pays out a finished bonus game and shows the sum in a popup. createView first runs creditOnce,
 * which pays through creditPrize and creditAmount unless markCredited has already handed in a paid
 * prize; the labels are then built from the stored m_prize. When the opening animation is over,
 * showActionDone sets off the fireworks. The back button drops the popup's textures and dismisses
 * the parent game.
 */
#include "bonus/MiniGameResultAlert.h"

#include "bonus/MiniGameAlert.h"

#include "kit/MathUtil.h"
#include "kit/QXLocalizedString.h"
#include "kit/RandomUtil.h"
#include "ui/ParticleUtil.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/AchievementController.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "slots/Slots.h"
#include "slots/SpinResult.h"

#include "engine/base/String.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/TextureCache.h"

#include <cstdio>

namespace {

// Must agree with boosterFactor: the multiplier is written into the text here but applied there,
// so changing just one would show a sum that does not add up. Type 4, for example, is x5 in both.
const char* formulaFormat(int boosterType) {
    switch (boosterType) {
    case 2:
        return "%sx%sx2=%s";
    case 3:
        return "%sx%sx3=%s";
    case 4:
        return "%sx%sx5=%s";
    case 5:
        return "%sx%sx10=%s";
    default:
        return "%sx%s=%s";
    }
}

std::string shortNumber(long long value) {
    return MathUtil::getShortNumberStringWithDelimiter(value, 5, 8);
}

} // namespace

MiniGameResultAlert* MiniGameResultAlert::create() {
    return initResult(new MiniGameResultAlert(), "Common/AlertBg_6.pvr.ccz");
}

MiniGameResultAlert* MiniGameResultAlert::initResult(MiniGameResultAlert* alert, const char* backgroundFile) {
    return finishCreate(alert, MiniGameAlert::frameSpriteOrFile(backgroundFile));
}

int MiniGameResultAlert::boosterFactor(int boosterType) {
    switch (boosterType) {
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 5;
    case 5:
        return 10;
    default:
        return 1;
    }
}

// With no user the default BonusPrize comes back; with no slots the score is 0 and so is the
// prize.
BonusPrize MiniGameResultAlert::creditPrize(GameUser* user) {
    BonusPrize result;
    if (!user) {
        return result;
    }
    Slots* slots = user->getCurrentSlots();
    result.score = slots ? slots->getScoreCount() : 0;
    result.totalBet = user->getTotalBetCount();
    // creditAmount fills in boosterType, which picks the format below, so it has to run first.
    // With score 20, bet 100 and type 3 the amount is 2000 and the prize 6000.
    result.prize = creditAmount(user, result.totalBet * result.score, result.boosterType);

    char text[128];
    std::snprintf(text, sizeof text, formulaFormat(result.boosterType), shortNumber(result.score).c_str(),
                  shortNumber(result.totalBet).c_str(), shortNumber(result.prize).c_str());
    result.formula = text;
    return result;
}

// Adds the boosted amount to both the win count and the coins, and returns what was paid.
// boosterType is written even when user is null, so the caller gets a defined value.
long long MiniGameResultAlert::creditAmount(GameUser* user, long long amount, int& boosterType) {
    SpinResult* spin = user ? user->getSpinResult() : nullptr;
    boosterType = spin ? spin->getUseBoostersType() : 0;
    if (!user) {
        return 0;
    }
    const long long prize = amount * boosterFactor(boosterType);
    user->setWinCount(user->getWinCount() + prize);
    user->chargeProduct(prize, kIAPProductTypeCoins);
    // Takes the running win count, so setWinCount has to come first: with 500 already won and a
    // prize of 6000 it is told 6500.
    AchievementController::sharedController()->singleWinning(user->getWinCount());
    return prize;
}

// Takes over a prize already paid: creditOnce then does nothing and the popup just shows this one.
// It has to be called before createView to have that effect.
void MiniGameResultAlert::markCredited(const BonusPrize& prize) {
    m_bCredited = true;
    m_prize = prize;
}

void MiniGameResultAlert::creditOnce() {
    // The prize is the player's from here on, however the game is then left.
    if (!m_bCredited) {
        // Set before paying, so a second call, even one made during the payment, credits nothing.
        m_bCredited = true;
        m_prize = creditPrize(DataSource::sharedDataSource()->getGameUser());
    }
}

void MiniGameResultAlert::load() {
    LayerBoard::loadTextureForKey("Slots/MiniGameResultAlert");
    LayerBoard::loadTextureForKey("Common/Common");
    engine::String* localized =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedString("Common/Common");
    if (localized) {
        LayerBoard::loadTextureForKey(localized->getCString());
    }
}

void MiniGameResultAlert::unload() {
    LayerBoard::unloadTextureForKey("Slots/MiniGameResultAlert");
}

bool MiniGameResultAlert::createView() {
    AlertBase::createView();
    setName("MiniGameResultAlert");
    setAnimationType(kAlertAnimationPop);
    setShowShadowLayer(false, nullptr);

    // Comes before the labels, since both the prize and the formula are read from m_prize.
    creditOnce();

    const engine::Size size = getContentSize();
    const float centre = size.width / 2;
    // Heights of the 1024 x 768 design, scaled to this one.
    const float scale = 1.25f * MiniGameAlert::artScale();
    qorvex::QXLocalizedString* strings = qorvex::QXLocalizedString::sharedInstance();
    // Falls back to the base name, without an extension, when there is no localized file name.
    const auto localizedFrame = [strings](const char* base) {
        engine::String* name = strings->getLocalizedFile(base, qorvex::kLocalizedFileTypePng);
        return MiniGameAlert::frameSprite(name ? name->getCString() : base);
    };
    engine::Sprite* congratulations = localizedFrame("MiniGameResultAlert/congratulations");
    congratulations->setPosition(centre, 402 * scale);
    addChild(congratulations);
    engine::Sprite* youWon = localizedFrame("MiniGameResultAlert/youWon");
    youWon->setPosition(centre, 326 * scale);
    addChild(youWon);

    QXLabelSpriteFrame* prize = QXLabelSpriteFrame::create(shortNumber(m_prize.prize).c_str(),
                                                           "MiniGameResultAlert/number_3/", nullptr);
    if (prize) {
        prize->setPosition(centre, 256 * scale);
        prize->setTag(kPrizeLabelTag);
        addChild(prize);
    }
    engine::Sprite* frame = MiniGameAlert::frameSprite("MiniGameResultAlert/labelBg.png");
    frame->setPosition(centre, 164 * scale);
    addChild(frame);
    QXLabelSpriteFrame* formula =
        QXLabelSpriteFrame::create(m_prize.formula.c_str(), "MiniGameResultAlert/number_4/", nullptr);
    if (formula) {
        formula->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        formula->setTag(kFormulaLabelTag);
        frame->addChild(formula);
    }

    engine::MenuItemSprite* back =
        engine::MenuItemSprite::create(MiniGameAlert::greenButtonImage("Common/str_back.png"),
                                       MiniGameAlert::greenButtonImage("Common/str_back.png"), this,
                                       engine::menuSelector(&MiniGameResultAlert::backMenuItemAction));
    back->setPosition(centre, 82 * scale);
    back->setTag(kBackButtonTag);
    back->setName("MiniGameBackButton");
    getBoardMenu()->addChild(back);
    return true;
}

// A null sender plays no tap sound. The popup has to be a direct child of the game, because the
// dismissal goes through getParent.
void MiniGameResultAlert::backMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    unload();
    if (auto* game = dynamic_cast<MiniGameAlert*>(getParent())) {
        game->dismiss(false);
    }
}

// Each firework gets its own random delay, so they go off scattered and not all at once.
void MiniGameResultAlert::showActionDone() {
    AlertBase::showActionDone();
    for (int i = 0; i < kFireworkCount; ++i) {
        runAction(engine::Sequence::create({engine::DelayTime::create(RandomUtil::randomFloat(1.5f)),
                                            engine::CallFunc::create([this] { createParticle(); })}));
    }
}

void MiniGameResultAlert::createParticle() {
    engine::ParticleSystem* firework = ParticleUtil::createRandomFirework(getBackgroundNode());
    if (!firework) {
        return;
    }
    addChild(firework, kFireworkZOrder, 0);
    // The firework runs its own timer and CallFuncN passes it on as the node, so each one removes
    // just itself after 5 seconds.
    firework->runAction(engine::Sequence::create(
        {engine::DelayTime::create(5),
         engine::CallFuncN::create([this](engine::Node* node) { removeParticle(node); })}));
}

void MiniGameResultAlert::removeParticle(engine::Node* node) {
    if (auto* particle = dynamic_cast<engine::ParticleSystem*>(node)) {
        particle->removeFromParentAndCleanup(true);
    }
}
