#pragma once

#include "store/CoinOfferAlert.h"

// Where the out-of-coins offer was opened; the analytics key of its events.
enum OutOfCoinsSource : int {
    kOutOfCoinsSourceLuckSpin = 0,
    kOutOfCoinsSourceSpin = 1,
};

// The offer of one coin pack when a spin cannot be paid.
class OutOfCoinsAlert : public CoinOfferAlert {
public:
    // Null when the catalogue lacks the pack.
    static OutOfCoinsAlert* create(int source);

    void load() override;
    void unload() override;
    bool createView() override;

    virtual int getOutOfCoinsSource() const { return m_nSource; }
    // The analytics key of a source; empty for another value.
    static const char* sourceKey(int source);
    // The struck-through amount: half the reward.
    long long getBeforeAmount() const { return m_lBeforeAmount; }

protected:
    OutOfCoinsAlert() { m_nSource = kOutOfCoinsSourceSpin; }
    const char* eventName() const override { return "OutOfCoins"; }
    const char* showEventName() const override { return "OutOfCoins_Spin"; }
    std::string sourceKeyText() const override { return sourceKey(m_nSource); }

private:
    long long m_lBeforeAmount = 0;
};
