/*
 * Runs the lobby's three-reel panel as a set of states chosen by the server-time status and the
 * player's next free-spin time: connecting, failed, ready, cooling down or spinning.
 * requetServerTimeStatusUpdated() picks the state at the end of init() and on each status
 * notification, and a one-second countdown moves a cooling panel on to ready. spin() settles the
 * draw and the coins first and starts the reels last; every reel then reports to
 * reelSpinDidFinish(), which acts when all of them are idle. The free-spin time, the gems flag and
 * the record of cleaned cool-downs live in the shared GameUser, and the panel reads them again
 * whenever it needs them.
 */
#include "lobby/MiniSlotsNode.h"

#include "lobby/ArtBoard.h"

#include "ui/LayerBoard.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "slots/MiniSlots.h"

#include "platform/GameSound.h"
#include "platform/QXUmengHelper.h"

#include "kit/DateUtil.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextFormat.h"
#include "kit/TextKeys.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TouchDispatcher.h"

#include <cmath>
#include <cstdio>

const char* const kNotificationCDCleaned = "kNotificationCDCleaned";

namespace {

// The panel's art board and the places on it.
const engine::Size kPanelArt(360.0f, 120.0f);
// Reel centres in units of the 360 x 120 art board, in the order A, B, C, which is also hundreds,
// tens, units of the draw.
const float kReelY = 55.0f;
const float kReelX[3] = {118.0f, 180.0f, 243.0f};
// Given to reels A, B and C in this order. reelSpinDidFinish() asks all three reels for their
// state, so it does not depend on which one stops last.
const int kReelSpinCount[3] = {40, 30, 20};
const engine::Point kBarPlace(180.0f, 104.0f);
const float kBarScale = 0.3f;
const engine::Point kPayTablePlace(42.0f, 55.0f);
const engine::Point kSpinPlace(310.0f, 72.0f);
const engine::Point kCleanTimePlace(310.0f, 24.0f);
const float kButtonScale = 0.36f;
const float kPayTableScale = 0.3f;

const long long kDaySeconds = 86400;
const engine::Size kReelWindowArt(200.0f, 64.0f);
const engine::Byte kReelGlassOpacity = 60;

// The reel pictures cover the three reels' window.
void fitToReels(engine::Sprite* picture, const ArtBoard& art) {
    const engine::Size size = picture->getContentSize();
    // Each axis is scaled on its own, so a picture of other proportions is stretched to the
    // window. One without a size is left alone, which avoids a division by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScaleX(art.length(kReelWindowArt.width) / size.width);
        picture->setScaleY(art.length(kReelWindowArt.height) / size.height);
    }
}

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

RequestServerTimeStatus serverTimeStatus() {
    return DateUtil::sharedDateUtil()->getRequestServerTimeStatus();
}

// Midnight, local time, of the day of a moment.
long long dayStart(long long time) {
    DateUtil* date = DateUtil::sharedDateUtil();
    // Takes off the time passed since midnight: at 15:30:20 that is 54000 + 1800 + 20 = 55820
    // seconds.
    return time - date->getHour(time) * 3600LL - date->getMinute(time) * 60LL - date->getSecond(time);
}

// The word is a child of the button picture, centred on it, so it moves and scales with the
// button. A null word gives the bare button.
engine::Node* buttonImage(const char* button, const char* word) {
    engine::Sprite* image = ArtBoard::frame(button);
    if (word) {
        engine::Sprite* text = ArtBoard::frame(word);
        text->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
        image->addChild(text, 1);
    }
    return image;
}

} // namespace

std::string MiniSlotsNode::rewardEventValue(int result, int tableValue) {
    // Multiples of 111 from 0 to 999 are the numbers with three equal digits. They are taken out
    // before the table value is looked at, so a triple keeps its own name whatever it pays; 0 is
    // written "000".
    if (result % 111 == 0) {
        char triple[8];
        std::snprintf(triple, sizeof triple, "%03d", result);
        return triple;
    }
    // An empty value tells sendSpinEvent() to leave the reward attribute out.
    if (tableValue >= 1000) {
        return std::string();
    }
    if (tableValue <= 100) {
        return "0-100";
    }
    // Ranges start at 1 past a hundred, and the 1 taken off first keeps a full hundred in the
    // lower range: 200 gives 199 / 100 * 100 + 1 = 101, so "101-200", while 201 gives "201-300".
    // The last range ends at 999, as 1000 has already returned.
    const int low = (tableValue - 1) / 100 * 100 + 1;
    const int high = low == 901 ? 999 : low + 99;
    return std::to_string(low) + "-" + std::to_string(high);
}

