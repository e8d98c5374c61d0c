#pragma once

#include "store/PricedMenuItem.h"

// A booster pack of the store: the pack's picture and count, its badges and its price.
class BoostersMenuItem : public PricedMenuItem {
public:
    // Null when the catalogue has no such pack.
    static BoostersMenuItem* createWithIndex(int pack, int boostersType);

    bool initWithIndex(int pack, int boostersType);
    // The price dims while pressed.
    void selected() override;
    void unselected() override;

protected:
    BoostersMenuItem() = default;
};
