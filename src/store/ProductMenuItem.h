#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/MenuItemSprite.h"

class IAPProduct;
class QXLabelBMFont;

// A coin or gem pack of the store: the reward, the struck-through comparison amount, the
// badges and the price on its buy button. The whole cell takes the tap.
class ProductMenuItem : public engine::MenuItemSprite {
public:
    // Null for a null product.
    static ProductMenuItem* createWithProduct(IAPProduct* product);

    bool initWithProduct(IAPProduct* product);
    void onEnter() override;
    void onExit() override;
    // The localised price of the product, once the billing service reported it.
    void updateAllLocalizedPrice(engine::Object* sender);

    virtual engine::String* getProductId() const { return m_pProductId; }
    virtual void setProductId(engine::String* productId) { m_pProductId = productId; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }
    // The comparison amount shown struck through.
    long long getBaseAmount() const { return m_lBaseAmount; }
    bool showsNoAdsBadge() const { return m_bNoAdsBadge; }

protected:
    ProductMenuItem() = default;

private:
    engine::Ref<engine::String> m_pProductId;
    QXLabelBMFont* m_pPriceLabel = nullptr;
    long long m_lBaseAmount = 0;
    bool m_bNoAdsBadge = false;
};
