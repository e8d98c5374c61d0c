#pragma once

#include "kit/QXCoding.h"
#include "kit/QXDate.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class IAPProduct;

// The purchases already credited (transaction id -> IAPProduct) and the dates of the last
// credited purchase and of the last weekly and monthly paid-user reports. Saved under
// "purchasedProducts", then "lastPaidDate", "reportWeekPaidDate" and "reportMonthPaidDate",
// each date only when set. Nothing here saves: the purchase flow saves afterwards.
class IAPInfo : public qorvex::QXCoding {
public:
    static IAPInfo* create();

    void encodeWithCoder(qorvex::QXCoder* coder) override;
    // Every entry of a text key and a product record; the dates present.
    void initWithCoder(qorvex::QXCoder* coder) override;

    // Null until the first purchase is recorded.
    engine::Dictionary* getPurchasedProducts() const { return m_pPurchasedProducts; }
    // Records the product under its transaction id; nothing without one.
    void addPurchasedProduct(IAPProduct* product);
    void removePurchasedProduct(IAPProduct* product);
    // The product's transaction id is not empty and is recorded.
    bool isAlreadyGivenReward(IAPProduct* product) const;

    qorvex::QXDate* getLastPaidDate() const { return m_pLastPaidDate; }
    void setLastPaidDate(qorvex::QXDate* date) { m_pLastPaidDate = date; }
    qorvex::QXDate* getReportWeekPaidDate() const { return m_pReportWeekPaidDate; }
    void setReportWeekPaidDate(qorvex::QXDate* date) { m_pReportWeekPaidDate = date; }
    qorvex::QXDate* getReportMonthPaidDate() const { return m_pReportMonthPaidDate; }
    void setReportMonthPaidDate(qorvex::QXDate* date) { m_pReportMonthPaidDate = date; }

    // The last purchase lies in this week (from Monday, local time) and no report was sent
    // for this week yet.
    bool shouldReportWeekPaidUser() const;
    // The last purchase lies in this calendar month and no report was sent for it yet.
    bool shouldReportMonthPaidUser() const;
    // When due: the analytics event "WeekPaidUser" ("MonthPaidUser") and the report date now.
    void reportWeekPaidUser();
    void reportMonthPaidUser();

private:
    IAPInfo() = default;
    // The saved form of the purchases: the kept one while every product's saved record is the
    // same; a save then encodes no record again.
    engine::Dictionary* savedProducts();

    engine::Ref<engine::Dictionary> m_pPurchasedProducts;
    engine::Ref<engine::Dictionary> m_pSavedProducts;
    engine::Ref<qorvex::QXDate> m_pLastPaidDate;
    engine::Ref<qorvex::QXDate> m_pReportMonthPaidDate;
    engine::Ref<qorvex::QXDate> m_pReportWeekPaidDate;
};
