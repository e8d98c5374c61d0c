#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"

#include "model/IAPProduct.h"
class QXLabelBMFont;

// Where the out-of-coins offer was opened; the analytics key of its events.
enum OutOfCoinsSource : int {
    kOutOfCoinsSourceLuckSpin = 0,
    kOutOfCoinsSourceSpin = 1,
};

// The offer of one coin pack when a spin cannot be paid. A tap hands the pack to the billing
// service; the offer closes itself once the model reports this very pack bought. It credits
// nothing.
class OutOfCoinsAlert : public AlertBase {
public:
    // Null when the catalogue lacks the pack.
    static OutOfCoinsAlert* create(int source);

    bool initWithBackgroundNode(engine::Node* picture, int source);
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;

    void closeMenuItemAction(engine::Object* sender);
    void buyMenuItemAction(engine::Object* sender);
    void notificationDidPurchaseProduct(engine::Object* sender);
    void notificationDidUpdateAllLocalizedPrice(engine::Object* sender);

    virtual int getOutOfCoinsSource() const { return m_nSource; }
    // The analytics key of a source; empty for another value.
    static const char* sourceKey(int source);
    IAPProduct* getProduct() const { return m_pProduct; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }

    static constexpr const char* kProductId = "com.qorvex.tavrino.coins_16000";

protected:
    OutOfCoinsAlert() = default;

private:
    int m_nSource = kOutOfCoinsSourceSpin;
    QXLabelBMFont* m_pPriceLabel = nullptr;
    engine::Ref<IAPProduct> m_pProduct;
};
