#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"

#include "model/IAPProduct.h"
class QXLabelBMFont;
class QXLabelSpriteFrame;

// Where the first-purchase offer was opened; the analytics key of its events.
enum FirstPurchaseSource : int {
    kFirstPurchaseSourceLogin = 0,
    kFirstPurchaseSourceLuckySpin = 1,
    kFirstPurchaseSourceSpin = 2,
    kFirstPurchaseSourceLobby = 3,
};

// The timed offer of the first-purchase coin pack: counts down the player's offer window
// every frame and closes when it ends, or once the model reports the pack bought. It credits
// nothing.
class FirstPurchaseAlert : public AlertBase {
public:
    // Null when the catalogue lacks the pack.
    static FirstPurchaseAlert* create(int source);

    bool initWithBackgroundNode(engine::Node* picture, int source);
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;
    // The countdown; at the window's end the offer goes at once.
    void update(float dt) override;

    void closeMenuItemAction(engine::Object* sender);
    void buyMenuItemAction(engine::Object* sender);
    void notificationDidPurchaseProduct(engine::Object* sender);
    void notificationDidUpdateAllLocalizedPrice(engine::Object* sender);

    virtual int getFirstPurchaseSource() const { return m_nSource; }
    // The analytics key of a source; empty for another value.
    static const char* sourceKey(int source);
    IAPProduct* getProduct() const { return m_pProduct; }
    QXLabelBMFont* getPriceLabel() const { return m_pPriceLabel; }
    QXLabelSpriteFrame* getCountdownLabel() const { return m_pCountdownLabel; }

protected:
    FirstPurchaseAlert() = default;

private:
    int m_nSource = kFirstPurchaseSourceLogin;
    QXLabelSpriteFrame* m_pCountdownLabel = nullptr;
    QXLabelBMFont* m_pPriceLabel = nullptr;
    engine::Ref<IAPProduct> m_pProduct;
};
