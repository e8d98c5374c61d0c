#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/MenuItemSprite.h"

class QXLabelBMFont;

// A pack of the store: its product id and a price label that takes the localised price when
// the billing service reports the prices, while the item is on stage.
class PricedMenuItem : public engine::MenuItemSprite {
public:
    void onEnter() override;
    void onExit() override;
    void updateAllLocalizedPrice(engine::Object* sender);

    virtual engine::String* getProductId() const { return m_pProductId; }
    virtual void setProductId(engine::String* productId) { m_pProductId = productId; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }

protected:
    PricedMenuItem() = default;
    void setPriceLabel(QXLabelBMFont* label) { m_pPriceLabel = label; }

private:
    engine::Ref<engine::String> m_pProductId;
    QXLabelBMFont* m_pPriceLabel = nullptr;
};
