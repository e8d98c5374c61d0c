/*
 * Runs the popup that gives coins for a video watched to its end. updateAlertInfo chooses between
 * four resting states (daily limit reached, cooling down, video ready, video loading), and the
 * countdown and the cache notification lead back to it. Completion sets m_bGetBonus, which blocks
 * closing and watching; the end of the claim movement or a timer then calls openCollect, and the
 * coins are credited only when Collect is tapped. The flags m_bGetBonus, m_bCollectOpened and
 * m_bCollected are set in that order and are not cleared, so each stage happens once per popup.
 * The ad notifications are observed from onEnter to onExit.
 */
#include "lobby/VideoBonusAlert.h"

#include "lobby/FeatureArt.h"

#include "kit/DateUtil.h"
#include "kit/LocalizedNames.h"
#include "kit/QXLocalizedString.h"
#include "kit/TextKeys.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/QXAdController.h"
#include "platform/QXUmengHelper.h"
#include "platform/QXVideoAdCallback.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/ParticleUtil.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelBMFontAnimated.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/TextureCache.h"

#include <algorithm>
#include <cstdio>

using qorvex::QXAdController;

namespace {

const char* const kArmatureFile = "Effect/ClaimVideoBonus/ClaimVideoBonus.ExportJson";
const char* const kArmatureName = "ClaimVideoBonus";
// The first movement loops until a video is completed, the second plays once, and the third loops
// after it. movementEventCallFunc compares against kClaimMovement by name, so the names must match
// those in the armature file.
const char* const kIdleMovement = "ClaimVideoBonus01";
const char* const kClaimMovement = "ClaimVideoBonus02";
const char* const kAfterClaimMovement = "ClaimVideoBonus03";

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

std::string text(const qorvex::TextKey& key) {
    engine::String* value = qorvex::localizedText(key);
    return value ? value->getString() : std::string();
}

// Gives an empty name when there is no localized file; createView has a fallback for an info label
// that cannot be made.
std::string localizedFont(const char* base) {
    engine::String* name =
        qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(base, qorvex::kLocalizedFileTypeFnt);
    return name ? name->getString() : std::string();
}

} // namespace

VideoBonusAlert* VideoBonusAlert::create(int source) {
    auto* made = new VideoBonusAlert();
    // The source is set before finishCreate so that it is already known while the popup is being
    // built. The "Show" event goes out only if the build succeeds.
    made->m_nSource = source;
    VideoBonusAlert* alert = finishCreate(made, FeatureArt::fileSprite("Common/AlertBg_9.pvr.ccz"));
    if (alert) {
        alert->sendEvent("Show", "Show_CleanCD");
    }
    return alert;
}

int VideoBonusAlert::bonusCoins() {
    // The amount the claim credits: per bonus x the level's factor in whole percents (the
    // factor as a float loses a coin, 100000 x 1.05 giving 104999).
    GameUser* player = user();
    // The result is brought into int range because openCollect prints it as an int.
    return engine::clampToInt(player->getCoinsWithLevelAddition(player->getVideoAdsPerBonus()));
}

// The source decides which of the two words is sent, and the word serves as both key and value:
// from the clean-CD source, sendEvent("Watch", "CleanCD") sends CleanCD = CleanCD. For any other
// source the event is sent without attributes.
void VideoBonusAlert::sendEvent(const char* lobbyWord, const char* cleanWord) const {
    const char* word = m_nSource == kVideoBonusAlertSourceLobby     ? lobbyWord
                       : m_nSource == kVideoBonusAlertSourceCleanCD ? cleanWord
                                                                    : nullptr;
    engine::Dictionary* attributes = engine::Dictionary::create();
    if (word) {
        attributes->setObject(engine::String::create(word), word);
    }
    qorvex::QXUmengHelper::event("VideoAdsBonus", attributes);
}

void VideoBonusAlert::load() {
    FeatureArt::loadSheetWithTwin("LobbyLayer/VideoBonusAlert");
    FeatureArt::loadSheetWithTwin("Common/Common");
    // The armature is later created by name alone, so its file has to be registered before
    // createView runs.
    engine::ArmatureDataManager::shared().addArmatureFileInfo(kArmatureFile);
}

