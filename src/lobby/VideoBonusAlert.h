#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

class MenuItemSpriteExt;
class QXLabelBMFont;
class QXLabelSpriteFrame;

// Where the video bonus was offered from.
enum VideoBonusAlertSource : int {
    kVideoBonusAlertSourceLobby = 0,
    // After the mini slots' cool-down offer was closed without buying.
    kVideoBonusAlertSourceCleanCD = 1,
};

// The popup in which the player watches a rewarded video for coins: at most the daily number
// of bonuses, with a cool-down after each, and only with a video loaded. A video watched to
// its end plays the claim animation and opens Collect, which pays the bonus with a shower of
// coins and closes the popup 2 s later. Collect opens when the claim movement ends, or after
// a fallback time if no movement reports its end (a missing armature never locks it).
class VideoBonusAlert : public AlertBase {
public:
    static VideoBonusAlert* create(int source);

    void load() override;
    void unload() override;
    bool createView() override;
    void keyBackClicked() override;
    virtual bool isGetBonus() const { return m_bGetBonus; }
    virtual bool isClickCloseMenuItem() const { return m_bClickClose; }

    void watchMenuItemAction(engine::Object* sender);
    void collectMenuItemAction(engine::Object* sender);
    void closeMenuItemAction(engine::Object* sender);
    void updateAlertInfo();
    void updateTimeLabel(float dt);
    void notificationVideoAdsDidShow(engine::Object* object);
    void notificationVideoAdsDidCache(engine::Object* object);
    void notificationVideoAdsDidDismiss(engine::Object* object);
    void notificationVideoAdsDidCompleted(engine::Object* object);
    void movementEventCallFunc(engine::Armature* armature, engine::MovementEventType type,
                               const char* movement);
    void runCoinsParticle();
    void runCoinsAction();
    void createCoinSpriteAction();
    void removeSprite(engine::Node* node);
    void runLoadingAction();
    void collectCallBack();

    void onEnter() override;
    void onExit() override;

    int getSource() const { return m_nSource; }
    bool isWaitingForVideo() const { return m_bWaitingForVideo; }
    QXLabelBMFont* getInfoLabel() const { return m_pInfoLabel; }
    engine::Armature* getClaimArmature() const { return m_pArmature; }
    MenuItemSpriteExt* getCloseItem() const { return m_pCloseItem; }
    engine::MenuItemSprite* getCollectItem() const { return m_pCollectItem; }
    engine::MenuItemSprite* getWatchItem() const { return m_pWatchItem; }
    engine::Sprite* getLoadingPanel() const { return m_pLoadingPanel; }
    engine::Sprite* getWaitingPanel() const { return m_pWaitingPanel; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }

    // The coins of one bonus at the player's level.
    static int bonusCoins();

    static constexpr int kCoinCount = 20;
    static constexpr int kCoinZOrder = 1000;
    static constexpr float kCoinInterval = 0.08f;
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kParticleDelay = 0.73f;
    // Collect opens by this time after completion even when no claim movement reports its end.
    static constexpr float kCollectFallbackSeconds = 1.5f;

protected:
    VideoBonusAlert() = default;

private:
    // Step 5 of the state: no video yet, so one is asked for.
    void showLoading();
    // The claim movement ended (or its fallback came): Collect opens, once.
    void openCollect();
    void stopTimeTick();
    void sendEvent(const char* lobbyWord, const char* cleanWord) const;

    bool m_bGetBonus = false;
    bool m_bClickClose = false;
    int m_nSource = kVideoBonusAlertSourceLobby;
    engine::Ref<QXLabelBMFont> m_pInfoLabel;
    engine::Ref<engine::Armature> m_pArmature;
    engine::Ref<MenuItemSpriteExt> m_pCloseItem;
    engine::Ref<engine::MenuItemSprite> m_pCollectItem;
    engine::Ref<engine::MenuItemSprite> m_pWatchItem;
    engine::Ref<engine::Sprite> m_pLoadingPanel;
    engine::Ref<engine::Sprite> m_pWaitingPanel;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
    bool m_bWaitingForVideo = false;
    bool m_bCollectOpened = false;
    bool m_bCollected = false;
};
