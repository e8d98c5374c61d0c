/*
 * Celebrates a new level with a page for the level, its coin bonus and a newly reached top bet,
 * and with a second page when a machine is unlocked. initWithBackgroundNode sets up the board,
 * loads the textures and has createView fill the pages. showActionDone then starts the fireworks
 * and coins and pays the bonus. Dismissing the alert or leaving for the unlocked machine also
 * calls payLevelBonus, where a flag lets only the first call pay. Each page has its own menu,
 * which setEnabled keeps in line with the alert.
 */
#include "game/LevelUpAlert.h"

#include "game/GameArt.h"
#include "game/GameLayer.h"

#include "config/GameConfig.h"
#include "kit/MathUtil.h"
#include "kit/QXLocalizedString.h"
#include "kit/QXResolutionHelper.h"
#include "kit/RandomUtil.h"
#include "model/Bet.h"
#include "model/BetFactory.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "ui/AnimateLabel.h"
#include "ui/GridNode.h"
#include "ui/ParticleUtil.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/OrbitCamera.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"

#include <cstdio>
#include <string>

namespace {

const char* const kBackgroundFile = "Common/AlertBg_7.pvr.ccz";
const int kFireworkCount = 20;
const int kFireworkZOrder = -11;
const int kCoinCount = 15;

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The key serves twice: as the name of a texture sheet and as a lookup in the localised strings.
// If there is an entry, its text is itself the key of a second sheet to load.
void loadWithLocalised(const char* key) {
    LayerBoard::loadTextureForKey(key);
    if (engine::String* localised = qorvex::QXLocalizedString::sharedInstance()->getLocalizedString(key)) {
        LayerBoard::loadTextureForKey(localised->getCString());
    }
}

// Drops only the cache's hold on the picture; sprites already made from it keep their own
// reference and still draw. The suffix is added here, so keys are passed without it.
void removeTexture(const char* key) {
    engine::TextureCache::shared().removeTextureForKey(std::string(key) + ".pvr.ccz");
}

// A page of the alert's size, centred, with its own copy of the background picture.
engine::Node* createPage(const engine::Size& size) {
    engine::Node* page = engine::Node::create();
    page->setContentSize(size);
    page->ignoreAnchorPointForPosition(false);
    page->setAnchorPoint(engine::Point(0.5f, 0.5f));
    page->setPosition(size.width / 2, size.height / 2);
    // A fade passes down only through nodes that cascade their opacity. Each container between the
    // alert and a picture needs this set, or the pictures below it stay opaque while the rest
    // fades.
    page->setCascadeOpacityEnabled(true);
    engine::Sprite* picture = GameArt::fileSprite(kBackgroundFile);
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setPosition(0, 0);
    picture->setScale(qorvex::QXResolutionHelper::getBackgroundContentScale());
    page->addChild(picture, -1);
    return page;
}

// A button picture with its caption centred on it.
engine::Sprite* buttonImage(const char* frame, const char* caption, bool tinted) {
    engine::Sprite* button = GameArt::frameSprite(frame);
    button->setCascadeOpacityEnabled(true);
    engine::Sprite* text = GameArt::frameSprite(caption);
    text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    if (tinted) {
        // 200 of 255 darkens the caption to about 78 percent, used for the pressed picture.
        text->setColor(engine::Color3B(200, 200, 200));
    }
    button->addChild(text, 2);
    return button;
}

engine::Menu* createPageMenu(engine::Node* page) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(AlertBase::kMenuTouchPriority);
    // The menu stays off until LevelUpAlert::setEnabled switches it on, so a page's button cannot
    // fire while the alert is still being built.
    menu->setEnabled(false);
    page->addChild(menu, 10);
    return menu;
}

} // namespace

LevelUpAlert* LevelUpAlert::create() {
    auto* alert = new LevelUpAlert();
    return engine::autoreleasedIf(alert, alert->initWithBackgroundNode(GameArt::fileSprite(kBackgroundFile)));
}

