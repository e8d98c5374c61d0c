#include "platform/QXPlatformSeams.h"

#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"
#include "config/IAPProductCfg.h"

#include "kit/QXLocalizedString.h"

#include "engine/base/String.h"

namespace qorvex {

bool QXPlatformSeams::didRemoveAd() {
    return DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd();
}

std::vector<std::string> QXPlatformSeams::catalogueProductIds() {
    return IAPHelper::sharedIAPHelper()->getAllProductIds();
}

const char* QXPlatformSeams::purchasableProductId(IAPProduct* product) {
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    const engine::String* id = cfg ? cfg->getProductId() : nullptr;
    if (id && !id->empty()) {
        return id->getCString();
    }
    engine::String* text =
        QXLocalizedString::sharedInstance()->getLocalizedStringFromFile("InvalidProduct", nullptr);
    IAPCallback::purchaseProductFailed(product, text ? text->getCString() : nullptr,
                                       kIAPErrorCodeInvalidProduct);
    return nullptr;
}

void QXPlatformSeams::startHouseAdKit() {}

} // namespace qorvex
