/*
 * Switches a caption between a fixed title sprite and a countdown to the next free spin. The nodes
 * for both states are built once in init and afterwards just shown or hidden. checkTimer picks the
 * state on entering and again after a server time notification. While counting, updateTimer runs
 * once a second and hands over to showDailyBonusText when the spin is due. The observer and the
 * schedule end in onExit.
 */
#include "lobby/DailyBonusTitleNode.h"

#include "lobby/FeatureArt.h"

#include "kit/DateUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Numeric.h"
#include "engine/runtime/NotificationCenter.h"

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

long long secondsToNextSpin() {
    return engine::toInt64(user()->getDiffTimeToRefreshFreeTable());
}

} // namespace

DailyBonusTitleNode* DailyBonusTitleNode::create() {
    auto* node = new DailyBonusTitleNode();
    return engine::autoreleasedIf(node, node->init());
}

bool DailyBonusTitleNode::init() {
    if (!Node::init()) {
        return false;
    }
    m_pDailyBonusText = FeatureArt::frameSprite("LobbyLayer/str_daily_bonus.png");
    addChild(m_pDailyBonusText);
    m_pNextSpinText = FeatureArt::frameSprite("LobbyLayer/str_next_spin_in.png");
    m_pNextSpinText->setAnchorPoint(engine::Point(0.5f, 0.0f));
    m_pNextSpinText->setPosition(0.0f, -FeatureArt::points(10.0f));
    addChild(m_pNextSpinText);
    // A missing label makes init fail, because the timer methods use it without a null check.
    m_pTimeLabel =
        QXLabelSpriteFrame::create("00:00:00", "LobbyLayer/NumDailyBonus/", "LobbyLayer/LobbyLayer.pvr.ccz");
    if (!m_pTimeLabel) {
        return false;
    }
    m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 1.0f));
    m_pTimeLabel->setCharacterOffset(FeatureArt::points(-15.0f, 0.0f));
    addChild(m_pTimeLabel);
    m_pNextSpinText->setVisible(false);
    m_pTimeLabel->setVisible(false);
    return true;
}

void DailyBonusTitleNode::onEnter() {
    Node::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&DailyBonusTitleNode::requetServerTimeStatusUpdated),
        kNotificationRequetServerTimeStatusUpdated);
    checkTimer();
}

void DailyBonusTitleNode::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationRequetServerTimeStatusUpdated);
    stopTimer();
    Node::onExit();
}

void DailyBonusTitleNode::requetServerTimeStatusUpdated(engine::Object*) {
    checkTimer();
}

void DailyBonusTitleNode::checkTimer() {
    // Counting needs all three conditions: with 30 seconds left but the server time not loaded,
    // the title shows instead.
    const bool serverTime =
        DateUtil::sharedDateUtil()->getRequestServerTimeStatus() == kRequestServerTimeStatusLoaded;
    if (secondsToNextSpin() > 0 && !user()->checkDailyBonus() && serverTime) {
        m_pTimeLabel->setVisible(true);
        m_pNextSpinText->setVisible(true);
        m_pDailyBonusText->setVisible(false);
        // A notification can arrive while counting, so the earlier schedule is dropped before a
        // new one is made.
        stopTimer();
        m_bCounting = true;
        schedule(engine::scheduleSelector(&DailyBonusTitleNode::updateTimer), 1.0f);
        // Run at once, or the label would keep its old text for the first second.
        updateTimer(0.0f);
    } else {
        showDailyBonusText();
    }
}

void DailyBonusTitleNode::updateTimer(float) {
    const long long seconds = secondsToNextSpin();
    m_pTimeLabel->setString(FeatureArt::countdownText(seconds).c_str());
    // Either sign ends the countdown: no seconds left, or the bonus reported as due.
    if (seconds > 0 && !user()->checkDailyBonus()) {
        return;
    }
    showDailyBonusText();
}

void DailyBonusTitleNode::showDailyBonusText() {
    m_pTimeLabel->setVisible(false);
    m_pNextSpinText->setVisible(false);
    m_pDailyBonusText->setVisible(true);
    stopTimer();
}

void DailyBonusTitleNode::stopTimer() {
    m_bCounting = false;
    unschedule(engine::scheduleSelector(&DailyBonusTitleNode::updateTimer));
}
