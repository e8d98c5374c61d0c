#pragma once

#include "ui/MenuItemSpriteExt.h"

#include "engine/base/Ref.h"

class QXLabelSpriteFrame;

// The lobby's video-bonus button. While bonuses are left today and the cool-down is over it
// shows the video picture, with a "1" badge and a wobble when a video is ready; during the
// cool-down it shows the time left ("%02d:%02d:%02d", each second); once the day's bonuses
// are used up it shows the picture alone. It follows the video and bonus notifications while
// it is in the running scene.
class VideoBonusMenuItem : public MenuItemSpriteExt {
public:
    static VideoBonusMenuItem* create();
    bool init() override;

    void updateMenuItem();
    void updateTime(float dt);
    void notificationVideoAdsDidCache(engine::Object* object);
    void notificationVideoAdsDidShow(engine::Object* object);
    void notificationClaimVideoAdsBonus(engine::Object* object);

    engine::Node* getVideoPicture() const { return m_pVideoPicture; }
    engine::Node* getBadge() const { return m_pBadge; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }
    bool isWaitingForVideo() const { return m_bWaitingForVideo; }

    void onEnter() override;
    void onExit() override;

protected:
    VideoBonusMenuItem() = default;

private:
    engine::Ref<engine::Node> m_pVideoPicture;
    engine::Ref<engine::Node> m_pBadge;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
    bool m_bWaitingForVideo = false;
};
