/*
 * Keeps the credited purchases by transaction id and decides when the weekly and monthly paid-user
 * events are due. A purchase enters through addPurchasedProduct, and from then on
 * isAlreadyGivenReward recognises its id. The report methods ask the matching should-report check,
 * send the event and store the date that makes the check fail for the rest of the period. Encoding
 * reuses the records the products keep, so a save with unchanged purchases builds no new table.
 */
#include "model/IAPInfo.h"

#include "model/IAPProduct.h"

#include "kit/QXCoder.h"

#include "platform/QXUmengHelper.h"

#include <string>
#include <vector>

using qorvex::QXCoder;
using qorvex::QXDate;

namespace {

// Null stands alike for no product, no purchase record, no id and an empty id, so adding, removing
// and looking up need one check.
const engine::String* transactionIdOf(IAPProduct* product) {
    if (!product || !product->getPurchasedInfo()) {
        return nullptr;
    }
    const engine::String* id = product->getPurchasedInfo()->getTransactionId();
    return id && !id->empty() ? id : nullptr;
}

// The Monday 00:00:00 (local time) of the date's week.
QXDate* weekStart(const QXDate* date) {
    // Works on a fresh date for the same second, because the setters change the object and the
    // date passed in may be a stored member.
    QXDate* start = QXDate::createWithSecondsSince1970(date->getSecondsSince1970());
    start->setHour(0);
    start->setMinute(0);
    start->setSecond(0);
    // Wednesday the 15th, weekday 3, gives 15 + 1 - 3 = 13, the Monday. Early in a month the
    // result can be 0 or less, and setDay has to carry it into the month before.
    start->setDay(start->getDay() + 1 - start->getWeekday());
    return start;
}

bool sameDay(const QXDate* a, const QXDate* b) {
    return a->getYear() == b->getYear() && a->getMonth() == b->getMonth() && a->getDay() == b->getDay();
}

bool sameMonth(const QXDate* a, const QXDate* b) {
    return a->getYear() == b->getYear() && a->getMonth() == b->getMonth();
}

// A missing record gives null, which the should-report checks read as never paid or never
// reported.
QXDate* decodedDate(QXCoder* coder, const char* key) {
    QXCoder* record = coder->decodeObjectForKey(key);
    if (!record) {
        return nullptr;
    }
    QXDate* date = QXDate::create();
    date->initWithCoder(record);
    return date;
}

} // namespace

IAPInfo* IAPInfo::create() {
    return engine::autoreleased(new IAPInfo());
}

void IAPInfo::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    if (engine::Dictionary* products = savedProducts()) {
        // Goes straight into the coder's dictionary because savedProducts() already returns the
        // encoded form.
        coder->getEncodeDic()->setObject(products, "purchasedProducts");
    }
    coder->encodeObjectForKey(m_pLastPaidDate, "lastPaidDate");
    coder->encodeObjectForKey(m_pReportWeekPaidDate, "reportWeekPaidDate");
    coder->encodeObjectForKey(m_pReportMonthPaidDate, "reportMonthPaidDate");
}

engine::Dictionary* IAPInfo::savedProducts() {
    if (!m_pPurchasedProducts) {
        return nullptr;
    }
    const engine::Dictionary& products = *m_pPurchasedProducts;
    if (products.keyType() == engine::Dictionary::KeyType::Integer) {
        return QXCoder::getEncodeDictionary(&products);
    }
    std::vector<engine::Dictionary*> records;
    records.reserve(products.count());
    for (const engine::Dictionary::Entry& entry : products) {
        auto* product = engine::cast<IAPProduct>(entry.object.get());
        if (!product) {
            // An entry that is not an IAPProduct has no saved record, so the whole table takes the
            // general encoding and is not kept.
            return QXCoder::getEncodeDictionary(&products);
        }
        records.push_back(product->getSavedRecord());
    }
    // Count, order, keys and record objects must all match. Comparing pointers is enough, since
    // getSavedRecord() returns another dictionary once a product's id or transaction changes.
    bool same = m_pSavedProducts && m_pSavedProducts->count() == products.count();
    for (std::size_t i = 0; same && i < records.size(); ++i) {
        const engine::Dictionary::Entry& saved = m_pSavedProducts->entries()[i];
        same = saved.object.get() == records[i] && saved.stringKey == products.entries()[i].stringKey;
    }
    if (!same) {
        engine::Dictionary* encoded = engine::Dictionary::create();
        encoded->reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            encoded->setObject(records[i], products.entries()[i].stringKey);
        }
        m_pSavedProducts = encoded;
    }
    return m_pSavedProducts;
}

