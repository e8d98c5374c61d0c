#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Layer.h"

namespace engine {
class MenuItemSprite;
class Sprite;
} // namespace engine

class CoinsNode;
class LevelNode;

// The machine scene's top bar: back, the level widget, the coin widget (the store button),
// boosters and settings, and two editor-mode buttons when that mode is on. It only builds
// and shows.
//
// Wiring: the scene sets the targets of the items it gets from the getters
// (`getBackMenuItem()->setTarget(scene, selector)` ...); the editor-mode items are null
// unless the mode is on. updateWithStatus switches the buttons by the scene's status.
class GameTopHubLayer : public engine::Layer {
public:
    static GameTopHubLayer* create();
    bool init() override;

    void updateWithStatus(int status, bool autoOrFree);
    void updateMoneyLabel();
    void updateLevelLabel();
    void updateLevelProgerss();
    // Where the level bar's fill ends now, in this layer's space.
    engine::Point getExpParticleEndPoint() const;

    virtual engine::MenuItemSprite* getBackMenuItem() const { return m_pBackItem; }
    virtual CoinsNode* getStoreMenuItem() const { return m_pStoreItem; }
    virtual engine::MenuItemSprite* getBoostMenuItem() const { return m_pBoostItem; }
    virtual engine::MenuItemSprite* getSettingsMenuItem() const { return m_pSettingsItem; }
    virtual engine::MenuItemSprite* getMenuItemVE() const { return m_pMenuItemVE; }
    virtual engine::MenuItemSprite* getMenuItemTestCfg() const { return m_pMenuItemTestCfg; }

    LevelNode* getLevelNode() const { return m_pLevelNode; }
    engine::Sprite* getBarPicture() const { return m_pBarPicture; }

protected:
    GameTopHubLayer() = default;

private:
    LevelNode* m_pLevelNode = nullptr;
    engine::Sprite* m_pBarPicture = nullptr;
    engine::MenuItemSprite* m_pBackItem = nullptr;
    CoinsNode* m_pStoreItem = nullptr;
    engine::MenuItemSprite* m_pBoostItem = nullptr;
    engine::MenuItemSprite* m_pSettingsItem = nullptr;
    engine::MenuItemSprite* m_pMenuItemVE = nullptr;
    engine::MenuItemSprite* m_pMenuItemTestCfg = nullptr;
};