// Releases what load brought in, apart from the Common/Common sheet, which UnlockSlotsAlert loads
// too. It also drops the background texture and the two font textures, which come from create and
// createView rather than load. A font without a localized name is skipped.
void VideoBonusAlert::unload() {
    FeatureArt::unloadSheetWithTwin("LobbyLayer/VideoBonusAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_9");
    for (const char* font : {"Font/VideoBonusAlertInfo", "Font/VideoBonusAlertInfo_2"}) {
        if (engine::String* name = getLocalizedFontName(font)) {
            LayerBoard::unloadFontTextureForKey(name->getString());
        }
    }
    engine::ArmatureDataManager::shared().removeArmatureFileInfo(kArmatureFile);
    engine::TextureCache::shared().removeTextureForKey("Effect/ClaimVideoBonus/ClaimVideoBonus0.png");
}

bool VideoBonusAlert::createView() {
    AlertBase::createView();
    setName("VideoBonusAlert");
    setAnimationType(kAlertAnimationPop);
    const engine::Size size = getContentSize();
    // Watch, Collect and both panels share this spot, so at most one of them may be visible at a
    // time. updateAlertInfo and the completion handler keep to that.
    const engine::Point buttonAt(size.width / 2, size.height * 0.17f);

    m_pCloseItem = MenuItemSpriteExt::create(FeatureArt::frameSprite("Common/button_close_1.png"),
                                             FeatureArt::frameSprite("Common/button_close_2.png"), this,
                                             engine::menuSelector(&VideoBonusAlert::closeMenuItemAction));
    const engine::Size closeSize = m_pCloseItem->getContentSize();
    // A picture taller than the window is centred on it: the close button comes down into view.
    const float overflow = std::max(0.0f, (size.height - engine::Director::shared().getWinSize().height) / 2);
    // With a picture 700 high in a window 640 high, overflow is 30 and the button sits 30 lower. A
    // picture that fits gives 0 and the button stays in the corner.
    m_pCloseItem->setPosition(size.width - closeSize.width / 2,
                              size.height - overflow - closeSize.height / 2);
    getBoardMenu()->addChild(m_pCloseItem);

    // The armature is optional: without it m_pArmature stays null, and completion opens Collect at
    // once instead of waiting for a movement.
    if (engine::Armature* armature = engine::Armature::create(kArmatureName)) {
        armature->setPosition(size.width / 2, size.height * 0.6f);
        armature->getAnimation()->setMovementEventCallFunc(
            this, engine::movementEventSelector(&VideoBonusAlert::movementEventCallFunc));
        armature->getAnimation()->play(kIdleMovement, -1, 1);
        addChild(armature, kCoinZOrder);
        m_pArmature = armature;
    }

    const std::string infoFont = localizedFont("Font/VideoBonusAlertInfo");
    m_pInfoLabel = QXLabelBMFont::create("", infoFont.c_str(), size.width * 0.85f, kQXTextAlignmentCenter);
    // The later code uses m_pInfoLabel without a null check, so a label is needed even if the
    // localized font cannot be loaded.
    if (!m_pInfoLabel) {
        m_pInfoLabel = QXLabelBMFont::create();
    }
    m_pInfoLabel->setPosition(size.width / 2, size.height * 0.33f);
    addChild(m_pInfoLabel, 1);

    m_pCollectItem = engine::MenuItemSprite::create(
        FeatureArt::faceWithOverlay("VideoBonusAlert/buttonBg_1.png", "VideoBonusAlert/collect_1.png"),
        FeatureArt::faceWithOverlay("VideoBonusAlert/buttonBg_2.png", "VideoBonusAlert/collect_2.png"), this,
        engine::menuSelector(&VideoBonusAlert::collectMenuItemAction));
    m_pCollectItem->setPosition(buttonAt);
    m_pCollectItem->setName("VideoCollectButton");
    // Hidden until a video is completed; notificationVideoAdsDidCompleted shows it and openCollect
    // enables it.
    m_pCollectItem->setVisible(false);
    getBoardMenu()->addChild(m_pCollectItem);

    // Sets the word and the play icon side by side and centres them as a pair. On a face 200 wide
    // with a word of 80 and an icon of 40, total is 120: the word is centred at 80 and the icon at
    // 140, so together they cover 40 to 160.
    const auto watchFace = [](const char* suffix) {
        engine::Sprite* face =
            FeatureArt::frameSprite(std::string("VideoBonusAlert/buttonBg_") + suffix + ".png");
        engine::Sprite* watch =
            FeatureArt::frameSprite(std::string("VideoBonusAlert/watch_") + suffix + ".png");
        engine::Sprite* play =
            FeatureArt::frameSprite(std::string("VideoBonusAlert/play_") + suffix + ".png");
        const engine::Size faceSize = face->getContentSize();
        const float total = watch->getContentSize().width + play->getContentSize().width;
        watch->setPosition(faceSize.width / 2 - total / 2 + watch->getContentSize().width / 2,
                           faceSize.height / 2);
        play->setPosition(faceSize.width / 2 + total / 2 - play->getContentSize().width / 2,
                          faceSize.height / 2);
        face->addChild(watch, 1);
        face->addChild(play, 1);
        face->setCascadeOpacityEnabled(true);
        return face;
    };
    // The faces are normal, pressed and disabled, in that order. The disabled one appears when the
    // daily limit is reached.
    m_pWatchItem =
        engine::MenuItemSprite::create(watchFace("1"), watchFace("2"), watchFace("3"), this,
                                       engine::menuSelector(&VideoBonusAlert::watchMenuItemAction));
    m_pWatchItem->setPosition(buttonAt);
    m_pWatchItem->setName("VideoWatchButton");
    getBoardMenu()->addChild(m_pWatchItem);

    m_pLoadingPanel = FeatureArt::frameSprite("VideoBonusAlert/buttonBg_3.png");
    m_pLoadingPanel->setPosition(buttonAt);
    m_pLoadingPanel->setVisible(false);
    addChild(m_pLoadingPanel, 1);
    const std::string loadingFont = localizedFont("Font/VideoBonusAlertInfo_2");
    const std::string loading = text(qorvex::GameText::kVideoBonusAlertLoading);
    if (QXLabelBMFontAnimated* label = QXLabelBMFontAnimated::create(loading.c_str(), loadingFont.c_str())) {
        label->setPosition(m_pLoadingPanel->getContentSize().width / 2,
                           m_pLoadingPanel->getContentSize().height / 2);
        // runLoadingAction finds the label by this tag, so the two must change together.
        label->setTag(1);
        m_pLoadingPanel->addChild(label);
    }
    // Has to come after the label is added to the panel, or there would be nothing to animate.
    runLoadingAction();

    m_pWaitingPanel = FeatureArt::frameSprite("VideoBonusAlert/buttonBg_3.png");
    m_pWaitingPanel->setPosition(buttonAt);
    m_pWaitingPanel->setVisible(false);
    addChild(m_pWaitingPanel, 1);
    // The zeros are a placeholder; updateTimeLabel writes the remaining time before the panel is
    // first seen.
    m_pTimeLabel = QXLabelSpriteFrame::create("00:00:00", "VideoBonusAlert/TimeNumber/", nullptr);
    if (m_pTimeLabel) {
        m_pTimeLabel->setCharacterOffset(engine::Point(-2.0f, 0.0f));
        m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pTimeLabel->setPosition(m_pWaitingPanel->getContentSize().width / 2,
                                  m_pWaitingPanel->getContentSize().height / 2);
        m_pWaitingPanel->addChild(m_pTimeLabel);
    }

    // Must stay last: it uses the label, the buttons and the panels created above without checking
    // them for null.
    updateAlertInfo();
    return true;
}

