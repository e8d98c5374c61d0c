/*
 * Keeps a pack's price label current while the item is on stage: entering subscribes to the price
 * notification, leaving unsubscribes, and each notification looks the product up again by the
 * stored id.
 */
#include "store/PricedMenuItem.h"

#include "ui/QXLabelBMFont.h"

#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"

#include "engine/runtime/NotificationCenter.h"

void PricedMenuItem::onEnter() {
    engine::MenuItemSprite::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&PricedMenuItem::updateAllLocalizedPrice),
        kNotificationDidUpdateAllLocalizedPrice, nullptr);
}

void PricedMenuItem::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationDidUpdateAllLocalizedPrice);
    engine::MenuItemSprite::onExit();
}

void PricedMenuItem::updateAllLocalizedPrice(engine::Object* sender) {
    (void)sender;
    // A missing id, product, price or label leaves the text already shown, so a failed lookup
    // doesn't blank it.
    IAPProduct* product =
        m_pProductId ? IAPHelper::sharedIAPHelper()->getProduct(m_pProductId.get()) : nullptr;
    engine::String* price = product ? product->getPrice() : nullptr;
    if (price && m_pPriceLabel) {
        m_pPriceLabel->setString(price->getCString());
    }
}
