#include "platform/QXPlatformSeams.h"

#include "model/AppInfo.h"
#include "model/DataSource.h"

namespace qorvex {

bool QXPlatformSeams::didRemoveAd() {
    return DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd();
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
