/*
 * Runs the shared life of a popup that sells one coin pack. The init stores the source, loads art
 * and lets the subclass build its view, which calls back into the helpers here for the product,
 * close button, price label and buy button. While on screen it listens for price updates and
 * completed purchases. A tap on buy just starts the purchase; the popup closes later, when a
 * notification names the same product.
 */
#include "store/CoinOfferAlert.h"

#include "store/StoreArt.h"

#include "ui/QXLabelBMFont.h"

#include "platform/QXUmengHelper.h"

#include "model/IAPCallback.h"
#include "model/IAPHelper.h"

#include "engine/base/String.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

bool CoinOfferAlert::initWithBackgroundNode(engine::Node* picture, int source) {
    if (!AlertBase::initWithBackgroundNode(picture)) {
        return false;
    }
    // Stored before the view is built, because the subclasses derive the analytics key of the
    // "Show" event from it.
    m_nSource = source;
    // The sheets have to be loaded before createView, which makes sprites from their frames.
    load();
    if (!createView()) {
        return false;
    }
    qorvex::QXUmengHelper::event(
        showEventName(), storeart::attributes({{"Level", storeart::levelText()}, {sourceKeyText(), "Show"}}));
    return true;
}

bool CoinOfferAlert::createOfferView(IAPProduct* product, const char* closeNormal,
                                     const char* closeSelected) {
    AlertBase::createView();
    setAnimationType(kAlertAnimationTop);
    setTouchPriority(kOfferTouchPriority);
    getBoardMenu()->setTouchPriority(kOfferMenuTouchPriority);
    // Subclasses must stop when this returns false, as they read the product without another null
    // check.
    if (!product || !product->getProductCfg()) {
        return false;
    }
    m_pProduct = product;
    const engine::Size size = getContentSize();
    // Pixels of the 1100-wide background art of both offers.
    const float art = size.width / 1100.0f;
    engine::MenuItemSprite* close = engine::MenuItemSprite::create(
        storeart::frameSprite(closeNormal), storeart::frameSprite(closeSelected), this,
        engine::menuSelector(&CoinOfferAlert::closeMenuItemAction));
    close->setScale(0.5f);
    // At an alert width of 550, art is 0.5, so the button's centre lies 25 points in from the
    // right and top edges.
    close->setPosition(size.width - 50 * art, size.height - 50 * art);
    getBoardMenu()->addChild(close);
    return true;
}

// Call this after createOfferView, which sets the product; before that the text would be empty.
// The label is remembered so that a later price update can rewrite it, but the caller has to add
// it to the view, and must allow for null.
QXLabelBMFont* CoinOfferAlert::createPriceLabel(const char* fntFile) {
    engine::String* price = m_pProduct ? m_pProduct->getPrice() : nullptr;
    m_pPriceLabel = QXLabelBMFont::create(price ? price->getCString() : "", fntFile);
    return m_pPriceLabel;
}

void CoinOfferAlert::addBuyButton(const char* normal, const char* selected, const char* caption) {
    engine::Sprite* normalFace = storeart::frameSprite(normal);
    engine::Sprite* selectedFace = storeart::frameSprite(selected);
    // Each face needs a caption sprite of its own, since a node can have just one parent.
    for (engine::Sprite* face : {normalFace, selectedFace}) {
        face->setCascadeOpacityEnabled(true);
        engine::Sprite* text = storeart::frameSprite(caption);
        text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(text);
    }
    engine::MenuItemSprite* buy = engine::MenuItemSprite::create(
        normalFace, selectedFace, this, engine::menuSelector(&CoinOfferAlert::buyMenuItemAction));
    buy->setScale(0.8f);
    buy->setPosition(getContentSize().width / 2, getContentSize().height * 0.13f);
    getBoardMenu()->addChild(buy);
}

// Both registrations are undone by name in onExit, so a notification added here needs its removal
// there.
void CoinOfferAlert::onEnter() {
    AlertBase::onEnter();
    addNotification(engine::objectSelector(&CoinOfferAlert::notificationDidPurchaseProduct),
                    kNotificationDidPurchaseProduct, nullptr);
    addNotification(engine::objectSelector(&CoinOfferAlert::notificationDidUpdateAllLocalizedPrice),
                    kNotificationDidUpdateAllLocalizedPrice, nullptr);
}

void CoinOfferAlert::onExit() {
    removeNotification(kNotificationDidPurchaseProduct);
    removeNotification(kNotificationDidUpdateAllLocalizedPrice);
    AlertBase::onExit();
}

void CoinOfferAlert::notificationDidUpdateAllLocalizedPrice(engine::Object* sender) {
    (void)sender;
    engine::String* price = m_pProduct ? m_pProduct->getPrice() : nullptr;
    // Without a new price the label keeps its present text instead of being blanked.
    if (m_pPriceLabel && price) {
        m_pPriceLabel->setString(price->getCString());
    }
}

void CoinOfferAlert::closeMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}

void CoinOfferAlert::buyMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    if (!m_pProduct) {
        return;
    }
    // The model credits the pack when the billing service reports it; nothing here.
    IAPHelper::sharedIAPHelper()->purchaseProduct(m_pProduct);
    // This records the tap, not a sale; "PaySuccess" is sent from the purchase notification.
    qorvex::QXUmengHelper::event(
        eventName(), storeart::attributes({{"Level", storeart::levelText()}, {sourceKeyText(), "BuyCoins"}}));
}

void CoinOfferAlert::notificationDidPurchaseProduct(engine::Object* sender) {
    auto* product = dynamic_cast<IAPProduct*>(sender);
    engine::String* bought = product ? product->getProductId() : nullptr;
    engine::String* offered = m_pProduct ? m_pProduct->getProductId() : nullptr;
    // The notification can concern another product, so the ids are compared by their text and not
    // by pointer. A sender of another class, or a missing id on either side, also leaves the popup
    // open.
    if (!bought || !offered || bought->getString() != offered->getString()) {
        return;
    }
    qorvex::QXUmengHelper::event(eventName(),
                                 storeart::attributes({{"Level", storeart::levelText()},
                                                       {"ProductID", storeart::productText(product)},
                                                       {sourceKeyText(), "PaySuccess"}}));
    dismiss(true);
}
