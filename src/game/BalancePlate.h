#pragma once

namespace engine {
class MenuItemSprite;
}

class AnimateLabel;

// Builds the balance widgets' face: the plate, the "buy" badge in the item's three states,
// the icon with its shine (and, for coins, a turning glow) and the balance label.
class BalancePlate {
public:
    // x positions for the designs 9, 0 and 4.
    struct ByFit {
        float fit9;
        float fit0;
        float fit4;
    };
    // Lengths in the art of the types 10, 2 and 7.
    struct ByArt {
        float type10;
        float type2;
        float type7;
    };
    struct Layout {
        const char* plate;
        const char* icon;
        bool glow;
        ByFit badgeX;
        ByFit iconX;
        ByFit labelX;
        ByArt labelWidth;
    };

    // Initialises the item with the face; the balance label showing the value, or null when
    // the item cannot be initialised.
    static AnimateLabel* build(engine::MenuItemSprite* item, const Layout& layout, double value);
};
