#pragma once

#include "engine/runtime/MenuItemSprite.h"

// The sub tab of one booster type (2..5) on the store's boosters tab.
class BoostersTabMenuItem : public engine::MenuItemSprite {
public:
    static BoostersTabMenuItem* createWithIndex(int boostersType);
    bool initWithIndex(int boostersType);

protected:
    BoostersTabMenuItem() = default;
};