void VideoBonusAlert::runLoadingAction() {
    auto* label = dynamic_cast<QXLabelBMFontAnimated*>(m_pLoadingPanel->getChildByTag(1));
    if (!label) {
        return;
    }
    const float height = FeatureArt::points(5.0f);
    // The call takes no time, so the pause alone sets the rhythm: one jump every 3 seconds. The
    // lambda can hold a bare pointer because the action runs on the label itself and ends with it.
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([label, height] { label->animateJump(1.0f, height, 0.3f); }),
         engine::DelayTime::create(1.0f + 2.0f)})));
}

// Each observer added here needs its name in the onExit list as well, or the centre would keep a
// popup that has left the scene.
void VideoBonusAlert::onEnter() {
    AlertBase::onEnter();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, engine::objectSelector(&VideoBonusAlert::notificationVideoAdsDidShow),
                       qorvex::kNotificationVideoAdsDidShow);
    centre.addObserver(this, engine::objectSelector(&VideoBonusAlert::notificationVideoAdsDidCache),
                       qorvex::kNotificationVideoAdsDidCache);
    centre.addObserver(this, engine::objectSelector(&VideoBonusAlert::notificationVideoAdsDidDismiss),
                       qorvex::kNotificationVideoAdsDidDismiss);
    centre.addObserver(this, engine::objectSelector(&VideoBonusAlert::notificationVideoAdsDidCompleted),
                       qorvex::kNotificationVideoAdsCompleted);
}

