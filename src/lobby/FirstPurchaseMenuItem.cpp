/*
 * Assembles the offer button in layers, with the shine at z -1 behind the face and the picture and
 * time label at z 1 in front. The remaining time is read from GameUser on each update, so the
 * button holds no clock of its own, just the time-out flag its owner polls.
 */
#include "lobby/FirstPurchaseMenuItem.h"

#include "lobby/FeatureArt.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Actions.h"

bool FirstPurchaseMenuItem::init() {
    if (!Node::init()) {
        return false;
    }
    if (!initWithNormalSprite(FeatureArt::frameSprite("LobbyLayer/FirstPurchaseBg.png"), nullptr, nullptr,
                              nullptr, nullptr)) {
        return false;
    }
    const engine::Size size = getContentSize();
    m_pTimeLabel = QXLabelSpriteFrame::create("00:00:00", "LobbyLayer/FirstPurchaseTime/",
                                              "LobbyLayer/LobbyLayer.pvr.ccz");
    if (m_pTimeLabel) {
        m_pTimeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pTimeLabel->setPosition(size.width / 2, 15.0f);
        m_pTimeLabel->setCharacterOffset(engine::Point(-2.5f, 0.0f));
        addChild(m_pTimeLabel, 1);
    }
    engine::Sprite* shine = FeatureArt::frameSprite("LobbyLayer/shine.png");
    shine->setPosition(size.width / 2, size.height / 2);
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShineTurnSeconds, 360.0f)));
    addChild(shine, -1);
    engine::Sprite* picture = FeatureArt::frameSprite("LobbyLayer/FirstPurchase.png");
    picture->setPosition(43.75f, 43.75f);
    addChild(picture, 1);
    // Replaces the 00:00:00 placeholder before the first frame; an offer already over has its flag
    // raised here.
    update(0.0f);
    return true;
}

void FirstPurchaseMenuItem::update(float) {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    const long long end = user->getFirstPurchaseTime();
    const long long left = user->getFirstPurchaseTimeInterval();
    // Less than one second left counts as over, so 00:00:00 is not written here.
    if (left < 1 || end < 0) {
        markTimeOut();
        return;
    }
    if (m_pTimeLabel) {
        m_pTimeLabel->setString(FeatureArt::countdownText(left).c_str());
    }
}
