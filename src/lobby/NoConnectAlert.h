#pragma once

#include "ui/AlertBase.h"

// Tells the player that the time server cannot be reached. It only informs: both buttons
// close it, and it changes nothing (the caller has already asked for the time again).
class NoConnectAlert : public AlertBase {
public:
    static constexpr int kCloseButtonTag = 1;
    static constexpr int kOkButtonTag = 2;
    static constexpr int kMessageTag = 3;

    static NoConnectAlert* create();

    void load() override;
    void unload() override;
    bool createView() override;

    void onCloseCallback(engine::Object* sender);

    // Wrap width of the message at the chosen fit.
    static float messageWidth();

protected:
    NoConnectAlert() = default;
};
