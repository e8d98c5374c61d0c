#pragma once

#include "bonus/DoubleUpFailAlertDelegate.h"
#include "ui/AnimateLabelDelegate.h"
#include "ui/LayerBoard.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class AnimateLabel;
class CardNode;
class MenuItemSpriteExt;
class QXLabelBMFont;

namespace engine {
class MenuItem;
class Scene;
} // namespace engine

// The double-up card game, a scene pushed over the machine after a won spin. The player
// stakes the whole win on the colour (pays 2x) or the suit (pays 4x) of the next card; the
// model draws and pays the card (GameUser::doubleUp), this screen presents it: the pick
// buttons, the card's flight, the row of the last five cards, the running win, at most five
// won picks, and the loss alert that sells a retry for gems. It leaves by popping itself.
class DoubleUpLayer : public LayerBoard, public DoubleUpFailAlertDelegate, public AnimateLabelDelegate {
public:
    // A scene holding a new layer; the scene stays empty when the layer cannot be built.
    static engine::Scene* scene();
    // The layer alone, autoreleased; null when it cannot be built.
    static DoubleUpLayer* create();
    // There is a win to stake and the coins cover it.
    static bool canStart();

    ~DoubleUpLayer() override;
    bool init() override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void notificationUpdateGems(engine::Object* sender);
    void betMenuItemAction(engine::Object* sender);
    void overturnCard(engine::Node* node, CardNode* card);
    void overturnCardDone(engine::Node* card);
    void showFailAlert();
    void cashMenuItemAction(engine::Object* sender);
    void closeMenuItemAction(engine::Object* sender);
    void gemsMenuItemAction(engine::Object* sender);
    void keyBackClicked() override;
    void dismissLayer();

    void cancel() override;
    void tryAgain() override;
    void animatedLabelDidUpdated(AnimateLabel* label) override;

    // The pick buttons by tag (a CardType 1..6), the history row newest first.
    MenuItemSpriteExt* getPickButton(int cardType) const;
    MenuItemSpriteExt* getCashButton() const { return m_pCashButton; }
    engine::MenuItem* getCloseButton() const { return m_pCloseButton; }
    engine::MenuItem* getGemsButton() const { return m_pGemsButton; }
    AnimateLabel* getWinLabel() const { return m_pWinLabel; }
    AnimateLabel* getColourLabel() const { return m_pColourLabel; }
    AnimateLabel* getSuitLabel() const { return m_pSuitLabel; }
    AnimateLabel* getGemsLabel() const { return m_pGemsLabel; }
    QXLabelBMFont* getTipLabel() const { return m_pTipLabel; }
    engine::Array* getHistory() const { return m_pHistory; }
    int getChancesLeft() const { return m_nChancesLeft; }
    bool isWon() const { return m_bWon; }
    bool isLeaving() const { return m_bLeaving; }

    static constexpr int kChances = 5;
    static constexpr int kHistoryCount = 5;
    static constexpr int kFlyingCardZOrder = 10;

protected:
    DoubleUpLayer() = default;

private:
    void setButtonsEnabled(bool enabled);
    void leave(engine::Object* sender, const char* clickValue);
    void showWin(long long win, bool animated);
    // A point of the 854-point-wide table in the window.
    engine::Point place(float x, float y) const;

    AnimateLabel* m_pGemsLabel = nullptr;
    AnimateLabel* m_pWinLabel = nullptr;
    AnimateLabel* m_pColourLabel = nullptr;
    AnimateLabel* m_pSuitLabel = nullptr;
    MenuItemSpriteExt* m_pCashButton = nullptr;
    engine::MenuItem* m_pCloseButton = nullptr;
    MenuItemSpriteExt* m_pPickButtons[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    QXLabelBMFont* m_pTipLabel = nullptr;
    engine::MenuItem* m_pGemsButton = nullptr;
    engine::Ref<engine::Array> m_pHistory;
    bool m_bWon = false;
    int m_nChancesLeft = kChances;
    // A lost pick whose stake is neither retried nor given up yet.
    bool m_bLostPending = false;
    bool m_bLeaving = false;
};
