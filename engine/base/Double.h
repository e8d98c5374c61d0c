/*
 * Holds one double, set at creation, in an autoreleased Object; a clone is a new box with the same
 * value.
 */
#pragma once

#include "engine/base/Numeric.h"
#include "engine/base/Object.h"

namespace engine {

// A boxed double, for containers and notification payloads.
class Double : public Object {
public:
    static Double* create(double value) { return autoreleased(new Double(value)); }

    double getValue() const { return m_value; }
    Object* clone() const override { return create(m_value); }
    bool isSameValue(const Object* other) const override {
        const Double* value = dynamic_cast<const Double*>(other);
        // A null or another type fails the cast and is unequal. With sameReal, NaN matches NaN.
        return value && sameReal(value->m_value, m_value);
    }

private:
    explicit Double(double value) : m_value(value) {}
    double m_value = 0.0;
};

} // namespace engine