bool LevelUpAlert::initWithBackgroundNode(engine::Node* picture) {
    // The board keeps only the picture's size: each page carries the picture itself.
    engine::Node* board = engine::Node::create();
    // A null picture gives a board of zero size instead of a null dereference.
    board->setContentSize(picture ? picture->getContentSize() : engine::Size());
    board->setCascadeOpacityEnabled(true);
    if (!AlertBase::initWithBackgroundNode(board)) {
        return false;
    }
    const engine::Size size = getContentSize();
    const float w = size.width;

    engine::Sprite* shine = GameArt::fileSprite("Effect/LevelUpShine.pvr.ccz");
    shine->setAnchorPoint(engine::Point(0.48f, 0.5f));
    shine->setPosition(w / 2, size.height / 2);
    shine->setScale(2);
    shine->setOpacity(128);
    // 50 degrees a second makes a full turn every 7.2 s. The shine lies at -10, behind the pages,
    // and the fireworks at -11 lie behind the shine.
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 50)));
    addChild(shine, -10);

    engine::Sprite* left = GameArt::fileSprite("Effect/LevelUpStar.pvr.ccz");
    left->setAnchorPoint(engine::Point(1, 0));
    left->setPosition(w / 2 - GameArt::art(10), GameArt::art(103));
    addChild(left);
    engine::Sprite* right = GameArt::fileSprite("Effect/LevelUpStar.pvr.ccz");
    right->setAnchorPoint(engine::Point(0, 0));
    right->setPosition(w / 2 + GameArt::art(30), GameArt::art(103));
    // The same star picture, mirrored. The left one is anchored at its lower right corner and this
    // one at its lower left, so they spread outwards. With offsets of -10 and +30 the gap between
    // them centres on +10, the line createView uses for its contents.
    right->setFlipX(true);
    addChild(right);

    m_pLevelPage = createPage(size);
    addChild(m_pLevelPage);

    // The order matters: createView takes its frames from the sheets that load brings in, and it
    // adds to the level page made above.
    load();
    return createView();
}

void LevelUpAlert::load() {
    loadWithLocalised("GameLayer/LevelUpAlert");
    loadWithLocalised("Common/Common");
}

// Common/Common stays loaded, since LevelNode takes its pictures and digits from that sheet as
// well. The three pictures at the end are not part of load; they came in through fileSprite.
void LevelUpAlert::unload() {
    LayerBoard::unloadTextureForKey("GameLayer/LevelUpAlert");
    if (engine::String* localised =
            qorvex::QXLocalizedString::sharedInstance()->getLocalizedString("GameLayer/LevelUpAlert")) {
        LayerBoard::unloadTextureForKey(localised->getCString());
    }
    LayerBoard::unloadTextureForKey("Common/AlertBg_7");
    LayerBoard::unloadTextureForKey("Effect/LevelUpShine");
    LayerBoard::unloadTextureForKey("Effect/LevelUpStar");
}

