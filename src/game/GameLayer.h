#pragma once

#include "game/EffectLayerDelegate.h"
#include "game/LevelUpAlertDelegate.h"
#include "game/ReelSpriteDelegate.h"
#include "game/ResultLayerDelegate.h"
#include "game/SpecialEffectNodeDelegate.h"
#include "game/WinNodeDelegate.h"
#include "ui/AlertBaseDelegate.h"
#include "ui/LayerBoard.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

namespace engine {
class LayerColor;
class Menu;
class Object;
class ParticleSystem;
class Scene;
class SwipeGestureRecognizer;
} // namespace engine

class AlertBase;
class DoubleUpMenuItem;
class EffectLayer;
class ExpParticleNode;
class GameBottomHubLayer;
class GameTopHubLayer;
class LevelUpAlert;
class ReelSprite;
class ResultLayer;
class ResultNode;
class SpecialEffectNode;
class WinNode;

// State of the machine scene. 2 is never used.
enum GameLayerStatus : int {
    kGameLayerStatusIdle = 1,
    kGameLayerStatusUnused = 2,
    kGameLayerStatusSpinning = 3,
    kGameLayerStatusResult = 4,
};

// The scene of one slot machine: takes a spin through the player's model, starts and lands
// the reels, credits and saves the spin, then hands the outcome to the result layer and the
// celebrations; auto spin, free spins, double up and leaving to the lobby.
class GameLayer : public LayerBoard,
                  public AlertBaseDelegate,
                  public ReelSpriteDelegate,
                  public ResultLayerDelegate,
                  public WinNodeDelegate,
                  public SpecialEffectNodeDelegate,
                  public EffectLayerDelegate,
                  public LevelUpAlertDelegate {
public:
    static constexpr int kAutoSpinActionTag = 999;

    // A scene holding the machine; an empty scene when the machine cannot be built.
    static engine::Scene* sceneWithSlotsType(int slotsType);
    // Autoreleased; null when init fails.
    static GameLayer* createWithSlotsType(int slotsType);
    ~GameLayer() override;

    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    virtual bool initWithSlotsType(int slotsType);
    void alertDidShow(AlertBase* alert) override;
    void alertDidDismiss(AlertBase* alert) override;
    void reelSpriteDidStartSpinAction(ReelSprite* reel) override;
    void reelSpriteDidStopSpinAction(ReelSprite* reel) override;
    void resultLayerDidFinsished(ResultLayer* layer) override;
    void resultLayerDidGetBonusReward(ResultLayer* layer, int slotsType) override;
    void resultLayerDidGetScatterReward(ResultLayer* layer) override;
    void resultLayerDidShowNextResult(ResultLayer* layer, ResultNode* node) override;
    void winNodeDidFinished() override;
    void specialEffectNodeDidFinish(SpecialEffectNode* node) override;
    void effectLayerDidFinished() override;
    void effectLayerShowEffectParticle() override;
    void effectLayerHiddenEffectParticle() override;
    void effectLayerShowShadowLayer() override;
    void effectLayerHiddenShadowLayer(bool animated) override;
    // The level-up alert's Play: the spin is credited before the scene goes.
    void levelUpAlertWillLeave(LevelUpAlert* alert) override;
    virtual int getSlotsType() const { return m_nSlotsType; }

    // The status machine: 3 a spin paid and drawn, 4 the reels landed, 1 idle.
    void updateGameStatus(int status);
    int getGameStatus() const { return m_nStatus; }
    // Starts a spin when the scene is idle; the target of the auto-spin timer.
    void spinButtonDidActive(engine::Object* sender);
    void showSpinResult();
    void scheduleAutoSpin();
    void unscheduleAutoSpin();
    // The level number and bar, when the experience comet arrives.
    void updateLevelNode();
    void notificationDidEnterBackground(engine::Object* object);
    // Unloads the machine's symbol sheet and background.
    void unloadSymbolResources();
    // A spin whose reels have been staked but not yet credited (the level-up alert is up, or
    // the reels still turn) is credited and saved now; later calls do nothing. The level-up
    // alert calls it before it leaves for another machine.
    void creditPendingSpin();
    bool hasPendingSpin() const { return m_bSpinPending; }
    AlertBase* getMiniGameAlert() const { return m_pMiniGameAlert; }

    // Menu targets.
    void spinMenuItemAction(engine::Object* sender);
    void longTouchCallback(engine::Object* sender);
    void swipeGestureAction(engine::Object* sender);
    void maxBetMenuItemAction(engine::Object* sender);
    void addBetMenuItemAction(engine::Object* sender);
    void reduceBetMenuItemAction(engine::Object* sender);
    void stopMenuItemAction(engine::Object* sender);
    void storeMenuItemAction(engine::Object* sender);
    void boostMenuItemAction(engine::Object* sender);
    void settingsMenuItemAction(engine::Object* sender);
    void payTableMenuItemAction(engine::Object* sender);
    void doubleUpMenuItemAction(engine::Object* sender);
    void backMenuItemAction(engine::Object* sender);
    void onVECallback(engine::Object* sender) { (void)sender; }
    void onTestCfgCallback(engine::Object* sender) { (void)sender; }

    // The scene's parts, for the widgets that talk back and for tests.
    GameTopHubLayer* getTopHub() const { return m_pTopHub; }
    GameBottomHubLayer* getBottomHub() const { return m_pBottomHub; }
    ResultLayer* getResultLayer() const { return m_pResultLayer; }
    WinNode* getWinNode() const { return m_pWinNode; }
    EffectLayer* getEffectLayer() const { return m_pEffectLayer; }
    ExpParticleNode* getExpParticleNode() const { return m_pExpParticleNode; }
    DoubleUpMenuItem* getDoubleUpMenuItem() const { return m_pDoubleUpMenuItem; }
    // Reel 1 to 5 (A to E); null outside.
    ReelSprite* getReelSprite(int reelType) const;
    engine::LayerColor* getShadowLayer() const { return m_pShadowLayer; }
    // The looping suspense sound; 0 when none plays.
    unsigned int getSuspenseSoundId() const { return m_uSuspenseSoundId; }
    bool isFirstSuspense() const { return m_bFirstSuspense; }
    bool isSecondSuspense() const { return m_bSecondSuspense; }
    engine::ParticleSystem* getSuspenseParticle(int reelType) const;
    bool isAutoOrFree() const { return m_bAutoOrFree; }
    bool isEffectDone() const { return m_bEffectDone; }
    bool isWinNodeDone() const { return m_bWinNodeDone; }
    bool isAlertShown() const { return m_bAlertShown; }
    bool isInDoubleUp() const { return m_bInDoubleUp; }
    bool isAutoSpinScheduled() const;

protected:
    GameLayer() = default;

private:
    void buildBackground();
    void buildHubs();
    void createReelSprite();
    void createPayLineMenuItem();
    engine::Node* getPayLineSprite(int payLineType);
    void createLineCountDisplay();
    void reduceEntryBet();
    void startSuspenseSound();
    void stopSuspenseSound();
    engine::ParticleSystem* createSuspenseParticle(int reelType);
    void stopSuspenseParticle(engine::ParticleSystem*& particle);
    // Shows a popup over the scene, which takes its back key; with `delegate` it hears the
    // dismissal. False for null.
    bool showAlert(AlertBase* alert, bool delegate);
    void openHubAlert(AlertBase* alert, const char* label);
    // The end of a spin whose rewards are all handed over: idle, double up offered on a win.
    void finishRewards();
    void showDoubleUp();
    // What follows the bonus game, also when it could not be opened.
    void miniGameDidEnd();
    void bonusBannerDidEnd();
    void freeSpinBannerDidEnd();
    void sendSpinEvents();

    int m_nSlotsType = 1;
    bool m_bInDoubleUp = false;
    engine::Menu* m_pSceneMenu = nullptr;
    GameTopHubLayer* m_pTopHub = nullptr;
    GameBottomHubLayer* m_pBottomHub = nullptr;
    engine::SwipeGestureRecognizer* m_pSwipeRecognizer = nullptr;
    ExpParticleNode* m_pExpParticleNode = nullptr;
    WinNode* m_pWinNode = nullptr;
    EffectLayer* m_pEffectLayer = nullptr;
    ReelSprite* m_pReels[5] = {};
    ResultLayer* m_pResultLayer = nullptr;
    DoubleUpMenuItem* m_pDoubleUpMenuItem = nullptr;
    int m_nStatus = kGameLayerStatusIdle;
    engine::LayerColor* m_pShadowLayer = nullptr;
    engine::Ref<engine::Array> m_pEffectParticles;
    // Sound ids are unsigned and never 0: 0 means none.
    unsigned int m_uSuspenseSoundId = 0;
    bool m_bFirstSuspense = false;
    bool m_bSecondSuspense = false;
    engine::ParticleSystem* m_pSuspenseParticleD = nullptr;
    engine::ParticleSystem* m_pSuspenseParticleE = nullptr;
    bool m_bAutoOrFree = false;
    bool m_bEffectDone = true;
    bool m_bWinNodeDone = true;
    bool m_bAlertShown = false;
    // A staked spin not yet credited.
    bool m_bSpinPending = false;
    // The bonus game that the scene opened, told apart from other popups on dismissal.
    AlertBase* m_pMiniGameAlert = nullptr;
    AlertBase* m_pLevelUpAlert = nullptr;
};
