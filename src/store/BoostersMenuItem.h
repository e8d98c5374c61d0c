#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/MenuItemSprite.h"

class QXLabelBMFont;

// A booster pack of the store: the pack's picture and count, its badges and its price.
class BoostersMenuItem : public engine::MenuItemSprite {
public:
    // Null when the catalogue has no such pack.
    static BoostersMenuItem* createWithIndex(int pack, int boostersType);

    bool initWithIndex(int pack, int boostersType);
    void onEnter() override;
    void onExit() override;
    // The price dims while pressed.
    void selected() override;
    void unselected() override;
    void updateAllLocalizedPrice(engine::Object* sender);

    virtual engine::String* getProductId() const { return m_pProductId; }
    virtual void setProductId(engine::String* productId) { m_pProductId = productId; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }

protected:
    BoostersMenuItem() = default;

private:
    engine::Ref<engine::String> m_pProductId;
    QXLabelBMFont* m_pPriceLabel = nullptr;
};
