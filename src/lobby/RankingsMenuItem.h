#pragma once

#include "engine/runtime/MenuItemSprite.h"

// The lobby's rankings button.
class RankingsMenuItem : public engine::MenuItemSprite {
public:
    static RankingsMenuItem* createRankingsMenuItem();
    bool init() override;

    // A two-state hub face: the button picture with an icon and a title on it.
    static engine::Node* makeFace(const char* button, const char* icon, const char* title);

protected:
    RankingsMenuItem() = default;
};
