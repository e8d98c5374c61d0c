#pragma once

#include "kit/QXCoding.h"

#include "engine/base/Ref.h"
#include "engine/base/String.h"

// The billing service's record of one purchase: its transaction identifier (none until set).
// Saved under "transactionId".
class IAPPurchasedInfo : public qorvex::QXCoding {
public:
    static IAPPurchasedInfo* create();

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    void initWithCoder(qorvex::QXCoder* coder) override;

    engine::String* getTransactionId() const { return m_pTransactionId; }
    void setTransactionId(engine::String* transactionId) { m_pTransactionId = transactionId; }

private:
    IAPPurchasedInfo() = default;

    engine::Ref<engine::String> m_pTransactionId;
};
