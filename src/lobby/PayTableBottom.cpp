/*
 * Builds a bar with a spin button, parks it just below the window and locks the button while a
 * countdown runs. The state of the server time request drives it: onEnter subscribes to changes
 * and applies the current state, and later notifications run the same method. Once the time is
 * loaded, the button is either enabled or locked under a one-second timer that unlocks it when the
 * wait is over. The owner supplies the tap target through setItemSpinTarget and calls showSelf to
 * slide the bar in.
 */
#include "lobby/PayTableBottom.h"

#include "lobby/FeatureArt.h"

#include "kit/DateUtil.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Numeric.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/SpriteFrameCache.h"

namespace {

// Pixels of the 1536-wide art (content scale 2) in design points.
float widePoints(float pixels) {
    return pixels / 2.0f;
}

// Asked anew at each use, so the countdown follows the user model and does not add up errors from
// late ticks.
long long secondsToNextSpin() {
    return engine::toInt64(DataSource::sharedDataSource()->getGameUser()->getDiffTimeToRefreshFreeTable());
}

} // namespace

PayTableBottom* PayTableBottom::create() {
    auto* node = new PayTableBottom();
    return engine::autoreleasedIf(node, node->init());
}

bool PayTableBottom::init() {
    if (!Node::init()) {
        return false;
    }
    const engine::Size window = engine::Director::shared().getWinSize();
    const float scale = qorvex::QXResolutionHelper::getBackgroundContentScale();
    engine::Sprite* bar = FeatureArt::fileSprite("DailySlotsLayer/turntable_bar_pay.pvr.ccz");
    bar->setScale(scale);
    bar->setAnchorPoint(engine::Point(0.5f, 0.0f));
    bar->setPosition(window.width / 2, 0.0f);
    addChild(bar);
    // The content size of a sprite ignores its scale, so the scale is multiplied in to get the
    // height the bar really covers.
    const engine::Size size(bar->getContentSize().width * scale, bar->getContentSize().height * scale);
    setContentSize(size);

    engine::Sprite* tip = FeatureArt::frameSprite("DailySlots/str_pay_tip.png");
    tip->setPosition(window.width / 2, widePoints(160.0f));
    addChild(tip);

    m_pTimeLabel = QXLabelSpriteFrame::create("00:00:00", "DailySlots/TimeNum/",
                                              "DailySlotsLayer/DailySlots-pay.pvr.ccz");
    engine::Sprite* disabled = FeatureArt::frameSprite("DailySlots/btn_pay_dis.png");
    if (m_pTimeLabel) {
        m_pTimeLabel->setCharacterOffset(engine::Point(-1.0f, 0.0f));
        m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pTimeLabel->setPosition(disabled->getContentSize().width / 2,
                                  disabled->getContentSize().height / 2);
        // The countdown hangs on the disabled face, so it is seen only while the button is
        // disabled; enabling the button hides it with no further step.
        disabled->addChild(m_pTimeLabel, 1);
    }
    m_pPayItem = engine::MenuItemSprite::create(
        FeatureArt::faceWithOverlay("DailySlots/btn_pay_nor.png", "DailySlots/str_spin_tip.png"),
        FeatureArt::faceWithOverlay("DailySlots/btn_pay_dow.png", "DailySlots/str_spin_tip.png"), disabled);
    const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
    const bool chinese =
        language == qorvex::kQXLanguageSimplifiedChinese || language == qorvex::kQXLanguageTraditionalChinese;
    // The button sits further left in Chinese: 1300 / 2 = 650 points against 1585 / 2 = 792.5,
    // both at a height of 32.
    m_pPayItem->setPosition(widePoints(chinese ? 1300.0f : 1585.0f), widePoints(64.0f));
    engine::Menu* menu = engine::Menu::createWithItem(m_pPayItem);
    // With the menu at the origin, the button's position counts from this node's own corner.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    // Lowered by its own height, so a bar 120 points high starts at y = -120 with its top on the
    // window's lower edge; showSelf brings it to 0.
    setPosition(0.0f, -size.height);
    return true;
}

void PayTableBottom::onEnter() {
    Node::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&PayTableBottom::requetServerTimeStatusUpdated),
        kNotificationRequetServerTimeStatusUpdated);
    // The request may have finished before this node entered, in which case no notification would
    // follow, so the current state is applied right away.
    requetServerTimeStatusUpdated(nullptr);
}

void PayTableBottom::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationRequetServerTimeStatusUpdated);
    stopTimer();
    Node::onExit();
}

void PayTableBottom::showSelf() {
    runAction(engine::MoveTo::create(0.3f, engine::Point(0.0f, 0.0f)));
}

void PayTableBottom::setItemSpinTarget(engine::Object* target, engine::MenuSelector selector) {
    m_pPayItem->setTarget(target, selector);
}

void PayTableBottom::setFreeBtnEnable(bool enabled) {
    m_pPayItem->setEnabled(enabled);
}

void PayTableBottom::requetServerTimeStatusUpdated(engine::Object*) {
    switch (DateUtil::sharedDateUtil()->getRequestServerTimeStatus()) {
    case kRequestServerTimeStatusRequesting:
    case kRequestServerTimeStatusFailed:
        // Without a loaded time the countdown halts, but the button stays enabled or disabled as
        // it was.
        stopTimer();
        break;
    case kRequestServerTimeStatusLoaded:
        // Any earlier timer is dropped first, so a repeated loaded notification starts over from
        // the present remaining time.
        stopTimer();
        if (secondsToNextSpin() < 1) {
            setFreeBtnEnable(true);
        } else {
            setFreeBtnEnable(false);
            schedule(engine::scheduleSelector(&PayTableBottom::updataTimer), 1.0f);
            // The first scheduled tick comes a second later, so this call fills the label at once.
            // It must follow schedule: if the wait has just run out, updataTimer stops the timer,
            // and in the reverse order the timer would be started after that stop.
            updataTimer(0.0f);
        }
        break;
    default:
        break;
    }
}

void PayTableBottom::updataTimer(float) {
    const long long seconds = secondsToNextSpin();
    if (m_pTimeLabel) {
        m_pTimeLabel->setString(FeatureArt::countdownText(seconds).c_str());
    }
    // The text is written before this test, so the last tick still updates the label; with 2
    // seconds left, ticks at 2 and 1 keep the lock and the one at 0 releases it.
    if (seconds <= 0) {
        stopTimer();
        setFreeBtnEnable(true);
    }
}

// Also called when no countdown is running, for instance on a failed request or on exit after the
// button was unlocked.
void PayTableBottom::stopTimer() {
    unschedule(engine::scheduleSelector(&PayTableBottom::updataTimer));
}
