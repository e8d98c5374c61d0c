#pragma once

#include "engine/runtime/MenuItemSprite.h"

// The machine scene's Double Up button: a small panel with two turning shines and a sparkle
// that circles its border for ever. The scene sets its target and shows it while a won
// spin can be doubled.
class DoubleUpMenuItem : public engine::MenuItemSprite {
public:
    // The sparkle running along the border.
    static constexpr int kTagSparkle = 7;

    static DoubleUpMenuItem* create();
    bool init() override;
    // One copy of the panel.
    engine::Node* createMenuItemNode();

protected:
    DoubleUpMenuItem() = default;
};
