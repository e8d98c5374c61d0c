/*
 * Runs the wheel scene from its opening to the credited bonus. create checks the wheel setup, then
 * initWithBackgroundNode loads the art and createView builds the nodes in an order their positions
 * depend on. The daily bonus check of the user decides between a playable wheel and a darkened one
 * with a countdown, and the timer or a server time notification can switch between them. A tap on
 * spin locks the menu and starts the wheel; its end callback plays the flashes and, after a delay,
 * showResultAlert claims the bonus. Dismissing that alert unloads the art and pops the scene.
 */
#include "lobby/DailySlotsLayer.h"
#include "lobby/ArrowNode.h"
#include "lobby/BonusAlert.h"
#include "lobby/FeatureArt.h"
#include "lobby/NoConnectAlert.h"
#include "lobby/TableFrameNode.h"
#include "lobby/TurnTableNode.h"

#include "config/GameConfig.h"
#include "kit/DateUtil.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/TurnTable.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Numeric.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Scene.h"

namespace {

// Used through wheelCentre, which places the wheel, its frame, the overlay and the spin button,
// and from which the pointer and arrow are offset. Changing it moves them together.
constexpr float kWheelArtY = 340.0f;
constexpr float kCloseArtInset = 15.0f;
// The title sits in the top-left corner, centred in the room left of the wheel's frame.
constexpr float kFrameArtRadius = 340.0f;
constexpr float kTitleArtInset = 20.0f;
// Out of 255, so the black cover is 40 percent opaque.
constexpr engine::Byte kOverlayOpacity = 102;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The two halves of the background picture, the right one mirrored, on a holder of the
// window's size before the background scale.
engine::Node* makeBackground() {
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    const engine::Size window = engine::Director::shared().getWinSize();
    engine::Node* holder = engine::Node::create();
    // Sizes are divided by the background scale: a window 960 wide at scale 2 gives a holder 480
    // wide with its centre at 240.
    holder->setContentSize(engine::Size(window.width / scale, window.height / scale));
    const engine::Point centre(window.width / scale / 2, window.height / scale / 2);
    engine::Sprite* left = FeatureArt::fileSprite("DailySlotsLayer/BgDailySlots_0.pvr.ccz");
    // The left half is anchored at its right edge and the mirrored half at its left edge, so both
    // meet on the centre line.
    left->setAnchorPoint(engine::Point(1.0f, 0.5f));
    left->setPosition(centre);
    engine::Sprite* right = FeatureArt::fileSprite("DailySlotsLayer/BgDailySlots_0.pvr.ccz");
    right->setFlipX(true);
    right->setAnchorPoint(engine::Point(0.0f, 0.5f));
    right->setPosition(centre);
    const qorvex::QXResolutionType type =
        qorvex::QXResolutionHelper::sharedResolutionHelper()->getResolutionType();
    // On these two resolutions the halves overlap by 3 units, the right one moved 2 to the left
    // and the left one 1 to the right, which covers the seam.
    if (type == qorvex::kQXResolution_480x800 || type == qorvex::kQXResolution_768x1280) {
        right->setPosition(centre.x - 2.0f, centre.y);
        left->setPosition(centre.x + 1.0f, centre.y);
    }
    holder->addChild(left);
    holder->addChild(right);
    return holder;
}

} // namespace

