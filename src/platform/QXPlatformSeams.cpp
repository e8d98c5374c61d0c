/*
 * Passes each question to the registered delegate, or to a built-in one with the default answers.
 */
#include "platform/QXPlatformSeams.h"

namespace qorvex {

namespace {

QXPlatformSeams::Delegate* s_pDelegate = nullptr;

QXPlatformSeams::Delegate* delegate() {
    // Made on first use; its base-class answers spare the functions below a null test.
    static QXPlatformSeams::Delegate none;
    return s_pDelegate ? s_pDelegate : &none;
}

} // namespace

void QXPlatformSeams::setDelegate(Delegate* delegate) {
    s_pDelegate = delegate;
}

bool QXPlatformSeams::didRemoveAd() {
    return delegate()->didRemoveAd();
}

std::vector<std::string> QXPlatformSeams::catalogueProductIds() {
    return delegate()->catalogueProductIds();
}

const char* QXPlatformSeams::purchasableProductId(IAPProduct* product) {
    return delegate()->purchasableProductId(product);
}

} // namespace qorvex
