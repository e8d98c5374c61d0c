#pragma once

#include "ui/AlertBase.h"

// The popup after a lost double-up pick: give up, or buy one retry of the same stake for
// gems. Its delegate, when a DoubleUpFailAlertDelegate, hears the answer.
class DoubleUpFailAlert : public AlertBase, public AlertBaseDelegate {
public:
    static DoubleUpFailAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;

    void closeMenuItemAction(engine::Object* sender);
    void tryAgainMenuItemAction(engine::Object* sender);
    void keyBackClicked() override;

    // Gems for one retry of a win: at least 1, the win over 10000 coins of the player's
    // coin multiply, rounded up.
    static int retryPriceFor(long long win, float coinsMultiply);
    int getRetryPrice() const { return m_nRetryPrice; }

    static constexpr int kCloseButtonTag = 1;
    static constexpr int kRetryButtonTag = 2;

protected:
    DoubleUpFailAlert() = default;

private:
    int m_nRetryPrice = 0;
    // The answer was given: later taps and the back key do nothing.
    bool m_bAnswered = false;
};