bool LevelUpAlert::createView() {
    AlertBase::createView();
    setName("LevelUpAlert");
    setAnimationType(kAlertAnimationPop);

    const float w = getContentSize().width;
    // The contents line up 10 art pixels to the right of the board's middle.
    const float middle = w / 2 + GameArt::art(10);
    GameUser* user = player();
    const int level = user->getLevel();

    // The level page.
    m_pLevelMenu = createPageMenu(m_pLevelPage);
    engine::Sprite* title = GameArt::frameSprite("LevelUpAlert/title.png");
    title->setPosition(middle, GameArt::art(530));
    m_pLevelPage->addChild(title);

    engine::MenuItemSprite* ok = engine::MenuItemSprite::create(
        buttonImage("LevelUpAlert/button_ok_1.png", "LevelUpAlert/str_ok_1.png", false),
        buttonImage("LevelUpAlert/button_ok_2.png", "LevelUpAlert/str_ok_2.png", true), this,
        engine::menuSelector(&LevelUpAlert::okMenuItemAction));
    ok->setAnchorPoint(engine::Point(0.5f, 0.5f));
    ok->setPosition(middle, GameArt::art(35));
    ok->setCascadeOpacityEnabled(true);
    ok->setTag(kOkButtonTag);
    ok->setName("LevelUpOkButton");
    m_pLevelMenu->addChild(ok);

    engine::Sprite* levelPlate = GameArt::frameSprite("LevelUpAlert/levelBg.png");
    levelPlate->setPosition(w / 2 + GameArt::art(5), GameArt::art(390));
    m_pLevelPage->addChild(levelPlate);
    const std::string levelText = std::to_string(level);
    // Without a label the page still opens, only with no number on its plate.
    if (QXLabelSpriteFrame* levelLabel =
            QXLabelSpriteFrame::create(levelText.c_str(), "LevelUpAlert/levelNumber/", nullptr)) {
        levelLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        levelLabel->setPosition(middle, GameArt::art(390));
        levelLabel->setCharacterOffset(engine::Point(-GameArt::art(2), 0));
        levelLabel->setTag(kLevelLabelTag);
        m_pLevelPage->addChild(levelLabel);
    }

    engine::Sprite* bonusPlate = GameArt::frameSprite("LevelUpAlert/bonusBg.png");
    bonusPlate->setAnchorPoint(engine::Point(0.5f, 0));
    bonusPlate->setPosition(middle, GameArt::art(120));
    bonusPlate->setCascadeOpacityEnabled(true);
    m_pLevelPage->addChild(bonusPlate);
    engine::Sprite* reward = GameArt::frameSprite("LevelUpAlert/reward.png");
    reward->setPosition(bonusPlate->getContentSize().width / 2, GameArt::art(132));
    bonusPlate->addChild(reward);
    m_pRewardLabel =
        AnimateLabel::create("0", "LevelUpAlert/rewardNumber/", "GameLayer/LevelUpAlert.pvr.ccz");
    if (m_pRewardLabel) {
        m_pRewardLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pRewardLabel->setPosition(GameArt::artPoint(202, 57));
        m_pRewardLabel->setCharacterOffset(engine::Point(-GameArt::art(1), 0));
        m_pRewardLabel->setLabelFormat(kLabelFormatWholeNumber);
        m_pRewardLabel->setAbbreviation(true, 4, 7, false);
        // payLevelBonus looks the bonus up again by the user's level at the time of payment. The
        // amount shown and the amount paid agree as long as the level does not change while the
        // alert is up.
        const double bonus = static_cast<double>(GameConfig::sharedGameConfig()->getLevelBonus(level));
        m_pRewardLabel->updateLabelNumber(bonus, bonus, false);
        bonusPlate->addChild(m_pRewardLabel);
    }

    BetFactory* bets = BetFactory::sharedBetFactory();
    const int newIndex = bets->getMaxBetIndex(level);
    // The bet plate appears only when this level's top bet index is above that of the level
    // before. If level 9 gives index 4 and level 10 gives 5, the alert for level 10 shows the bet
    // at index 5; if both give 5, there is no plate.
    if (bets->getMaxBetIndex(level - 1) < newIndex) {
        Bet* bet = bets->getBetWithIndex(newIndex);
        engine::Sprite* betPlate = GameArt::frameSprite("LevelUpAlert/BetRewardBg.png");
        betPlate->setPosition(middle, GameArt::art(96));
        betPlate->setCascadeOpacityEnabled(true);
        betPlate->setTag(kBetPlateTag);
        m_pLevelPage->addChild(betPlate);
        engine::Array* row = engine::Array::create();
        row->addObject(GameArt::frameSprite("LevelUpAlert/bet.png"));
        const char* betText =
            MathUtil::getShortNumberStringWithOutDelimiter(bet ? bet->getBetValue() : 0, 4, 7);
        if (QXLabelSpriteFrame* betLabel =
                QXLabelSpriteFrame::create(betText, "LevelUpAlert/betNumber/", nullptr)) {
            betLabel->setCharacterOffset(engine::Point(-GameArt::art(5), 0));
            betLabel->setTag(kBetLabelTag);
            row->addObject(betLabel);
        }
        // Caption and number are placed as one grid centred on the plate, so the pair stays in the
        // middle however many digits the bet has.
        if (GridNode* grid = GridNode::createWithArray(0, row)) {
            grid->setAnchorPoint(engine::Point(0.5f, 0.5f));
            grid->setPosition(betPlate->getContentSize().width / 2, betPlate->getContentSize().height / 2);
            betPlate->addChild(grid);
        }
    }

    // The unlock page.
    const int unlocked = user->getUnlockSlotsType();
    // Zero means that no machine was unlocked. The second page and its menu are then not made, and
    // okMenuItemAction and setEnabled test those pointers to tell the two cases apart.
    if (unlocked != 0) {
        m_pUnlockPage = createPage(getContentSize());
        // The page stays hidden until okMenuItemAction turns to it.
        m_pUnlockPage->setVisible(false);
        addChild(m_pUnlockPage);
        m_pUnlockMenu = createPageMenu(m_pUnlockPage);

        engine::Sprite* unlockTitle = GameArt::frameSprite("LevelUpAlert/unlockTitle.png");
        unlockTitle->setPosition(middle, GameArt::art(530));
        m_pUnlockPage->addChild(unlockTitle);

        char logo[64];
        // Type 7 gives "Slots/Slots_7/Slots_logo". Even the longest int makes 34 characters, well
        // within the buffer. The file suffix is left out because removeTexture adds it itself.
        std::snprintf(logo, sizeof logo, "Slots/Slots_%d/Slots_logo", unlocked);
        engine::Sprite* logoSprite = GameArt::fileSprite(std::string(logo) + ".pvr.ccz");
        logoSprite->setPosition(middle, GameArt::art(302));
        m_pUnlockPage->addChild(logoSprite);
        removeTexture(logo);

        engine::Sprite* badge = GameArt::frameSprite("LevelUpAlert/unlock.png");
        badge->setPosition(GameArt::artPoint(175, 213));
        m_pUnlockPage->addChild(badge);

        engine::MenuItemSprite* play =
            engine::MenuItemSprite::create(GameArt::frameSprite("LevelUpAlert/button_play_1.png"),
                                           GameArt::frameSprite("LevelUpAlert/button_play_2.png"), this,
                                           engine::menuSelector(&LevelUpAlert::playMenuItemAction));
        play->setPosition(middle, GameArt::art(97));
        play->setCascadeOpacityEnabled(true);
        play->setTag(kPlayButtonTag);
        play->setName("LevelUpPlayButton");
        engine::Sprite* playCaption = GameArt::frameSprite("LevelUpAlert/play.png");
        playCaption->setPosition(play->getContentSize().width / 2, play->getContentSize().height / 2);
        play->addChild(playCaption, 2);
        m_pUnlockMenu->addChild(play);

        engine::MenuItemSprite* later =
            engine::MenuItemSprite::create(GameArt::frameSprite("LevelUpAlert/button_later_1.png"),
                                           GameArt::frameSprite("LevelUpAlert/button_later_2.png"), this,
                                           engine::menuSelector(&LevelUpAlert::laterMenuItemAction));
        later->setPosition(middle, GameArt::art(35));
        later->setCascadeOpacityEnabled(true);
        later->setTag(kLaterButtonTag);
        later->setName("LevelUpLaterButton");
        engine::Sprite* laterCaption = GameArt::frameSprite("LevelUpAlert/later.png");
        laterCaption->setPosition(later->getContentSize().width / 2, later->getContentSize().height / 2);
        later->addChild(laterCaption, 2);
        m_pUnlockMenu->addChild(later);
    }

    // The background is dropped from the cache only after both pages have made their copies; done
    // earlier, the unlock page would have to load the file again.
    removeTexture("Common/AlertBg_7");
    removeTexture("Effect/LevelUpShine");
    removeTexture("Effect/LevelUpStar");
    return true;
}

