#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

class QXLabelSpriteFrame;

// The lucky wheel's spin button, showing the price of a spin.
class LuckySpinMenuItem : public engine::MenuItemSprite {
public:
    static LuckySpinMenuItem* create();
    // The price of one spin in coins.
    int getSpinCost() const;
    // Shows the current price (the icon and label are made on the first call).
    void updateAfterSpin();

    QXLabelSpriteFrame* getPriceLabel() const { return m_pPriceLabel; }

protected:
    LuckySpinMenuItem() = default;

private:
    engine::Ref<engine::Sprite> m_pCoinIcon;
    engine::Ref<QXLabelSpriteFrame> m_pPriceLabel;
};