engine::Scene* DailySlotsLayer::scene() {
    DailySlotsLayer* layer = create();
    if (!layer) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The configuration is checked first, so the wheel model is asked for its sector count just when
// the configuration has passed. The count must equal the number of sectors the node draws.
bool DailySlotsLayer::isWheelUsable() {
    return TurnTableNode::isUsableCfg(GameConfig::sharedGameConfig()->getTurnTableCfg()) &&
           TurnTable::getInstance()->getSectorCount() == TurnTableNode::kSectorCount;
}

DailySlotsLayer* DailySlotsLayer::create() {
    if (!isWheelUsable()) {
        return nullptr;
    }
    auto* layer = new DailySlotsLayer();
    // The layer is not yet autoreleased at this point, so a failed init has to release it by hand.
    if (!layer->initWithBackgroundNode(makeBackground())) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

DailySlotsLayer::~DailySlotsLayer() = default;

bool DailySlotsLayer::initWithBackgroundNode(engine::Node* background) {
    if (!LayerBoard::init()) {
        return false;
    }
    setName("DailySlotsLayer");
    setBackgroundNode(background);
    // The art is loaded before createView, which builds its sprites from these sheets.
    load();
    return createView();
}

void DailySlotsLayer::load() {
    LayerBoard::loadTextureForKey("DailySlotsLayer/BgDailySlots_0");
    FeatureArt::loadSheetWithTwin("DailySlotsLayer/DailySlots");
    LayerBoard::loadTextureForKey("DailySlotsLayer/bg_turntable");
    LayerBoard::loadTextureForKey("DailySlotsLayer/bg_turntable_free");
    FeatureArt::loadSheetWithTwin("Common/Common");
    FeatureArt::loadSheetWithTwin("DailySlotsLayer/DailySlotsAlert");
}

// Called right before popScene by both ways out, the close action and the bonus alert's dismissal.
// stopTimer comes first because it also clears the running flag, which unscheduling all selectors
// would leave set.
void DailySlotsLayer::unload() {
    stopTimer();
    unscheduleAllSelectors();
    LayerBoard::unloadTextureForKey("DailySlotsLayer/BgDailySlots_0");
    FeatureArt::unloadSheetWithTwin("DailySlotsLayer/DailySlots");
    LayerBoard::unloadTextureForKey("DailySlotsLayer/bg_turntable_free");
    LayerBoard::unloadTextureForKey("DailySlotsLayer/bg_turntable");
    FeatureArt::unloadSheetWithTwin("DailySlotsLayer/DailySlotsAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_16");
}

engine::Point DailySlotsLayer::wheelCentre() const {
    return engine::Point(getWinSize().width / 2, FeatureArt::points(kWheelArtY));
}

// Builds the view once; a second call returns true without adding anything. The order of the
// create calls matters: the pointer is placed by the height of the wheel, and both countdown nodes
// are placed by the title text.
bool DailySlotsLayer::createView() {
    if (getLayerCreated()) {
        return true;
    }
    LayerBoard::createView();
    // The back key stays off until the scene transition has finished; onEnterTransitionDidFinish
    // turns it on.
    setKeypadEnabled(false);
    const engine::Size window = getWinSize();
    engine::Sprite* leftCurtain = FeatureArt::frameSprite("DailySlots/icon_curtain.png");
    leftCurtain->setFlipX(true);
    leftCurtain->setAnchorPoint(engine::Point(0.0f, 0.5f));
    leftCurtain->setPosition(0.0f, window.height / 2);
    addChild(leftCurtain);
    engine::Sprite* rightCurtain = FeatureArt::frameSprite("DailySlots/icon_curtain.png");
    rightCurtain->setAnchorPoint(engine::Point(1.0f, 0.5f));
    rightCurtain->setPosition(window.width, window.height / 2);
    addChild(rightCurtain);

    createBtnClose();
    createNodeTableFrame();
    createTitle();
    createBtnSpin();
    createNodePointer();
    createLabelTimer();
    createStrNextSpin();

    // Needs the spin button, overlay, title text and next-spin text to exist, since both table
    // methods use them unchecked.
    if (user()->checkDailyBonus()) {
        showDailyTable();
    } else {
        hideDailyTable();
    }
    // Made now, so that its rows show the streak day and the level of this visit.
    m_pBonusAlert = BonusAlert::create(true);
    return true;
}

void DailySlotsLayer::createBtnClose() {
    if (m_pCloseItem) {
        return;
    }
    m_pCloseItem = MenuItemSpriteExt::create(FeatureArt::frameSprite("DailySlots/btn_close_nor.png"),
                                             FeatureArt::frameSprite("DailySlots/btn_close_nor.png"), this,
                                             engine::menuSelector(&DailySlotsLayer::onCloseCallback));
    const engine::Size window = getWinSize();
    const engine::Size size = m_pCloseItem->getContentSize();
    const float inset = FeatureArt::points(kCloseArtInset);
    // The position is the button's middle, so half its size is added to the inset: in a window 480
    // wide, an inset of 10 and a button 40 wide give x = 480 - 10 - 20 = 450.
    m_pCloseItem->setPosition(window.width - inset - size.width / 2, window.height - inset - size.height / 2);
    m_pCloseItem->setName("DailyCloseButton");
    getBoardMenu()->addChild(m_pCloseItem);
}

void DailySlotsLayer::createNodeTableFrame() {
    if (m_pTurnTable) {
        return;
    }
    const engine::Point centre = wheelCentre();
    m_pTableFrame = TableFrameNode::create();
    m_pTableFrame->setPosition(centre);
    addChild(m_pTableFrame);
    m_pTurnTable = TurnTableNode::create();
    m_pTurnTable->setPosition(centre);
    // This is how the end of a spin gets back here: the wheel calls spinEndCallback.
    m_pTurnTable->setSpinEndCallback(this, engine::menuSelector(&DailySlotsLayer::spinEndCallback));
    addChild(m_pTurnTable);

    // Only the wheel face is darkened.
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    // The stencil uses the shape of the wheel face and the same centre as the wheel, so the dark
    // layer is cut to a disc. It must follow the wheel if that is moved or scaled.
    engine::Sprite* stencil = FeatureArt::frameSprite("bg_turntable_free.png");
    stencil->setScale(scale);
    stencil->setPosition(centre);
    m_pOverlay = engine::ClippingNode::create(stencil);
    m_pOverlay->setAlphaThreshold(0.1f);
    m_pOverlay->setInverted(false);
    m_pOverlay->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kOverlayOpacity)));
    // Above the board menu, so the spin button in the middle is darkened along with the wheel.
    addChild(m_pOverlay, kBoardMenuZOrder + 1);
}

