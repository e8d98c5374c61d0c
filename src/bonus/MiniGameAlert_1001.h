#pragma once

#include "bonus/MiniGameAlert.h"

#include "ui/ViewScissor.h"

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Sprite;
} // namespace engine
class AnimateLabel;
class LuckySpinReward;
class MenuItemSpriteExt;

// Machine 1001's prize wheel, spun twice: the first spin lands on a coin prize (total bet x its
// count), the disk is then relabelled with multipliers and the second spin lands on one. The
// result alert pays coins x multiplier x the booster factor. Everything it draws is cut at the
// frame of its background picture.
class MiniGameAlert_1001 : public MiniGameAlert {
public:
    // On the background picture file, as the bonus-game factory builds it.
    static MiniGameAlert_1001* createFromFile();
    // On the background picture taken from the sprite-frame cache.
    static MiniGameAlert_1001* create();

    static constexpr int kSectorCount = 10;
    static constexpr int kLightCount = 20;
    static constexpr int kSpinButtonTag = 400;
    static constexpr float kAcceleration = 800;
    static constexpr float kAccelerationTime = 0.66f;
    static constexpr float kDeceleration = 80;
    static constexpr float kDecelerationTime = 6.6f;
    static constexpr float kMaxSpeed = kAcceleration * kAccelerationTime;

    bool initWithBackgroundNode(engine::Node* background) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void visit() override;
    virtual void beforeDraw();
    virtual void afterDraw();
    // The on-screen rectangle of the background picture.
    engine::Rect getViewRect() const;

    void spinMenuItemAction(engine::Object* sender);
    void spinAction(float dt);
    void spinActionDone();
    void enableBaseMenu();
    void bonusBgActionDone();
    void multipleBgActionDone();

    // The sector of a draw from 1 to the weights' total: the first whose running sum reaches
    // it. A draw past the total stays on the last sector.
    static int sectorOfDraw(engine::Array* prizes, int draw);
    // The sum of the prizes' weights.
    static int totalWeight(engine::Array* prizes);
    // The angle to turn from `rotation` so that the disk rests on the sector, `offset` degrees
    // off its centre, after at least six turns.
    static float totalAngle(float rotation, int sector, float offset);
    // The sector under the pointer for a disk rotation.
    static int sectorAtRotation(float rotation);

    int getStage() const { return m_nStage; }
    long long getBonus() const { return m_lBonus; }
    int getMultiplier() const { return m_nMultiplier; }
    int getChosenSector() const { return m_nChosenSector; }
    bool isSpinning() const { return m_bSpinning; }
    float getTotalAngle() const { return m_fTotalAngle; }
    float getCruiseTime() const { return m_fCruiseTime; }
    engine::Sprite* getDisk() const { return m_pDisk; }
    engine::Array* getCoinLabels() const { return m_pCoinLabels; }
    engine::Array* getMultiplierLabels() const { return m_pMultiplierLabels; }
    engine::Array* getCoinPrizes() const { return m_pCoinPrizes; }
    engine::Array* getMultiplierPrizes() const { return m_pMultiplierPrizes; }
    engine::Sprite* getFirstTip() const { return m_pFirstTip.get(); }
    engine::Sprite* getSecondTip() const { return m_pSecondTip.get(); }

protected:
    MiniGameAlert_1001() = default;
    AlertBase* createResultAlert() override;

private:
    static MiniGameAlert_1001* build(engine::Node* background);
    engine::Sprite* makeTip(const engine::Point& at);
    void bob(engine::Node* tip);
    // Raises a result box from below the window to its place; `done` then counts its label.
    AnimateLabel* raiseBox(const char* frame, const char* title, float x, engine::CallSelector done);
    // The speed and the angle turned at a time of the spin.
    float speedAt(float t) const;
    float angleAt(float t) const;
    engine::Point diskCentre() const;
    float diskRadius() const;

    engine::Ref<engine::Sprite> m_pDisk;
    engine::Ref<MenuItemSpriteExt> m_pSpinButton;
    engine::Ref<engine::Array> m_pCoinLabels;
    engine::Ref<engine::Array> m_pMultiplierLabels;
    engine::Ref<engine::Array> m_pCoinPrizes;
    engine::Ref<engine::Array> m_pMultiplierPrizes;
    engine::Ref<AnimateLabel> m_pBonusLabel;
    engine::Ref<AnimateLabel> m_pMultiplierLabel;
    engine::Ref<engine::Sprite> m_pFirstTip;
    engine::Ref<engine::Sprite> m_pSecondTip;
    int m_nStage = 1;
    long long m_lBonus = 0;
    int m_nMultiplier = 0;
    int m_nChosenSector = 0;
    bool m_bSpinning = false;
    float m_fTotalAngle = 0;
    float m_fSpeed = 0;
    float m_fCruiseTime = 0;
    float m_fElapsed = 0;
    ViewScissor m_scissor;
};