void VideoBonusAlert::onExit() {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    for (const char* name :
         {qorvex::kNotificationVideoAdsDidShow, qorvex::kNotificationVideoAdsDidCache,
          qorvex::kNotificationVideoAdsDidDismiss, qorvex::kNotificationVideoAdsCompleted}) {
        centre.removeObserver(this, name);
    }
    AlertBase::onExit();
}

// Resets all controls to the "video ready" look, then the first matching state changes what it
// needs. The daily limit comes before the cool-down, and the cool-down before the check for a
// video: with 5 of 5 bonuses used, the player sees the limit text even while a cool-down runs. It
// must not run after a completed video, as it would hide Collect and bring back the close button;
// its callers see to that.
void VideoBonusAlert::updateAlertInfo() {
    GameUser* player = user();
    // A count left over from an earlier local day does not block today's bonuses.
    player->resetVideoAdsBonusCount();
    m_pCollectItem->setVisible(false);
    m_pCloseItem->setVisible(true);
    m_pWatchItem->setVisible(true);
    m_pWatchItem->setEnabled(true);
    m_pLoadingPanel->setVisible(false);
    m_pWaitingPanel->setVisible(false);

    if (player->getVideoAdsBonusCount() >= player->getVideoAdsDailyCount()) {
        m_pWatchItem->setEnabled(false);
        m_pInfoLabel->setString(text(qorvex::GameText::kVideoBonusAlertNoVideoCount).c_str());
        return;
    }
    if (player->getVideoAdsCDTime() - DateUtil::sharedDateUtil()->getCurrentTimeStamp() > 0) {
        m_pInfoLabel->setString(text(qorvex::GameText::kVideoBonusAlertWaitingInfo).c_str());
        m_pWatchItem->setVisible(false);
        m_pWaitingPanel->setVisible(true);
        // Clearing the old tick first keeps a repeated refresh from scheduling the countdown
        // twice.
        stopTimeTick();
        schedule(engine::scheduleSelector(&VideoBonusAlert::updateTimeLabel), 1.0f);
        // Fills in the time at once instead of after the first second. Should the cool-down end
        // just before this call, updateTimeLabel goes back to updateAlertInfo for the next state.
        updateTimeLabel(0.0f);
        return;
    }
    if (QXAdController::isVideoAdAvailable()) {
        m_pInfoLabel->setString(text(qorvex::GameText::kVideoBonusAlertWatchInfo).c_str());
        return;
    }
    showLoading();
}

void VideoBonusAlert::showLoading() {
    m_pInfoLabel->setString(text(qorvex::GameText::kVideoBonusAlertNoVideoAds).c_str());
    m_pWatchItem->setVisible(false);
    m_pLoadingPanel->setVisible(true);
    // Set before the request so that a cache notification arriving during prepareVideoAds is not
    // ignored.
    m_bWaitingForVideo = true;
    QXAdController::prepareVideoAds();
}

void VideoBonusAlert::stopTimeTick() {
    unschedule(engine::scheduleSelector(&VideoBonusAlert::updateTimeLabel));
}

// The remaining time is worked out from the clock on each tick instead of being counted down, so
// late or skipped ticks add no error. At zero the tick is stopped before the refresh, which may
// start a new one.
void VideoBonusAlert::updateTimeLabel(float) {
    const long long left = user()->getVideoAdsCDTime() - DateUtil::sharedDateUtil()->getCurrentTimeStamp();
    if (left > 0) {
        if (m_pTimeLabel) {
            m_pTimeLabel->setString(FeatureArt::countdownText(left).c_str());
        }
        return;
    }
    stopTimeTick();
    updateAlertInfo();
}