void DailySlotsLayer::createTitle() {
    if (m_pTitle) {
        return;
    }
    const engine::Size window = getWinSize();
    m_pTitle = FeatureArt::frameSprite("DailySlots/bg_title.png");
    m_pTitle->setAnchorPoint(engine::Point(0.5f, 1.0f));
    // The middle of the gap between the window's left edge and the wheel frame. With a window 480
    // wide and a radius of 170 points, x is (240 - 170) / 2 = 35.
    m_pTitle->setPosition((window.width / 2 - FeatureArt::points(kFrameArtRadius)) / 2,
                          window.height - FeatureArt::points(kTitleArtInset));
    // One step above the overlay, so the title and the countdown on it stay bright while the wheel
    // is dark.
    addChild(m_pTitle, kBoardMenuZOrder + 2);
    const engine::Size size = m_pTitle->getContentSize();
    m_pTitleText = FeatureArt::frameSprite("DailySlots/str_dailybonus.png");
    m_pTitleText->setPosition(size.width / 2, size.height / 2 + FeatureArt::points(10.0f));
    m_pTitle->addChild(m_pTitleText);
}

void DailySlotsLayer::createBtnSpin() {
    if (m_pSpinItem) {
        return;
    }
    // Each state gets a face of its own, because a node can have just one parent. The disabled
    // face is the normal one at about half opacity.
    engine::Sprite* disabled =
        FeatureArt::faceWithOverlay("DailySlots/btn_spin_nor.png", "DailySlots/str_spin_nor.png");
    disabled->setOpacity(128);
    m_pSpinItem = MenuItemSpriteExt::create(
        FeatureArt::faceWithOverlay("DailySlots/btn_spin_nor.png", "DailySlots/str_spin_nor.png"),
        FeatureArt::faceWithOverlay("DailySlots/btn_spin_dow.png", "DailySlots/str_spin_dow.png"), disabled,
        this, engine::menuSelector(&DailySlotsLayer::onSpinCallback));
    m_pSpinItem->setCascadeOpacityEnabled(true);
    m_pSpinItem->setPosition(wheelCentre());
    m_pSpinItem->setName("DailySpinButton");
    getBoardMenu()->addChild(m_pSpinItem);
}

void DailySlotsLayer::createNodePointer() {
    if (m_pPointer) {
        return;
    }
    const engine::Point centre = wheelCentre();
    m_pPointer = FeatureArt::frameSprite("DailySlots/icon_pointer.png");
    // Puts the pointer at the top rim of the wheel, half the wheel's height above its centre. The
    // wheel must already exist.
    m_pPointer->setPosition(centre.x, centre.y + m_pTurnTable->getContentSize().height / 2);
    addChild(m_pPointer, kBoardMenuZOrder + 1);
    m_pArrow = ArrowNode::create();
    m_pArrow->setPosition(centre + FeatureArt::points(100.0f, 59.0f));
    addChild(m_pArrow, kBoardMenuZOrder);
}