void LevelUpAlert::onEnterTransitionDidFinish() {
    AlertBase::onEnterTransitionDidFinish();
    playEffect(kSoundEffectLevelUp, false);
}

void LevelUpAlert::setEnabled(bool enabled) {
    AlertBase::setEnabled(enabled);
    // The pages' buttons follow the alert's own.
    const bool on = isEnabled();
    for (engine::Menu* menu : {m_pLevelMenu, m_pUnlockMenu}) {
        if (menu) {
            menu->setEnabled(on);
        }
    }
}

void LevelUpAlert::showActionDone() {
    AlertBase::showActionDone();
    // A dismissal during the pop has already paid the bonus through dismiss, so returning here
    // skips only the effects.
    if (isDidDismiss()) {
        return;
    }
    // Each firework gets its own random delay, so they go off scattered instead of all at once.
    // The actions run on the alert itself and end with it, which keeps the captured pointer from
    // outliving it.
    for (int i = 0; i < kFireworkCount; ++i) {
        runAction(engine::Sequence::create({engine::DelayTime::create(RandomUtil::randomFloat(1.5f)),
                                            engine::CallFunc::create([this] { createParticle(); })}));
    }
    // The bonus is paid before the coins start, so closing the alert in mid-flight costs the
    // player nothing.
    payLevelBonus();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { runCoinsAction(); })}));
}

