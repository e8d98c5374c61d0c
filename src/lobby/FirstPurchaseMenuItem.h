#pragma once

#include "ui/MenuItemSpriteExt.h"

#include "engine/base/Ref.h"

class QXLabelSpriteFrame;

// The lobby's first-purchase button: its picture with a slowly turning shine behind it and
// the time left in the player's one-hour offer. The lobby makes it with new and `init`, sets
// its tap target, calls `update` every frame, and hides it once `isTimeOut` or the purchase
// is made. The button itself only shows the time and raises its flag.
class FirstPurchaseMenuItem : public MenuItemSpriteExt {
public:
    FirstPurchaseMenuItem() = default;
    bool init() override;
    // Refreshes the countdown (device clock), or raises the time-out flag once the window is
    // over or was never opened; the label then keeps its last text.
    void update(float dt) override;

    virtual bool isTimeOut() const { return m_bTimeOut; }
    virtual void setTimeOut(bool timeOut) { m_bTimeOut = timeOut; }
    virtual void markTimeOut() { m_bTimeOut = true; }
    virtual void clearTimeOut() { m_bTimeOut = false; }

    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }

    static constexpr float kShineTurnSeconds = 10.0f;

private:
    bool m_bTimeOut = false;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
};