void DailySlotsLayer::createLabelTimer() {
    if (!m_pTitle) {
        createTitle();
    }
    if (m_pTimeLabel) {
        return;
    }
    m_pTimeLabel =
        QXLabelSpriteFrame::create("00:00:00", "DailySlots/CountNum/", "DailySlotsLayer/DailySlots.pvr.ccz");
    // A missing label is accepted: the scene then works without digits, and the code that uses the
    // label checks it for null.
    if (!m_pTimeLabel) {
        return;
    }
    m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 1.0f));
    const engine::Point text = m_pTitleText->getPosition();
    // The digits hang down from just below the title text's centre, while the next-spin text
    // stands on that centre, so the two stack where the title text was.
    m_pTimeLabel->setPosition(text.x, text.y - FeatureArt::points(9.0f));
    m_pTitle->addChild(m_pTimeLabel);
}

void DailySlotsLayer::createStrNextSpin() {
    if (!m_pTitle) {
        createTitle();
    }
    if (m_pNextSpinText) {
        return;
    }
    m_pNextSpinText = FeatureArt::frameSprite("DailySlots/str_next_spin.png");
    m_pNextSpinText->setAnchorPoint(engine::Point(0.5f, 0.0f));
    m_pNextSpinText->setPosition(m_pTitleText->getPosition());
    m_pTitle->addChild(m_pNextSpinText);
}

// The playable state. It neither stops the timer nor moves the arrow; updateTimer does both when a
// countdown runs out.
void DailySlotsLayer::showDailyTable() {
    m_pSpinItem->setEnabled(true);
    m_pOverlay->setVisible(false);
    m_pTitleText->setVisible(true);
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(false);
    }
    m_pNextSpinText->setVisible(false);
}

// The waiting state. It just changes what is visible, so a caller that wants the digits to move
// must also call startTimer.
void DailySlotsLayer::hideDailyTable() {
    m_pSpinItem->setEnabled(false);
    m_pOverlay->setVisible(true);
    m_pTitleText->setVisible(false);
    m_pNextSpinText->setVisible(true);
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(true);
    }
}

void DailySlotsLayer::onEnter() {
    LayerBoard::onEnter();
    addNotification(engine::objectSelector(&DailySlotsLayer::requetServerTimeStatusUpdated),
                    kNotificationRequetServerTimeStatusUpdated, nullptr);
    // createView has already chosen the matching look; here the countdown is set going for the
    // waiting state.
    if (!user()->checkDailyBonus()) {
        startTimer();
    }
}

void DailySlotsLayer::onEnterTransitionDidFinish() {
    LayerBoard::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    // The arrow invites a tap, so it comes in just when a spin is due and the wheel is at rest.
    if (user()->checkDailyBonus() && !m_pTurnTable->isSpinning() &&
        m_pTurnTable->getTableState() == kTableStateIdle) {
        m_pArrow->playInAnimation();
    }
}

void DailySlotsLayer::onExit() {
    removeNotification(kNotificationRequetServerTimeStatusUpdated);
    LayerBoard::onExit();
}

// Safe to call while already running: the old schedule is removed first. The direct call to
// updateTimer fills in the digits without waiting a second.
void DailySlotsLayer::startTimer() {
    stopTimer();
    m_bTimerRunning = true;
    schedule(engine::scheduleSelector(&DailySlotsLayer::updateTimer), 1.0f);
    updateTimer(0.0f);
}

void DailySlotsLayer::stopTimer() {
    m_bTimerRunning = false;
    unschedule(engine::scheduleSelector(&DailySlotsLayer::updateTimer));
}

// Writes the remaining time, then stays in the waiting state while seconds are left and no bonus
// is due. With 5 seconds left but the bonus already due, it switches at once.
void DailySlotsLayer::updateTimer(float) {
    const long long seconds = engine::toInt64(user()->getDiffTimeToRefreshFreeTable());
    if (m_pTimeLabel) {
        m_pTimeLabel->setString(FeatureArt::countdownText(seconds).c_str());
    }
    if (seconds > 0 && !user()->checkDailyBonus()) {
        return;
    }
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(false);
    }
    // The same changes as showDailyTable, with the arrow brought in as well. stopTimer ends the
    // ticks, so the arrow is not started again every second.
    m_pNextSpinText->setVisible(false);
    m_pTitleText->setVisible(true);
    m_pOverlay->setVisible(false);
    m_pSpinItem->setEnabled(true);
    m_pArrow->playInAnimation();
    stopTimer();
}

