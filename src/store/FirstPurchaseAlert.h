#pragma once

#include "store/CoinOfferAlert.h"

class QXLabelSpriteFrame;

// Where the first-purchase offer was opened; the analytics key of its events.
enum FirstPurchaseSource : int {
    kFirstPurchaseSourceLogin = 0,
    kFirstPurchaseSourceLuckySpin = 1,
    kFirstPurchaseSourceSpin = 2,
    kFirstPurchaseSourceLobby = 3,
};

// The timed offer of the first-purchase coin pack: counts down the player's offer window
// every frame and goes at once when it ends.
class FirstPurchaseAlert : public CoinOfferAlert {
public:
    // Null when the catalogue lacks the pack.
    static FirstPurchaseAlert* create(int source);

    void load() override;
    void unload() override;
    bool createView() override;
    // The countdown; at the window's end the offer goes at once.
    void update(float dt) override;

    virtual int getFirstPurchaseSource() const { return m_nSource; }
    // The analytics key of a source; empty for another value.
    static const char* sourceKey(int source);
    QXLabelSpriteFrame* getCountdownLabel() const { return m_pCountdownLabel; }
    // The struck-through amount: a tenth of the reward.
    long long getBeforeAmount() const { return m_lBeforeAmount; }
    // "hh:mm:ss" of the seconds left, each part truncated.
    static std::string countdownText(float secondsLeft);

protected:
    FirstPurchaseAlert() { m_nSource = kFirstPurchaseSourceLogin; }
    const char* eventName() const override { return "FirstPurchase"; }
    const char* showEventName() const override { return "FirstPurchase"; }
    std::string sourceKeyText() const override { return sourceKey(m_nSource); }

private:
    QXLabelSpriteFrame* m_pCountdownLabel = nullptr;
    long long m_lBeforeAmount = 0;
};
