#pragma once

#include "engine/base/Object.h"

namespace engine {
class String;
}

namespace qorvex {

enum QXNumberValueType { kQXNumberValueTypeBool = 0, kQXNumberValueTypeInt = 1, kQXNumberValueTypeFloat = 2,
                         kQXNumberValueTypeDouble = 3, kQXNumberValueTypeInt64 = 4 };

// A number held in five representations at once, with the one it was given in.
class QXNumber : public engine::Object {
public:
    static QXNumber* create();
    static QXNumber* create(bool value);
    static QXNumber* create(int value);
    static QXNumber* create(float value);
    static QXNumber* create(double value);
    static QXNumber* create(long long value);
    // The number a text spells; null gives the same as create().
    static QXNumber* create(const engine::String* text);

    QXNumberValueType valueType() const { return m_eValueType; }
    bool boolValue() const { return m_bValue; }
    int intValue() const { return m_nValue; }
    float floatValue() const { return m_fValue; }
    double doubleValue() const { return m_dValue; }
    long long int64Value() const { return m_lValue; }

    QXNumber* setValue(bool value);
    QXNumber* setValue(int value);
    QXNumber* setValue(float value);
    QXNumber* setValue(double value);
    QXNumber* setValue(long long value);

    engine::Object* clone() const override;
    // The same representation with the same values.
    bool isSameValue(const engine::Object* other) const override;

private:
    QXNumber() = default;
    void setFromDouble(double value, QXNumberValueType type);

    bool m_bValue = false;
    int m_nValue = 0;
    float m_fValue = 0.0f;
    double m_dValue = 0.0;
    long long m_lValue = 0;
    QXNumberValueType m_eValueType = kQXNumberValueTypeInt;
};

} // namespace qorvex
