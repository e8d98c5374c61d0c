/*
 * Builds the button as stacked child nodes and decides which of them show. updateMenuItem works
 * out the state afresh from the player's bonus counts, the cool-down and video availability; the
 * one-second timer and the three notification handlers lead back to it. During the cool-down
 * updateTime rewrites the label and ends its own schedule when the time is up. Observers are
 * registered in onEnter and dropped in onExit.
 */
#include "lobby/VideoBonusMenuItem.h"

#include "lobby/LobbyArt.h"

#include "ui/QXLabelSpriteFrame.h"

#include "kit/DateUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/QXAdController.h"
#include "platform/QXVideoAdCallback.h"

#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <cstdio>

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// Zero or negative once the end of the cool-down has passed; callers treat a value below 1 as
// over.
long long secondsLeft() {
    return user()->getVideoAdsCDTime() - DateUtil::sharedDateUtil()->getCurrentTimeStamp();
}

} // namespace

VideoBonusMenuItem* VideoBonusMenuItem::create() {
    VideoBonusMenuItem* item = new VideoBonusMenuItem();
    return engine::autoreleasedIf(item, item->init());
}

bool VideoBonusMenuItem::init() {
    engine::Sprite* normal = LobbyArt::frameSprite("LobbyLayer/button_videoAds.png");
    if (!initWithNormalSprite(normal, nullptr, nullptr, nullptr, nullptr)) {
        return false;
    }
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    engine::Sprite* video = LobbyArt::frameSprite("LobbyLayer/videoAds.png");
    video->setAnchorPoint(engine::Point(0.5f, 0.5f));
    video->setPosition(centre);
    addChild(video, 1);
    m_pVideoPicture = video;
    QXLabelSpriteFrame* time =
        QXLabelSpriteFrame::create("00:00:00", "LobbyLayer/FirstPurchaseTime/", nullptr);
    // The button works without the label: later uses check it for null.
    if (time) {
        time->setAnchorPoint(engine::Point(0.5f, 0.5f));
        time->setPosition(centre);
        time->setScale(0.6f);
        addChild(time, 1);
        m_pTimeLabel = time;
    }
    engine::Sprite* badge = LobbyArt::frameSprite("Common/BadgeBg.png");
    badge->setAnchorPoint(engine::Point(0.5f, 0.5f));
    badge->setScale(0.3f);
    badge->setPosition(size.width * 0.9f, size.height * 0.9f);
    if (QXLabelSpriteFrame* one = QXLabelSpriteFrame::create("1", "Common/BadgeNumber/", nullptr)) {
        one->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // In the badge's own unscaled coordinates, so the digit shrinks with the badge's 0.3 scale
        // and stays centred on it.
        one->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(one, 1);
    }
    addChild(badge, 1);
    m_pBadge = badge;
    // Comes last because it uses the picture and the badge, which must be set by now.
    updateMenuItem();
    return true;
}

void VideoBonusMenuItem::updateMenuItem() {
    GameUser* player = user();
    const auto showTime = [this](bool on) {
        if (m_pTimeLabel) {
            m_pTimeLabel->setVisible(on);
        }
    };
    if (player->getVideoAdsBonusCount() < player->getVideoAdsDailyCount()) {
        if (secondsLeft() < 1) {
            m_pVideoPicture->setVisible(true);
            showTime(false);
            if (qorvex::QXAdController::isVideoAdAvailable()) {
                m_pBadge->setVisible(true);
                setRepeatRemindAction(true);
            } else {
                m_pBadge->setVisible(false);
                setRepeatRemindAction(false);
                // Makes the next cached-video notification refresh the button; without it that
                // notification is ignored.
                m_bWaitingForVideo = true;
            }
        } else {
            m_pVideoPicture->setVisible(false);
            m_pBadge->setVisible(false);
            setRepeatRemindAction(false);
            showTime(true);
            // A refresh can come while the timer already runs; dropping it first leaves one timer,
            // started anew.
            unschedule(engine::scheduleSelector(&VideoBonusMenuItem::updateTime));
            schedule(engine::scheduleSelector(&VideoBonusMenuItem::updateTime), 1.0f);
            // Fills in the time at once; the first tick comes a second later, and the label would
            // show older text until then.
            updateTime(0);
        }
        return;
    }
    showTime(false);
    m_pBadge->setVisible(false);
    m_pVideoPicture->setVisible(true);
    setRepeatRemindAction(false);
}

void VideoBonusMenuItem::updateTime(float dt) {
    (void)dt;
    const long long s = secondsLeft();
    if (s < 1) {
        // Stopped first, since updateMenuItem starts the timer again only if a cool-down is still
        // running.
        unschedule(engine::scheduleSelector(&VideoBonusMenuItem::updateTime));
        updateMenuItem();
        return;
    }
    char text[32];
    // For example, 3725 seconds gives 01:02:05. Hours do not wrap at a day: 90000 seconds gives
    // 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    if (m_pTimeLabel) {
        m_pTimeLabel->setString(text);
    }
}

void VideoBonusMenuItem::notificationVideoAdsDidCache(engine::Object* object) {
    (void)object;
    if (m_bWaitingForVideo) {
        // Cleared before the refresh, because updateMenuItem sets it again if there is still no
        // video.
        m_bWaitingForVideo = false;
        updateMenuItem();
    }
}

void VideoBonusMenuItem::notificationVideoAdsDidShow(engine::Object* object) {
    (void)object;
    updateMenuItem();
}

void VideoBonusMenuItem::notificationClaimVideoAdsBonus(engine::Object* object) {
    (void)object;
    updateMenuItem();
}

void VideoBonusMenuItem::onEnter() {
    MenuItemSpriteExt::onEnter();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, engine::objectSelector(&VideoBonusMenuItem::notificationVideoAdsDidCache),
                       qorvex::kNotificationVideoAdsDidCache);
    centre.addObserver(this, engine::objectSelector(&VideoBonusMenuItem::notificationVideoAdsDidShow),
                       qorvex::kNotificationVideoAdsDidShow);
    centre.addObserver(this, engine::objectSelector(&VideoBonusMenuItem::notificationClaimVideoAdsBonus),
                       kNotificationClaimVideoAdsBonus);
}

void VideoBonusMenuItem::onExit() {
    // One call drops the three observers added in onEnter, so a later onEnter does not register
    // them twice.
    engine::NotificationCenter::shared().removeAllObservers(this);
    MenuItemSpriteExt::onExit();
}