void IAPInfo::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    // Without this key the purchases in memory stay, while the dates below are overwritten, with
    // null when missing.
    if (engine::Dictionary* saved = coder->decodeDictionaryForKey("purchasedProducts")) {
        engine::Dictionary* products = engine::Dictionary::create();
        if (saved->keyType() == engine::Dictionary::KeyType::String) {
            products->reserve(saved->count());
            for (const engine::Dictionary::Entry& entry : *saved) {
                if (auto* record = engine::cast<QXCoder>(entry.object.get())) {
                    IAPProduct* product = IAPProduct::create();
                    product->initWithCoder(record);
                    // Filed under the saved key, not under the transaction id inside the record.
                    products->setObject(product, entry.stringKey);
                }
            }
        }
        m_pPurchasedProducts = products;
    }
    m_pLastPaidDate = decodedDate(coder, "lastPaidDate");
    m_pReportMonthPaidDate = decodedDate(coder, "reportMonthPaidDate");
    m_pReportWeekPaidDate = decodedDate(coder, "reportWeekPaidDate");
}

// Leaves the last paid date alone; the caller sets it through setLastPaidDate.
void IAPInfo::addPurchasedProduct(IAPProduct* product) {
    const engine::String* id = transactionIdOf(product);
    if (!id) {
        return;
    }
    if (!m_pPurchasedProducts) {
        m_pPurchasedProducts = engine::Dictionary::create();
    }
    m_pPurchasedProducts->setObject(product, id->getString());
}

void IAPInfo::removePurchasedProduct(IAPProduct* product) {
    const engine::String* id = transactionIdOf(product);
    if (id && m_pPurchasedProducts) {
        m_pPurchasedProducts->removeObjectForKey(id->getString());
    }
}

bool IAPInfo::isAlreadyGivenReward(IAPProduct* product) const {
    const engine::String* id = transactionIdOf(product);
    return id && m_pPurchasedProducts && m_pPurchasedProducts->objectForKey(id->getString()) != nullptr;
}

bool IAPInfo::shouldReportWeekPaidUser() const {
    if (!m_pLastPaidDate) {
        return false;
    }
    const QXDate* thisWeek = weekStart(QXDate::now());
    // Comparing the two Mondays also matches days of one week that lie in different months or
    // years.
    if (!sameDay(weekStart(m_pLastPaidDate), thisWeek)) {
        return false;
    }
    return !m_pReportWeekPaidDate || !sameDay(weekStart(m_pReportWeekPaidDate), thisWeek);
}

bool IAPInfo::shouldReportMonthPaidUser() const {
    if (!m_pLastPaidDate) {
        return false;
    }
    const QXDate* now = QXDate::now();
    if (!sameMonth(m_pLastPaidDate, now)) {
        return false;
    }
    return !m_pReportMonthPaidDate || !sameMonth(m_pReportMonthPaidDate, now);
}

void IAPInfo::reportWeekPaidUser() {
    if (shouldReportWeekPaidUser()) {
        qorvex::QXUmengHelper::event("WeekPaidUser");
        // Without this date the next call in the same week would send the event again.
        m_pReportWeekPaidDate = QXDate::now();
    }
}

void IAPInfo::reportMonthPaidUser() {
    if (shouldReportMonthPaidUser()) {
        qorvex::QXUmengHelper::event("MonthPaidUser");
        m_pReportMonthPaidDate = QXDate::now();
    }
}
