#pragma once

#include "ui/AlertBase.h"

#include "model/IAPProduct.h"

#include "engine/base/Ref.h"

#include <string>

class QXLabelBMFont;

// A popup that sells one coin pack: the buy button hands the pack to the billing service,
// and the popup closes once the model reports this very pack bought (it credits nothing).
// The subclass builds the look and names its analytics.
class CoinOfferAlert : public AlertBase {
public:
    // The popup's init with the source, `load`, `createView`; the "Show" event only when the
    // view was built, that is when the offer is really made.
    using AlertBase::initWithBackgroundNode;
    bool initWithBackgroundNode(engine::Node* picture, int source);
    void onEnter() override;
    void onExit() override;

    void closeMenuItemAction(engine::Object* sender);
    void buyMenuItemAction(engine::Object* sender);
    void notificationDidPurchaseProduct(engine::Object* sender);
    void notificationDidUpdateAllLocalizedPrice(engine::Object* sender);

    IAPProduct* getProduct() const { return m_pProduct; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }

    static constexpr int kOfferTouchPriority = -148;
    static constexpr int kOfferMenuTouchPriority = -149;

protected:
    CoinOfferAlert() = default;

    // The name of the buy and purchase events, the name of the show event, the analytics key
    // of the source.
    virtual const char* eventName() const = 0;
    virtual const char* showEventName() const = 0;
    virtual std::string sourceKeyText() const = 0;

    // The common part of the view: the alert's view, the priorities, the product (false when
    // the catalogue lacks it) and the close button of the frames given.
    bool createOfferView(IAPProduct* product, const char* closeNormal, const char* closeSelected);
    // The price label of the product in the font.
    QXLabelBMFont* createPriceLabel(const char* fntFile);
    // The buy button at the bottom centre.
    void addBuyButton(const char* normal, const char* selected, const char* caption);

    int m_nSource = 0;

private:
    QXLabelBMFont* m_pPriceLabel = nullptr;
    engine::Ref<IAPProduct> m_pProduct;
};
