/*
 * Saves and loads the transaction id of one purchase; IAPProduct nests this record in its own, and
 * a null coder changes nothing.
 */
#include "model/IAPPurchasedInfo.h"

#include "kit/QXCoder.h"

IAPPurchasedInfo* IAPPurchasedInfo::create() {
    return engine::autoreleased(new IAPPurchasedInfo());
}

void IAPPurchasedInfo::encodeWithCoder(qorvex::QXCoder* coder) {
    if (coder) {
        coder->encodeStringForKey(m_pTransactionId, "transactionId");
    }
}

void IAPPurchasedInfo::initWithCoder(qorvex::QXCoder* coder) {
    if (coder) {
        m_pTransactionId = coder->decodeStringForKey("transactionId");
    }
}
