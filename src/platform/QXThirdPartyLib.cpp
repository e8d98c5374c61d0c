#include "platform/QXThirdPartyLib.h"

#include "platform/QXJniHelper.h"
#include "platform/QXPlatformSeams.h"

namespace qorvex {

namespace {

bool s_bDidInitIAP = false;

} // namespace

void QXThirdPartyLib::initIAP() {
    if (s_bDidInitIAP) {
        return;
    }
    s_bDidInitIAP = true;
    QXJniInitIAP();
}

void QXThirdPartyLib::initQXAdKit() {
    QXPlatformSeams::startHouseAdKit();
}

} // namespace qorvex
