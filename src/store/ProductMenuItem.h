#pragma once

#include "store/PricedMenuItem.h"

class IAPProduct;

// A coin or gem pack of the store: the reward, the struck-through comparison amount, the
// badges and the price on its buy button. The whole cell takes the tap.
class ProductMenuItem : public PricedMenuItem {
public:
    // Null for a null product.
    static ProductMenuItem* createWithProduct(IAPProduct* product);

    bool initWithProduct(IAPProduct* product);
    // The comparison amount shown struck through.
    long long getBaseAmount() const { return m_lBaseAmount; }
    bool showsNoAdsBadge() const { return m_bNoAdsBadge; }

protected:
    ProductMenuItem() = default;

private:
    long long m_lBaseAmount = 0;
    bool m_bNoAdsBadge = false;
};
