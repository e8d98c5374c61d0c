#pragma once

#include "ui/AlertBaseDelegate.h"
#include "ui/LayerBoard.h"

#include "engine/base/Ref.h"
#include "engine/runtime/ClippingNode.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

namespace engine {
class Scene;
}

class ArrowNode;
class BonusAlert;
class QXLabelSpriteFrame;
class TableFrameNode;
class TurnTableNode;

// The daily bonus wheel, a scene the lobby pushes over itself. Once per day of server time
// the player spins a wheel of 15 coin sectors; it comes to rest on the sector the wheel model
// drew, the frame blinks, the sector sparkles, and 2.5 s later the bonus is credited and its
// breakdown shown. Claim there, the close button or the back key pop the scene back.
// When no spin is due the wheel is darkened and a countdown to the next one runs.
//
// A wheel configuration that is not 15 good sectors is refused: the scene is not made.
class DailySlotsLayer : public LayerBoard, public AlertBaseDelegate {
public:
    // A new scene holding the wheel; null when the wheel cannot open.
    static engine::Scene* scene();
    static DailySlotsLayer* create();
    // Whether the game's wheel configuration can be shown.
    static bool isWheelUsable();
    ~DailySlotsLayer() override;

    void load() override;
    void unload() override;
    bool createView() override;

    void onSpinCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    void spinEndCallback(engine::Object* sender);
    void showResultAlert();
    void alertDidDismiss(AlertBase* alert) override;
    void updateTimer(float dt);
    void requetServerTimeStatusUpdated(engine::Object* object);
    void showDailyTable();
    void hideDailyTable();

    void createBtnClose();
    void createNodeTableFrame();
    void createTitle();
    void createBtnSpin();
    void createNodePointer();
    void createLabelTimer();
    void createStrNextSpin();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    TurnTableNode* getTurnTable() const { return m_pTurnTable; }
    TableFrameNode* getTableFrame() const { return m_pTableFrame; }
    ArrowNode* getArrow() const { return m_pArrow; }
    engine::MenuItemSprite* getSpinItem() const { return m_pSpinItem; }
    engine::MenuItemSprite* getCloseItem() const { return m_pCloseItem; }
    engine::Node* getOverlay() const { return m_pOverlay; }
    engine::Sprite* getPointer() const { return m_pPointer; }
    engine::Sprite* getTitleText() const { return m_pTitleText; }
    engine::Sprite* getNextSpinText() const { return m_pNextSpinText; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }
    BonusAlert* getBonusAlert() const { return m_pBonusAlert; }
    bool isTimerRunning() const { return m_bTimerRunning; }

    static constexpr float kResultDelay = 2.5f;
    static constexpr int kFlashLayerTag = 31;

protected:
    DailySlotsLayer() = default;
    bool initWithBackgroundNode(engine::Node* background);

private:
    void startTimer();
    void stopTimer();
    engine::Point wheelCentre() const;

    engine::Ref<TurnTableNode> m_pTurnTable;
    engine::Ref<TableFrameNode> m_pTableFrame;
    engine::Ref<engine::Sprite> m_pPointer;
    engine::Ref<ArrowNode> m_pArrow;
    engine::Ref<engine::MenuItemSprite> m_pSpinItem;
    engine::Ref<engine::MenuItemSprite> m_pCloseItem;
    engine::Ref<engine::Sprite> m_pTitle;
    engine::Ref<engine::Sprite> m_pTitleText;
    engine::Ref<engine::Sprite> m_pNextSpinText;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
    engine::Ref<engine::ClippingNode> m_pOverlay;
    engine::Ref<BonusAlert> m_pBonusAlert;
    bool m_bTimerRunning = false;
};
