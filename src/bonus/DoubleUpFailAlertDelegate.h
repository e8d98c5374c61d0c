#pragma once

#include "ui/AlertBaseDelegate.h"

// Hears the answer to the lost double-up pick: give up, or the paid retry.
class DoubleUpFailAlertDelegate : public AlertBaseDelegate {
public:
    ~DoubleUpFailAlertDelegate() override = default;
    virtual void cancel() {}
    virtual void tryAgain() {}
};
