#include "platform/QXPlatformSeams.h"

namespace qorvex {

bool QXPlatformSeams::didRemoveAd() {
    return false;
}

std::vector<std::string> QXPlatformSeams::catalogueProductIds() {
    return {};
}

const char* QXPlatformSeams::purchasableProductId(IAPProduct* product) {
    (void)product;
    return nullptr;
}

void QXPlatformSeams::startHouseAdKit() {}

} // namespace qorvex
