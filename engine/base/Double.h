#pragma once

#include "engine/base/Object.h"

namespace engine {

// A boxed double, for containers and notification payloads.
class Double : public Object {
public:
    static Double* create(double value) { return autoreleased(new Double(value)); }

    double getValue() const { return m_value; }
    Object* clone() const override { return create(m_value); }

private:
    explicit Double(double value) : m_value(value) {}
    double m_value = 0.0;
};

} // namespace engine