void LevelUpAlert::dismiss(bool animated) {
    // However the alert goes (a button, the back key, even during the pop) the bonus is paid.
    payLevelBonus();
    AlertBase::dismiss(animated);
}

// Pays at most once per alert. showActionDone, dismiss and playMenuItemAction all call it:
// normally the first pays when the pop ends, and the later call from a button returns at the flag.
// The flag is set before the charge, so a call that comes back here while charging does not pay
// twice.
void LevelUpAlert::payLevelBonus() {
    if (m_bBonusPaid) {
        return;
    }
    m_bBonusPaid = true;
    GameUser* user = player();
    user->chargeProduct(GameConfig::sharedGameConfig()->getLevelBonus(user->getLevel()),
                        kIAPProductTypeCoins);
}

// With an unlock page, OK turns to that page instead of closing, and m_bPageTurned makes further
// taps do nothing. Without one it dismisses the alert. A null sender runs the same path without
// the tap sound.
void LevelUpAlert::okMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    if (m_pUnlockPage) {
        if (m_bPageTurned) {
            return;
        }
        m_bPageTurned = true;
        // The level page turns from 0 to 90 degrees, edge on, in 0.3 s and hides. The unlock page
        // waits the same 0.3 s, appears edge on at 270 and turns to 360, facing front. The delay
        // must match the first turn, or the pages would overlap or leave a gap.
        m_pLevelPage->runAction(engine::Sequence::create(
            {engine::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0), engine::Hide::create()}));
        m_pUnlockPage->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.3f), engine::Show::create(),
                                      engine::OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0)}));
        return;
    }
    if (m_pLevelMenu) {
        m_pLevelMenu->setEnabled(false);
    }
    dismiss(true);
}

void LevelUpAlert::laterMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // Switching the menu off first keeps a second tap, on Play as well, from acting while the
    // dismissal runs.
    if (m_pUnlockMenu) {
        m_pUnlockMenu->setEnabled(false);
    }
    dismiss(true);
}

