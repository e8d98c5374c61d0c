#pragma once

#include "engine/runtime/Layer.h"

namespace engine {
class MenuItemSprite;
}

class AnimateLabel;
class MenuItemSpriteExt;
class SpinButton;

// The machine scene's bottom bar: pay table, bet - and bet + around the total-bet plate, the
// win counter, max bet and the spin button. It only builds and shows.
//
// Wiring: the scene sets the targets of the items it gets from the getters
// (`getAddBetMenuItem()->setTarget(scene, selector)` ...) and hands its spin and long-press
// targets to getSpinMenuItem(). updateWithStatus switches the buttons by the scene's status
// (1 idle, 3 spinning, 4 presenting the result).
class GameBottomHubLayer : public engine::Layer {
public:
    static GameBottomHubLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateTotalBetLabel(bool animated);
    void updateWinLabel(bool animated);
    // The spin button's face outside the spin start.
    void updateFreeOrAutoSpinState();
    void updateWithStatus(int status, bool autoOrFree);
    // "kNotificationUseBoosters": the booster badge on the spin button.
    void useBoosters(engine::Object* object);

    virtual engine::MenuItemSprite* getAddBetMenuItem() const { return m_pAddBetItem; }
    virtual engine::MenuItemSprite* getReduceBetMenuItem() const { return m_pReduceBetItem; }
    virtual engine::MenuItemSprite* getPayTableMenuItem() const { return m_pPayTableItem; }
    virtual MenuItemSpriteExt* getMaxBetMenuItem() const { return m_pMaxBetItem; }
    virtual SpinButton* getSpinMenuItem() const { return m_pSpinButton; }

    AnimateLabel* getTotalBetLabel() const { return m_pTotalBetLabel; }
    AnimateLabel* getWinLabel() const { return m_pWinLabel; }

protected:
    GameBottomHubLayer() = default;

private:
    AnimateLabel* m_pTotalBetLabel = nullptr;
    AnimateLabel* m_pWinLabel = nullptr;
    engine::MenuItemSprite* m_pAddBetItem = nullptr;
    engine::MenuItemSprite* m_pReduceBetItem = nullptr;
    engine::MenuItemSprite* m_pPayTableItem = nullptr;
    MenuItemSpriteExt* m_pMaxBetItem = nullptr;
    SpinButton* m_pSpinButton = nullptr;
};