MiniSlotsNode* MiniSlotsNode::create() {
    auto* node = new MiniSlotsNode();
    return engine::autoreleasedIf(node, node->init());
}

long long MiniSlotsNode::serverNow() {
    // The device's time plus the stored delay is worked out as a double, then rounded down, so
    // that a fraction in the delay cannot put the result ahead of the second being counted.
    DateUtil* date = DateUtil::sharedDateUtil();
    return static_cast<long long>(
        std::floor(static_cast<double>(date->getCurrentTimeStamp()) + date->gettimeDelay()));
}

bool MiniSlotsNode::init() {
    if (!Node::init()) {
        return false;
    }
    // The panel's frames live in the lobby's sheet; a panel made before the lobby loads it.
    if (!engine::SpriteFrameCache::shared().spriteFrameByName("LobbyLayer/MiniSlots/MiniSlotsBg.png")) {
        LayerBoard::loadTextureForKey("LobbyLayer/LobbyLayer");
    }
    engine::Sprite* background = ArtBoard::frame("LobbyLayer/MiniSlots/MiniSlotsBg.png");
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    background->setPosition(0.0f, 0.0f);
    addChild(background, -1);
    // The panel takes the background's size. This has to come before the art board below, which
    // maps the 360 x 120 places onto that size; onTouchBegan() also uses it as the touch area.
    setContentSize(background->getContentSize());
    const ArtBoard art(getContentSize(), kPanelArt);

    m_pPayTableMenuItem =
        engine::MenuItemSprite::create(ArtBoard::frame("LobbyLayer/MiniSlots/button_payTable_1.png"),
                                       ArtBoard::frame("LobbyLayer/MiniSlots/button_payTable_2.png"));
    // The pressed and the disabled face use the same pictures, so a spin button that is switched
    // off looks held down.
    m_pSpinMenuItem = engine::MenuItemSprite::create(
        buttonImage("LobbyLayer/MiniSlots/button_spin_1.png", "LobbyLayer/MiniSlots/str_spin_1.png"),
        buttonImage("LobbyLayer/MiniSlots/button_spin_3.png", "LobbyLayer/MiniSlots/str_spin_3.png"),
        buttonImage("LobbyLayer/MiniSlots/button_spin_3.png", "LobbyLayer/MiniSlots/str_spin_3.png"));
    m_pCleanTimeMenuItem =
        engine::MenuItemSprite::create(ArtBoard::frame("LobbyLayer/MiniSlots/button_cleanTime_1.png"),
                                       ArtBoard::frame("LobbyLayer/MiniSlots/button_cleanTime_2.png"),
                                       ArtBoard::frame("LobbyLayer/MiniSlots/button_cleanTime_2.png"));
    m_pPayTableMenuItem->setPosition(art.at(kPayTablePlace.x, kPayTablePlace.y));
    m_pPayTableMenuItem->setScale(kPayTableScale);
    m_pSpinMenuItem->setPosition(art.at(kSpinPlace.x, kSpinPlace.y));
    m_pSpinMenuItem->setScale(kButtonScale);
    m_pSpinMenuItem->setName("MiniSlotsSpinButton");
    m_pCleanTimeMenuItem->setPosition(art.at(kCleanTimePlace.x, kCleanTimePlace.y));
    m_pCleanTimeMenuItem->setScale(kButtonScale);
    m_pCleanTimeMenuItem->setName("MiniSlotsCleanTimeButton");
    m_pMenu = engine::Menu::createWithItems({m_pPayTableMenuItem, m_pSpinMenuItem, m_pCleanTimeMenuItem});
    // With the menu at the panel's origin, the item positions set above are panel positions.
    m_pMenu->setPosition(0.0f, 0.0f);
    addChild(m_pMenu, 2);

    engine::Sprite* barBack = ArtBoard::frame("LobbyLayer/MiniSlots/progress_1.png");
    barBack->setPosition(art.at(kBarPlace.x, kBarPlace.y));
    barBack->setScale(kBarScale * 2, kBarScale);
    addChild(barBack);
    m_pProgressBar = engine::ProgressTimer::create(ArtBoard::frame("LobbyLayer/MiniSlots/progress_2.png"));
    m_pProgressBar->setMidpoint(engine::Point(0.0f, 0.0f));
    m_pProgressBar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    m_pProgressBar->setPercentage(0.0f);
    m_pProgressBar->setPosition(barBack->getPosition());
    m_pProgressBar->setScale(kBarScale * 2, kBarScale);
    addChild(m_pProgressBar);

    // Either label may come back null. The panel is then built without it, which is why all later
    // uses of the time and info labels are guarded.
    m_pTimeLabel = QXLabelSpriteFrame::create("00:00:00", "LobbyLayer/MiniSlots/TimeNumber/", nullptr);
    if (m_pTimeLabel) {
        const qorvex::QXResolutionType type =
            qorvex::QXResolutionHelper::sharedResolutionHelper()->getResolutionType();
        const qorvex::QXFitResolutionType fit =
            qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType();
        const bool tight = type == qorvex::kQXResolution_640x960 || fit == qorvex::kQXFitResolution_480x800;
        m_pTimeLabel->setCharacterOffset(engine::Point(tight ? -2.0f : 0.0f, 0.0f));
        m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pTimeLabel->setPosition(barBack->getPosition());
        m_pTimeLabel->setScale(kBarScale);
        addChild(m_pTimeLabel, 1);
    }
    m_pReadySprite = ArtBoard::frame("LobbyLayer/MiniSlots/ready.png");
    m_pReadySprite->setPosition(barBack->getPosition());
    m_pReadySprite->setScale(kBarScale * 2, kBarScale);
    addChild(m_pReadySprite, 1);

    m_pInfoLabel = QXLabelBMFont::create("", ArtBoard::localizedFontFile("Font/MiniSlotsInfo").c_str());
    if (m_pInfoLabel) {
        // Anchored at its left edge so that the dots added by updateRequestTipInfo() grow to the
        // right and the text itself stays still.
        m_pInfoLabel->setAnchorPoint(engine::Point(0.0f, 0.5f));
        m_pInfoLabel->setScale(0.5f);
        m_pInfoLabel->setVisible(false);
        addChild(m_pInfoLabel, 1);
    }

    // The back picture is added before the reels at the same z-order, and the front picture later
    // at z-order 1, so the reels are drawn between the two.
    engine::Sprite* reelBack = ArtBoard::frame("LobbyLayer/MiniSlots/reelBg_1.png");
    reelBack->setPosition(art.at(kReelX[1], kReelY));
    fitToReels(reelBack, art);
    addChild(reelBack);
    MiniSlotsReel* reels[3] = {};
    for (int i = 0; i < 3; ++i) {
        reels[i] = MiniSlotsReel::create();
        // Unlike a label, a reel cannot be done without: isSpinning() and spin() use all three
        // without a null check.
        if (!reels[i]) {
            return false;
        }
        reels[i]->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // The reel places are centres, so the reel has to honour its anchor point when it is
        // positioned.
        reels[i]->ignoreAnchorPointForPosition(false);
        reels[i]->setPosition(art.at(kReelX[i], kReelY));
        reels[i]->setReelSpinCount(kReelSpinCount[i]);
        reels[i]->setDidFinishCallBack(this, engine::callSelector(&MiniSlotsNode::reelSpinDidFinish));
        addChild(reels[i]);
    }
    m_pReelA = reels[0];
    m_pReelB = reels[1];
    m_pReelC = reels[2];
    engine::Sprite* reelFront = ArtBoard::frame("LobbyLayer/MiniSlots/reelBg_2.png");
    reelFront->setPosition(reelBack->getPosition());
    fitToReels(reelFront, art);
    // The glass over the reels lets them show through.
    reelFront->setOpacity(kReelGlassOpacity);
    addChild(reelFront, 1);

    // Shows the state that fits the current status at once, without waiting for a notification. It
    // must stay after the building steps, because it touches the buttons, the bar, the ready
    // picture and the reels.
    requetServerTimeStatusUpdated(nullptr);
    GameSound::sharedGameSound()->preloadEffect(kSoundEffectReelsStopSpin);
    return true;
}

