#pragma once

#include "engine/runtime/MenuItemToggle.h"

// The use / cancel switch of one booster: face 0 offers "use", face 1 "cancel".
class BoostersToggleMenuItem : public engine::MenuItemToggle {
public:
    static BoostersToggleMenuItem* create(engine::Object* target, engine::MenuSelector selector);

    static constexpr unsigned int kUseFace = 0;
    static constexpr unsigned int kCancelFace = 1;

protected:
    BoostersToggleMenuItem() = default;
};
