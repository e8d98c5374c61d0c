/*
 * Keeps up to two numbers, one for the chosen design resolution and one for a friend, and reads
 * back the better of them. The slot is picked when a number is set, by asking the shared helper
 * what is chosen at that moment. A later change of resolution does not sort stored numbers again;
 * they have to be reset and set anew.
 */
#include "kit/QXResNumber.h"

#include "engine/base/Log.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolutionHelper.h"

namespace qorvex {

namespace {

template <class T> QXResNumber* createFromFive(QXResNumber* result, T n0, T n1, T n4, T n5, T n9) {
    const T values[] = {n0, n1, n4, n5, n9};
    // The index and the fit type both come from the helper's current choice, so the number lands
    // in the exact slot.
    result->setNumber(values[qxResFiveValueIndex()],
                      QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType());
    return result;
}

} // namespace

// Both slots hold a number from the start, so the getters can dereference what chosen() returns
// before anything was set.
QXResNumber::QXResNumber() : m_pExactNumber(QXNumber::create()), m_pFriendNumber(QXNumber::create()) {}

QXResNumber* QXResNumber::create() {
    return engine::autoreleased(new QXResNumber());
}

QXResNumber* QXResNumber::create(int n0, int n1, int n4, int n5, int n9) {
    return createFromFive(create(), n0, n1, n4, n5, n9);
}
QXResNumber* QXResNumber::create(float n0, float n1, float n4, float n5, float n9) {
    return createFromFive(create(), n0, n1, n4, n5, n9);
}
QXResNumber* QXResNumber::create(double n0, double n1, double n4, double n5, double n9) {
    return createFromFive(create(), n0, n1, n4, n5, n9);
}
QXResNumber* QXResNumber::create(bool n0, bool n1, bool n4, bool n5, bool n9) {
    return createFromFive(create(), n0, n1, n4, n5, n9);
}

// A friend's number offered after the exact one is dropped. One offered before it stays stored but
// is no longer read, and a second friend replaces the first.
void QXResNumber::store(QXNumber* number, QXFitResolutionType fitType) {
    switch (qxResSlotFor(fitType, m_bExactSet)) {
    case QXResSlot::Exact:
        m_pExactNumber = number;
        m_bExactSet = true;
        break;
    case QXResSlot::Friend:
        m_pFriendNumber = number;
        m_bFriendSet = true;
        break;
    case QXResSlot::None:
        break;
    }
}

void QXResNumber::setNumber(int value, QXFitResolutionType fitType) {
    store(QXNumber::create(value), fitType);
}
void QXResNumber::setNumber(float value, QXFitResolutionType fitType) {
    store(QXNumber::create(value), fitType);
}
void QXResNumber::setNumber(double value, QXFitResolutionType fitType) {
    store(QXNumber::create(value), fitType);
}
void QXResNumber::setNumber(bool value, QXFitResolutionType fitType) {
    store(QXNumber::create(value), fitType);
}

void QXResNumber::setNumber(int value, QXResolutionType type) {
    // The cast selects the float overload, which divides without losing the fraction: 25 for
    // 640x960 (scale 2) is stored as 12.5. Passing the int on would call this same method again.
    setNumber(static_cast<float>(value), type);
}

void QXResNumber::setNumber(float value, QXResolutionType type) {
    setNumber(value / QXResolutionHelper::getFitContentScale(type),
              QXResolutionHelper::getFitResolutionType(type));
}

void QXResNumber::setNumber(double value, QXResolutionType type) {
    setNumber(value / static_cast<double>(QXResolutionHelper::getFitContentScale(type)),
              QXResolutionHelper::getFitResolutionType(type));
}

void QXResNumber::setNumber(bool value, QXResolutionType type) {
    // A bool has no length to scale, so just the resolution is mapped.
    setNumber(value, QXResolutionHelper::getFitResolutionType(type));
}

const QXNumber* QXResNumber::chosen(const char* warning) const {
    if (m_bExactSet) {
        return m_pExactNumber;
    }
    if (m_bFriendSet) {
        return m_pFriendNumber;
    }
    engine::log("%s", warning);
    return m_pExactNumber;
}

int QXResNumber::intValue() const {
    return chosen("WARNING: QXResNumber can't find int for this resolution!")->intValue();
}

float QXResNumber::floatValue() const {
    return chosen("WARNING: QXResNumber can't find float for this resolution!")->floatValue();
}

double QXResNumber::doubleValue() const {
    return chosen("WARNING: QXResNumber can't find double for this resolution!")->doubleValue();
}

bool QXResNumber::boolValue() const {
    return chosen("WARNING: QXResNumber can't find bool for this resolution!")->boolValue();
}

// Clearing the exact flag also matters for friends, whose numbers are accepted only while it is
// false.
void QXResNumber::reset() {
    m_pExactNumber = QXNumber::create();
    m_bExactSet = false;
    m_pFriendNumber = QXNumber::create();
    m_bFriendSet = false;
}

} // namespace qorvex