MiniSlotsReel* MiniSlotsNode::getReel(int index) const {
    switch (index) {
    case 0:
        return m_pReelA;
    case 1:
        return m_pReelB;
    case 2:
        return m_pReelC;
    default:
        return nullptr;
    }
}

bool MiniSlotsNode::isSpinning() const {
    // Needs all three reels, so it may be called only once init() has made them. One reel that is
    // not idle is enough for the spin to count as under way.
    for (int i = 0; i < 3; ++i) {
        if (getReel(i)->getReelStatus() != kMiniSlotsReelIdle) {
            return true;
        }
    }
    return false;
}

void MiniSlotsNode::setDidFinishCallBack(engine::Object* target, engine::ObjectSelector selector) {
    // Kept as a plain pointer that holds no reference: the target has to outlive the panel's spins
    // or be replaced by null before it goes.
    m_pFinishTarget = target;
    m_finishSelector = selector;
}

void MiniSlotsNode::onEnter() {
    Node::onEnter();
    // The observer and the touch delegate are registered only while the panel is on stage;
    // onExit() takes both away, so the two methods must be changed together.
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&MiniSlotsNode::requetServerTimeStatusUpdated),
        kNotificationRequetServerTimeStatusUpdated, nullptr);
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MiniSlotsNode::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationRequetServerTimeStatusUpdated);
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

