#pragma once

#include "lobby/MiniSlotsReel.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Selectors.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TouchDelegate.h"

#include <string>

class QXLabelSpriteFrame;
class QXLabelBMFont;

// Posted, without object, when the mini slots' cool-down is over (run out or bought).
extern const char* const kNotificationCDCleaned;

// The lobby's three-digit slot machine: one free spin, then a cool-down on server time with
// its bar and countdown. The spin's coins are credited and saved when the spin is drawn, so
// a game left while the reels turn keeps them; the reels then only show the draw, and the
// finish callback tells the host the coins once the third reel stops.
//
// The host places the panel and gives its three buttons their actions.
class MiniSlotsNode : public engine::Node, public engine::TouchDelegate {
public:
    // Null when building fails.
    static MiniSlotsNode* create();
    bool init() override;

    // Claims every touch; one on the panel after a failed server-time request asks again.
    bool onTouchBegan(engine::Touch* touch) override;
    virtual engine::MenuItemSprite* getPayTableMenuItem() const { return m_pPayTableMenuItem; }
    virtual engine::MenuItemSprite* getSpinMenuItem() const { return m_pSpinMenuItem; }
    virtual engine::MenuItemSprite* getCleanTimeMenuItem() const { return m_pCleanTimeMenuItem; }

    // Called on the target with an integer object of the coins after each spin.
    void setDidFinishCallBack(engine::Object* target, engine::ObjectSelector selector);
    // One spin when the reels are idle, the server time is known and the free spin is due.
    void spin();
    void requetServerTimeStatusUpdated(engine::Object* object);
    void updateRequestTipInfo(float dt);
    void reelSpinDidFinish();
    void updateCountdown(float dt);

    void onEnter() override;
    void onExit() override;

    // The analytics value of a draw: a triple as itself ("444"), else the range of its table
    // value ("101-200"); empty from 1000 on.
    static std::string rewardEventValue(int result, int tableValue);
    // Whole seconds of server time now.
    static long long serverNow();

    MiniSlotsReel* getReel(int index) const;
    int getSpinResult() const { return m_nSpinResult; }
    long long getSpinCoins() const { return m_lSpinCoins; }
    bool isSpinning() const;
    engine::ProgressTimer* getProgressBar() const { return m_pProgressBar; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }
    engine::Sprite* getReadySprite() const { return m_pReadySprite; }
    QXLabelBMFont* getInfoLabel() const { return m_pInfoLabel; }

    static constexpr int kSpinFlashTag = 999;
    static constexpr int kTouchPriority = 0;
    static constexpr float kTipSeconds = 0.5f;
    static constexpr float kCountdownSeconds = 1.0f;
    static constexpr long long kCoinsPerRewardPoint = 1000;

private:
    MiniSlotsNode() = default;
    void showRequestState(bool requesting);
    void showReady();
    void showCoolingDown();
    void dailyReset();
    void setFlash();
    void removeFlash();
    void sendSpinEvent(int result, bool useGems) const;

    engine::Ref<engine::MenuItemSprite> m_pPayTableMenuItem;
    engine::Ref<engine::MenuItemSprite> m_pSpinMenuItem;
    engine::Ref<engine::MenuItemSprite> m_pCleanTimeMenuItem;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<engine::ProgressTimer> m_pProgressBar;
    engine::Ref<MiniSlotsReel> m_pReelA;
    engine::Ref<MiniSlotsReel> m_pReelB;
    engine::Ref<MiniSlotsReel> m_pReelC;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
    engine::Ref<engine::Sprite> m_pReadySprite;
    engine::Ref<QXLabelBMFont> m_pInfoLabel;
    int m_nSpinResult = 0;
    long long m_lSpinCoins = 0;
    int m_nTipCount = 0;
    engine::Object* m_pFinishTarget = nullptr;
    engine::ObjectSelector m_finishSelector = nullptr;
};