// Nothing to do here: watchMenuItemAction disables the popup itself once showVideoAd succeeds.
void VideoBonusAlert::notificationVideoAdsDidShow(engine::Object*) {}

// Reacts only if showLoading asked for a video, and clears the flag so that one request causes one
// refresh. After a completed video the refresh is skipped because it would hide Collect.
void VideoBonusAlert::notificationVideoAdsDidCache(engine::Object*) {
    if (!m_bWaitingForVideo) {
        return;
    }
    m_bWaitingForVideo = false;
    if (!m_bGetBonus) {
        updateAlertInfo();
    }
}

// Gives back the touches and the back key that watchMenuItemAction took away. It grants nothing: a
// video closed before its end leaves the popup as it was, ready for another try.
void VideoBonusAlert::notificationVideoAdsDidDismiss(engine::Object*) {
    if (isDidDismiss()) {
        return;
    }
    setEnabled(true);
    setKeypadEnabled(true);
}

void VideoBonusAlert::watchMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    if (m_bGetBonus) {
        return;
    }
    if (QXAdController::showVideoAd()) {
        // The popup takes no input while the video is up; notificationVideoAdsDidDismiss turns
        // input on again.
        setEnabled(false);
        setKeypadEnabled(false);
        sendEvent("Watch", "CleanCD");
        return;
    }
    // If the video fails to show although one is available, nothing changes and the player can tap
    // again. Without one, the popup goes over to loading.
    if (!QXAdController::isVideoAdAvailable()) {
        showLoading();
    }
}

// Acts once per popup: a second completion, or one that arrives while the popup is closing, is
// ignored. The coins are not credited here but in collectMenuItemAction.
void VideoBonusAlert::notificationVideoAdsDidCompleted(engine::Object*) {
    if (m_bGetBonus || isDidDismiss()) {
        return;
    }
    m_bGetBonus = true;
    // A tick left running could reach updateAlertInfo at the end of a cool-down and undo the claim
    // state set below.
    stopTimeTick();
    m_pCloseItem->setVisible(false);
    m_pCollectItem->setVisible(true);
    m_pCollectItem->setEnabled(false);
    m_pWatchItem->setVisible(false);
    m_pLoadingPanel->setVisible(false);
    m_pWaitingPanel->setVisible(false);
    if (m_pArmature) {
        // Played without looping so that the movement comes to an end and movementEventCallFunc
        // hears of it.
        m_pArmature->getAnimation()->play(kClaimMovement, -1, 0);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kParticleDelay),
             engine::CallFunc::create(this, engine::callSelector(&VideoBonusAlert::runCoinsParticle))}));
        // Runs next to the movement event, and whichever comes first opens Collect. The later call
        // is turned away by m_bCollectOpened.
        runAction(engine::Sequence::create({engine::DelayTime::create(kCollectFallbackSeconds),
                                            engine::CallFunc::create([this] { openCollect(); })}));
    } else {
        openCollect();
    }
}

// The idle and after-claim movements report to this callback too, so both the event type and the
// name are checked. The name is tested for null before the string is built from it.
void VideoBonusAlert::movementEventCallFunc(engine::Armature*, engine::MovementEventType type,
                                            const char* movement) {
    if (type != engine::kMovementComplete || !movement || std::string(movement) != kClaimMovement) {
        return;
    }
    openCollect();
}

// Can be reached from the movement event, the fallback timer and directly from completion. The
// guard lets only the first call through, and none before a video was completed.
void VideoBonusAlert::openCollect() {
    if (m_bCollectOpened || !m_bGetBonus) {
        return;
    }
    m_bCollectOpened = true;
    if (m_pArmature) {
        m_pArmature->getAnimation()->play(kAfterClaimMovement, -1, 1);
    }
    m_pCollectItem->setEnabled(true);
    char info[256];
    // The localized text is itself the format, so each translation needs exactly one int
    // placeholder such as %d for the amount. Text longer than the buffer is cut off.
    std::snprintf(info, sizeof info, text(qorvex::GameText::kVideoBonusAlertCollectInfo).c_str(),
                  bonusCoins());
    m_pInfoLabel->setString(info);
}