bool MiniSlotsNode::onTouchBegan(engine::Touch* touch) {
    const engine::Point local = convertToNodeSpace(touch->getLocation());
    const engine::Rect panel(0.0f, 0.0f, getContentSize().width, getContentSize().height);
    // Asks again only from the failed state, so taps made while a request is running do not start
    // another one.
    if (panel.containsPoint(local) && serverTimeStatus() == kRequestServerTimeStatusFailed) {
        DateUtil::sharedDateUtil()->requestServerTimeStamp();
    }
    return true;
}

void MiniSlotsNode::requetServerTimeStatusUpdated(engine::Object*) {
    switch (serverTimeStatus()) {
    case kRequestServerTimeStatusRequesting:
        showRequestState(true);
        break;
    case kRequestServerTimeStatusFailed:
        showRequestState(false);
        break;
    case kRequestServerTimeStatusLoaded:
        // Either timer may still run from the state before, so both are stopped here; the branches
        // below start the countdown again where it is needed.
        unschedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown));
        unschedule(engine::scheduleSelector(&MiniSlotsNode::updateRequestTipInfo));
        // Done only in the loaded state, since the comparison of days needs the server's time.
        dailyReset();
        if (isSpinning()) {
            // A spin under way keeps its buttons off; its countdown goes on.
            schedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown), kCountdownSeconds);
            updateCountdown(0.0f);
        } else if (DateUtil::sharedDateUtil()->diffTime(player()->getMiniSlotsFreeSpinTime(), serverNow()) <=
                   0) {
            showReady();
        } else {
            showCoolingDown();
        }
        break;
    // Any other status leaves the panel as it is.
    default:
        break;
    }
}

void MiniSlotsNode::showRequestState(bool requesting) {
    // Without a known server time the countdown has nothing to count against, and a connecting
    // animation from an earlier request must not go on beside a new one.
    unschedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown));
    unschedule(engine::scheduleSelector(&MiniSlotsNode::updateRequestTipInfo));
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(false);
    }
    m_pReadySprite->setVisible(false);
    if (m_pInfoLabel) {
        const qorvex::TextKey& key = requesting ? qorvex::GameText::kMiniSlotsConnectingServer
                                                : qorvex::GameText::kMiniSlotsConnectedServerFailed;
        m_pInfoLabel->setString(qorvex::formatLocalizedText(key).c_str());
        // The label is anchored at its left edge, so half its scaled width is taken off to centre
        // it on the bar: a text 200 wide at scale 0.5 starts 50 to the left of the bar's centre.
        // The width is measured without dots.
        const float width = m_pInfoLabel->getContentSize().width * m_pInfoLabel->getScaleX();
        m_pInfoLabel->setPosition(m_pProgressBar->getPositionX() - width / 2, m_pProgressBar->getPositionY());
        m_pInfoLabel->setVisible(true);
    }
    m_pProgressBar->setPercentage(0.0f);
    m_pCleanTimeMenuItem->setEnabled(false);
    m_pSpinMenuItem->setEnabled(false);
    // Starts the dots from none again for a new request.
    m_nTipCount = 0;
    if (requesting) {
        schedule(engine::scheduleSelector(&MiniSlotsNode::updateRequestTipInfo), kTipSeconds);
    }
}

