/*
 * Forwards start-up requests to the Java purchase service and to the house-ad kit.
 */
#include "platform/QXThirdPartyLib.h"

#include "platform/QXAdKitHelper.h"
#include "platform/QXJniHelper.h"

namespace qorvex {

namespace {

bool s_bDidInitIAP = false;

} // namespace

void QXThirdPartyLib::initIAP() {
    if (s_bDidInitIAP) {
        return;
    }
    // Set before the Java call, so a nested call returns at once.
    s_bDidInitIAP = true;
    QXJniInitIAP();
}

void QXThirdPartyLib::initQXAdKit() {
    QXAdKitHelper::sharedAdKitHelper()->prepareFeatureGames();
    QXAdKitHelper::checkReward();
}

} // namespace qorvex