void DailySlotsLayer::requetServerTimeStatusUpdated(engine::Object*) {
    // An update during a spin, or after the wheel has left its idle state, is ignored; otherwise
    // it could darken the wheel or enable the button in the middle of a result.
    if (DateUtil::sharedDateUtil()->getRequestServerTimeStatus() != kRequestServerTimeStatusLoaded ||
        m_pTurnTable->isSpinning() || m_pTurnTable->getTableState() != kTableStateIdle) {
        return;
    }
    if (user()->checkDailyBonus()) {
        showDailyTable();
    } else {
        hideDailyTable();
        startTimer();
    }
}

void DailySlotsLayer::onSpinCallback(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    // A tap counts just while the wheel is idle, so a second one cannot start another spin.
    if (m_pTurnTable->getTableState() != kTableStateIdle) {
        return;
    }
    // Spinning depends on a loaded server time. Without it the time is requested again and the
    // no-connection alert shows; the wheel stays idle, so the player can tap again later.
    if (DateUtil::sharedDateUtil()->getRequestServerTimeStatus() == kRequestServerTimeStatusLoaded) {
        m_pTurnTable->spin();
        m_pArrow->playOutAnimation();
        m_pTableFrame->playSpinAnimation();
        m_pSpinItem->setEnabled(false);
        // Disabling the whole menu also blocks the close button, and keyBackClicked checks the
        // same flag, so the player cannot leave between the spin and the credit.
        getBoardMenu()->setEnabled(false);
        return;
    }
    DateUtil::sharedDateUtil()->requestServerTimeStamp();
    if (NoConnectAlert* alert = NoConnectAlert::create()) {
        alert->setLastKeypadDelegate(this);
        alert->setAlertDelegate(this);
        alert->showInNode(this, true);
    }
}

void DailySlotsLayer::onCloseCallback(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    unload();
    popScene();
}

void DailySlotsLayer::keyBackClicked() {
    if (!getBoardMenu()->isEnabled()) {
        return;
    }
    // Turned off before closing, so a second press cannot pop another scene.
    setKeypadEnabled(false);
    // A null sender skips the tap sound.
    onCloseCallback(nullptr);
}

void DailySlotsLayer::spinEndCallback(engine::Object*) {
    m_pTableFrame->flash(6);
    const engine::Size window = getWinSize();
    // Two faint flashes: the first shows from 0 to 0.05 s, the second, at half the opacity, from
    // 0.1 to 0.15 s. Each starts hidden and removes itself.
    const float delays[2] = {0.0f, 0.1f};
    const engine::Byte opacities[2] = {20, 10};
    for (int i = 0; i < 2; ++i) {
        engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 155, opacities[i]),
                                                               window.width, window.height);
        flash->setVisible(false);
        addChild(flash, kBoardMenuZOrder, kFlashLayerTag);
        flash->runAction(
            engine::Sequence::create({engine::DelayTime::create(delays[i]), engine::Show::create(),
                                      engine::DelayTime::create(0.05f), engine::RemoveSelf::create()}));
    }
    m_pTurnTable->showSectorSuccessParticle();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kResultDelay),
         engine::CallFunc::create(this, engine::callSelector(&DailySlotsLayer::showResultAlert))}));
}

void DailySlotsLayer::showResultAlert() {
    // The claim comes before any check on the alert, so the bonus is credited even if no alert can
    // be shown. Each call claims, so this must run once per spin.
    TurnTable::getInstance()->claimBonus();
    if (!m_pBonusAlert) {
        m_pBonusAlert = BonusAlert::create(true);
    }
    // An alert that was shown before or already has a parent is not added a second time.
    if (!m_pBonusAlert || m_pBonusAlert->isDidShow() || m_pBonusAlert->getParent()) {
        return;
    }
    m_pBonusAlert->setAlertDelegate(this);
    m_pBonusAlert->setLastKeypadDelegate(this);
    m_pBonusAlert->showInNode(this, true);
}

void DailySlotsLayer::alertDidDismiss(AlertBase* alert) {
    // The no-connection alert reports here too, but just the bonus alert's dismissal leaves the
    // scene. For any other alert, or null, the cast gives null and nothing happens.
    if (dynamic_cast<BonusAlert*>(alert)) {
        unload();
        popScene();
    }
}
