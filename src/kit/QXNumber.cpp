/*
 * Holds one number in five forms at once (bool, int, 64-bit int, float, double) beside a tag for
 * the type it was set as. Each setter fills all the forms from its argument, so a reader can take
 * whichever it needs, and returns the number itself, which lets the create overloads chain.
 * Creating from text picks the type by the spelling and by whether the narrower type holds the
 * value.
 */
#include "kit/QXNumber.h"

#include "engine/base/Numeric.h"
#include "engine/base/String.h"

#include <cmath>
#include <cstring>

namespace qorvex {

using engine::autoreleased;

QXNumber* QXNumber::create() {
    return autoreleased(new QXNumber());
}
QXNumber* QXNumber::create(bool value) {
    return create()->setValue(value);
}
QXNumber* QXNumber::create(int value) {
    return create()->setValue(value);
}
QXNumber* QXNumber::create(float value) {
    return create()->setValue(value);
}
QXNumber* QXNumber::create(double value) {
    return create()->setValue(value);
}
QXNumber* QXNumber::create(long long value) {
    return create()->setValue(value);
}

QXNumber* QXNumber::setValue(bool value) {
    m_bValue = value;
    m_nValue = value ? 1 : 0;
    m_lValue = m_nValue;
    m_fValue = value ? 1.0f : 0.0f;
    m_dValue = value ? 1.0 : 0.0;
    m_eValueType = kQXNumberValueTypeBool;
    return this;
}

QXNumber* QXNumber::setValue(int value) {
    m_nValue = value;
    m_bValue = value != 0;
    m_lValue = value;
    // A float holds whole numbers exactly only up to 2^24, so 16777217 becomes 16777216 here,
    // while m_dValue stays exact.
    m_fValue = static_cast<float>(value);
    m_dValue = static_cast<double>(value);
    m_eValueType = kQXNumberValueTypeInt;
    return this;
}

QXNumber* QXNumber::setValue(long long value) {
    m_lValue = value;
    m_bValue = value != 0;
    m_nValue = engine::lowBits(value);
    m_fValue = static_cast<float>(value);
    m_dValue = static_cast<double>(value);
    m_eValueType = kQXNumberValueTypeInt64;
    return this;
}

void QXNumber::setFromDouble(double value, QXNumberValueType type) {
    m_dValue = value;
    m_fValue = engine::toFloat(value);
    m_bValue = value != 0.0;
    m_nValue = engine::toInt(value);
    m_lValue = engine::toInt64(value);
    m_eValueType = type;
}

QXNumber* QXNumber::setValue(float value) {
    setFromDouble(static_cast<double>(value), kQXNumberValueTypeFloat);
    // Must follow setFromDouble, which writes m_fValue itself; this keeps the caller's float
    // exactly as given.
    m_fValue = value;
    return this;
}

QXNumber* QXNumber::setValue(double value) {
    setFromDouble(value, kQXNumberValueTypeDouble);
    return this;
}

QXNumber* QXNumber::create(const engine::String* text) {
    QXNumber* number = create();
    if (!text) {
        return number;
    }
    const std::string& value = text->getString();
    if (value == "true" || value == "false") {
        // The numbers follow the bool, so every representation agrees.
        return number->setValue(value == "true");
    }
    if (value.find('.') != std::string::npos) {
        double reading = text->doubleValue();
        float narrow = engine::toFloat(reading);
        // A value beyond the float range is a double, whatever the comparison says.
        bool overflowsFloat = std::isinf(narrow) && !std::isinf(reading);
        // Becomes a double only when narrowing moved the value towards zero: "0.7" narrows to
        // about 0.69999999 and is a double, while "0.1" narrows to about 0.1000000015 and stays a
        // float.
        if (overflowsFloat || std::fabs(reading) > std::fabs(static_cast<double>(narrow))) {
            return number->setValue(reading);
        }
        // Keeps the full reading in m_dValue; setValue(narrow) would store the widened float there
        // instead, about 0.1000000015 for "0.1".
        number->setFromDouble(reading, kQXNumberValueTypeFloat);
        number->m_fValue = narrow;
        return number;
    }
    // Reached only without a dot, so "1e5" is a double, while "1.0e5" was judged above and is a
    // float.
    if (value.find_first_of("eE") != std::string::npos) {
        return number->setValue(text->doubleValue());
    }
    long long wide = text->int64Value();
    int narrow = text->intValue();
    // No int exceeds 2^31 in magnitude, so "5000000000" always compares greater and becomes a
    // 64-bit number; "42" reads the same both ways and stays an int.
    if (std::fabs(static_cast<double>(wide)) > std::fabs(static_cast<double>(narrow))) {
        return number->setValue(wide);
    }
    return number->setValue(narrow);
}

engine::Object* QXNumber::clone() const {
    // Copies field by field, since a setter would derive the other forms afresh and lose a double
    // that is finer than its float.
    QXNumber* copy = create();
    copy->m_bValue = m_bValue;
    copy->m_nValue = m_nValue;
    copy->m_fValue = m_fValue;
    copy->m_dValue = m_dValue;
    copy->m_lValue = m_lValue;
    copy->m_eValueType = m_eValueType;
    return copy;
}

bool QXNumber::isSameValue(const engine::Object* other) const {
    const QXNumber* number = engine::cast<QXNumber>(other);
    // The type tag counts too: the int 1 and the bool true agree in all five forms, yet are not
    // the same value.
    return number && number->m_eValueType == m_eValueType && number->m_bValue == m_bValue &&
           number->m_nValue == m_nValue && number->m_lValue == m_lValue &&
           engine::sameReal(number->m_fValue, m_fValue) && engine::sameReal(number->m_dValue, m_dValue);
}

} // namespace qorvex