void MiniSlotsNode::dailyReset() {
    GameUser* user = player();
    const long long cleaned = user->getMiniSlotsCleanCDTime();
    // Compares the midnights, not the two moments: a clean at 23:50 is reset at 00:10 the next
    // day, after only 20 minutes. The time is set to -1 on a reset, so the first test fails on
    // later calls and nothing is saved again.
    if (cleaned > 0 && dayStart(serverNow()) - dayStart(cleaned) >= kDaySeconds) {
        user->setMiniSlotsCleanCDCount(0);
        user->setMiniSlotsCleanCDTime(-1);
        DataSource::saveDataSource();
    }
}

void MiniSlotsNode::setFlash() {
    // showReady() can run several times in a row, and without this step each run would lay another
    // flash over the button.
    removeFlash();
    engine::Sprite* flash = ArtBoard::frame("LobbyLayer/MiniSlots/button_spin_2.png");
    // The flash is a child of the item and is centred on the normal picture; the item's own size
    // serves when there is no such picture.
    engine::Node* normal = m_pSpinMenuItem->getNormalImage();
    const engine::Size size = normal ? normal->getContentSize() : m_pSpinMenuItem->getContentSize();
    flash->setPosition(size.width / 2, size.height / 2);
    flash->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::FadeOut::create(0.5f),
        engine::FadeIn::create(0.5f),
    })));
    m_pSpinMenuItem->addChild(flash, 1, kSpinFlashTag);
}

void MiniSlotsNode::removeFlash() {
    // Loops until no child has the tag, so no flash is left behind even if there were more than
    // one.
    while (engine::Node* flash = m_pSpinMenuItem->getChildByTag(kSpinFlashTag)) {
        flash->removeFromParentAndCleanup(true);
    }
}

void MiniSlotsNode::showReady() {
    unschedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown));
    m_pCleanTimeMenuItem->setEnabled(false);
    m_pSpinMenuItem->setEnabled(true);
    m_pProgressBar->setPercentage(100.0f);
    if (m_pInfoLabel) {
        m_pInfoLabel->setVisible(false);
    }
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(false);
    }
    m_pReadySprite->setVisible(true);
    // The flash belongs to the ready state alone: it is added here, and spin() removes it once a
    // spin is accepted.
    setFlash();
}

void MiniSlotsNode::showCoolingDown() {
    m_pCleanTimeMenuItem->setEnabled(true);
    // The spin button stays on during the cool-down, but being enabled does not mean that a spin
    // is due: spin() checks the time itself and turns an early call away.
    m_pSpinMenuItem->setEnabled(true);
    if (m_pInfoLabel) {
        m_pInfoLabel->setVisible(false);
    }
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(true);
    }
    m_pReadySprite->setVisible(false);
    schedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown), kCountdownSeconds);
    // The timer first fires after a second, so this call fills in the time and the bar at once.
    updateCountdown(0.0f);
}

void MiniSlotsNode::updateCountdown(float) {
    // Worked out from the stored time on each tick and not counted down in a field, so a late tick
    // or a changed free-spin time puts itself right.
    const long long remaining = player()->getMiniSlotsFreeSpinTime() - serverNow();
    if (remaining > 0) {
        char text[32];
        // 3725 seconds left gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, "01:02:05". The hours
        // are not wrapped at 24.
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", remaining / 3600, remaining / 60 % 60,
                      remaining % 60);
        if (m_pTimeLabel) {
            m_pTimeLabel->setString(text);
        }
        const int period = MiniSlots::sharedMiniSlots()->getFreeSpinTime();
        // The bar shows the part already waited: with a period of 14400 and 3600 left it stands at
        // 75. A period of zero gives a full bar instead of a division by zero.
        const float done = period > 0 ? 100.0f - static_cast<float>(remaining) / period * 100.0f : 100.0f;
        m_pProgressBar->setPercentage(done);
        return;
    }
    unschedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown));
    if (isSpinning()) {
        // The buttons come back when the reels stop.
        m_pProgressBar->setPercentage(100.0f);
        return;
    }
    // The panel is made ready before the notification goes out, so observers already find the spin
    // button in its ready state.
    showReady();
    engine::NotificationCenter::shared().postNotification(kNotificationCDCleaned);
}

void MiniSlotsNode::updateRequestTipInfo(float) {
    ++m_nTipCount;
    if (!m_pInfoLabel) {
        return;
    }
    static const char* const kDots[4] = {"", ".", ". .", ". . ."};
    // Counts 1, 2, 3, 4 give one, two, three and no dots, so at half a second a step the pattern
    // repeats every two seconds. The text is built anew each time, so dots do not pile up.
    m_pInfoLabel->setString(
        (qorvex::formatLocalizedText(qorvex::GameText::kMiniSlotsConnectingServer) + kDots[m_nTipCount % 4])
            .c_str());
}