void VideoBonusAlert::runCoinsParticle() {
    engine::ParticleSystem* particle = ParticleUtil::createWithParticleType(kParticleTypeClaimVideoBonus);
    if (!particle) {
        return;
    }
    // The effect removes itself when it ends, so no pointer to it is kept.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(m_pArmature
                              ? m_pArmature->getPosition()
                              : engine::Point(getContentSize().width / 2, getContentSize().height * 0.6f));
    particle->setScale(0.625f);
    addChild(particle, kCoinZOrder);
}

// Credits the bonus. m_bCollected is set before anything else so that a second tap during the coin
// shower cannot claim again, and a call before Collect has opened does nothing.
void VideoBonusAlert::collectMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    if (m_bCollected || !m_bCollectOpened) {
        return;
    }
    m_bCollected = true;
    m_pCollectItem->setEnabled(false);
    // The coins are credited before the animation starts, so the payment does not depend on the
    // shower or the closing delay running to the end.
    user()->claimVideoAdsBonus();
    sendEvent("Claim", "Claim_CleanCD");
    runCoinsAction();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCloseDelay),
         engine::CallFunc::create(this, engine::callSelector(&VideoBonusAlert::collectCallBack))}));
}

void VideoBonusAlert::collectCallBack() {
    dismiss(true);
}

// Starts the coins one after another, coin i after i x 0.08 s. The last of the 20 starts at 1.52 s
// and arrives at 1.82 s, before the popup begins to close at 2 s.
void VideoBonusAlert::runCoinsAction() {
    for (int i = 0; i < kCoinCount; ++i) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCoinInterval * static_cast<float>(i)),
             engine::CallFunc::create(this,
                                      engine::callSelector(&VideoBonusAlert::createCoinSpriteAction))}));
    }
    playEffect(kSoundEffectCoinsFly, false);
}

void VideoBonusAlert::createCoinSpriteAction() {
    engine::Sprite* coin = FeatureArt::frameSprite("Common/icon_coin.png");
    const engine::Point start = FeatureArt::points(311.0f, 355.0f);
    const engine::Size window = engine::Director::shared().getWinSize();
    // This target is given in window coordinates, while the coin moves inside the popup. It is
    // therefore converted through the background node, or used unchanged if there is none.
    const engine::Point balance(window.width / 2 + 93.75f, 453.75f);
    engine::Node* container = getBackgroundNode();
    const engine::Point end = container ? container->convertToNodeSpace(balance) : balance;
    coin->setPosition(start);
    addChild(coin, kCoinZOrder);
    engine::BezierConfig path;
    // The control points make the coin leave vertically and arrive horizontally. From (100, 200)
    // to (300, 400) they are (100, 300) and (200, 400).
    path.controlPoint1 = engine::Point(start.x, (start.y + end.y) / 2);
    path.controlPoint2 = engine::Point((start.x + end.x) / 2, end.y);
    path.endPosition = end;
    // The coin flies for 0.3 s, fades for 0.3 s and is then handed to removeSprite. Without that
    // last step the faded sprites would stay in the popup.
    coin->runAction(engine::Sequence::create(
        {engine::BezierTo::create(0.3f, path), engine::FadeOut::create(0.3f),
         engine::CallFuncN::create(this, engine::nodeSelector(&VideoBonusAlert::removeSprite))}));
}

// Runs once for each coin, so the coin sound repeats through the shower.
void VideoBonusAlert::removeSprite(engine::Node* node) {
    playEffect(kSoundEffectCoins, false);
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

// Refused once a video was completed, because the bonus is credited only through Collect and
// closing now would lose it. The check comes before the sound, so a refused tap is silent.
void VideoBonusAlert::closeMenuItemAction(engine::Object* sender) {
    if (m_bGetBonus) {
        return;
    }
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // Set before dismiss so that code running during the closing can already read it through
    // isClickCloseMenuItem.
    m_bClickClose = true;
    dismiss(true);
}

// Follows the same rule as the close button, so the back key cannot throw away an uncollected
// bonus either.
void VideoBonusAlert::keyBackClicked() {
    if (m_bGetBonus) {
        return;
    }
    AlertBase::keyBackClicked();
}
