/*
 * Builds a menu button whose normal and selected faces each carry their own copy of a count badge,
 * and keeps both copies in step with one number. makeFace stores each badge and digit label in
 * members as the faces are built, so updateWithCount can reach them later without searching the
 * node tree. From onEnter to onExit a notification makes the button take the count anew from the
 * achievement controller; until one arrives it shows the count it was created with.
 */
#include "lobby/MissionsMenuItem.h"

#include "lobby/LobbyArt.h"
#include "lobby/RankingsMenuItem.h"

#include "ui/QXLabelSpriteFrame.h"

#include "model/AchievementController.h"

#include "engine/base/Array.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <string>

MissionsMenuItem* MissionsMenuItem::createWithCount(int count) {
    MissionsMenuItem* item = new MissionsMenuItem();
    return engine::autoreleasedIf(item, item->initWithCount(count));
}

engine::Node* MissionsMenuItem::makeFace(const char* button, const char* icon, const char* title,
                                         bool normal) {
    engine::Node* face = RankingsMenuItem::makeFace(button, icon, title);
    // The icon is the first child the face was given.
    engine::Node* picture = face->getChildren().empty() ? face : face->getChildren().front().get();
    engine::Sprite* badge = LobbyArt::frameSprite("Common/BadgeBg.png");
    badge->setAnchorPoint(engine::Point(0.5f, 0.5f));
    badge->setScale(0.35f);
    // The badge is a child of the icon, so the offset is in the icon's own space: on a 100 x 80
    // icon its centre lands at (85, 68), near the top right corner.
    badge->setPosition(picture->getContentSize().width * 0.85f, picture->getContentSize().height * 0.85f);
    picture->addChild(badge, 2);
    QXLabelSpriteFrame* number = QXLabelSpriteFrame::create("0", "Common/BadgeNumber/", nullptr);
    // Without a digit label the badge still appears, just blank; the null is stored below and
    // updateWithCount skips it.
    if (number) {
        number->setAnchorPoint(engine::Point(0.5f, 0.5f));
        number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(number, 1);
    }
    if (normal) {
        m_pNormalBadge = badge;
        m_pNormalNumber = number;
    } else {
        m_pSelectedBadge = badge;
        m_pSelectedNumber = number;
    }
    return face;
}

bool MissionsMenuItem::initWithCount(int count) {
    engine::Node* normal = makeFace("LobbyLayer/button_1.png", "LobbyLayer/icon_missions_1.png",
                                    "LobbyLayer/MissionsTitle_1.png", true);
    engine::Node* selected = makeFace("LobbyLayer/button_2.png", "LobbyLayer/icon_missions_2.png",
                                      "LobbyLayer/MissionsTitle_2.png", false);
    // The base initialiser takes finished faces, so both are built before it; that also fills the
    // badge members which updateWithCount needs afterwards.
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) {
        return false;
    }
    updateWithCount(count);
    return true;
}

// A count of 0 or less hides badge and digits on both faces and leaves the old digits in place;
// they are rewritten at the next count of 1 or more.
void MissionsMenuItem::updateWithCount(int count) {
    m_nCount = count;
    const bool shown = count >= 1;
    const std::string text = std::to_string(count);
    for (engine::Node* badge : {m_pNormalBadge.get(), m_pSelectedBadge.get()}) {
        if (badge) {
            badge->setVisible(shown);
        }
    }
    for (QXLabelSpriteFrame* number : {m_pNormalNumber.get(), m_pSelectedNumber.get()}) {
        if (number) {
            number->setVisible(shown);
            if (shown) {
                number->setString(text.c_str());
            }
        }
    }
}

bool MissionsMenuItem::isBadgeShown() const {
    return m_pNormalBadge && m_pNormalBadge->isVisible();
}

void MissionsMenuItem::notificationUpdateAchievement(engine::Object* object) {
    (void)object;
    engine::Array* completed = AchievementController::sharedController()->getCompletedArray();
    // The total is read afresh instead of being adjusted by one, so repeated notifications cannot
    // skew it; a null array counts as 0.
    updateWithCount(completed ? static_cast<int>(completed->count()) : 0);
}

void MissionsMenuItem::onEnter() {
    MenuItemSprite::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&MissionsMenuItem::notificationUpdateAchievement),
        kNotificationUpdateAchievement);
}

void MissionsMenuItem::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUpdateAchievement);
    MenuItemSprite::onExit();
}
