#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"

namespace engine {
class Sprite;
}

// A face-down card of the card pick. A value of 1 or more is a number card; below 1 a joker.
class CardMenuItem : public engine::MenuItemSprite {
public:
    static CardMenuItem* createWithReward(int value);
    virtual bool initWithReward(int value);

    virtual int getReward() const { return m_nReward; }
    virtual void setReward(int value) { m_nReward = value; }

    // Turns the card face up and disables it; with effects, the number floats up and the
    // outcome sounds once the turn is done.
    void openReward(bool showEffects);
    void openRewardDone();

    bool isJoker() const { return m_nReward < 1; }
    engine::Sprite* getBack() const { return m_pBack; }
    engine::Sprite* getFace() const { return m_pFace; }

protected:
    CardMenuItem() = default;

private:
    int m_nReward = 0;
    engine::Ref<engine::Sprite> m_pBack;
    engine::Ref<engine::Sprite> m_pFace;
};
