#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Sprite.h"

#include <vector>

class AnimateLabel;
class LuckySpinMenuItem;
class LuckySpinReward;
class SpinLightNode;

// A prize wheel in a popup: each spin costs coins, the wheel of twelve prizes (coins or one
// booster) turns with a fixed speed profile and stops on a prize drawn by weight, which is
// then credited and shown over the wheel. The very first lucky spin always lands on 1000
// coins.
//
// The back key during the motion ends the spin at once: the prize already drawn is credited
// before the popup closes, so a paid spin is never lost.
class LuckySpinAlert : public AlertBase {
public:
    static LuckySpinAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void keyBackClicked() override;

    void initReward();
    void spinMenuItemAction(engine::Object* sender);
    void coinsMenuItemAction(engine::Object* sender);
    void closeMenuItemAction(engine::Object* sender);
    void spinAction(float dt);
    void spinActionDone();
    void runCoinsAction();
    void createCoinSpriteAction();
    void removeCoinSprite(engine::Node* node);
    void removeSprite(engine::Node* node);
    void notificationUpdateCoins(engine::Object* object);

    void onEnter() override;
    void onExit() override;

    // The prize of a draw: the first whose running sum of weights reaches the threshold.
    static int sectorForThreshold(const std::vector<engine::Ref<LuckySpinReward>>& prizes, int threshold);

    engine::Sprite* getWheel() const { return m_pWheel; }
    LuckySpinMenuItem* getSpinItem() const { return m_pSpinItem; }
    AnimateLabel* getCoinsLabel() const { return m_pCoinsLabel; }
    SpinLightNode* getLight(int index) const;
    const std::vector<engine::Ref<LuckySpinReward>>& getPrizes() const { return m_prizes; }
    int getPrizeCount() const { return m_nPrizeCount; }
    int getPrizeType() const { return m_nPrizeType; }
    int getPrizeSector() const { return m_nPrizeSector; }
    bool isSpinning() const { return m_bSpinning; }
    float getDistance() const { return m_fDistance; }
    float getCruiseTime() const { return m_fCruiseTime; }

    static constexpr int kPrizeCount = 12;
    static constexpr int kLightCount = 24;
    static constexpr int kCoinCount = 10;
    static constexpr int kRewardZOrder = 11;
    static constexpr int kRewardTag = 51;
    static constexpr int kCoinsButtonTag = 52;
    static constexpr int kCloseButtonTag = 53;
    static constexpr float kTopSpeed = 800.0f;
    static constexpr float kAcceleration = 1000.0f;
    static constexpr float kBraking = 280.0f;
    static constexpr float kAccelerationTime = 0.8f;
    static constexpr float kBrakingTime = 2.857f;

protected:
    LuckySpinAlert() = default;

private:
    // Shows a store popup over this one, which gets the back key back when it goes.
    void showOffer(AlertBase* alert);
    engine::Point wheelCentre() const;
    engine::Point coinsButtonCentre() const;

    engine::Ref<engine::Sprite> m_pWheel;
    engine::Ref<LuckySpinMenuItem> m_pSpinItem;
    std::vector<engine::Ref<SpinLightNode>> m_lights;
    engine::Ref<AnimateLabel> m_pCoinsLabel;
    std::vector<engine::Ref<LuckySpinReward>> m_prizes;
    int m_nPrizeCount = 0;
    int m_nPrizeType = 1;
    int m_nPrizeSector = 0;
    float m_fDistance = 0.0f;
    float m_fEndRotation = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fCruiseTime = 0.0f;
    float m_fElapsed = 0.0f;
    bool m_bSpinning = false;
};