void LevelUpAlert::playMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // The flag is not cleared again in these methods: the first tap leaves, later ones return
    // here, and keyBackClicked checks it too.
    if (m_bLeaving) {
        return;
    }
    m_bLeaving = true;
    if (m_pUnlockMenu) {
        m_pUnlockMenu->setEnabled(false);
    }
    // Holds a reference to the alert until this method returns, because the delegate or the scene
    // change may release it while members are still in use.
    engine::Ref<LevelUpAlert> keep(this);
    // Everything owed is settled before the scene goes: the level bonus, then what the scene
    // still holds of the spin that raised the level.
    payLevelBonus();
    if (m_pLevelUpDelegate) {
        m_pLevelUpDelegate->levelUpAlertWillLeave(this);
    }
    // The parent is a GameLayer only when the alert lies directly on a machine scene; under any
    // other parent there is no spin to credit here.
    if (auto* game = dynamic_cast<GameLayer*>(getParent())) {
        game->creditPendingSpin();
        // Unloading comes before sceneWithSlotsType makes the next machine, so it cannot take away
        // what that machine loads.
        game->unloadSymbolResources();
    }
    // The machine is left, not the alert dismissed: no button nor the back key acts again.
    setEnabled(false);
    setKeypadEnabled(false);
    replaseScene(GameLayer::sceneWithSlotsType(player()->getUnlockSlotsType()));
}

// Once the Play button has been taken, the back key must not dismiss the alert on top of the scene
// change.
void LevelUpAlert::keyBackClicked() {
    if (!m_bLeaving) {
        AlertBase::keyBackClicked();
    }
}

void LevelUpAlert::createParticle() {
    engine::ParticleSystem* firework = ParticleUtil::createRandomFirework(getBackgroundNode());
    if (!firework) {
        return;
    }
    addChild(firework, kFireworkZOrder, kFireworkTag);
    // The removal is timed on the firework itself and comes after 5 s, whether or not the effect
    // has run out by then. Without it the particle nodes would pile up on the alert.
    firework->runAction(engine::Sequence::create(
        {engine::DelayTime::create(5),
         engine::CallFuncN::create([this](engine::Node* node) { removeParticle(node); })}));
}

void LevelUpAlert::removeParticle(engine::Node* node) {
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void LevelUpAlert::runCoinsAction() {
    for (int i = 0; i < kCoinCount; ++i) {
        runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(i) * 0.08f),
                                            engine::CallFunc::create([this] { createCoinSpriteAction(); })}));
    }
    playEffect(kSoundEffectCoinsFly, false);
}

void LevelUpAlert::createCoinSpriteAction() {
    engine::Node* container = getBackgroundNode();
    if (!container) {
        return;
    }
    engine::Sprite* coin = GameArt::frameSprite("Common/icon_coin.png");
    coin->setAnchorPoint(engine::Point(0.5f, 0.5f));
    coin->setPosition(GameArt::artPoint(209, 185));
    coin->setTag(kCoinTag);
    addChild(coin);
    // The top hub's coin balance, on the wider screen a little further right.
    const bool wide = qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType() ==
                      qorvex::kQXFitResolution_480x854;
    // The start and control points are given in the alert's own coordinates, but the target is a
    // place on the screen. It has to be converted, or the coins would miss the balance by the
    // alert's offset from the screen's corner.
    const engine::Point target =
        container->convertToNodeSpace(GameArt::artPoint(wide ? 590.0f : 570.0f, 726));
    engine::BezierConfig path;
    path.controlPoint1 = GameArt::artPoint(40, 300);
    path.controlPoint2 = GameArt::artPoint(100, 560);
    path.endPosition = target;
    // The steps run in order: the curve, the fade at the target, then the removal, which takes the
    // coin off the alert once it is invisible.
    coin->runAction(engine::Sequence::create(
        {engine::BezierTo::create(0.5f, path), engine::FadeOut::create(0.3f),
         engine::CallFuncN::create([this](engine::Node* node) { removeSprite(node); })}));
}

void LevelUpAlert::removeSprite(engine::Node* node) {
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}