void MiniSlotsNode::sendSpinEvent(int result, bool useGems) const {
    engine::Dictionary* attributes = engine::Dictionary::create();
    char level[32];
    std::snprintf(level, sizeof level, "Level_%d", player()->getLevel());
    attributes->setObject(engine::String::create(level), "Level");
    attributes->setObject(engine::String::create(useGems ? "UseGems" : "Free"), "Cost");
    const std::string bucket = rewardEventValue(result, MiniSlots::sharedMiniSlots()->getCoinsReward(result));
    // A draw that is no triple and has a table value of 1000 or more is still sent, with its level
    // and cost but no reward. Gem and free spins use different attribute names, which keeps their
    // rewards apart.
    if (!bucket.empty()) {
        attributes->setObject(engine::String::create(bucket), useGems ? "Reward_Gems" : "Reward_Free");
    }
    qorvex::QXUmengHelper::event("MiniSlots_Spin", attributes);
}

void MiniSlotsNode::spin() {
    if (isSpinning()) {
        return;
    }
    if (serverTimeStatus() != kRequestServerTimeStatusLoaded) {
        engine::log("Did not request server time");
        return;
    }
    GameUser* user = player();
    const long long now = serverNow();
    if (now < user->getMiniSlotsFreeSpinTime()) {
        engine::log("Did not reach the free spin time");
        return;
    }
    MiniSlots* machine = MiniSlots::sharedMiniSlots();
    // The new cool-down starts before the draw, so it is already in the player's data when the
    // result is saved below.
    user->setMiniSlotsFreeSpinTime(now + machine->getFreeSpinTime());
    // Read before clearMiniSlotsUseGems() below: the draw and the event both need the flag, which
    // holds for this one spin only.
    const bool useGems = user->isMiniSlotsUseGems();
    removeFlash();
    m_nSpinResult = machine->spin(useGems);
    sendSpinEvent(m_nSpinResult, useGems);
    user->clearMiniSlotsUseGems();

    // The coins are the player's from the draw on; the reels only show it.
    m_lSpinCoins = static_cast<long long>(machine->getCoinsReward(m_nSpinResult)) * kCoinsPerRewardPoint;
    if (m_lSpinCoins > 0) {
        user->chargeProduct(m_lSpinCoins, kIAPProductTypeCoins);
    } else {
        // With no coins there is no charge to make, but the new free-spin time and the cleared
        // gems flag still have to be saved.
        DataSource::saveDataSource();
    }

    m_pReadySprite->setVisible(false);
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(true);
    }
    m_pPayTableMenuItem->setEnabled(false);
    m_pCleanTimeMenuItem->setEnabled(false);
    m_pSpinMenuItem->setEnabled(false);
    // Splits the draw into its digits: 407 gives 4, 0 and 7. All results are set before the first
    // reel starts, and a draw has to lie within 0 to 999 for each reel to get one digit.
    m_pReelA->setReelSpinResult(m_nSpinResult / 100);
    m_pReelB->setReelSpinResult(m_nSpinResult % 100 / 10);
    m_pReelC->setReelSpinResult(m_nSpinResult % 10);
    m_pReelA->startSpinAction();
    m_pReelB->startSpinAction();
    m_pReelC->startSpinAction();
    schedule(engine::scheduleSelector(&MiniSlotsNode::updateCountdown), kCountdownSeconds);
    updateCountdown(0.0f);
}

void MiniSlotsNode::reelSpinDidFinish() {
    // Each reel calls this when it stops, and the calls made while another reel still turns end
    // here. It relies on a reel being idle by the time it reports.
    if (isSpinning()) {
        return;
    }
    GameSound::sharedGameSound()->playEffect(kSoundEffectCoinsAcrossHigh, false);
    m_pPayTableMenuItem->setEnabled(true);
    m_pCleanTimeMenuItem->setEnabled(true);
    m_pSpinMenuItem->setEnabled(true);
    if (m_pFinishTarget && m_finishSelector) {
        (m_pFinishTarget->*m_finishSelector)(engine::Integer::create(static_cast<int>(m_lSpinCoins)));
    }
}
